#pragma once

#include "registry/reg_api.h"
#include "registry/registrystore.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

// A registry store of its own in a temporary folder; reopen() reads it again
// through a new connection, as the next start of the program would.
class MarkStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        reopen();
    }
    void reopen() {
        api.reset();
        store.reset();
        store = std::make_unique<lumora::reg::RegistryStore>(dir.filePath(u"reg.db"_qs),
                                                             dir.filePath(u"autostart"_qs));
        ASSERT_TRUE(store->isOpen());
        api = std::make_unique<lumora::reg::reg_api>(*store);
    }

    QTemporaryDir dir;
    std::unique_ptr<lumora::reg::RegistryStore> store;
    std::unique_ptr<lumora::reg::reg_api> api;
};
