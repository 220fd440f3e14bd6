#include "app/routes/screen_registry.h"
#include "support/stand_in_page.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ferrowin;

namespace {

// Registrations of bare screens, as a module would make them.
ModuleRegistration shellPage(QString route, std::optional<MenuEntry> menu = std::nullopt)
{
    return [=](ScreenRegistry &registry) {
        registry.addShellPage({.name = route, .page = ferrowin::test::standInPage(route)}, menu);
    };
}

ModuleRegistration memberList(QString route, MenuEntry menu)
{
    return [=](ScreenRegistry &registry) {
        registry.addMemberList({.name = route, .page = ferrowin::test::standInPage(route)}, menu);
    };
}

QStringList idsOf(const QList<ConnectedScreen> &entries)
{
    QStringList ids;
    for (const ConnectedScreen &entry : entries)
        ids << entry.id;
    return ids;
}

TEST(ScreenRegistry, MenuEntriesKeepTheOrderOfTheirRegistrationsAndJoinTheirGroup)
{
    ScreenRegistry registry;
    shellPage(QStringLiteral("/a"), MenuEntry::topTab(QStringLiteral("a"), QStringLiteral("A"), {}))(registry);
    menuGroup(MenuEntry::side(QStringLiteral("group"), QStringLiteral("Group"), {}))(registry);
    shellPage(QStringLiteral("/b"), MenuEntry::inGroup(QStringLiteral("group"), QStringLiteral("b"), QStringLiteral("B"), {}))(
        registry);
    memberList(QStringLiteral("/c"), MenuEntry::side(QStringLiteral("c"), QStringLiteral("C"), {}))(registry);
    shellPage(QStringLiteral("/d"))(registry);

    const QList<ConnectedScreen> &tree = registry.menuTree();
    EXPECT_EQ(idsOf(tree), QStringList({"a", "group", "c"}));
    EXPECT_EQ(tree[0].placement, MenuPlacement::Top);
    EXPECT_EQ(tree[0].route, QStringLiteral("/a"));
    EXPECT_EQ(tree[1].route, std::nullopt);
    ASSERT_EQ(idsOf(tree[1].children), QStringList({"b"}));
    EXPECT_EQ(tree[1].children[0].placement, MenuPlacement::Sub);
    EXPECT_EQ(tree[1].children[0].route, QStringLiteral("/b"));

    ASSERT_EQ(registry.shellPages().size(), 4u);
    EXPECT_FALSE(registry.shellPages()[0].listsMembers);
    EXPECT_TRUE(registry.shellPages()[2].listsMembers);
    EXPECT_EQ(registry.shellPages()[3].definition.name, "/d");
}

TEST(ScreenRegistry, AnEntryBeforeItsGroupIsAProgrammingError)
{
    ScreenRegistry registry;
    EXPECT_THROW(shellPage(QStringLiteral("/b"), MenuEntry::inGroup(QStringLiteral("group"), QStringLiteral("b"),
                                                         QStringLiteral("B"), {}))(registry),
                 std::logic_error);
}

}  // namespace
