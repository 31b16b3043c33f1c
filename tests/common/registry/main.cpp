// Runs the tests; with "--writer <config home> <prefix> <count>" it is instead
// one of the writer processes of the concurrency test.
#include "registry/reg_api.h"
#include "registry/registrystore.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

using namespace Qt::StringLiterals;
using namespace lumora::reg;

namespace {

// Opens its own store on the file the other writers use and returns the exit code: 0 if all calls
// worked, 1 otherwise. Prefix "a" with count 3 writes a0, a1 and a2 as numbers 0 to 2.
int runWriter(const QString& configHome, const QString& prefix, int count) {
    RegistryStore store(configHome + u"/lumora/registry.db"_s, configHome + u"/autostart"_s);
    reg_api api(store);
    const QString path = u"SOFTWARE\\Lumora\\Yarış"_s;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        RegKey key;
        // A failed call adds 1 and the loop goes on. Repeating createKey on a key that exists
        // simply opens it.
        failures += store.createKey(HKEY_CURRENT_USER, path, &key) != RegCode::Success;
        failures += api.DegerYaz(key, prefix + QString::number(i), RegKind::Dword, i) != 0;
        // All writers share this one name, so they compete for the same value.
        failures += api.DegerYaz(key, u"Son"_s, RegKind::String, prefix) != 0;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Five counts the program's own name, the switch and its three values.
    if (args.size() == 5 && args.at(1) == u"--writer"_s)
        return runWriter(args.at(2), args.at(3), args.at(4).toInt());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
