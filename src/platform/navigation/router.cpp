#include "platform/navigation/router.h"

#include "platform/state/registry.h"
#include "platform/ui/keyboard_focus.h"

#include <QApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <algorithm>
#include <functional>

namespace ferrowin::nav {
namespace {

// Off unless asked for (QT_LOGGING_RULES="ferrowin.navigation.info=true"): the page each
// navigation leaves on screen, which a start-up check of an installed client waits for.
Q_LOGGING_CATEGORY(lcNavigation, "ferrowin.navigation", QtWarningMsg)

// More redirects than this for one request can only be guards sending each other round.
constexpr int kMaxRedirects = 8;

QString joinRouteNames(const QString &parent, const QString &name)
{
    QString full = parent + name;
    while (full.contains(QStringLiteral("//")))
        full.replace(QStringLiteral("//"), QStringLiteral("/"));
    return full;
}

}  // namespace

struct Router::ResolvedRoute {
    QString name;  // full name
    PageFactory page;
    std::shared_ptr<const Binding> binding;
    std::vector<std::shared_ptr<RouteGuard>> guards;           // its own first, then its ancestors'
    std::vector<std::shared_ptr<const ResolvedRoute>> shells;  // the shells around it, outermost first
    QString initialChild;

    bool isShell() const { return !initialChild.isEmpty(); }
};

struct Router::Entry {
    std::shared_ptr<const ResolvedRoute> route;
    RouteInfo info;
    state::ControllerScope *scope = nullptr;
    QPointer<QWidget> page;
    // The initial page that a shell opened by its own name shows; not a route of its own.
    bool standIn = false;
    std::unique_ptr<Stack> nested;  // shells only
};

// What one navigation did to the page areas: pages to delete once they are off screen.
class Router::Changes {
public:
    explicit Changes(PageStackView::Direction direction) : direction(direction) {}

    void retired(PageStackView *view, QWidget *page) { m_retired[view].append(page); }

    QList<QWidget *> take(PageStackView *view)
    {
        QList<QWidget *> pages;
        for (const QPointer<QWidget> &page : m_retired.take(view)) {
            if (page)
                pages.append(page);
        }
        return pages;
    }

    void deleteRest()
    {
        for (const auto &pages : std::as_const(m_retired)) {
            for (const QPointer<QWidget> &page : pages) {
                if (page) {
                    page->hide();
                    page->deleteLater();
                }
            }
        }
        m_retired.clear();
    }

    const PageStackView::Direction direction;
    // A page was opened over the one shown (the user went on from a control of it).
    bool opensOver = false;

private:
    QHash<PageStackView *, QList<QPointer<QWidget>>> m_retired;
};

Router::Router(QObject *parent) : QObject(parent)
{
    m_root.view = new PageStackView;
    m_root.view->setObjectName(QStringLiteral("rootNavigator"));
    auto &registry = state::Registry::instance();
    registry.put<Router>(this);
    registry.put<Navigator>(this);
    // A control that goes away with the focus (a list rebuilt, a row deleted) leaves it
    // nowhere; the page on top takes it back. A focus taken away on purpose, from a
    // control still there, stays away.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now || !m_shown)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, gone = QPointer<QWidget>(old)] {
                // A closed dialog's control leaves the focus to Qt, which gives it back to
                // the control that opened the dialog.
                if (QApplication::focusWidget() || !m_shown || !m_shown->isVisible()
                    || !m_shown->window()->isActiveWindow() || (gone && gone->isVisible())
                    || (gone && gone->window() != m_shown->window()))
                    return;
                // The window still knows where its focus was (a dialog closed over it).
                if (QWidget *kept = m_shown->window()->focusWidget(); kept && kept->isVisible()) {
                    kept->setFocus(Qt::ActiveWindowFocusReason);
                    return;
                }
                ui::focusPage(m_shown);
            },
            Qt::QueuedConnection);
    });
}

Router::~Router()
{
    auto &registry = state::Registry::instance();
    registry.remove<Navigator>(this);
    registry.remove<Router>(this);
    // Close hooks that navigate now find nothing to navigate.
    m_running = true;
    while (Entry *top = m_root.top()) {
        retire(*top);
        m_root.entries.pop_back();
    }
    m_pending.clear();
    if (m_root.view && !m_root.view->parent())
        delete m_root.view;
}

void Router::setRoutes(const std::vector<RouteDefinition> &routes)
{
    m_routes.clear();
    addRoutes(routes, QString(), {}, {});
    for (const auto &route : std::as_const(m_routes)) {
        if (!route->isShell())
            continue;
        const auto initial = lookup(route->initialChild);
        if (!initial || initial->shells.empty() || initial->shells.back() != route)
            throw RouteError("the initial page of " + route->name.toStdString() + " is not one of its children");
    }
}

void Router::addRoutes(const std::vector<RouteDefinition> &routes, const QString &parentName,
                       const std::vector<std::shared_ptr<RouteGuard>> &parentGuards,
                       const std::vector<std::shared_ptr<const ResolvedRoute>> &shells)
{
    for (const RouteDefinition &definition : routes) {
        auto route = std::make_shared<ResolvedRoute>();
        route->name = joinRouteNames(parentName, definition.name);
        if (!definition.page)
            throw RouteError("the route " + route->name.toStdString() + " has no page");
        route->page = definition.page;
        route->binding = definition.binding;
        route->guards = definition.guards;
        route->guards.insert(route->guards.end(), parentGuards.begin(), parentGuards.end());
        route->shells = shells;
        route->initialChild = definition.initialChild;
        m_routes.insert(route->name, route);

        auto childShells = shells;
        if (route->isShell())
            childShells.push_back(route);
        addRoutes(definition.children, route->name, route->guards, childShells);
    }
}

void Router::setTransitionDuration(int milliseconds)
{
    m_transitionMs = milliseconds;
    std::function<void(Stack &)> apply = [&](Stack &stack) {
        stack.view->setTransitionDuration(milliseconds);
        for (const auto &entry : stack.entries) {
            if (entry->nested)
                apply(*entry->nested);
        }
    };
    apply(m_root);
}

void Router::toNamed(const QString &route, const RouteArguments &arguments)
{
    request({Kind::Push, route, arguments, {}});
}

void Router::offNamed(const QString &route, const RouteArguments &arguments)
{
    request({Kind::Replace, route, arguments, {}});
}

void Router::offAllNamed(const QString &route, const RouteArguments &arguments)
{
    request({Kind::ReplaceAll, route, arguments, {}});
}

void Router::back()
{
    request({Kind::Pop, {}, {}, {}});
}

void Router::offNamedUntil(const QString &route, const QString &untilRoute, const RouteArguments &arguments)
{
    request({Kind::PushAfterRemoving, route, arguments, untilRoute});
}

QString Router::currentRoute() const
{
    return current().text;
}

RouteInfo Router::current() const
{
    const Entry *entry = m_root.top();
    if (!entry)
        return {};
    while (entry->nested && entry->nested->top() && !entry->nested->top()->standIn)
        entry = entry->nested->top();
    return entry->info;
}

QStringList Router::history() const
{
    QStringList texts;
    std::function<void(const Stack &)> walk = [&](const Stack &stack) {
        for (const auto &entry : stack.entries) {
            if (entry->standIn)
                continue;
            texts.append(entry->info.text);
            if (entry->nested)
                walk(*entry->nested);
        }
    };
    walk(m_root);
    return texts;
}

void Router::request(Operation operation)
{
    m_pending.push_back(std::move(operation));
    // Asked for by a guard, binding, hook or page while a navigation runs: it runs as
    // soon as that one is complete, never on a half-changed stack.
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] {
        m_running = false;
        m_pending.clear();
    });
    while (!m_pending.empty()) {
        const Operation next = std::move(m_pending.front());
        m_pending.pop_front();
        perform(next);
    }
}

void Router::perform(const Operation &operation)
{
    Changes changes(operation.kind == Kind::Pop ? PageStackView::Direction::Backward
                                                : PageStackView::Direction::Forward);
    // The page below keeps where its focus was, for when it is back on top.
    if (const std::vector<Stack *> before = branch(); !before.empty())
        ui::rememberFocus(before.back()->top()->page);
    // The page areas follow whatever was done, also when a binding or page failed halfway.
    const auto show = qScopeGuard([&] { finish(changes); });
    if (operation.kind == Kind::Pop) {
        pop(changes);
        return;
    }
    const std::optional<Target> target = resolve(operation.text, operation.arguments);
    if (!target)
        return;
    switch (operation.kind) {
    case Kind::Push:
        changes.opensOver = true;
        push(*target, changes);
        break;
    case Kind::Replace:
        replace(*target, changes);
        break;
    case Kind::ReplaceAll:
        while (m_root.top())
            closeTop(m_root, changes);
        push(*target, changes);
        break;
    case Kind::PushAfterRemoving: {
        while (m_root.entries.size() > 1 && m_root.top()->info.name != operation.untilRoute)
            closeTop(m_root, changes);
        // The pages inside the shell kept go too (a list and the member pages over it):
        // the target is the only page left in it, none lives on hidden under it.
        Stack *inner = descend(*target).first;
        while (inner != &m_root && inner->top())
            closeTop(*inner, changes);
        push(*target, changes);
        break;
    }
    case Kind::Pop:
        break;
    }
}

std::optional<Router::Target> Router::resolve(const QString &text, const RouteArguments &arguments) const
{
    RouteInfo request = parseRoute(text, arguments);
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        auto route = lookup(request.name);
        if (!route) {
            route = lookup(m_unknownRoute);
            if (!route)
                throw RouteError("no route is named " + request.name.toStdString());
            request = parseRoute(m_unknownRoute);
        }
        GuardDecision decision;
        for (const auto &guard : route->guards) {
            decision = guard->redirectDelegate(request);
            if (decision.kind != GuardDecision::Kind::Proceed)
                break;
        }
        switch (decision.kind) {
        case GuardDecision::Kind::Proceed:
            return Target{route, request};
        case GuardDecision::Kind::Refuse:
            return std::nullopt;
        case GuardDecision::Kind::Redirect:
            request = parseRoute(decision.route, decision.arguments);
            break;
        }
    }
    throw RouteError("the guards keep redirecting " + text.toStdString());
}

std::shared_ptr<const Router::ResolvedRoute> Router::lookup(const QString &name) const
{
    return m_routes.value(name);
}

// Walks down the open branch as far as it runs through the target's shells, so that a
// shell page that is open already keeps its controllers and takes the target into its
// nested navigator. Answers the stack reached and how many of the shells were open.
std::pair<Router::Stack *, std::size_t> Router::descend(const Target &target)
{
    Stack *stack = &m_root;
    std::size_t level = 0;
    const auto &shells = target.route->shells;
    for (; level < shells.size(); ++level) {
        Entry *top = stack->top();
        if (!top || top->route->name != shells[level]->name)
            break;
        stack = top->nested.get();
    }
    return {stack, level};
}

void Router::push(const Target &target, Changes &changes)
{
    auto [stack, level] = descend(target);
    // The repeated push: a push of the route that is on top already (every tap on the
    // selected tab) does not stack a second copy. The shown copy is closed first (its
    // controllers' close hooks run) and a fresh copy with the new request's arguments
    // takes its place, so the newest request's controllers are the ones that survive and
    // the page starts afresh, while the stack keeps its depth. A shell's stand-in
    // initial page gives way to any child in the same manner.
    if (level == target.route->shells.size()) {
        Entry *top = stack->top();
        if (top && (top->standIn || top->route->name == target.route->name))
            closeTop(*stack, changes);
    }
    openTarget(openShells(*stack, level, target), target);
}

void Router::replace(const Target &target, Changes &changes)
{
    auto [stack, level] = descend(target);
    // Inside a shell, the return to a page that is open lower in the same stack (a form
    // or a sub-page going back to its list): the pages above it and the old copy close,
    // so that no hidden copy keeps its controllers and loads behind the fresh one.
    if (stack != &m_root && level == target.route->shells.size()) {
        const auto &entries = stack->entries;
        const bool openBelow = std::any_of(entries.begin(), entries.end(), [&](const auto &entry) {
            return !entry->standIn && entry->route->name == target.route->name;
        });
        if (openBelow) {
            while (stack->top()->route->name != target.route->name)
                closeTop(*stack, changes);
        }
    }
    if (stack->top())
        closeTop(*stack, changes);
    openTarget(openShells(*stack, level, target), target);
}

void Router::pop(Changes &changes)
{
    // The innermost stack that has a page below its top one closes its top page; a
    // shell whose nested navigator is down to one page closes as a whole. The first
    // page of the root stays.
    const std::vector<Stack *> stacks = branch();
    for (auto it = stacks.rbegin(); it != stacks.rend(); ++it) {
        if ((*it)->entries.size() > 1) {
            closeTop(**it, changes);
            return;
        }
    }
}

Router::Stack &Router::openShells(Stack &from, std::size_t level, const Target &target)
{
    Stack *stack = &from;
    const auto &shells = target.route->shells;
    for (; level < shells.size(); ++level)
        stack = open(*stack, shells[level], parseRoute(shells[level]->name), false).nested.get();
    return *stack;
}

void Router::openTarget(Stack &stack, const Target &target)
{
    Entry &entry = open(stack, target.route, target.info, false);
    if (entry.nested)
        open(*entry.nested, lookup(target.route->initialChild), parseRoute(target.route->initialChild), true);
}

Router::Entry &Router::open(Stack &stack, std::shared_ptr<const ResolvedRoute> route, RouteInfo info, bool standIn)
{
    auto entry = std::make_unique<Entry>();
    entry->route = route;
    entry->info = std::move(info);
    entry->info.name = route->name;
    entry->standIn = standIn;
    entry->scope = new state::ControllerScope({entry->info.name, entry->info.arguments, entry->info.parameters}, this);
    PageStackView *outlet = nullptr;
    if (route->isShell()) {
        entry->nested = std::make_unique<Stack>();
        outlet = new PageStackView;
        outlet->setObjectName(QStringLiteral("nestedNavigator"));
        outlet->setTransitionDuration(m_transitionMs);
        entry->nested->view = outlet;
    }
    QWidget *page = nullptr;
    try {
        if (route->binding)
            route->binding->dependencies(*entry->scope);
        page = route->page(PageContext(entry->info, *entry->scope, outlet));
        if (!page)
            throw RouteError("the page of " + route->name.toStdString() + " was not built");
    } catch (...) {
        if (outlet && !outlet->parent())
            delete outlet;
        entry->scope->close();
        entry->scope->deleteLater();
        throw;
    }
    entry->page = page;
    stack.view->addPage(page);
    // A shell page that does not show its children still owns their page area.
    if (outlet && !outlet->parent()) {
        outlet->setParent(page);
        outlet->hide();
    }
    stack.entries.push_back(std::move(entry));
    return *stack.entries.back();
}

void Router::closeTop(Stack &stack, Changes &changes)
{
    std::unique_ptr<Entry> entry = std::move(stack.entries.back());
    stack.entries.pop_back();
    retire(*entry);
    if (entry->page)
        changes.retired(stack.view, entry->page);
}

void Router::retire(Entry &entry)
{
    if (entry.nested) {
        while (Entry *child = entry.nested->top()) {
            retire(*child);
            entry.nested->entries.pop_back();
        }
    }
    entry.scope->close();
    // The page may still be sliding off screen, drawing its controllers' state: they go
    // together with it.
    if (entry.page)
        entry.scope->setParent(entry.page);
    else
        entry.scope->deleteLater();
}

std::vector<Router::Stack *> Router::branch()
{
    std::vector<Stack *> stacks;
    for (Stack *stack = &m_root; stack && stack->top(); stack = stack->top()->nested.get())
        stacks.push_back(stack);
    return stacks;
}

void Router::finish(Changes &changes)
{
    const std::vector<Stack *> stacks = branch();
    for (Stack *stack : stacks)
        stack->view->showPage(stack->top()->page, changes.direction, changes.take(stack->view));
    changes.deleteRest();
    // Outer scopes first: where two open pages register the same type, the innermost
    // page on top answers.
    for (Stack *stack : stacks)
        stack->top()->scope->activate();
    if (m_root.view && m_root.view->isVisible())
        qCInfo(lcNavigation).noquote() << "shows" << currentRoute();
    if (stacks.empty())
        return;
    // A reader speaks where the user now is, and the next Tab goes on from there.
    QWidget *shown = stacks.back()->top()->page;
    if (shown == m_shown)
        return;
    m_shown = shown;
    // A page without a control of its own (a page of figures) leaves the focus to the
    // frame around it, on the frame's first useful control (its tab).
    QWidget *focused = shown;
    for (auto stack = stacks.rbegin(); stack != stacks.rend() && !ui::firstUsefulControl(focused); ++stack) {
        if (QWidget *page = (*stack)->top()->page; page && ui::firstUsefulControl(page))
            focused = page;
    }
    ui::focusPage(focused);
    // A page opened over another that is still loading (a form reading its arguments)
    // takes the focus with its first control, unless the user has moved it meanwhile:
    // the control that opened it went away with the page it was on.
    if (focused != shown && changes.opensOver)
        ui::focusFirstControlOnceShown(shown);
    emit pageShown(shown);
}

QString pageTitle(const QWidget *page)
{
    // Breadth first: the page's own title, else the one nearest its top, as a tab bar's.
    std::deque<const QWidget *> pending{page};
    while (!pending.empty()) {
        const QWidget *widget = pending.front();
        pending.pop_front();
        if (!widget)
            continue;
        if (!widget->windowTitle().isEmpty())
            return widget->windowTitle();
        for (const QObject *child : widget->children()) {
            if (const auto *shown = qobject_cast<const QWidget *>(child);
                shown && !shown->isWindow() && shown->isVisibleTo(page))
                pending.push_back(shown);
        }
    }
    return page ? page->accessibleName() : QString();
}

}  // namespace ferrowin::nav
