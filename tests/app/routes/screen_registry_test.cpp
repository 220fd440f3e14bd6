#include "app/routes/placeholder_page.h"
#include "app/routes/screen_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ferrowin;

namespace {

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
    placeholderShellPage(QStringLiteral("/a"), QStringLiteral("A"),
                         MenuEntry::topTab(QStringLiteral("a"), QStringLiteral("A"), {}))(registry);
    menuGroup(MenuEntry::side(QStringLiteral("group"), QStringLiteral("Group"), {}))(registry);
    placeholderShellPage(QStringLiteral("/b"), QStringLiteral("B"),
                         MenuEntry::inGroup(QStringLiteral("group"), QStringLiteral("b"), QStringLiteral("B"), {}))(
        registry);
    placeholderMemberList(QStringLiteral("/c"), QStringLiteral("C"),
                          MenuEntry::side(QStringLiteral("c"), QStringLiteral("C"), {}))(registry);
    placeholderShellPage(QStringLiteral("/d"), QStringLiteral("D"))(registry);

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
    EXPECT_THROW(placeholderShellPage(QStringLiteral("/b"), QStringLiteral("B"),
                                      MenuEntry::inGroup(QStringLiteral("group"), QStringLiteral("b"),
                                                         QStringLiteral("B"), {}))(registry),
                 std::logic_error);
}

}  // namespace
