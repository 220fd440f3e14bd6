#pragma once

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/stores/storage_helper.h"
#include "support/standin_harness.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace test {

// The client as on a first start against server: pointed at it, no stored data, the
// preference defaults written. Call it under ASSERT_NO_FATAL_FAILURE.
inline void startFreshClient(ferrowin::test::StandinServer &server)
{
    ASSERT_TRUE(server.isRunning());
    server.pointClientHere();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    ferrowin::StorageHelper::openStores();
    ferrowin::setupDefaultStyleStorage();
}

}  // namespace test
