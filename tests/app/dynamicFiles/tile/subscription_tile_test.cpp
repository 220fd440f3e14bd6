/*
 * Builds ExpandedSubsTile from a member record merged with ledger totals and subscriptions, then
 * checks its child widgets, stylesheets, and the requests and navigations its buttons cause. The
 * fixture signs in and loads the init data, so gymPackages is non-empty. It takes the first member
 * record and clears the server and banner records. subscription() and row() build the JSON that
 * tile() turns into a shown 900x600 widget. Confirmation dialogs are scripted: the answer set
 * before each click decides whether the tile's request goes out. The tests cover the balance,
 * which buttons each list type shows, the two confirmations and their bodies, sub-page arguments,
 * subscription grouping with day badges, and caption fitting.
 */
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dynamicFiles/subscription_tile.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/services/dialogs.h"
#include "platform/state/controller.h"
#include "platform/ui/fit_text_label.h"
#include "support/layout_check.h"
#include "support/signed_in_client.h"
#include "support/subscription_rows.h"
#include "support/wait.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string_view>

#include <algorithm>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using models::member_and_subscriptions::MemberAndSubscriptions;

// The parent route given to every tile; the sub-page test expects each route to be this plus "/"
// and the page name, and parentBase to equal it.
const QString kList = QStringLiteral("/dashboard/expired-nonactive");

// A list screen's controller that the ledger and subscription pages reload.
class StubList final : public state::Controller, public MemberListController {
public:
    QWidget *tab1builder(QWidget *, int) override { return nullptr; }
    QCoro::Task<> fetchDataTab1() override { co_return; }
    void myFormTab1(FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override { co_return; }
    void initPageData() override {}
};

class SubscriptionTileTest : public ::test::SignedInClient {
protected:
    // The server is reset after the member is read, so requestsTo in each test sees only what that
    // test's tiles send.
    void SetUp() override
    {
        ::test::SignedInClient::SetUp();
        global.packageInfo = QStringLiteral("1.0.0");
        ASSERT_TRUE(::test::finish(global.fetchInitData()));
        ASSERT_FALSE(global.gymPackages.isEmpty());
        member = firstRecord("MemberInfo");
        server.reset();
        banners.banners.clear();
    }

    // An empty package falls back to the id of the first gym package, so the grouping test can
    // expect that package's name in every packageName label.
    Json subscription(const char *id, int startsIn, int endsIn, bool frozen = false, const QString &package = {}) const
    {
        return ::test::statusSubscription(id, member["_id"], startsIn, endsIn,
                                          (package.isEmpty() ? global.gymPackages.front().id() : package).toStdString(),
                                          frozen);
    }

    // The balance the tile shows is debit minus credit: debit 1000 against credit 1500 gives -500,
    // and 700 against 200 gives 500.
    MemberAndSubscriptions row(double debit, double credit, Json subscriptions = Json::array()) const
    {
        Json json = member;
        json["anniversaryWished"] = false;
        json["birthdayWished"] = false;
        json["subscriptions"] = std::move(subscriptions);
        json["isFreeze"] = false;
        json["totalDebit"] = debit;
        json["totalCredit"] = credit;
        return models::kit::readRecord<MemberAndSubscriptions>(json);
    }

    // Each tile gets parent tab 1 and no list controller, so its sub-page buttons hand on no
    // rootController; it is sized and shown so that its layout has real geometry.
    std::unique_ptr<ExpandedSubsTile> tile(const MemberAndSubscriptions &of, const char *type)
    {
        auto made =
            std::make_unique<ExpandedSubsTile>(of, QString::fromLatin1(type), kList, 1, nullptr, global.gymPackages);
        made->resize(900, 600);
        made->show();
        return made;
    }

    Json member;
    services::ScriptedConfirmationDialogs dialogs;
};

TEST_F(SubscriptionTileTest, TheBalanceIsRoundedToThreeDecimalsBeforeItsColourAndItsSending)
{
    // Each case traced: 1500.01 - 1500 is just under 0.01 and rounds up to 0.01, so it is owed;
    // 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which rounds to zero, so it is not owed and 0 is sent.
    // A negative balance is never owed, and large amounts use lakh grouping (1,23,456.50).
    const struct {
        double debit, credit;
        const char *shown;
        bool owed;
        double sent;
    } cases[] = {
        {1500, 1500, "\u20B90.00", false, 0},       {1500.01, 1500, "\u20B90.01", true, 0.01},
        {0.1 + 0.2, 0.3, "\u20B90.00", false, 0},  // a floating-point remainder is no debt
        {1000, 1500, "-\u20B9500.00", false, -500}, {123456.5, 0, "\u20B91,23,456.50", true, 123456.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        // One running subscription, on the clearDues list, where the reminder button exists.
        const auto made = tile(row(c.debit, c.credit, Json::array({subscription("s1", -10, 20)})), "clearDues");
        EXPECT_EQ(made->balanceButton()->text(), QString::fromUtf8(c.shown));
        // "Owed" is judged only by whether the button's stylesheet contains the name of the owed
        // colour.
        EXPECT_EQ(made->balanceButton()->styleSheet().contains(ExpandedSubsTile::kOwedColor.name()), c.owed);
        // reminderBody carries the same rounded balance that the button shows.
        EXPECT_EQ(made->reminderBody()["useBalance"].get<double>(), c.sent);
    }
}

TEST_F(SubscriptionTileTest, TheReminderAndTheInActiveMarkShowOnlyWhereTheListCallsForThem)
{
    // Per the table, the reminder appears only on clearDues, Expiring and Expired, and only when
    // the member has subscriptions. Mark In-Active appears on Expired with or without
    // subscriptions. A child tile exists only with subscriptions.
    const struct {
        const char *type;
        bool withSubscriptions;
        bool reminder;
        bool markInActive;
    } cases[] = {
        {"clearDues", true, true, false}, {"clearDues", false, false, false},       {"Expiring", true, true, false},
        {"Expired", true, true, true},    {"Expired", false, false, true},          {"In-Active", true, false, false},
        {"Active", true, false, false},   {"New-Subscription", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.withSubscriptions ? " with" : " without"));
        const auto made =
            tile(row(0, 0, c.withSubscriptions ? Json::array({subscription("s1", -40, -5)}) : Json::array()), c.type);
        EXPECT_EQ(made->findChild<QToolButton *>(QStringLiteral("sendReminder")) != nullptr, c.reminder);
        EXPECT_EQ(made->findChild<QToolButton *>(QStringLiteral("markInActive")) != nullptr, c.markInActive);
        EXPECT_EQ(made->findChild<ExpandedSubsTileChild *>() != nullptr, c.withSubscriptions);
        // Every list type, with or without subscriptions, has all seven member sub-page buttons.
        for (const char *page : {"member-subscription", "member-workout", "member-nutrition", "member-measurements",
                                 "member-attendance", "member-media", "member-accounts"})
            EXPECT_NE(made->findChild<QToolButton *>(QString::fromLatin1(page)), nullptr) << page;
    }
}

TEST_F(SubscriptionTileTest, TheReminderAsksThenSendsItsBodyInOrder)
{
    // Two subscriptions, the first already ended; the Expired and Expiring bodies name "first",
    // and clearDues sends an empty id.
    const Json subscriptions = Json::array({subscription("first", -40, -5), subscription("second", -5, 25)});
    const struct {
        const char *type;
        const char *subscriptionId;
    } cases[] = {{"Expired", "first"}, {"Expiring", "first"}, {"clearDues", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Reset per case so the count of sendSms requests starts at zero and onlyRequestTo finds
        // only this case's body.
        server.reset();
        const auto made = tile(row(700, 200, subscriptions), c.type);
        // Declining first proves that nothing is sent without a yes.
        dialogs.setNextAnswer(false);
        QTest::mouseClick(made->findChild<QToolButton *>(QStringLiteral("sendReminder")), Qt::LeftButton);
        EXPECT_EVENTUALLY(!dialogs.asked().empty());
        const services::ConfirmationQuestion asked = dialogs.asked().back();
        EXPECT_EQ(asked.title, QStringLiteral("Are you sure?"));
        EXPECT_EQ(asked.message,
                  QStringLiteral("Send WhatsApp to +91 ") + QString::fromStdString(member["memberContact"]));
        EXPECT_FALSE(asked.dismissible);
        EXPECT_TRUE(asked.safeDefault);
        // Lets any queued send run, so an empty request list really means the refusal stopped it.
        QCoreApplication::processEvents();
        EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());

        dialogs.setNextAnswer(true);
        QTest::mouseClick(made->findChild<QToolButton *>(QStringLiteral("sendReminder")), Qt::LeftButton);
        EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("share/sendSms")).size() == 1u);
        // useBalance is 700 - 200 = 500, and the contact gets the 91 prefix without the plus or
        // space shown in the question.
        const Json expected = {{"selectedType", c.type},
                               {"useBalance", 500.0},
                               {"useContact", "91" + member["memberContact"].get<std::string>()},
                               {"useName", member["memberName"]},
                               {"subscriptionId", c.subscriptionId}};
        // Comparing dump() of ordered_json checks the key order as well as the values.
        EXPECT_EQ(onlyRequestTo(QStringLiteral("share/sendSms")).json().dump(), expected.dump());
    }
}

TEST_F(SubscriptionTileTest, MarkingInActiveAsksWithADestructiveBlock)
{
    const auto made = tile(row(0, 0, Json::array({subscription("s1", -40, -5)})), "Expired");
    // Refusing first checks that the block is asked before any update goes out.
    dialogs.setNextAnswer(false);
    QTest::mouseClick(made->findChild<QToolButton *>(QStringLiteral("markInActive")), Qt::LeftButton);
    EXPECT_EVENTUALLY(dialogs.asked().size() == 1u);
    EXPECT_EQ(dialogs.asked()[0].message, QStringLiteral("Member will be marked as In-Active"));
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, QStringLiteral("Block"));
    EXPECT_TRUE(dialogs.asked()[0].destructive);
    EXPECT_FALSE(dialogs.asked()[0].dismissible);
    EXPECT_TRUE(dialogs.asked()[0].safeDefault);
    // Lets a queued update run before asserting that none was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requestsTo(QStringLiteral("common/updateOne")).empty());

    dialogs.setNextAnswer(true);
    QTest::mouseClick(made->findChild<QToolButton *>(QStringLiteral("markInActive")), Qt::LeftButton);
    EXPECT_EVENTUALLY(server.requestsTo(QStringLiteral("common/updateOne")).size() == 1u);
    const Json sent = onlyRequestTo(QStringLiteral("common/updateOne")).json();
    EXPECT_EQ(sent["useUpdateWhere"], member["_id"]);
    EXPECT_EQ(sent["useData"], Json({{"isNotInterested", true}}));
    const Json whole = {{"useModel", "MemberInfo"},
                        {"useMessage", "Member Info"},
                        {"useData", {{"isNotInterested", true}}},
                        {"useUpdateWhere", member["_id"]},
                        {"skipMiddleWare", true}};
    // Unlike the field checks above, the dump comparison also fixes the body's key order.
    EXPECT_EQ(sent.dump(), whole.dump()) << "the whole body, in its order";
}

TEST_F(SubscriptionTileTest, TheSubPagesGetTheMemberAndOnlyTwoGetTheListController)
{
    // No subscriptions are needed; the sub-page buttons exist on every tile.
    const auto made = tile(row(0, 0), "Active");
    for (const char *page : {"member-subscription", "member-workout", "member-accounts"}) {
        SCOPED_TRACE(page);
        navigator.calls.clear();
        QTest::mouseClick(made->findChild<QToolButton *>(QString::fromLatin1(page)), Qt::LeftButton);
        ASSERT_EQ(navigator.calls.size(), 1u);
        EXPECT_EQ(navigator.calls[0].kind, QStringLiteral("toNamed"));
        EXPECT_EQ(navigator.calls[0].route, kList + u'/' + QString::fromLatin1(page));
        const QVariantMap &arguments = navigator.calls[0].arguments;
        EXPECT_EQ(arguments.value("parentBase").toString(), kList);
        // The tile's tab index (1 here) is passed on as parentTab.
        EXPECT_EQ(arguments.value("parentTab"), QVariant(1));
        // The member keys of the row, read as the member record: nothing of the ledger.
        const Json profile = arguments.value("useProfileData").value<Json>();
        EXPECT_EQ(profile["_id"], member["_id"]);
        EXPECT_FALSE(profile.contains("totalDebit"));
        EXPECT_FALSE(profile.contains("subscriptions"));
        // Without a live list there is no controller to hand on.
        EXPECT_FALSE(arguments.contains("rootController"));
    }

    StubList list;
    // Built with tab 0 and the stub list, never shown, so its buttons are triggered with click().
    ExpandedSubsTile withList(row(0, 0), QStringLiteral("Active"), kList, 0, &list, global.gymPackages);
    // Only the subscription and ledger pages receive the list controller; workout and media do
    // not, even when one is given.
    for (const auto &[page, takesList] : std::vector<std::pair<const char *, bool>>{{"member-subscription", true},
                                                                                    {"member-accounts", true},
                                                                                    {"member-workout", false},
                                                                                    {"member-media", false}}) {
        SCOPED_TRACE(page);
        navigator.calls.clear();
        withList.findChild<QToolButton *>(QString::fromLatin1(page))->click();
        ASSERT_EQ(navigator.calls.size(), 1u);
        const QVariantMap &arguments = navigator.calls[0].arguments;
        EXPECT_EQ(arguments.contains("rootController"), takesList);
        if (takesList)
            EXPECT_EQ(arguments.value("rootController").value<MemberListController *>(), &list);
    }
}

TEST_F(SubscriptionTileTest, EachSubscriptionFallsIntoItsGroupWithItsDayBadge)
{
    // An id not among the gym packages, used so its package name shows as "-".
    const QString unknownPackage = QStringLiteral("64f0c0ffee000000000000aa");
    // From the cases: the badge counts days to the end for active ranges, with "Day" for 0 and 1
    // and "Days" from 2 on. A range that starts today is active. The upcoming 1..31 range reads 30
    // Days, and an upcoming range ending before it starts (5..2) has no badge. Expired ranges have
    // none. Frozen ranges go to Freeze whatever their dates and have no badge.
    const struct {
        int startsIn, endsIn;
        bool frozen;
        const char *group;
        const char *badge;  // nullptr: none
    } cases[] = {
        {-30, 0, false, "Active", "0 Day"},    {-30, 1, false, "Active", "1 Day"},
        {-30, 2, false, "Active", "2 Days"},   {0, 30, false, "Active", "30 Days"},
        {1, 31, false, "Upcoming", "30 Days"}, {5, 2, false, "Upcoming", nullptr},
        {-30, -1, false, "Expired", nullptr},  {-30, 30, true, "Freeze", nullptr},
        {-60, -30, true, "Freeze", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.startsIn) + ".." + std::to_string(c.endsIn));
        const auto made = tile(row(0, 0, Json::array({subscription("s", c.startsIn, c.endsIn, c.frozen)})), "Active");
        auto *child = made->findChild<ExpandedSubsTileChild *>();
        ASSERT_NE(child, nullptr);
        auto *group = child->findChild<QWidget *>(QStringLiteral("group") + QString::fromLatin1(c.group));
        ASSERT_NE(group, nullptr);
        auto *badge = group->findChild<QLabel *>(QStringLiteral("dayBadge"));
        // A missing badge and an expected nullptr are both compared as an empty string.
        EXPECT_EQ(badge ? badge->text().toStdString() : std::string(), c.badge ? c.badge : "");
        auto *packageName = group->findChild<QLabel *>(QStringLiteral("packageName"));
        EXPECT_EQ(packageName->text(), global.gymPackages.front().packageName());
        // The date boxes of the active, expired and frozen states carry white lines.
        if (std::string_view(c.group) != "Upcoming") {
            for (const char *box : {"fromBox", "tillBox"}) {
                auto *day = group->findChild<QWidget *>(QString::fromLatin1(box))
                                ->findChild<QLabel *>(QStringLiteral("dateBoxDay"));
                EXPECT_NE(day->styleSheet().indexOf(QStringLiteral("color: #ffffff")), -1)
                    << box << ": " << day->styleSheet().toStdString();
            }
        }
    }

    // The groups in their order, and a package that is gone as "-".
    const auto mixed =
        tile(row(0, 0,
                 Json::array({subscription("e", -40, -5), subscription("f", -40, 10, true), subscription("u", 3, 33),
                              subscription("a", -3, 27), subscription("x", -3, 27, false, unknownPackage)})),
             "Active");
    // The input order is expired, frozen, upcoming, active, active, yet the titles come out in the
    // fixed order checked below.
    QStringList order;
    for (QLabel *title : mixed->findChildren<QLabel *>(QStringLiteral("groupTitle")))
        order.append(title->text());
    EXPECT_EQ(order, QStringList({"Active", "Upcoming", "Freeze", "Expired"}));
    QStringList activeNames;
    for (QLabel *name : mixed->findChild<QWidget *>(QStringLiteral("groupActive"))
                            ->findChildren<QLabel *>(QStringLiteral("packageName")))
        activeNames.append(name->text());
    // Within a group, subscriptions keep their input order: the known package first, then the
    // unknown one shown as "-".
    EXPECT_EQ(activeNames, QStringList({global.gymPackages.front().packageName(), QStringLiteral("-")}));

    // The tile is owned by the window through its parent argument and laid out with a stretch
    // under it at 1280x800 for the layout check.
    QWidget window;
    auto *placed =
        new ExpandedSubsTile(row(10, 0, Json::array({subscription("a", -3, 27), subscription("e", -40, -5)})),
                             QStringLiteral("Expired"), kList, 0, nullptr, global.gymPackages, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(placed);
    layout->addStretch(1);
    window.resize(1280, 800);
    window.show();
    ::test::expectLayoutSound(&window);
}

// Each action button's caption is drawn whole on one line: at the size it asks for, and
// shrunk where the tile is narrower than the button.
TEST_F(SubscriptionTileTest, TheButtonLabelsShrinkToFitOnOneLineInsteadOfBeingCut)
{
    // The large debit makes the balance caption long.
    QWidget window;
    // Without subscriptions, whose date boxes would keep the tile wider.
    auto *tile = new ExpandedSubsTile(row(1234567.5, 0), QStringLiteral("Expired"), kList, 0, nullptr,
                                      global.gymPackages, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tile);
    layout->addStretch(1);
    const QList<QToolButton *> buttons =
        tile->findChild<QWidget *>(QStringLiteral("tileActions"))->findChildren<QToolButton *>();
    // At least nine action buttons are expected in the tileActions container, each with a
    // FitTextLabel caption.
    ASSERT_GE(buttons.size(), 9);
    // How many captions are drawn below their size; every one is drawn whole.
    const auto shrunkCaptions = [&] {
        int shrunk = 0;
        for (QToolButton *button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            auto *caption = button->findChild<ui::FitTextLabel *>();
            if (!caption) {
                ADD_FAILURE() << "no caption";
                continue;
            }
            EXPECT_EQ(caption->text(), button->text());
            EXPECT_EQ(caption->shownText(), caption->text())
                << "at " << caption->fittedPixelSize() << " pixels in " << caption->width();
            EXPECT_LE(button->width(), tile->width());
            // One line: the button keeps the height of its one-line caption.
            EXPECT_EQ(button->height(), button->sizeHint().height());
            // A caption counts as shrunk when its fitted pixel size is below the button font's
            // pixel size.
            if (caption->fittedPixelSize() < QFontInfo(button->font()).pixelSize())
                ++shrunk;
        }
        return shrunk;
    };
    ::test::expectLayoutSound(&window, [&] { shrunkCaptions(); });

    // Narrower than the longer labels with their icons.
    window.resize(120, 800);
    // Delivers the layout requests caused by the resize so the widths read below are the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    int widest = 0;
    for (const QToolButton *button : buttons)
        widest = std::max(widest, button->sizeHint().width());
    // Guards the premise: if the tile were not narrower than the widest button's size hint, the
    // shrink check would prove nothing.
    ASSERT_LT(tile->width(), widest) << "the tile is narrower than its widest button wants";
    EXPECT_GT(shrunkCaptions(), 0);
    const QStringList faults = ::test::layoutFaults(&window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
