/*
 * Checks the conversion of Jet's day numbers to QDateTime and on to the text that gets stored. A
 * table of pairs covers both steps at once: whole days give a date alone, other values add the
 * time, with milliseconds where needed.
 */
#include "jetimport/jetdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace Qt::StringLiterals;
using lumora::jetimport::jetDateTime;
using lumora::jetimport::storedDateText;

namespace {

// For -1.25 the day part -1 gives 1899-12-29 and the fraction .25 adds six hours, hence 06:00:00.
struct DateCase {
    double value;
    const char* stored;
};

// Days from 1899-12-30; before it the fraction still runs forward.
const DateCase dateCases[] = {
    {0.0, "1899-12-30"},
    {1.0, "1899-12-31"},
    {-1.0, "1899-12-29"},
    {-1.25, "1899-12-29T06:00:00"},
    {2.5, "1900-01-01T12:00:00"},
    {36526.0, "2000-01-01"},
    {38061.0, "2004-03-15"},
    {40330.604340277778, "2010-06-01T14:30:15"},
    {2958465.0, "9999-12-31"},
    {2958465.9999884259, "9999-12-31T23:59:59"},
    {-657434.0, "0100-01-01"},
    {-109571.0, "1600-01-01"},
    {1.0 + 1.0 / 86400000.0, "1899-12-31T00:00:00.001"},
    {0.99999999999, "1899-12-31"},  // rounds up to the next midnight
};

}  // namespace

TEST(JetDate, DaysAndFractionsBecomeStoredText) {
    for (const DateCase& c : dateCases) {
        const QDateTime dt = jetDateTime(c.value);
        ASSERT_TRUE(dt.isValid()) << c.value;
        EXPECT_EQ(dt.timeSpec(), Qt::UTC);
        // Seventeen digits are enough to tell any two doubles apart in a failure message.
        EXPECT_EQ(storedDateText(dt).toStdString(), c.stored) << std::setprecision(17) << c.value;
    }
}

TEST(JetDate, NonNumbersGiveNoDate) {
    EXPECT_FALSE(jetDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(jetDateTime(std::numeric_limits<double>::infinity()).isValid());
    // A finite number can be out of range too: the last day in the table above is 2958465.
    EXPECT_FALSE(jetDateTime(1e12).isValid());
}
