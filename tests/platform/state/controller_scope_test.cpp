#include "platform/state/async.h"
#include "platform/state/controller_scope.h"
#include "platform/state/registry.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <stdexcept>

using ferrowin::state::Controller;
using ferrowin::state::ControllerScope;
using ferrowin::state::Registry;

namespace {

QStringList closeOrder;

class First : public Controller {
protected:
    void onClose() override { closeOrder.append(QStringLiteral("first")); }
};

class Failing : public Controller {
protected:
    void onClose() override
    {
        closeOrder.append(QStringLiteral("failing"));
        throw std::runtime_error("close failed");
    }
};

class Lazy : public Controller {
public:
    static inline int made = 0;
    static inline bool foundItselfInInit = false;
    Lazy() { ++made; }

protected:
    void onInit() override { foundItselfInInit = Registry::instance().find<Lazy>() == this; }
};

class ControllerScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        closeOrder.clear();
        Lazy::made = 0;
        ferrowin::async::setUncaughtHandler(
            [this](std::exception_ptr, const QString &where) { reported.append(where); });
    }
    void TearDown() override { ferrowin::async::setUncaughtHandler({}); }
    QStringList reported;
};

TEST_F(ControllerScopeTest, CloseRunsEveryHookNewestFirstEvenWhenOneFails)
{
    ControllerScope scope({QStringLiteral("/x"), {}, {}});
    scope.put<First>();
    scope.put<Failing>();
    scope.close();
    EXPECT_EQ(closeOrder, QStringList({"failing", "first"}));
    EXPECT_EQ(reported.size(), 1);
    EXPECT_EQ(scope.find<First>(), nullptr);
    EXPECT_FALSE(Registry::instance().has<First>());
    scope.close();  // once only
    EXPECT_EQ(closeOrder.size(), 2);
}

TEST_F(ControllerScopeTest, LazyControllerIsMadeOnFirstLookupAndRegisteredBeforeItsInit)
{
    ControllerScope scope({QStringLiteral("/x"), {{QStringLiteral("k"), 1}}, {}});
    scope.lazyPut<Lazy>();
    EXPECT_TRUE(Registry::instance().has<Lazy>());
    EXPECT_EQ(Lazy::made, 0);
    Lazy *lazy = Registry::instance().find<Lazy>();
    ASSERT_NE(lazy, nullptr);
    EXPECT_TRUE(Lazy::foundItselfInInit);
    EXPECT_EQ(lazy->arguments().value("k"), 1);
    EXPECT_EQ(scope.find<Lazy>(), lazy);
    EXPECT_EQ(Lazy::made, 1);
    EXPECT_THROW(scope.put<Lazy>(), std::logic_error);
}

TEST_F(ControllerScopeTest, OlderScopeGoingLeavesTheNewerRegistrationAndActivateRestoresOne)
{
    auto older = std::make_unique<ControllerScope>(ferrowin::state::ControllerOrigin{});
    ControllerScope newer({});
    older->lazyPut<Lazy>();
    Lazy &fresh = newer.put<Lazy>();
    older->activate();
    Lazy *again = Registry::instance().find<Lazy>();
    EXPECT_NE(again, &fresh);  // the older scope's factory answered
    newer.activate();
    EXPECT_EQ(Registry::instance().find<Lazy>(), &fresh);
    older.reset();
    EXPECT_EQ(Registry::instance().find<Lazy>(), &fresh);
}

}  // namespace
