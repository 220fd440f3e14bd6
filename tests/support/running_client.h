#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>
#include <utility>
#include <vector>

namespace ferrowin::test {

// The real program in a home folder of its own, headless, with a library loaded into it
// (LD_PRELOAD) that acts on it from inside; always stopped at the end.
class RunningClient {
public:
    // settings: environment variables set for this run (FERROWIN_REPORTING_ADDRESS, ...).
    explicit RunningClient(const QString &preloadLibrary, const std::vector<std::pair<QString, QString>> &settings = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(folder), m_home.path() + u'/' + QString::fromLatin1(folder));
        // A desktop session's home has its Downloads folder, where the spreadsheets go.
        QDir().mkpath(m_home.path() + QStringLiteral("/HOME/Downloads"));
        // A desk's screen (the test platform's own is 800x600), which the program's window
        // fits in at its usual 1280x800.
        const QString screen = m_home.path() + QStringLiteral("/screen.json");
        QFile config(screen);
        if (config.open(QIODevice::WriteOnly))
            config.write(R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1440, "height": 900,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen);
        environment.insert(QStringLiteral("LD_PRELOAD"), preloadLibrary);
        // The library is loaded before the sanitizer's runtime; the run is about
        // behaviour, leaks are the unit tests' business.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
        environment.remove(QStringLiteral("FERROWIN_REPORTING_ADDRESS"));
        for (const auto &[name, value] : settings)
            environment.insert(name, value);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // A test that aborts takes the program with it.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start(QStringLiteral(FERROWIN_CLIENT_PATH), {});
    }
    ~RunningClient()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool homeIsValid() const { return m_home.isValid(); }
    // The program's own folders (HOME, XDG_DATA_HOME, ...) are under this one.
    QString homePath() const { return m_home.path(); }
    QProcess &process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

}  // namespace ferrowin::test
