// Loaded into the real program (LD_PRELOAD) by the end-to-end test: it plays the user
// who passes the introduction and signs in at the demo club, through the screens'
// widgets only, and ends the program once the shell is on screen. It prints one
// "E2E RESULT:" line; the exit code is 0 when the shell was reached.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kTickMs = 100;
constexpr int kDeadlineMs = 90000;

QWidget *visibleWidget(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
        for (QWidget *child : window->findChildren<QWidget *>(objectName)) {
            if (child->isVisible())
                return child;
        }
    }
    return nullptr;
}

bool shellShown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (child->accessibleName() == u"Dashboard" && child->isVisible())
                return true;
        }
    }
    return false;
}

template <typename T>
T *inside(QWidget *parent, const QString &objectName)
{
    return parent ? parent->findChild<T *>(objectName) : nullptr;
}

void finish(int code, const char *result)
{
    std::printf("E2E RESULT: %s\n", result);
    std::fflush(stdout);
    QCoreApplication::exit(code);
}

class Driver : public QObject {
public:
    Driver()
    {
        m_clock.start();
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Driver::tick);
        timer->start(kTickMs);
    }

private:
    void step(const char *what)
    {
        std::printf("E2E STEP: %s\n", what);
        std::fflush(stdout);
    }

    void tick()
    {
        if (m_clock.elapsed() > kDeadlineMs) {
            finish(3, m_signedIn ? "timeout waiting for the shell" : "timeout before sign-in");
            return;
        }
        if (shellShown()) {
            finish(m_signedIn ? 0 : 4, m_signedIn ? "shell shown" : "shell shown without signing in");
            return;
        }
        if (QWidget *login = visibleWidget(QStringLiteral("loginView")); login && !m_signedIn) {
            signIn(login);
            return;
        }
        if (QWidget *walkthrough = visibleWidget(QStringLiteral("walkthroughView"))) {
            if (auto *start = inside<QAbstractButton>(visibleWidget(QStringLiteral("getStartedButton")),
                                                      QStringLiteral("rmButton"))) {
                step("get started");
                QTest::mouseClick(start, Qt::LeftButton);
            } else if (auto *next = inside<QAbstractButton>(walkthrough, QStringLiteral("walkthroughNext"))) {
                step("next page");
                QTest::mouseClick(next, Qt::LeftButton);
            }
        }
    }

    void signIn(QWidget *login)
    {
        auto *master = inside<QLineEdit>(inside<QWidget>(login, QStringLiteral("login-phone-field")),
                                         QStringLiteral("phoneNumber"));
        auto *user = inside<QLineEdit>(inside<QWidget>(login, QStringLiteral("loginUserName")), {});
        auto *password = inside<QLineEdit>(inside<QWidget>(login, QStringLiteral("loginPassword")), {});
        auto *button = inside<QAbstractButton>(inside<QWidget>(login, QStringLiteral("signInButton")),
                                               QStringLiteral("rmButton"));
        if (!master || !user || !password || !button)
            return;
        step("sign in");
        QTest::keyClicks(master, qEnvironmentVariable("FERROWIN_DEMO_MASTER_CONTACT"));
        QTest::keyClicks(user, qEnvironmentVariable("FERROWIN_DEMO_USER_CONTACT"));
        QTest::keyClicks(password, qEnvironmentVariable("FERROWIN_DEMO_PASSWORD"));
        QTest::mouseClick(button, Qt::LeftButton);
        m_signedIn = true;
    }

    QElapsedTimer m_clock;
    bool m_signedIn = false;
};

void startDriver()
{
    new Driver;  // lives until the program ends
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
