#pragma once

// A large stand-in club (the real server program on a free port) with the client signed in
// at it in this process, and the event-loop helpers the in-process benchmarks share.

#include "standin_process.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/dynamicFiles/state_bindings.h"
#include "app/modules/app_modules.h"
#include "app/stores/storage_helper.h"
#include "platform/state/controller_scope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kMembers = 50000;
inline constexpr const char *kMaster = "9876543210";
inline constexpr const char *kUser = "9876501234";
inline constexpr const char *kPassword = "demo@1234";

// "VmRSS" or "VmHWM" of this process in megabytes.
inline std::optional<double> statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return std::nullopt;
}

// Points the client of this process at the server at address, with its stores in a fresh home.
inline void pointClientAt(const QByteArray &address, const QTemporaryDir &home)
{
    qputenv("FERROWIN_SERVER_ADDRESS", address);
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    ferrowin::StorageHelper::openStores();
}

inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until done() or the deadline.
inline bool waitFor(const std::function<bool()> &done, int milliseconds = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The club started with these seed arguments and kMembers members added, the client's
// stores in a fresh home, a stored sign-in and the application-wide controller.
class LargeClub {
public:
    explicit LargeClub(const std::string &seed)
    {
        qputenv("FERROWIN_DEMO_MASTER_CONTACT", kMaster);
        qputenv("FERROWIN_DEMO_USER_CONTACT", kUser);
        qputenv("FERROWIN_DEMO_PASSWORD", kPassword);
        server = std::make_unique<StandinProcess>(
            std::vector<std::string>{"--seed", seed, "--members", std::to_string(kMembers)});
        address = "http://127.0.0.1:" + QByteArray::number(server->port());
        pointClientAt(address, home);
        ferrowin::setupDefaultStyleStorage();
        ferrowin::StorageHelper::write(QStringLiteral("token"), signIn());
        const ferrowin::ScreenRegistry screens = ferrowin::appScreens();
        ferrowin::shareRegistrations(screens);
        global = std::make_unique<ferrowin::GlobalController>(screens.menuTree());
    }

    // A token of the demo account, asked for over plain HTTP.
    QString signIn() const
    {
        using Json = nlohmann::ordered_json;
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QString::fromLatin1(address + "/ferrowin/_api/entry/signIn")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        const Json body = {
            {"countryCode", "91"}, {"regContact", kMaster}, {"loginUserName", kUser}, {"loginPassword", kPassword}};
        QNetworkReply *reply = network.post(request, QByteArray::fromStdString(body.dump()));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const Json answer = Json::parse(reply->readAll().toStdString(), nullptr, false);
        reply->deleteLater();
        if (!answer.is_object() || !answer.contains("data"))
            throw std::runtime_error("the stand-in server refused the sign-in");
        return QString::fromStdString(answer["data"].get<std::string>());
    }

    QTemporaryDir home;
    std::unique_ptr<StandinProcess> server;
    QByteArray address;
    std::unique_ptr<ferrowin::GlobalController> global;
};

// A screen as its route shows it: the controller made and started, then the view, shown
// at 1280x800; it closes as the route would when it goes.
template <class Controller, class View>
struct ShownScreen {
    explicit ShownScreen(const QString &route)
        : scope({route, {}, {}}),
          controller(scope.put<Controller>(&ferrowin::makeWithState<Controller>)),
          view(std::make_unique<View>(controller))
    {
        view->resize(1280, 800);
        view->show();
    }
    ~ShownScreen()
    {
        view.reset();
        scope.close();
        settle();
    }
    ShownScreen(const ShownScreen &) = delete;
    ShownScreen &operator=(const ShownScreen &) = delete;

    ferrowin::state::ControllerScope scope;
    Controller &controller;
    std::unique_ptr<View> view;
};

}  // namespace bench
