#pragma once

#include "platform/navigation/navigator.h"
#include "platform/navigation/page_stack_view.h"
#include "platform/navigation/route.h"
#include "platform/navigation/route_definition.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ferrowin::nav {

// A navigation that cannot be carried out: a name that no route has and no unknown
// route to fall back on, a route table without a page, or guards redirecting in a circle.
class RouteError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The application's navigator: a table of named routes, a stack of open pages shown in
// a page area, and for each shell route a nested stack shown inside the shell's page.
// Every open page owns the controllers its route's binding made; they are closed when
// the page leaves its stack. Registers itself in the dependency registry as the
// Navigator, so that code without widgets can navigate.
class Router : public QObject, public Navigator {
    Q_OBJECT
public:
    explicit Router(QObject *parent = nullptr);
    ~Router() override;

    // Registers the routes and, below each, its children under parent + child name.
    void setRoutes(const std::vector<RouteDefinition> &routes);
    // The route opened for a name that is not in the table (also for "" and "/").
    void setUnknownRoute(const QString &route) { m_unknownRoute = route; }
    bool hasRoute(const QString &name) const { return m_routes.contains(name); }

    // For the page areas of the root and all nested navigators; 0 in tests.
    void setTransitionDuration(int milliseconds);
    // The root page area; the window places it. Deleted with the router unless placed.
    PageStackView *view() const { return m_root.view; }

    void toNamed(const QString &route, const RouteArguments &arguments = {}) override;
    void offNamed(const QString &route, const RouteArguments &arguments = {}) override;
    void offAllNamed(const QString &route, const RouteArguments &arguments = {}) override;
    void back() override;
    void offNamedUntil(const QString &route, const QString &untilRoute, const RouteArguments &arguments = {}) override;
    // The text of the page on top ("" before the first one); the shell's own while its
    // nested navigator shows only its initial page.
    QString currentRoute() const override;
    RouteInfo current() const;
    // Texts of the open pages, bottom first; a shell is followed by its nested pages.
    QStringList history() const;

signals:
    // After each navigation: the page now on top of the innermost open navigator, which
    // has the focus on its first useful control.
    void pageShown(QWidget *page);

private:
    struct ResolvedRoute;
    struct Entry;
    struct Stack {
        std::vector<std::unique_ptr<Entry>> entries;
        QPointer<PageStackView> view;
        Entry *top() const { return entries.empty() ? nullptr : entries.back().get(); }
    };
    struct Target {
        std::shared_ptr<const ResolvedRoute> route;
        RouteInfo info;
    };
    enum class Kind { Push, Replace, ReplaceAll, PushAfterRemoving, Pop };
    struct Operation {
        Kind kind;
        QString text;
        RouteArguments arguments;
        QString untilRoute;
    };
    class Changes;

    void addRoutes(const std::vector<RouteDefinition> &routes, const QString &parentName,
                   const std::vector<std::shared_ptr<RouteGuard>> &parentGuards,
                   const std::vector<std::shared_ptr<const ResolvedRoute>> &shells);
    void request(Operation operation);
    void perform(const Operation &operation);
    std::optional<Target> resolve(const QString &text, const RouteArguments &arguments) const;
    std::shared_ptr<const ResolvedRoute> lookup(const QString &name) const;

    std::pair<Stack *, std::size_t> descend(const Target &target);
    void push(const Target &target, Changes &changes);
    void replace(const Target &target, Changes &changes);
    void pop(Changes &changes);
    Stack &openShells(Stack &from, std::size_t level, const Target &target);
    void openTarget(Stack &stack, const Target &target);
    Entry &open(Stack &stack, std::shared_ptr<const ResolvedRoute> route, RouteInfo info, bool standIn);
    void closeTop(Stack &stack, Changes &changes);
    void retire(Entry &entry);
    std::vector<Stack *> branch();
    void finish(Changes &changes);

    QHash<QString, std::shared_ptr<const ResolvedRoute>> m_routes;
    QString m_unknownRoute;
    int m_transitionMs = PageStackView::kDefaultTransitionMs;
    Stack m_root;
    std::deque<Operation> m_pending;
    bool m_running = false;
    QPointer<QWidget> m_shown;  // the page on top of the innermost navigator
};

// What page shows, in a few words, for the window's title: the title of the page or of
// the nearest showing widget in it that has one (a heading, a tab bar), else the page's
// accessible name.
QString pageTitle(const QWidget *page);

}  // namespace ferrowin::nav
