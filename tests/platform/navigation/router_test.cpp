/*
 * Drives Router through a small table of flat routes and a shell with nested children, checking
 * the history, the widget shown and the lifecycle of the controllers each route's binding puts
 * into the Registry. Counted controllers record how often they are made, made ready and closed.
 * The RouterTest fixture zeroes those counts, installs the table and opens /start before each
 * test, so every expectation counts from that state. Derived fixtures add a route whose controller
 * navigates from its own hooks, or scripted guards. Further tests cover page slides, checks made
 * on the table and where keyboard focus lands.
 */
#include "platform/navigation/router.h"
#include "platform/state/controller.h"
#include "platform/state/registry.h"
#include "platform/ui/keyboard_focus.h"
#include "support/page_slides.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using ferrowin::nav::Binding;
using ferrowin::nav::GuardDecision;
using ferrowin::nav::PageContext;
using ferrowin::nav::PageStackView;
using ferrowin::nav::RouteDefinition;
using ferrowin::nav::RouteError;
using ferrowin::nav::RouteGuard;
using ferrowin::nav::RouteInfo;
using ferrowin::nav::Router;
using ferrowin::state::Controller;
using ferrowin::state::ControllerScope;
using ferrowin::state::Registry;

namespace {

struct Counts {
    int made = 0;
    int ready = 0;
    int closed = 0;
};

// A controller that counts its lifecycle; one class per route of the test table.
template <int Tag>
class Counted : public Controller {
public:
    // static inline gives each Counted<Tag> its own Counts, shared by all its instances and living
    // across tests, which is why SetUp zeroes them.
    static inline Counts counts;
    Counted() { ++counts.made; }

protected:
    void onReady() override { ++counts.ready; }
    void onClose() override { ++counts.closed; }
};
using AController = Counted<0>;      // "/a", made at route entry
using BController = Counted<1>;      // "/b", made on first use
using ShellController = Counted<2>;  // "/shell", made at route entry
using HomeController = Counted<3>;   // "/shell/home", made on first use by its page
using ListController = Counted<4>;   // "/shell/list", made at route entry
using SubController = Counted<5>;    // "/shell/list/sub", made on first use by its page

// atOnce picks put, which makes the controller as soon as the binding runs at route entry, or
// lazyPut, which leaves making it to the first lookup; the made counts tell the two apart.
template <typename T, bool atOnce>
class PutBinding : public Binding {
public:
    void dependencies(ControllerScope &scope) const override
    {
        if (atOnce)
            scope.put<T>();
        else
            scope.lazyPut<T>();
    }
};

template <typename T, bool atOnce>
std::shared_ptr<const Binding> bind()
{
    return std::make_shared<PutBinding<T, atOnce>>();
}

// A page named after its route; with Looked, it asks for its controller while it is built.
ferrowin::nav::PageFactory page(const QString &name)
{
    // The page is a label carrying its route name as objectName, which the tests compare against
    // the history. When the context offers an outlet, as for the shell, the outlet is reparented
    // into the page so shownNestedPage can find it among the page's children.
    return [name](const PageContext &context) -> QWidget * {
        auto *widget = new QLabel(name);
        widget->setObjectName(name);
        if (PageStackView *outlet = context.outlet())
            outlet->setParent(widget);
        return widget;
    };
}

template <typename T>
ferrowin::nav::PageFactory pageLookingUp(const QString &name)
{
    return [name](const PageContext &context) -> QWidget * {
        // Asking for T while the page is built is what makes a lazily bound controller, so Home
        // and Sub count as made as soon as their page opens, even if nothing else looks them up.
        context.controller<T>();
        auto *widget = new QLabel(name);
        widget->setObjectName(name);
        return widget;
    };
}

// Records what it saw and answers what the test set.
class ScriptedGuard : public RouteGuard {
public:
    explicit ScriptedGuard(QString name, QStringList *seen) : m_name(std::move(name)), m_seen(seen) {}
    // Logs the guard's name with the full request text, query included, then returns whatever
    // decision the test last set. Left default-constructed, the decision lets the navigation go
    // on, as the first guard test shows.
    GuardDecision redirectDelegate(const RouteInfo &request) override
    {
        m_seen->append(m_name + QStringLiteral(":") + request.text);
        return decision;
    }
    GuardDecision decision;

private:
    QString m_name;
    QStringList *m_seen;
};

// Sending the posted DeferredDelete events destroys objects retired with deferred deletion now,
// without running a full event loop, so QPointer checks can see them gone.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counts are static and would otherwise carry over from earlier tests in the same
        // process.
        for (Counts *counts : {&AController::counts, &BController::counts, &ShellController::counts,
                               &HomeController::counts, &ListController::counts, &SubController::counts})
            *counts = {};
        // A zero duration leaves no slide running, so pages are in their final place as soon as
        // each call returns.
        router.setTransitionDuration(0);
        router.setRoutes(table());
        // Every test starts from a one-page stack holding /start, with /start's page shown.
        router.offAllNamed(QStringLiteral("/start"));
    }

    void TearDown() override { flushDeletions(); }

    // Virtual so that derived fixtures can append routes or attach guards before SetUp installs
    // the table. Children are named relative to their parent, so /home under /shell is reached as
    // /shell/home, and the shell opens /shell/home when entered by its own name.
    virtual std::vector<RouteDefinition> table()
    {
        return {
            {.name = QStringLiteral("/start"), .page = page(QStringLiteral("/start"))},
            {.name = QStringLiteral("/a"), .page = page(QStringLiteral("/a")), .binding = bind<AController, true>()},
            {.name = QStringLiteral("/b"), .page = page(QStringLiteral("/b")), .binding = bind<BController, false>()},
            {.name = QStringLiteral("/shell"),
             .page = page(QStringLiteral("/shell")),
             .binding = bind<ShellController, true>(),
             .children =
                 {
                     {.name = QStringLiteral("/home"),
                      .page = pageLookingUp<HomeController>(QStringLiteral("/shell/home")),
                      .binding = bind<HomeController, false>()},
                     {.name = QStringLiteral("/list"),
                      .page = page(QStringLiteral("/shell/list")),
                      .binding = bind<ListController, true>(),
                      .children = {{.name = QStringLiteral("/sub"),
                                    .page = pageLookingUp<SubController>(QStringLiteral("/shell/list/sub")),
                                    .binding = bind<SubController, false>()}}},
                 },
             .initialChild = QStringLiteral("/shell/home")},
        };
    }

    QWidget *shownPage() const { return router.view()->currentPage(); }
    // Gives null when the shown page has no outlet, as for any route without children.
    QWidget *shownNestedPage() const
    {
        auto *outlet = shownPage()->findChild<PageStackView *>(QStringLiteral("nestedNavigator"));
        return outlet ? outlet->currentPage() : nullptr;
    }

    Router router;
};

// One step of the lifecycle script: an action, then the history it must leave and the totals for
// the A and B controllers. The totals are running counts, not counts for the step.
struct LifecycleStep {
    const char *what;
    std::function<void(Router &)> act;
    QStringList history;
    int aMade, aClosed, bMade, bClosed;
};

TEST_F(RouterTest, ControllersLiveAsLongAsTheirPageIsOnTheStack)
{
    // Each row builds on the stack left by the one before. For example, offNamed("/a") over
    // /start, /a, /b replaces /b: B's controller closes (bClosed 1) and a second A is made (aMade
    // 2), while the lower /a keeps its own controller open (aClosed 0). A back on the single page
    // /start changes nothing.
    const std::vector<LifecycleStep> steps = {
        {"push a route with a controller made at entry",
         [](Router &r) { r.toNamed("/a"); },
         {"/start", "/a"},
         1,
         0,
         0,
         0},
        {"push a route with a controller made on first use",
         [](Router &r) { r.toNamed("/b"); },
         {"/start", "/a", "/b"},
         1,
         0,
         0,
         0},
        {"first lookup makes it",
         [](Router &) { Registry::instance().find<BController>(); },
         {"/start", "/a", "/b"},
         1,
         0,
         1,
         0},
        {"replace closes the replaced page's controllers",
         [](Router &r) { r.offNamed("/a"); },
         {"/start", "/a", "/a"},
         2,
         0,
         1,
         1},
        {"pop closes the top page's", [](Router &r) { r.back(); }, {"/start", "/a"}, 2, 1, 1, 1},
        {"pop again", [](Router &r) { r.back(); }, {"/start"}, 2, 2, 1, 1},
        {"the first page stays", [](Router &r) { r.back(); }, {"/start"}, 2, 2, 1, 1},
        {"a lazy controller never looked up is never made",
         [](Router &r) {
             r.toNamed("/b");
             r.back();
         },
         {"/start"},
         2,
         2,
         1,
         1},
        {"clearing the stack closes everything",
         [](Router &r) {
             r.toNamed("/a");
             r.offAllNamed("/b");
         },
         {"/b"},
         3,
         3,
         1,
         1},
    };
    for (const LifecycleStep &step : steps) {
        SCOPED_TRACE(step.what);
        step.act(router);
        EXPECT_EQ(router.history(), step.history);
        EXPECT_EQ(AController::counts.made, step.aMade);
        EXPECT_EQ(AController::counts.closed, step.aClosed);
        EXPECT_EQ(BController::counts.made, step.bMade);
        EXPECT_EQ(BController::counts.closed, step.bClosed);
        // The page's objectName is its route, so the shown page must be the one at the top of the
        // history.
        EXPECT_EQ(shownPage()->objectName(), step.history.back());
    }
}

TEST_F(RouterTest, ThePageBelowAnswersLookupsAgainWhenTheTopOneCloses)
{
    // The copy argument tells the two A controllers apart. While both /a pages are stacked,
    // lookups answer with the top page's controller (copy 2); once it is popped, the one below
    // answers again (copy 1); after the last /a goes, none is registered.
    router.toNamed(QStringLiteral("/a"), {{QStringLiteral("copy"), 1}});
    router.toNamed(QStringLiteral("/b"));
    router.offNamed(QStringLiteral("/a"), {{QStringLiteral("copy"), 2}});
    EXPECT_EQ(Registry::instance().get<AController>().arguments().value("copy"), 2);
    router.back();
    EXPECT_EQ(Registry::instance().get<AController>().arguments().value("copy"), 1);
    router.back();
    EXPECT_FALSE(Registry::instance().has<AController>());
}

TEST_F(RouterTest, ClosedControllersAndPagesAreDeletedAfterwardsAndReadyRunsOnlyForLiveOnes)
{
    router.toNamed(QStringLiteral("/a"));
    QPointer<QWidget> pageOfA = shownPage();
    QPointer<AController> controller = Registry::instance().find<AController>();
    router.back();
    // Closed at once, deleted once the event that closed it is over.
    EXPECT_EQ(AController::counts.closed, 1);
    EXPECT_FALSE(Registry::instance().has<AController>());
    // onReady is delivered from the event loop, not during the navigation, so the controller
    // closed before this point never got it and ready stays 0.
    QCoreApplication::processEvents();
    flushDeletions();
    EXPECT_TRUE(pageOfA.isNull());
    EXPECT_TRUE(controller.isNull());
    EXPECT_EQ(AController::counts.ready, 0);

    // The second /a gets onReady only after events are processed: 0 right after toNamed, 1 after
    // processEvents.
    router.toNamed(QStringLiteral("/a"));
    EXPECT_EQ(AController::counts.ready, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(AController::counts.ready, 1);
}

// Shows the view so that visibility is real. offAllNamed retires the pages of /a and /b, which
// still exist until deletion; they must be hidden by then, not merely covered by the new page.
TEST_F(RouterTest, ARetiredPageLeavesTheScreenBeforeItIsDeleted)
{
    router.view()->resize(400, 300);
    router.view()->show();
    router.toNamed(QStringLiteral("/a"));
    router.toNamed(QStringLiteral("/b"));
    // findChild is needed because /a sits under /b and is not the current page.
    QPointer<QWidget> pageOfA = router.view()->findChild<QWidget *>(QStringLiteral("/a"));
    QPointer<QWidget> pageOfB = shownPage();
    router.offAllNamed(QStringLiteral("/start"));
    router.toNamed(QStringLiteral("/a"));
    // Neither the page under the top one nor the old top one shows through the new page.
    ASSERT_FALSE(pageOfA.isNull());
    ASSERT_FALSE(pageOfB.isNull());
    EXPECT_FALSE(pageOfA->isVisible());
    EXPECT_FALSE(pageOfB->isVisible());
    flushDeletions();
    EXPECT_TRUE(pageOfA.isNull());
    EXPECT_TRUE(pageOfB.isNull());
}

// Pushing the route already on top gives one entry with a fresh controller: /a with tab 0 then tab
// 1 leaves made 2, closed 1 and the second push's arguments.
TEST_F(RouterTest, RepeatedPushOfTheShownRouteReplacesItWithAFreshCopy)
{
    router.toNamed(QStringLiteral("/a"), {{QStringLiteral("tab"), 0}});
    router.toNamed(QStringLiteral("/a"), {{QStringLiteral("tab"), 1}});
    EXPECT_EQ(router.history(), QStringList({"/start", "/a"}));
    EXPECT_EQ(AController::counts.made, 2);
    EXPECT_EQ(AController::counts.closed, 1);
    EXPECT_EQ(Registry::instance().get<AController>().arguments().value("tab"), 1);

    // The same inside a shell: tapping the selected tab again.
    router.toNamed(QStringLiteral("/shell/list"));
    router.toNamed(QStringLiteral("/shell/list"));
    EXPECT_EQ(router.history(), QStringList({"/start", "/a", "/shell", "/shell/list"}));
    EXPECT_EQ(ListController::counts.made, 2);
    EXPECT_EQ(ListController::counts.closed, 1);
    EXPECT_EQ(ShellController::counts.made, 1);

    // A push of a route lower down the stack is an ordinary push.
    router.toNamed(QStringLiteral("/a"));
    EXPECT_EQ(router.history(), QStringList({"/start", "/a", "/shell", "/shell/list", "/a"}));
}

TEST_F(RouterTest, NestedNavigatorKeepsTheShellWhileChildPagesComeAndGo)
{
    // parentBase and parentTab are plain arguments to the router here; the test checks that they
    // reach the sub controller intact.
    const ferrowin::nav::RouteArguments subArguments = {{QStringLiteral("parentBase"), QStringLiteral("/shell/list")},
                                                        {QStringLiteral("parentTab"), 1}};
    router.toNamed(QStringLiteral("/shell/home"));
    router.toNamed(QStringLiteral("/shell/list"));
    router.toNamed(QStringLiteral("/shell/list/sub"), subArguments);
    EXPECT_EQ(router.history(), QStringList({"/start", "/shell", "/shell/home", "/shell/list", "/shell/list/sub"}));
    // The top-level view shows the shell, and the child route shows in the shell's outlet.
    EXPECT_EQ(shownPage()->objectName(), "/shell");
    EXPECT_EQ(shownNestedPage()->objectName(), "/shell/list/sub");
    EXPECT_EQ(Registry::instance().get<SubController>().arguments(), subArguments);

    // The sub-page returns to a fresh copy of its list, with the list's tab, in the old
    // list's place: no copy stays hidden under it.
    router.offNamed(QStringLiteral("/shell/list"), {{QStringLiteral("tab"), 1}});
    EXPECT_EQ(router.history(), QStringList({"/start", "/shell", "/shell/home", "/shell/list"}));
    EXPECT_EQ(router.current().arguments.value("tab"), 1);
    EXPECT_EQ(SubController::counts.closed, 1);
    EXPECT_EQ(ListController::counts.made, 2);
    EXPECT_EQ(ListController::counts.closed, 1);

    // Each back pops one entry: first back to /shell/home inside the shell, then, with the shell's
    // last child popped, the shell goes too and /start remains.
    const std::vector<std::pair<QStringList, QString>> backRoad = {
        {{"/start", "/shell", "/shell/home"}, "/shell/home"},
        {{"/start"}, {}},
    };
    for (const auto &[history, nestedPage] : backRoad) {
        router.back();
        EXPECT_EQ(router.history(), history);
        if (!nestedPage.isEmpty())
            EXPECT_EQ(shownNestedPage()->objectName(), nestedPage);
    }
    EXPECT_EQ(shownPage()->objectName(), "/start");
    // Child pages never ran the shell's binding again; the shell closed with its last page.
    EXPECT_EQ(ShellController::counts.made, 1);
    EXPECT_EQ(ShellController::counts.closed, 1);
    EXPECT_EQ(HomeController::counts.made, 1);
    EXPECT_EQ(HomeController::counts.closed, 1);
    EXPECT_EQ(ListController::counts.closed, 2);
}

TEST_F(RouterTest, ShellOpenedByItsOwnNameShowsItsInitialPage)
{
    router.toNamed(QStringLiteral("/shell"));
    EXPECT_EQ(router.currentRoute(), "/shell");
    EXPECT_EQ(router.history(), QStringList({"/start", "/shell"}));
    // The initial child shows without an entry of its own in the history, and its lazy controller
    // is made because its page looks it up.
    EXPECT_EQ(shownNestedPage()->objectName(), "/shell/home");
    EXPECT_EQ(HomeController::counts.made, 1);

    // The initial page stands in only until a child is opened.
    router.toNamed(QStringLiteral("/shell/list"));
    EXPECT_EQ(router.history(), QStringList({"/start", "/shell", "/shell/list"}));
    EXPECT_EQ(HomeController::counts.closed, 1);
    // With no child left below /shell/list, back removes the shell along with it.
    router.back();
    EXPECT_EQ(router.history(), QStringList({"/start"}));
}

TEST_F(RouterTest, ReplacingOrLeavingTheShellClosesEverythingInIt)
{
    router.offNamed(QStringLiteral("/shell/list"));  // in place of the first page
    router.toNamed(QStringLiteral("/shell/list/sub"));
    EXPECT_EQ(router.history(), QStringList({"/shell", "/shell/list", "/shell/list/sub"}));
    // Replacing the top child with a route outside the shell removes the whole group, /shell and
    // its two children, closing all three controllers.
    router.offNamed(QStringLiteral("/a"));
    EXPECT_EQ(router.history(), QStringList({"/a"}));
    EXPECT_EQ(SubController::counts.closed, 1);
    EXPECT_EQ(ListController::counts.closed, 1);
    EXPECT_EQ(ShellController::counts.closed, 1);
}

// For each case the stack is rebuilt from before, then offNamedUntil opens /shell/home, keeping
// everything up to and including /shell when it is there. A push of /shell/list from /start adds
// /shell first, so the first case really starts from six entries.
TEST_F(RouterTest, OffNamedUntilKeepsTheNamedPageOrTheFirstOne)
{
    struct Case {
        const char *what;
        QStringList before;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"removes the pages above the shell and those inside it, then opens the page inside it",
         {"/start", "/shell/list", "/shell/list/sub", "/a", "/b"},
         {"/start", "/shell", "/shell/home"}},
        {"a single page stays, the target opens over it", {"/a"}, {"/a", "/shell", "/shell/home"}},
        {"without the shell, the first page stays", {"/start", "/a", "/b"}, {"/start", "/shell", "/shell/home"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        router.offAllNamed(c.before.front());
        for (qsizetype i = 1; i < c.before.size(); ++i)
            router.toNamed(c.before[i]);
        // The pages above the kept one go, including any shell children, and the target then opens
        // inside the kept shell.
        router.offNamedUntil(QStringLiteral("/shell/home"), QStringLiteral("/shell"));
        EXPECT_EQ(router.history(), c.after);
    }
}

TEST_F(RouterTest, OffNamedUntilClosesThePagesInsideTheKeptShellWithTheirControllers)
{
    router.toNamed(QStringLiteral("/shell/list"));
    router.toNamed(QStringLiteral("/shell/list/sub"));
    // Taken before /a covers the shell, because shownNestedPage reads the outlet of whichever page
    // is shown.
    QPointer<QWidget> sub = shownNestedPage();
    router.toNamed(QStringLiteral("/a"));
    router.offNamedUntil(QStringLiteral("/shell/home"), QStringLiteral("/shell"));
    flushDeletions();
    EXPECT_EQ(router.history(), QStringList({"/start", "/shell", "/shell/home"}));
    EXPECT_EQ(ListController::counts.closed, 1);
    EXPECT_EQ(SubController::counts.closed, 1);
    // The shell page itself is kept, so its controller stays open while the hidden list and sub
    // pages inside it are closed and deleted.
    EXPECT_EQ(ShellController::counts.closed, 0);
    EXPECT_FALSE(Registry::instance().find<ListController>());
    EXPECT_TRUE(sub.isNull()) << "the hidden pages are deleted";
}

TEST_F(RouterTest, InsideAShellReplacingWithARouteOpenBelowReturnsToAFreshCopyOfIt)
{
    struct Case {
        const char *what;
        QStringList before;
        QString replacement;
        QStringList after;
    };
    const std::vector<Case> cases = {
        {"a page over its list goes back to a new list",
         {"/shell/list", "/shell/list/sub"},
         "/shell/list",
         {"/start", "/shell", "/shell/list"}},
        {"pages over pages over the list close too",
         {"/shell/list", "/shell/list/sub", "/shell/home"},
         "/shell/list",
         {"/start", "/shell", "/shell/list"}},
        {"a route not open below only takes the top page's place",
         {"/shell/list", "/shell/list/sub"},
         "/shell/home",
         {"/start", "/shell", "/shell/list", "/shell/home"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        router.offAllNamed(QStringLiteral("/start"));
        for (const QString &route : c.before)
            router.toNamed(route);
        // Recorded per case because the count runs on across cases.
        const int listsClosed = ListController::counts.closed;
        // A route open lower in the same shell is returned to as a new copy in its old place, with
        // everything above it closed and tab passed on. A route not open below only takes the top
        // entry's place.
        router.offNamed(c.replacement, {{QStringLiteral("tab"), 1}});
        EXPECT_EQ(router.history(), c.after);
        if (c.replacement == u"/shell/list") {
            EXPECT_EQ(ListController::counts.closed, listsClosed + 1) << "the old list closed";
            EXPECT_EQ(router.current().arguments.value(QStringLiteral("tab")), 1);
        }
    }
}

TEST_F(RouterTest, QueryIsDecodedIntoParametersAndTheTextIsKept)
{
    router.toNamed(QStringLiteral("/a?then=%2Fshell%2Flist%3Ftab%3D1&x=2"));
    const RouteInfo shown = router.current();
    EXPECT_EQ(shown.name, "/a");
    EXPECT_EQ(shown.text, "/a?then=%2Fshell%2Flist%3Ftab%3D1&x=2");
    // The query is percent-decoded into parameters holding strings, while text keeps the raw
    // request and name drops the query. For example then=%2Fshell%2Flist%3Ftab%3D1 becomes
    // /shell/list?tab=1, and x stays the string 2, not a number.
    EXPECT_EQ(shown.parameters, QVariantMap({{"then", "/shell/list?tab=1"}, {"x", "2"}}));
    EXPECT_EQ(Registry::instance().get<AController>().parameters(), shown.parameters);
}

// The names cover an unmatched path, the root, an empty name, a missing child of the shell and a
// child under a route that has none.
TEST_F(RouterTest, UnknownNamesOpenTheUnknownRoute)
{
    for (const QString name : {QStringLiteral("/nowhere"), QStringLiteral("/"), QString(),
                               QStringLiteral("/shell/missing"), QStringLiteral("/a/sub")}) {
        SCOPED_TRACE(name.toStdString());
        // With no unknown route set, an unmatched name throws RouteError; with /b set, /b opens
        // instead and the arguments meant for the missing route are dropped.
        router.setUnknownRoute({});
        EXPECT_THROW(router.toNamed(name), RouteError);
        router.setUnknownRoute(QStringLiteral("/b"));
        router.offAllNamed(name, {{QStringLiteral("dropped"), true}});
        EXPECT_EQ(router.history(), QStringList({"/b"}));
        EXPECT_TRUE(router.current().arguments.isEmpty());
    }
}

// Making the Router registers it in the Registry as the Navigator, so code holding no reference to
// it can still navigate.
TEST_F(RouterTest, RegistersItselfAsTheNavigator)
{
    EXPECT_EQ(Registry::instance().find<ferrowin::nav::Navigator>(), &router);
    Registry::instance().get<ferrowin::nav::Navigator>().toNamed(QStringLiteral("/a"));
    EXPECT_EQ(router.currentRoute(), "/a");
}

// Navigation asked for while a navigation runs waits for it to complete.
class Bouncer : public Controller {
public:
    // Targets set by a test before it navigates; an empty target makes the hook do nothing.
    // ReentrantRouterTest clears both in TearDown because they are static.
    static inline QString onInitTarget;
    static inline QString onReadyTarget;

protected:
    // put makes the Bouncer while /bounce is being entered, so this push is asked for in the
    // middle of that navigation; the test expects /a to land above /bounce.
    void onInit() override
    {
        if (!onInitTarget.isEmpty())
            Registry::instance().get<ferrowin::nav::Navigator>().toNamed(onInitTarget);
    }
    // offNamed from onReady replaces the very page whose controller is running the hook.
    void onReady() override
    {
        if (!onReadyTarget.isEmpty())
            Registry::instance().get<ferrowin::nav::Navigator>().offNamed(onReadyTarget);
    }
};

class ReentrantRouterTest : public RouterTest {
protected:
    std::vector<RouteDefinition> table() override
    {
        auto routes = RouterTest::table();
        // /bounce binds Bouncer with put, so its hooks run every time the route is entered.
        routes.push_back({.name = QStringLiteral("/bounce"),
                          .page = page(QStringLiteral("/bounce")),
                          .binding = bind<Bouncer, true>()});
        return routes;
    }
    void TearDown() override
    {
        Bouncer::onInitTarget.clear();
        Bouncer::onReadyTarget.clear();
        RouterTest::TearDown();
    }
};

TEST_F(ReentrantRouterTest, NavigationFromAHookRunsAfterTheCurrentOne)
{
    Bouncer::onInitTarget = QStringLiteral("/a");
    router.toNamed(QStringLiteral("/bounce"));
    EXPECT_EQ(router.history(), QStringList({"/start", "/bounce", "/a"}));

    // A controller that replaces its own page when ready is closed by it and deleted
    // after its hook has returned.
    Bouncer::onInitTarget.clear();
    Bouncer::onReadyTarget = QStringLiteral("/b");
    router.offAllNamed(QStringLiteral("/bounce"));
    // Looked up before events are processed, while the Bouncer is still registered, so the
    // QPointer can later show it deleted.
    QPointer<Bouncer> bouncer = Registry::instance().find<Bouncer>();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.history(), QStringList({"/b"}));
    flushDeletions();
    EXPECT_TRUE(bouncer.isNull());
}

class GuardedRouterTest : public RouterTest {
protected:
    std::vector<RouteDefinition> table() override
    {
        auto routes = RouterTest::table();
        // routes[3] is /shell and children[1] is /shell/list in the base table, so these edits
        // rely on that order.
        auto &shell = routes[3];
        shell.guards = {shellGuard};
        shell.children[1].guards = {listGuard};
        return routes;
    }
    QStringList seen;
    // Both guards append to the same list, so the order in which they run is recorded.
    std::shared_ptr<ScriptedGuard> shellGuard = std::make_shared<ScriptedGuard>("shell", &seen);
    std::shared_ptr<ScriptedGuard> listGuard = std::make_shared<ScriptedGuard>("list", &seen);
};

TEST_F(GuardedRouterTest, GuardsRunOwnFirstThenAncestorsAndTheFirstObjectionDecides)
{
    router.toNamed(QStringLiteral("/shell/list/sub?x=1"));
    // For /shell/list/sub, the list's guard runs before the shell's, each given the full text with
    // its query, and navigation goes on with both default decisions.
    EXPECT_EQ(seen, QStringList({"list:/shell/list/sub?x=1", "shell:/shell/list/sub?x=1"}));
    EXPECT_EQ(router.currentRoute(), "/shell/list/sub?x=1");

    seen.clear();
    // Once the list's guard refuses, the shell's guard is never asked and the stack stays as it
    // was.
    listGuard->decision = GuardDecision::refuse();
    router.toNamed(QStringLiteral("/shell/list"));
    EXPECT_EQ(seen, QStringList({"list:/shell/list"}));
    EXPECT_EQ(router.currentRoute(), "/shell/list/sub?x=1");  // stays where it was
    router.offAllNamed(QStringLiteral("/shell/list"));
    // offAllNamed is refused the same way and leaves the history untouched. The list controller
    // was never made at all, since opening the sub route directly did not run the list's binding.
    EXPECT_EQ(router.history(), QStringList({"/start", "/shell", "/shell/list/sub?x=1"}));
    EXPECT_EQ(ListController::counts.made, 0);
}

TEST_F(GuardedRouterTest, RedirectOpensTheTargetTheSameWayAndLoopsAreCaught)
{
    router.toNamed(QStringLiteral("/a"));
    shellGuard->decision = GuardDecision::redirectTo(QStringLiteral("/b"), {{QStringLiteral("why"), 1}});
    router.offNamed(QStringLiteral("/shell/home"));  // replacing, so the target replaces too
    EXPECT_EQ(router.history(), QStringList({"/start", "/b"}));
    // The redirect's arguments reach /b, and the shell's binding never ran because its guard
    // decided before the shell was entered.
    EXPECT_EQ(router.current().arguments.value("why"), 1);
    EXPECT_EQ(ShellController::counts.made, 0);

    // Redirecting /shell to one of its own children brings the request back through the same shell
    // guard; the router throws RouteError and leaves the stack as it was.
    shellGuard->decision = GuardDecision::redirectTo(QStringLiteral("/shell/home"));
    EXPECT_THROW(router.toNamed(QStringLiteral("/shell")), RouteError);
    EXPECT_EQ(router.history(), QStringList({"/start", "/b"}));
    router.toNamed(QStringLiteral("/a"));  // the router is still usable
    EXPECT_EQ(router.currentRoute(), "/a");
}

// With a minute-long transition the stack still changes at once.
TEST_F(RouterTest, TransitionsNeverHoldBackTheStack)
{
    router.view()->resize(400, 300);
    router.view()->show();
    router.setTransitionDuration(60'000);
    router.toNamed(QStringLiteral("/a"));
    QPointer<QWidget> pageOfA = shownPage();
    EXPECT_EQ(pageOfA->objectName(), "/a");
    EXPECT_TRUE(pageOfA->isVisible());
    // Back takes effect even though the slide of /a has barely started.
    router.back();  // while /a is still sliding in
    EXPECT_EQ(shownPage()->objectName(), "/start");
    // Pushing /b while /a is still sliding out retires /a's page at once instead of waiting for
    // its slide.
    router.toNamed(QStringLiteral("/b"));  // the page of /a, sliding out, goes at once
    flushDeletions();
    EXPECT_TRUE(pageOfA.isNull());
    EXPECT_EQ(shownPage()->objectName(), "/b");
    EXPECT_EQ(shownPage()->geometry(), QRect(QPoint(400, 0), QSize(400, 300)));  // just starting to slide in
    router.view()->resize(500, 300);                                             // a resize ends the slide
    // After the resize, /b fills the whole new 500 by 300 view from the origin.
    EXPECT_EQ(shownPage()->geometry(), QRect(0, 0, 500, 300));
}

struct SlideCase {
    const char *name;
    PageStackView::Direction direction;
};

// gtest uses this to print the parameter by its name in test names and failure messages.
void PrintTo(const SlideCase &c, std::ostream *out)
{
    *out << c.name;
}

class PageSlideTest : public ::testing::TestWithParam<SlideCase> {};

// Forward slides a new page in over the current one; Backward slides the current page off to
// uncover the one below.
const SlideCase kSlideCases[] = {
    {"aPageSlidingInOverAnother", PageStackView::Direction::Forward},
    {"aPageSlidingOffTheOneItUncovers", PageStackView::Direction::Backward},
};

// The pages draw nothing behind their own parts, as most pages do: a text on a page that
// is filled with colour, and one on a bare page.
TEST_P(PageSlideTest, ShowsOnlyTheSlidingPageWhereItLies)
{
    // The filled page is covered by a coloured label, while the bare page is a label drawing only
    // its text, so any part of the other page that shows through would be seen.
    PageStackView stack;
    stack.resize(400, 300);
    auto *filled = new QWidget;
    filled->setObjectName(QStringLiteral("filled"));
    auto *colour = new QLabel(QStringLiteral("under"), filled);
    colour->setStyleSheet(QStringLiteral("background: #c00000; color: white;"));
    colour->setGeometry(0, 0, 400, 300);
    auto *bare = new QLabel(QStringLiteral("over"));
    bare->setObjectName(QStringLiteral("bare"));
    stack.addPage(filled);
    stack.addPage(bare);
    stack.show();
    // The check depends on the stack really being painted, so it must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    const bool forward = GetParam().direction == PageStackView::Direction::Forward;
    // The first showPage, with no transition, puts the starting page in place; the second, with a
    // minute-long transition, leaves its slide running while the check runs. Forward shows filled
    // and slides bare in; Backward shows bare and slides it off filled.
    stack.setTransitionDuration(0);
    stack.showPage(forward ? filled : bare, PageStackView::Direction::Forward, {});
    stack.setTransitionDuration(60'000);
    stack.showPage(forward ? bare : filled, GetParam().direction, {});
    EXPECT_EQ(::test::expectSlidingPagesShowAlone(&stack), 1);
}

INSTANTIATE_TEST_SUITE_P(PageSlides, PageSlideTest, ::testing::ValuesIn(kSlideCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RouterTable, RefusesTablesItCannotServe)
{
    Router router;
    // A route without a page factory cannot be shown, so setRoutes refuses it.
    auto noPage = std::vector<RouteDefinition>{{.name = QStringLiteral("/x")}};
    EXPECT_THROW(router.setRoutes(noPage), RouteError);
    // initialChild names /y, which is a sibling and not a child of /x, so this table is refused
    // too.
    auto strayInitialPage = std::vector<RouteDefinition>{
        {.name = QStringLiteral("/x"), .page = page("/x"), .initialChild = QStringLiteral("/y")},
        {.name = QStringLiteral("/y"), .page = page("/y")}};
    EXPECT_THROW(router.setRoutes(strayInitialPage), RouteError);
    // Children's full names: a double slash is collapsed.
    router.setRoutes({{.name = QStringLiteral("/"),
                       .page = page("/"),
                       .children = {{.name = QStringLiteral("/z"), .page = page("/z")}}}});
    // The child /z under / gets the full name /z, not //z.
    EXPECT_TRUE(router.hasRoute(QStringLiteral("/z")));
}

}  // namespace

namespace {

// A page with a way-out button first and then its fields, as a form page's bar and body.
ferrowin::nav::PageFactory formPage(const QString &name, bool withField)
{
    // The Back button comes first in the layout and is marked as a way out, so focus passes it by
    // when a field follows; with no field, Back is the only control and takes the focus.
    return [name, withField](const PageContext &) -> QWidget * {
        auto *widget = new QWidget;
        widget->setObjectName(name);
        auto *column = new QVBoxLayout(widget);
        auto *back = new QPushButton(QStringLiteral("Back"), widget);
        back->setObjectName(QStringLiteral("back"));
        ferrowin::ui::markAsWayOut(back);
        column->addWidget(back);
        auto *title = new QLabel(name, widget);
        // The title label's window title, the route name without its leading slash, is what
        // pageTitle is expected to report.
        title->setWindowTitle(name.mid(1));
        column->addWidget(title);
        if (withField) {
            auto *field = new QLineEdit(widget);
            field->setObjectName(QStringLiteral("field"));
            column->addWidget(field);
        }
        return widget;
    };
}

}  // namespace

// Each page shown puts the focus on its first useful control, so that a screen reader
// says where the user is and the next Tab goes on from there; the router tells the page.
TEST(RouterFocus, EachShownPageHasTheFocusOnItsFirstUsefulControl)
{
    Router router;
    router.setTransitionDuration(0);
    router.setRoutes({
        {.name = QStringLiteral("/members"), .page = formPage(QStringLiteral("/members"), true)},
        {.name = QStringLiteral("/empty"), .page = formPage(QStringLiteral("/empty"), false)},
    });
    router.view()->resize(400, 300);
    router.view()->show();
    router.view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(router.view()));
    // pageShown carries the shown page as its first argument, and each step must emit it exactly
    // once.
    QSignalSpy shown(&router, &Router::pageShown);

    const struct {
        const char *what;
        std::function<void()> go;
        const char *page;
        const char *focused;
    } steps[] = {
        {"a page with a field", [&] { router.offAllNamed(QStringLiteral("/members")); }, "/members", "field"},
        {"a page with only its Back button", [&] { router.toNamed(QStringLiteral("/empty")); }, "/empty", "back"},
        {"back again", [&] { router.back(); }, "/members", "field"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        shown.clear();
        step.go();
        // Retired pages are deleted before focus is read, so only the current page's controls
        // remain to hold it.
        flushDeletions();
        ASSERT_EQ(shown.size(), 1);
        auto *page = shown.constFirst().constFirst().value<QWidget *>();
        ASSERT_EQ(page, router.view()->currentPage());
        EXPECT_EQ(page->objectName(), QLatin1String(step.page));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(step.focused));
        EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(ferrowin::nav::pageTitle(page), QString::fromLatin1(step.page).mid(1));
    }
}

// A page still loading has no control to take the focus; the first one that shows takes
// it, unless the user has put the focus somewhere by then.
TEST(RouterFocus, APageStillLoadingGivesTheFocusToItsFirstControlOnceItShows)
{
    QPointer<QPushButton> retry;
    Router router;
    router.setTransitionDuration(0);
    // The page keeps a QPointer to its Retry button, hidden at build time, so the test can show it
    // later.
    router.setRoutes({{.name = QStringLiteral("/loading"), .page = [&retry](const PageContext &) -> QWidget * {
                           auto *page = new QWidget;
                           auto *column = new QVBoxLayout(page);
                           column->addWidget(new QLabel(QStringLiteral("Loading"), page));
                           retry = new QPushButton(QStringLiteral("Retry"), page);
                           retry->hide();
                           column->addWidget(retry);
                           return page;
                       }}});
    router.view()->resize(400, 300);
    router.view()->show();
    router.view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(router.view()));
    router.offAllNamed(QStringLiteral("/loading"));
    // With no visible control on the page, nothing takes the focus.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    retry->show();
    // Showing Retry hands it the focus, which may only happen once events run, so the test waits
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return retry->hasFocus(); }, 60000));
}

// A page with no control of its own (a page of figures) inside a frame leaves the focus to
// the frame's first useful control, past its Menu button.
TEST(RouterFocus, APageWithoutControlsLeavesTheFocusToTheFramesFirstUsefulControl)
{
    Router router;
    router.setTransitionDuration(0);
    router.setRoutes({{.name = QStringLiteral("/shell"),
                       .page = [](const PageContext &context) -> QWidget * {
                           auto *frame = new QWidget;
                           auto *column = new QVBoxLayout(frame);
                           auto *menu = new QPushButton(QStringLiteral("Menu"), frame);
                           ferrowin::ui::markAsWayOut(menu);
                           auto *tab = new QPushButton(QStringLiteral("Home"), frame);
                           tab->setObjectName(QStringLiteral("homeTab"));
                           column->addWidget(menu);
                           column->addWidget(tab);
                           // The outlet comes after Menu and Home, so the first control past the
                           // way-out Menu is homeTab.
                           column->addWidget(context.outlet());
                           return frame;
                       },
                       .children = {{.name = QStringLiteral("/figures"), .page = page(QStringLiteral("figures"))}},
                       .initialChild = QStringLiteral("/shell/figures")}});
    router.view()->resize(400, 300);
    router.view()->show();
    router.view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(router.view()));
    // Opening the child route directly builds the shell frame around it; the figures page has no
    // control, so the focus falls to the frame.
    router.offAllNamed(QStringLiteral("/shell/figures"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("homeTab"));
}

// A dialog closed gives the focus back to the button that opened it: the page does not
// take it as if its control had gone.
TEST(RouterFocus, AClosedDialogGivesTheFocusBackToItsOpener)
{
    Router router;
    router.setTransitionDuration(0);
    router.setRoutes({{.name = QStringLiteral("/members"), .page = formPage(QStringLiteral("/members"), true)}});
    router.view()->resize(400, 300);
    router.view()->show();
    router.view()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(router.view()));
    router.offAllNamed(QStringLiteral("/members"));
    auto *opener = router.view()->currentPage()->findChild<QPushButton *>(QStringLiteral("back"));
    // Putting the focus on Back by hand stands for the user having used it to open the dialog.
    opener->setFocus(Qt::TabFocusReason);
    QDialog dialog(router.view());
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    (new QVBoxLayout(&dialog))->addWidget(cancel);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->hasFocus(); }, 60000));
    dialog.reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return opener->hasFocus(); }, 60000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nowhere");
    // After one more round of events the focus must still be on the opener, with nothing queued
    // having moved it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(opener->hasFocus());
}
