#include "registry/readerstate.h"

#include "registry/reg_api.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace lumora::reg {

namespace {
// Four or five whole numbers separated by spaces; anything else is no number.
std::optional<QList<int>> numbers(const QString& text, int count) {
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != count) return std::nullopt;
    QList<int> out;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok) return std::nullopt;
        out.append(n);
    }
    return out;
}
}  // namespace

const QString& ReaderState::key() {
    static const QString k = u"SOFTWARE\\Lumora\\Settings"_s;
    return k;
}

QString ReaderState::text(const QString& name) const {
    return api_.AnahtarDegerOku(key(), name).toString();
}

void ReaderState::write(const QString& name, const QString& value) {
    api_.AnahtarOlustur(key(), HKEY_CURRENT_USER);
    api_.AnahtarDegerYaz(key(), name, value, RegKind::String);
}

bool ReaderState::resume() const {
    return text(u"Resume"_s) != u"0"_s;
}

void ReaderState::setResume(bool on) {
    write(u"Resume"_s, on ? u"1"_s : u"0"_s);
}

std::optional<int> ReaderState::fontSize() const {
    const auto n = numbers(text(u"FontSize"_s), 1);
    if (!n || n->first() <= 0) return std::nullopt;
    return n->first();
}

void ReaderState::setFontSize(int size) {
    write(u"FontSize"_s, QString::number(size));
}

std::optional<ReaderState::WindowPlace> ReaderState::windowPlace(const QString& window) const {
    const auto n = numbers(text(window + u"Place"_s), 5);
    if (!n || (*n)[2] <= 0 || (*n)[3] <= 0) return std::nullopt;
    return WindowPlace{QRect((*n)[0], (*n)[1], (*n)[2], (*n)[3]), text(window + u"Screen"_s),
                       (*n)[4] != 0};
}

void ReaderState::setWindowPlace(const QString& window, const WindowPlace& place) {
    const QRect& g = place.geometry;
    write(window + u"Place"_s, QString::number(g.x()) + u' ' + QString::number(g.y()) + u' ' +
                                   QString::number(g.width()) + u' ' + QString::number(g.height()) +
                                   u' ' + (place.maximized ? u"1"_s : u"0"_s));
    write(window + u"Screen"_s, place.screen);
}

std::optional<ReaderState::OpenTopic> ReaderState::openTopic() const {
    OpenTopic t{text(u"TopicBook"_s), text(u"TopicNode"_s), 0};
    if (t.nodeTag.isEmpty()) return std::nullopt;
    if (const auto n = numbers(text(u"TopicScroll"_s), 1)) t.scrollTop = std::max(0, n->first());
    return t;
}

void ReaderState::setOpenTopic(const OpenTopic& topic) {
    write(u"TopicBook"_s, topic.bookLabel);
    write(u"TopicNode"_s, topic.nodeTag);
    write(u"TopicScroll"_s, QString::number(topic.scrollTop));
}

void ReaderState::clearOpenTopic() {
    api_.DegerSil(HKEY_CURRENT_USER, key(), u"TopicBook"_s);
    api_.DegerSil(HKEY_CURRENT_USER, key(), u"TopicNode"_s);
    api_.DegerSil(HKEY_CURRENT_USER, key(), u"TopicScroll"_s);
}

}  // namespace lumora::reg
