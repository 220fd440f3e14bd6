#include <gtest/gtest.h>

#include "platform/services/guarded_application.h"
#include "platform/services/process_network.h"
#include "platform/ui/wheel_guard.h"
#include "support/ctest_labels.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <string_view>

int main(int argc, char **argv)
{
    // The listing of the program's suites asks for their ctest labels too, ahead of the tests
    // (tests/cmake/list_suites.cmake).
    if (std::find(argv + 1, argv + argc, std::string_view("--ctest_labels")) != argv + argc)
        test::writeCtestLabels(std::cout);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process gets a home of its own, so stores and downloads never touch the
    // user's data and tests running side by side never see each other's files.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/ferrowin-test-XXXXXX"));
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir(home.path()).mkpath(QStringLiteral("Downloads"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The program's own application object, so its guarded zone is under test too.
    ferrowin::services::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrowin"));
    // The wheel rule of the program's start-up holds for every screen under test.
    ferrowin::ui::installWheelGuard();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // The managers' threads must stop while the application object is whole.
    ferrowin::services::endProcessNetworks();
    return status;
}
