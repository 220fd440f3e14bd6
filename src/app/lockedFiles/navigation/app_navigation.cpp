/*
 * Provides route helpers over the navigator found in the state registry, the codec for member-page
 * arguments, and a system-back handler. Each navigation helper does nothing when no navigator is
 * registered. SystemBack is an application-wide event filter. It turns a hardware back key or a
 * mouse back button in the pages' window into a click on the first visible, enabled "backButton"
 * under the pages widget.
 */
#include "app/lockedFiles/navigation/app_navigation.h"

#include "app/routes/app_routes.h"
#include "platform/state/registry.h"
#include "platform/ui/bottom_sheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace ferrowin {
namespace {

// read and toArguments share these keys, so both sides of a member-page route agree.
const QString kParentBase = QStringLiteral("parentBase");
const QString kParentTab = QStringLiteral("parentTab");
const QString kUseProfileData = QStringLiteral("useProfileData");

bool isSystemBack(const QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Back;
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<const QMouseEvent *>(event)->button() == Qt::BackButton;
    return false;
}

class SystemBack : public QObject {
public:
    // Parented to the pages widget, so it is deleted with it, and Qt drops a destroyed filter from
    // the application.
    explicit SystemBack(QWidget *pages) : QObject(pages), m_pages(pages) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Other events, non-widget targets and a lost pages widget pass through untouched.
        if (!isSystemBack(event) || !watched->isWidgetType() || !m_pages)
            return false;
        // Only back presses in the same top-level window as the pages are handled.
        if (static_cast<QWidget *>(watched)->window() != m_pages->window())
            return false;
        // With a modal dialog or bottom sheet up, back is swallowed without moving any page.
        if (QApplication::activeModalWidget() || ui::BottomSheet::topmost())
            return true;
        // Pages beneath the current one are hidden, so the first visible and enabled arrow belongs
        // to the page on top.
        for (QAbstractButton *back : m_pages->findChildren<QAbstractButton *>(QStringLiteral("backButton"))) {
            if (back->isVisible() && back->isEnabled()) {
                back->click();
                break;
            }
        }
        // Taken either way: a page beneath never sees it as a key or click of its own.
        return true;
    }

private:
    QPointer<QWidget> m_pages;
};

}  // namespace

nav::Navigator *appNavigator()
{
    return state::Registry::instance().find<nav::Navigator>();
}

void replaceRoute(const QString &route, const nav::RouteArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(route, arguments);
}

TabCallback splitTabCallback(const QString &callBack)
{
    // For "/members?tab=2" the route is "/members" and tab is the string "2". Without '?' the
    // route is the whole text, and without '=' tab is the whole text.
    const qsizetype equals = callBack.lastIndexOf(u'=');
    const qsizetype query = callBack.indexOf(u'?');
    return {.route = query < 0 ? callBack : callBack.left(query),
            .arguments = {{QStringLiteral("tab"), equals < 0 ? callBack : callBack.mid(equals + 1)}}};
}

void backToHome()
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamedUntil(Routes::DASHBOARD_HOME_PAGE, Routes::DASHBOARD);
}

std::optional<MemberPageArguments> MemberPageArguments::read(const nav::RouteArguments &arguments)
{
    const QString parentBase = arguments.value(kParentBase).toString();
    bool tabIsNumber = false;
    // A missing or non-numeric tab leaves the flag false and rejects the arguments, as does an
    // empty base or an absent member.
    const int parentTab = arguments.value(kParentTab).toInt(&tabIsNumber);
    const QVariant member = arguments.value(kUseProfileData);
    if (parentBase.isEmpty() || !tabIsNumber || !member.isValid())
        return std::nullopt;
    return MemberPageArguments{parentBase, parentTab, member};
}

nav::RouteArguments MemberPageArguments::toArguments() const
{
    // The inverse of read: the same three keys, so a round trip gives back equal values.
    return {{kParentBase, parentBase}, {kParentTab, parentTab}, {kUseProfileData, useProfileData}};
}

void installSystemBack(QWidget *pages)
{
    new SystemBack(pages);
}

void returnToParentBase(const MemberPageArguments &arguments)
{
    if (nav::Navigator *navigator = appNavigator())
        navigator->offNamed(arguments.parentBase, {{QStringLiteral("tab"), arguments.parentTab}});
}

}  // namespace ferrowin
