/*
 * Gives each registry test an open store and an API object on top of it, both replaceable by the
 * test. The environment is redirected before the store is constructed, since the store picks its
 * default path then, and TearDown takes everything down in the reverse order.
 */
#pragma once

#include "registry/reg_api.h"
#include "registry/registrystore.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

// A store in a temporary configuration folder: XDG_CONFIG_HOME points there
// for the length of a test, so the default places are used.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        // Keeps a variable that was unset apart from one that was empty, so that it is put back
        // exactly.
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        store = std::make_unique<lumora::reg::RegistryStore>();
        ASSERT_TRUE(store->isOpen()) << store->errorText().toStdString();
        api = std::make_unique<lumora::reg::reg_api>(*store);
    }
    void TearDown() override {
        // The API object was built on the store, so it goes first.
        api.reset();
        store.reset();
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir dir;
    std::unique_ptr<lumora::reg::RegistryStore> store;
    std::unique_ptr<lumora::reg::reg_api> api;

  private:
    QByteArray savedConfigHome;
    bool hadConfigHome = false;
};
