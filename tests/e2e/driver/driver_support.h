#pragma once

// What the drivers loaded into the real program share: finding the widgets a user sees,
// reporting, and the road through the introduction and the sign-in at the demo club.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace e2e {

inline QWidget *visibleWidget(const QString &objectName)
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

// The visible widget of a class with this accessible name.
template <typename T>
T *visibleNamed(const QString &accessibleName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (T *child : window->findChildren<T *>()) {
            if (child->accessibleName() == accessibleName && child->isVisible())
                return child;
        }
    }
    return nullptr;
}

inline bool shellShown()
{
    return visibleNamed<QWidget>(QStringLiteral("Dashboard")) != nullptr;
}

template <typename T>
T *inside(QWidget *parent, const QString &objectName)
{
    return parent ? parent->findChild<T *>(objectName) : nullptr;
}

inline void finish(int code, const char *result)
{
    std::printf("E2E RESULT: %s\n", result);
    std::fflush(stdout);
    QCoreApplication::exit(code);
}

inline void step(const char *what)
{
    std::printf("E2E STEP: %s\n", what);
    std::fflush(stdout);
}

// One look at the introduction: passes its pages towards the sign-in. True once the
// sign-in page shows.
inline bool passIntroduction()
{
    if (visibleWidget(QStringLiteral("loginView")))
        return true;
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
    return false;
}

// The demo account's password as the user knows it: read when the driver is loaded, before
// the program starts, since the program takes its secrets out of the environment.
inline const QString kDemoPassword = qEnvironmentVariable("FERROWIN_DEMO_PASSWORD");

// Fills the sign-in page with the demo club's account as the given login and signs in.
// False while the page is not ready for it.
inline bool signInAs(QWidget *login, const QString &userContact)
{
    auto *master =
        inside<QLineEdit>(inside<QWidget>(login, QStringLiteral("login-phone-field")), QStringLiteral("phoneNumber"));
    auto *user = inside<QLineEdit>(inside<QWidget>(login, QStringLiteral("loginUserName")), {});
    auto *password = inside<QLineEdit>(inside<QWidget>(login, QStringLiteral("loginPassword")), {});
    auto *button =
        inside<QAbstractButton>(inside<QWidget>(login, QStringLiteral("signInButton")), QStringLiteral("rmButton"));
    if (!master || !user || !password || !button)
        return false;
    step("sign in");
    QTest::keyClicks(master, qEnvironmentVariable("FERROWIN_DEMO_MASTER_CONTACT"));
    QTest::keyClicks(user, userContact);
    QTest::keyClicks(password, kDemoPassword);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Plays the user up to the shell, one look at the screen per tick; a driver goes on from
// there in afterShell().
class SignInDriver : public QObject {
public:
    static constexpr int kTickMs = 100;
    static constexpr int kDeadlineMs = 90000;

    SignInDriver()
    {
        m_clock.start();
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &SignInDriver::tick);
        timer->start(kTickMs);
    }

protected:
    // One tick once the shell is on screen.
    virtual void afterShell() = 0;
    bool signedIn() const { return m_signedIn; }

private:
    void tick()
    {
        if (m_clock.elapsed() > kDeadlineMs) {
            finish(3, m_signedIn ? "timeout after sign-in" : "timeout before sign-in");
            return;
        }
        if (shellShown()) {
            if (!m_signedIn)
                finish(4, "shell shown without signing in");
            else
                afterShell();
            return;
        }
        if (QWidget *login = visibleWidget(QStringLiteral("loginView")); login && !m_signedIn) {
            m_signedIn = signInAs(login, qEnvironmentVariable("FERROWIN_DEMO_USER_CONTACT"));
            return;
        }
        passIntroduction();
    }

    QElapsedTimer m_clock;
    bool m_signedIn = false;
};

}  // namespace e2e
