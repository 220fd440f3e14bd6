/*
 * Drives the register-enquiry screen end to end in a test window against a fake server, checking
 * the exact list request bodies it sends, the rows it shows, and how its tabs, search, filter
 * drawers, row actions, Excel export and accessibility behave. The fixture wraps navigation,
 * controller lookups and user actions, and each action waits until neither tab is loading. The
 * free helpers searchTerm, dateTerm and listBody rebuild the expected common/getAll body, which is
 * compared as dumped text against the server's request log. Calling server.reset() just before an
 * action limits that log to the requests the action caused. The last tests feed hand-built page
 * bodies through the server to check how broken, oversized or shortcut-like text is held and
 * drawn.
 */
#include "app/dataModels/member_info.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/registerEnquiry/views/register_enquiry_rows.h"
#include "app/modules/registerEnquiry/views/register_enquiry_view.h"
#include "app/routes/app_pages.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "platform/forms/fields.h"
#include "platform/navigation/router.h"
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/services/input_bounds.h"
#include "platform/ui/date_range_field.h"
#include "platform/ui/drawer.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/network_image.h"
#include "platform/ui/scaffold.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/layout_check.h"
#include "support/list_search.h"
#include "support/screen_window_client.h"
#include "support/shown_widget.h"
#include "support/wait.h"
#include "support/xlsx_reader.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;
using registerEnquiry::RegisterEnquiryController;
using registerEnquiry::RegisterEnquiryView;

// Route of the screen under test; it is also the expected parentBase of sub-pages and the prefix
// of their route names.
const QString kScreen = QStringLiteral("/dashboard/register-enquiry");
// Leaving to this route and coming back makes the screen build afresh, which is how global
// settings are shown to outlive it.
const QString kHome = QStringLiteral("/dashboard/home-page");
// The demo club's people.
constexpr int kDemoMembers = 160;
// Totals the paging test expects once every page is read. With 30 rows a page, 160 members take
// (160+29)/30 = 6 pages and 40 enquiries take 2.
constexpr int kDemoEnquiries = 40;

// Order matters: the expected "$or" array is compared as dumped text, so it must list the fields
// in the order the screen sends them.
const std::vector<const char *> kSearchFields = {
    "regNo", "memberContact", "memberName", "memberAdditionalContact", "memberEmail", "memberFavourName"};

// Builds {"$or":[{field:{"$regex":pattern,"$options":"i"}}, ...]} with one entry per search field.
// The pattern goes in as given, so callers pass the escaped form they expect on the wire, e.g.
// "Rao\\.K" for typed "Rao.K".
Json searchTerm(const char *pattern)
{
    Json any = Json::array();
    for (const char *field : kSearchFields)
        any.push_back({{field, {{"$regex", pattern}, {"$options", "i"}}}});
    return {{"$or", any}};
}

// An inclusive range: "$gte" from and "$lte" to, both as date text such as "2024-02-01", joined
// under "$and".
Json dateTerm(const char *field, const QString &from, const QString &to)
{
    return {
        {"$and", Json::array({{{field, {{"$gte", from.toStdString()}}}}, {{field, {{"$lte", to.toStdString()}}}}})}};
}

// The exact body of one list page. Tab 0 gets "Member Info" and any other tab "Enquiry Info", with
// a fixed limit of 30 and page 1 unless given. Because Json is ordered_json, key insertion order
// shows in dump(), so this order must match what the controller writes.
Json listBody(int tab, const Json &conditions, int page = 1)
{
    return {{"useModel", "MemberInfo"},
            {"useMessage", tab == 0 ? "Member Info" : "Enquiry Info"},
            {"useWhere", {{"$and", conditions}}},
            {"useLimit", 30},
            {"usePage", page}};
}

// Status 1 marks members and 2 marks enquiries. In every expected conditions array this status
// term comes last, after any date, search or follow-up term.
const Json kMembersOnly = Json::array({{{"status", 1}}});
const Json kEnquiriesOnly = Json::array({{{"status", 2}}});

// Fixture shared by the screen tests. The window, server, router, global, dialogs, launcher and
// banners objects it reaches by unqualified name are not declared in this class.
class RegisterEnquiryTest : public ::test::ScreenWindowClient {
protected:
    // The screen once its first page of members is in.
    RegisterEnquiryView *openScreen(const nav::RouteArguments &arguments = {})
    {
        // Navigates, then waits until the members' page counter has moved past 1, i.e. the first
        // page has arrived, before waiting for both tabs to go idle.
        leaveTo(kScreen, arguments);
        EXPECT_EVENTUALLY(controller() && controller()->tab1UsePage.get() > 1);
        return settled();
    }

    // The screen once no tab loads any more.
    RegisterEnquiryView *settled()
    {
        // The title check ensures the controller has finished setting up its tabs. processEvents
        // afterwards applies UI updates queued by the last reply before callers read widgets.
        EXPECT_EVENTUALLY(screen() && controller() && !controller()->isLoadingTab1.get()
                          && !controller()->isLoadingTab2.get() && controller()->tab1Title.get() == u"Members");
        QCoreApplication::processEvents();
        return screen();
    }

    // Null while the view is not the shown child of the window, which is why settled() checks it
    // inside its wait.
    RegisterEnquiryView *screen() const { return ::test::shownChild<RegisterEnquiryView>(window); }

    RegisterEnquiryController *controller() const
    {
        // Null before the screen has registered its controller, so callers that may run early
        // check it first.
        return state::Registry::instance().find<RegisterEnquiryController>();
    }

    const MemberInfo &record(int tab, int index) const
    {
        // Tests that reload or leave the list before using a record take a copy of it instead of
        // holding this reference.
        return recordAt<MemberInfo>(controller()->tab(tab)->data.get(), index);
    }

    int rows(int tab) const { return int(controller()->tab(tab)->data.get().size()); }

    // The bodies of the list pages asked for since the log was last reset.
    std::vector<std::string> listReads() const
    {
        // Each common/getAll request since the last server.reset(), as dumped JSON text. Because
        // comparisons are on text, key order and value types (1 vs "1") both count.
        std::vector<std::string> reads;
        for (const auto &read : server.requestsTo(QStringLiteral("common/getAll")))
            reads.push_back(read.json().dump());
        return reads;
    }

    void tapTab(int tab)
    {
        ::test::tapTab(screen(), tab);
        // Settling after the tap lets a tab that has not loaded yet fetch its first page before
        // the caller checks rows.
        settled();
    }

    void search(int tab, const QString &text)
    {
        ::test::searchFor(screen()->area(tab)->searchField(), text);
        // The search field triggers a reload, and settling waits for that read to finish.
        settled();
    }

    void clearSearch(int tab)
    {
        ::test::emptySearch(screen()->area(tab)->searchField());
        settled();
    }

    void scrollToEnd(int tab)
    {
        // Moving the scroll bar to its maximum is what makes the list ask for the next page.
        // processEvents lets the list react before settled() waits for the load to end.
        ui::VirtualList *list = screen()->area(tab)->list();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        settled();
    }

    void choose(forms::DropDownField *field, const QString &label)
    {
        // Picks an entry by its visible text. ASSERT_GE returns from this helper early when the
        // label is missing, and the surrounding test then fails.
        QComboBox *box = field->comboBox();
        const int index = box->findText(label);
        ASSERT_GE(index, 0) << label.toStdString();
        // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a
        // user's pick would emit it.
        box->setCurrentIndex(index);
        emit box->activated(index);
        settled();
    }

    // The built row widget of a record, once the list has drawn it.
    template <typename Row>
    Row *rowWidget(int tab, int index)
    {
        // The virtual list builds widgets only for rows it has drawn, so the lookup is retried
        // until the row exists.
        ui::VirtualList *list = screen()->area(tab)->list();
        // The built widget may be the row itself or a wrapper around it, so both cases are tried.
        const auto row = [list, index]() -> Row * {
            QWidget *built = list->rowWidget(index);
            if (!built)
                return nullptr;
            if (auto *own = qobject_cast<Row *>(built))
                return own;
            return built->findChild<Row *>();
        };
        EXPECT_EVENTUALLY(row());
        // Still null if the row never appeared; EXPECT_EVENTUALLY records the failure but does not
        // stop the test.
        return row();
    }

    // A member of the demo club saved as the registration form would, for searches.
    void addMember(const QString &name, const QString &contact)
    {
        // Saves straight to the server with the client token, bypassing the form. Country code 91
        // is the prefix later expected in the tel: and wa.me links.
        const auto reply = server.call(QStringLiteral("custom/saveNewMember"),
                                       {{"status", "1"},
                                        {"memberName", name.toStdString()},
                                        {"memberContact", contact.toStdString()},
                                        {"countryCode", "91"},
                                        {"memberDob", "1990-01-01"}},
                                       token);
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
    }
};

TEST_F(RegisterEnquiryTest, TheFirstOpeningLoadsTheFirstPageOfMembersOnly)
{
    RegisterEnquiryView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // Exactly one read, and it is page 1 of members only: opening must not fetch the enquiries.
    EXPECT_EQ(listReads(), std::vector<std::string>({listBody(0, kMembersOnly).dump()}));
    // One page is the 30-row limit from listBody.
    EXPECT_EQ(rows(0), 30);
    EXPECT_EQ(rows(1), 0) << "the enquiries wait for their tab";
    EXPECT_EQ(controller()->tab1Title.get(), QStringLiteral("Members"));
    EXPECT_EQ(controller()->tab2Title.get(), QStringLiteral("Enquiries"));
    for (int index = 0; index < rows(0); ++index)
        EXPECT_EQ(record(0, index).status(), 1);
    EXPECT_TRUE(view->area(0)->isVisible());
    // Both tabs have a filter button even though only the members tab is loaded.
    EXPECT_TRUE(view->area(0)->filterButton());
    EXPECT_TRUE(view->area(1)->filterButton());
    EXPECT_EQ(view->addNewButton()->toolTip(), QStringLiteral("Add New"));
    EXPECT_TRUE(view->addNewButton()->isVisible());
}

// The screen opens on the tab its argument names (a form or member page returns so) with
// that tab loaded: the members always, the enquiries too when they are shown.
TEST_F(RegisterEnquiryTest, TheTabArgumentShowsItsTabWithItsRows)
{
    // Int 1 and text "1" both select the enquiries. Text "0", the out-of-range 5 and the
    // non-number "x" all fall back to tab 0.
    const struct {
        QVariant tab;
        int shown;
    } cases[] = {{1, 1}, {QStringLiteral("1"), 1}, {QStringLiteral("0"), 0}, {5, 0}, {QStringLiteral("x"), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab.toString().toStdString());
        // Each case reopens the screen, so the read log is cleared to hold only that opening's
        // reads.
        server.reset();
        RegisterEnquiryView *view = openScreen({{QStringLiteral("tab"), c.tab}});
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(controller()->selectedTab.get(), c.shown);
        EXPECT_TRUE(view->area(c.shown)->isVisible());
        // The members page is always read; the enquiries page is added only when tab 1 is the one
        // shown.
        std::vector<std::string> expected = {listBody(0, kMembersOnly).dump()};
        if (c.shown == 1)
            expected.push_back(listBody(1, kEnquiriesOnly).dump());
        // Both asked side by side: the server may take either first.
        std::vector<std::string> reads = listReads();
        // Sorting both lists makes the comparison ignore which reply arrived first.
        std::sort(reads.begin(), reads.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reads, expected);
        EXPECT_GT(rows(c.shown), 0);
    }
}

TEST_F(RegisterEnquiryTest, EachTabPagesThroughItsPeopleThirtyAtATime)
{
    ASSERT_NE(openScreen(), nullptr);
    // Loads the enquiries' first page up front, so the paging loop below reads only pages 2 and
    // later for either tab.
    tapTab(1);
    const struct {
        int tab;
        int total;
        const Json &only;
    } cases[] = {{0, kDemoMembers, kMembersOnly}, {1, kDemoEnquiries, kEnquiriesOnly}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tab);
        if (controller()->selectedTab.get() != c.tab)
            tapTab(c.tab);
        // Cleared after page 1 is in, which is why the expected reads start at page 2.
        server.reset();
        int page = 1;
        // The page cap stops the loop if the screen stops asking before the total is reached. 160
        // members need 5 more scrolls and 40 enquiries need 1.
        while (rows(c.tab) < c.total && page < 10) {
            scrollToEnd(c.tab);
            ++page;
        }
        EXPECT_EQ(rows(c.tab), c.total);
        // After the last page the tab reports no more data, so further scrolling asks nothing.
        EXPECT_FALSE(controller()->tab(c.tab)->moreData.get());
        std::vector<std::string> expected;
        // Pages 2 to ceil(total/30): 2..6 for members and only 2 for enquiries.
        for (int asked = 2; asked <= (c.total + 29) / 30; ++asked)
            expected.push_back(listBody(c.tab, c.only, asked).dump());
        EXPECT_EQ(listReads(), expected);
        QStringList ids;
        for (int index = 0; index < rows(c.tab); ++index)
            ids.append(record(c.tab, index).id());
        // With duplicates removed the count must still equal the total, so no page was appended
        // twice.
        ids.removeDuplicates();
        EXPECT_EQ(ids.size(), c.total) << "no page twice";
    }
}

TEST_F(RegisterEnquiryTest, ASearchMatchesTheTypedTextLiterallyOnBothTabs)
{
    // These two names differ only where "." would match any character as a regex, so a literal
    // "Rao.K" must find only the first.
    addMember(QStringLiteral("Rao.K (Jr)"), QStringLiteral("9000000001"));
    addMember(QStringLiteral("RaoXK Jr"), QStringLiteral("9000000002"));
    ASSERT_NE(openScreen(), nullptr);
    // The first enquiry's name, read after opening tab 1, gives a search that surely has matches
    // on that tab.
    const QString enquiryName = [&] {
        tapTab(1);
        return record(1, 0).memberName();
    }();
    const struct {
        int tab;
        QString typed;
        const char *pattern;
        QStringList names;  // empty: every row holds the typed name
    } cases[] = {
        {0, QStringLiteral("Rao.K"), "Rao\\.K", {QStringLiteral("Rao.K (Jr)")}},
        {0, QStringLiteral("(Jr)"), "\\(Jr\\)", {QStringLiteral("Rao.K (Jr)")}},
        {0, QStringLiteral("raoxk"), "raoxk", {QStringLiteral("RaoXK Jr")}},
        {0, QStringLiteral("9000000002"), "9000000002", {QStringLiteral("RaoXK Jr")}},
        {0, QStringLiteral("K*"), "K\\*", {}},
        {1, enquiryName, nullptr, {}},
        {1, QStringLiteral("[a-z]+"), "\\[a-z\\]\\+", {}},
    };
    // Where a case gives a pattern or names, the listed names must match exactly, so "K*" and
    // "[a-z]+" must return no rows at all. Otherwise every row must contain the typed text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        if (controller()->selectedTab.get() != c.tab)
            tapTab(c.tab);
        server.reset();
        search(c.tab, c.typed);
        // With no pattern given, the typed text itself is the expected pattern, as the enquiry
        // name is sent unchanged.
        const std::string pattern = c.pattern ? c.pattern : c.typed.toStdString();
        // The search term comes before the status term in the expected "$and".
        const Json conditions = Json::array({searchTerm(pattern.c_str()), {{"status", c.tab == 0 ? 1 : 2}}});
        EXPECT_EQ(listReads(), std::vector<std::string>({listBody(c.tab, conditions).dump()}));
        QStringList names;
        for (int index = 0; index < rows(c.tab); ++index)
            names.append(record(c.tab, index).memberName());
        if (c.pattern || !c.names.isEmpty())
            EXPECT_EQ(names, c.names);
        else {
            EXPECT_FALSE(names.isEmpty());
            for (const QString &name : names)
                EXPECT_TRUE(name.contains(c.typed, Qt::CaseInsensitive)) << name.toStdString();
        }
    }
    // An emptied search lists the whole tab again.
    server.reset();
    // The last case left the enquiries tab selected, so it is that tab's search that is emptied.
    clearSearch(1);
    EXPECT_EQ(listReads(), std::vector<std::string>({listBody(1, kEnquiriesOnly).dump()}));
    // Back to a full first page, not the search's filtered rows.
    EXPECT_EQ(rows(1), 30);
}

TEST_F(RegisterEnquiryTest, TheDrawersFiltersGoIntoUseWhereInTheirOrder)
{
    RegisterEnquiryView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // At the start both ends of the stored range are the same date, which the first Date-Range
    // read below relies on.
    const QString today = global.fromDate.get();
    ASSERT_FALSE(today.isEmpty());
    ASSERT_EQ(global.toDate.get(), today);

    // The members drawer opens at the start edge.
    QTest::mouseClick(view->area(0)->filterButton(), Qt::LeftButton);
    // drawer() is the start-edge drawer used by the members tab; the enquiries use endDrawer().
    EXPECT_TRUE(view->scaffold()->drawer().isOpen());
    const auto &members = view->filters(0);
    // The range field stays hidden until the date type is Date-Range.
    EXPECT_FALSE(members.dateRange->isVisible());
    server.reset();
    // Picking the date type alone reloads, with the stored range today..today on the entry date.
    choose(members.dateType, QStringLiteral("Date-Range"));
    EXPECT_EQ(global.registerDateType.get(), QStringLiteral("Date-Range"));
    EXPECT_TRUE(members.dateRange->isVisible());
    // Untouched, the range is today to today.
    EXPECT_EQ(listReads(),
              std::vector<std::string>(
                  {listBody(0, Json::array({dateTerm("memberEntryDate", today, today), {{"status", 1}}})).dump()}));

    server.reset();
    // Given in reverse order (March then February), the range is stored ordered, from 2024-02-01
    // to 2024-03-01, and the reload uses it.
    members.dateRange->choose(QDate(2024, 3, 1), QDate(2024, 2, 1));
    settled();
    EXPECT_EQ(global.fromDate.get(), QStringLiteral("2024-02-01"));
    EXPECT_EQ(global.toDate.get(), QStringLiteral("2024-03-01"));
    server.reset();
    // With a range and a search both active, the terms go date first, then search, then status.
    search(0, QStringLiteral("a"));
    EXPECT_EQ(listReads(), std::vector<std::string>(
                               {listBody(0, Json::array({dateTerm("memberEntryDate", "2024-02-01", "2024-03-01"),
                                                         searchTerm("a"),
                                                         {{"status", 1}}}))
                                    .dump()}));
    clearSearch(0);

    // "All" drops the date term; the range stays for the next time.
    server.reset();
    // "All" is stored as an empty string and drops the date term, while the stored range is kept.
    choose(members.dateType, QStringLiteral("All"));
    EXPECT_EQ(global.registerDateType.get(), QString());
    EXPECT_EQ(listReads(), std::vector<std::string>({listBody(0, kMembersOnly).dump()}));
    EXPECT_EQ(global.fromDate.get(), QStringLiteral("2024-02-01"));

    // The enquiries drawer, at the end edge: the same range, on the follow-up date, and the
    // follow-up mark before the status.
    view->scaffold()->drawer().close();
    tapTab(1);
    QTest::mouseClick(view->area(1)->filterButton(), Qt::LeftButton);
    EXPECT_TRUE(view->scaffold()->endDrawer().isOpen());
    const auto &enquiries = view->filters(1);
    server.reset();
    // The follow-up filter adds {"memberEnquiryFollowUp": true} ahead of the status term.
    choose(enquiries.enquiryType, QStringLiteral("Follow-Ups"));
    EXPECT_EQ(listReads(),
              std::vector<std::string>(
                  {listBody(1, Json::array({{{"memberEnquiryFollowUp", true}}, {{"status", 2}}})).dump()}));
    for (int index = 0; index < rows(1); ++index)
        EXPECT_TRUE(record(1, index).memberEnquiryFollowUp());
    server.reset();
    // The enquiries' date filter uses the follow-up date with the range kept from the members
    // drawer, placed before the follow-up term.
    choose(enquiries.dateType, QStringLiteral("Date-Range"));
    EXPECT_EQ(listReads(),
              std::vector<std::string>(
                  {listBody(1, Json::array({dateTerm("memberEnquiryFollowUpDate", "2024-02-01", "2024-03-01"),
                                            {{"memberEnquiryFollowUp", true}},
                                            {{"status", 2}}}))
                       .dump()}));
    // The follow-up filter has no effect on the members.
    server.reset();
    // The members read has no follow-up term, and no date term, because the members' date type was
    // left at All.
    tapTab(0);
    EXPECT_EQ(listReads(), std::vector<std::string>({listBody(0, kMembersOnly).dump()}));
}

TEST_F(RegisterEnquiryTest, HidingTheAddButtonReloadsNothingAndOutlivesTheScreen)
{
    RegisterEnquiryView *view = openScreen();
    ASSERT_NE(view, nullptr);
    server.reset();
    // A click on the members drawer's box hides the floating Add New button at once, with no list
    // read.
    view->filters(0).hideAddButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(global.hideAddButton.get());
    EXPECT_FALSE(view->addNewButton()->isVisible());
    // Both drawers' boxes show the same global setting, so ticking one ticks the other.
    EXPECT_TRUE(view->filters(1).hideAddButton->isChecked()) << "one choice for both drawers";
    EXPECT_TRUE(listReads().empty());

    // Leaving and reopening the screen shows the hidden state is held in global, not in the view.
    leaveTo(kHome);
    view = openScreen();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->addNewButton()->isVisible());
    // The enquiries drawer's box turns the same setting back off.
    view->filters(1).hideAddButton->click();
    EXPECT_TRUE(view->addNewButton()->isVisible());
}

// A screen reader presses a control through its default accessible action, not the mouse.
TEST_F(RegisterEnquiryTest, AScreenReadersPressOfATabOrTheHideBoxDoesWhatATapDoes)
{
    RegisterEnquiryView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The tab bar is found by its object name; button 1 is the enquiries tab.
    QPushButton *enquiries = screen()->findChild<MyTabBar *>(QStringLiteral("myTabBar"))->tabButton(1);
    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(enquiries);
    ASSERT_TRUE(tab && tab->actionInterface());
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), QStringLiteral("Enquiries"));
    EXPECT_FALSE(tab->state().selected);
    // The first action name is the interface's default action, which a screen reader uses to press
    // a control.
    tab->actionInterface()->doAction(tab->actionInterface()->actionNames().value(0));
    settled();
    EXPECT_EQ(controller()->selectedTab.get(), 1);
    EXPECT_TRUE(view->area(1)->isVisible());
    EXPECT_FALSE(view->area(0)->isVisible());
    EXPECT_EQ(rows(1), 30) << "the enquiries load as on a tap";
    // The pressed tab now reports selected and the members tab no longer does.
    EXPECT_TRUE(tab->state().selected);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(screen()->findChild<MyTabBar *>(QStringLiteral("myTabBar"))->tabButton(0))
            ->state()
            .selected);

    QAccessibleInterface *hide = QAccessible::queryAccessibleInterface(view->filters(1).hideAddButton);
    ASSERT_TRUE(hide && hide->actionInterface());
    EXPECT_EQ(hide->role(), QAccessible::CheckBox);
    // The hide box's default action toggles it just as a click does, with the same effect on the
    // Add New button.
    hide->actionInterface()->doAction(hide->actionInterface()->actionNames().value(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(hide->state().checked);
    EXPECT_TRUE(global.hideAddButton.get());
    EXPECT_FALSE(view->addNewButton()->isVisible());
}

TEST_F(RegisterEnquiryTest, AMemberRowShowsWhoItIsAndCallsAndChatsOnTheStoredDigits)
{
    ASSERT_NE(openScreen(), nullptr);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    ASSERT_NE(row, nullptr);
    const MemberInfo &member = record(0, 0);
    // The row title's accessible name is the member's name.
    EXPECT_EQ(row->findChild<QWidget *>(QStringLiteral("rowTitle"))->accessibleName(), member.memberName());
    EXPECT_EQ(row->findChild<QToolButton *>(QStringLiteral("regNoChip"))->text(), member.regNo());
    const QString purposeAge = row->findChild<ui::FitTextLabel *>(QStringLiteral("rowPurposeAge"))->text();
    EXPECT_TRUE(purposeAge.endsWith(QStringLiteral(" Yrs"))) << purposeAge.toStdString();
    // The age line is a space, the member's purpose name, and ends in " Yrs".
    EXPECT_TRUE(purposeAge.startsWith(u' ' + controller()->purposeName(member.memberPurpose())));
    // The first demo member's purpose must map to a name other than "-".
    EXPECT_NE(controller()->purposeName(member.memberPurpose()), QStringLiteral("-"));

    QTest::mouseClick(row->findChild<QToolButton *>(QStringLiteral("phoneButton")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(launcher.opened().size(), 1u);
    // The call link is "tel:+91" followed by the stored contact.
    EXPECT_EQ(launcher.opened()[0].toString(), QStringLiteral("tel:+91") + member.memberContact());

    // The actions show when the tile opens.
    EXPECT_EQ(row->findChild<QToolButton *>(QStringLiteral("openWhatsApp")), nullptr);
    QTest::mouseClick(row->findChild<QToolButton *>(QStringLiteral("expandButton")), Qt::LeftButton);
    auto *whatsApp = row->findChild<QToolButton *>(QStringLiteral("openWhatsApp"));
    ASSERT_NE(whatsApp, nullptr);
    EXPECT_TRUE(whatsApp->isVisible());
    QTest::mouseClick(whatsApp, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(launcher.opened().size(), 2u);
    // Unlike the tel: link, the chat link carries the country code with no '+'.
    EXPECT_EQ(launcher.opened()[1].toString(), QStringLiteral("https://wa.me/91") + member.memberContact());
}

// A keyboard user opens a member row with Space: the row says it is expanded, and the
// next Tab goes into its actions before the next row; the row and its buttons say whose
// they are.
TEST_F(RegisterEnquiryTest, AnOpenedRowsActionsFollowItInTheTabOrderAndItSaysItIsExpanded)
{
    ASSERT_NE(openScreen(), nullptr);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    auto *next = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(next, nullptr);
    const MemberInfo &member = record(0, 0);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
    // The row is announced by the member's name, then ", ", then details that include the reg. no.
    EXPECT_TRUE(node->text(QAccessible::Name).startsWith(member.memberName() + QStringLiteral(", ")))
        << node->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(node->text(QAccessible::Name).contains(member.regNo()));
    auto *arrow = row->findChild<QToolButton *>(QStringLiteral("expandButton"));
    auto *phone = row->findChild<QToolButton *>(QStringLiteral("phoneButton"));
    EXPECT_EQ(arrow->accessibleName(), QStringLiteral("Actions for ") + member.memberName());
    // The call button speaks its number through ui::spokenDigits rather than as the raw contact
    // text.
    EXPECT_EQ(phone->accessibleName(), QStringLiteral("Call ") + ui::spokenDigits(member.memberContact()));
    QAccessibleInterface *arrowNode = QAccessible::queryAccessibleInterface(arrow);
    EXPECT_TRUE(arrowNode->state().expandable);
    // The arrow reports expandable, not checkable, so a screen reader does not offer a tick state.
    EXPECT_FALSE(arrowNode->state().checkable) << "the arrow opens its row, it is not ticked";
    EXPECT_TRUE(node->state().collapsed);
    // The reg. no. chip takes no focus, which keeps it out of the Tab order walked below.
    EXPECT_EQ(row->findChild<QToolButton *>(QStringLiteral("regNoChip"))->focusPolicy(), Qt::NoFocus);

    // Tab comes to the row, then its own buttons, then the next row.
    row->setFocus();
    QStringList walked;
    // Three Tabs from the collapsed row should reach its call button, its arrow, and then the next
    // row.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"phoneButton", "expandButton", next->objectName()}));

    row->setFocus();
    // Space toggles the row open, and both the row and its arrow report expanded.
    QTest::keyClick(row, Qt::Key_Space);
    ASSERT_TRUE(row->isExpanded());
    EXPECT_TRUE(node->state().expanded);
    EXPECT_TRUE(arrowNode->state().expanded);
    // The list lays the opened row out on its next turn of the event loop.
    const auto nextStop = [arrow] {
        QWidget *stop = arrow->nextInFocusChain();
        while (stop != arrow && !(stop->isVisible() && stop->isEnabled() && (stop->focusPolicy() & Qt::TabFocus)))
            stop = stop->nextInFocusChain();
        return stop;
    };
    auto *actions = row->findChild<QWidget *>(QStringLiteral("memberActions"));
    ASSERT_NE(actions, nullptr);
    // Waits until the arrow's next Tab stop is inside the opened actions, since the list lays out
    // the opened row on a later loop turn.
    EXPECT_EVENTUALLY(actions->isAncestorOf(nextStop()));
    arrow->setFocus();
    QTest::keyClick(arrow, Qt::Key_Tab);
    QWidget *action = QApplication::focusWidget();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(actions->isAncestorOf(action)) << "Tab from the arrow went to " << action->objectName().toStdString();
    // The focused action is in view.
    ui::VirtualList *list = screen()->area(0)->list();
    // The focused action's rect in viewport coordinates must lie wholly inside the viewport, so
    // the list has scrolled to show it.
    const QRect shown(action->mapTo(list->viewport(), QPoint(0, 0)), action->size());
    EXPECT_TRUE(list->viewport()->rect().contains(shown));

    // Enter closes it again.
    row->setFocus();
    // Return toggles the row closed again and it reports collapsed.
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_FALSE(row->isExpanded());
    EXPECT_TRUE(node->state().collapsed);
}

TEST_F(RegisterEnquiryTest, LinksCarryOnlyTheDigitsOfAStoredNumber)
{
    // The contact is stored with a space and a dash so the links can be checked to carry digits
    // only.
    addMember(QStringLiteral("Zed Spaced"), QStringLiteral("98765 43-210"));
    ASSERT_NE(openScreen(), nullptr);
    search(0, QStringLiteral("Zed Spaced"));
    ASSERT_EQ(rows(0), 1);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    ASSERT_NE(row, nullptr);
    // The controller methods are called directly, as the row buttons would call them.
    controller()->callMember(record(0, 0));
    controller()->openWhatsApp(record(0, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(launcher.opened().size(), 2u);
    // "98765 43-210" becomes 9876543210 after the 91 code in both links.
    EXPECT_EQ(launcher.opened()[0].toString(), QStringLiteral("tel:+919876543210"));
    EXPECT_EQ(launcher.opened()[1].toString(), QStringLiteral("https://wa.me/919876543210"));
}

TEST_F(RegisterEnquiryTest, TheMemberActionsOpenTheSubPagesAndTheProfileDocumentOverTheList)
{
    ASSERT_NE(openScreen(), nullptr);
    // A member reached through a search: the sub-pages still get tab 0.
    const QString name = record(0, 3).memberName();
    search(0, name);
    // A copy, since each round trip to a sub-page and back can rebuild the list.
    const MemberInfo member = record(0, 0);
    const struct {
        const char *button;
        const char *route;
    } cases[] = {
        {"member-subscription", "/member-subscription"}, {"member-workout", "/member-workout"},
        {"member-nutrition", "/member-nutrition"},       {"member-measurements", "/member-measurements"},
        {"member-attendance", "/member-attendance"},     {"member-media", "/member-media"},
        {"member-accounts", "/member-accounts"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
        ASSERT_NE(row, nullptr);
        // The actions exist only in an expanded row, so each round reopens the row.
        row->setExpanded(true);
        QTest::mouseClick(row->findChild<QToolButton *>(QString::fromLatin1(c.button)), Qt::LeftButton);
        EXPECT_EQ(router.current().name, kScreen + QString::fromLatin1(c.route));
        const QVariantMap arguments = router.current().arguments;
        // QVariantMap keeps its keys sorted, so this checks exactly these three argument keys, in
        // any insertion order.
        EXPECT_EQ(arguments.keys(), QStringList({"parentBase", "parentTab", "useProfileData"}));
        EXPECT_EQ(arguments.value("parentBase").toString(), kScreen);
        EXPECT_EQ(arguments.value("parentTab"), QVariant(0));
        // The sub-page receives the whole member record as JSON.
        EXPECT_EQ(arguments.value("useProfileData").value<Json>(), member.toJson());
        // The list stays one step below the sub-page in history, so the sub-page was pushed over
        // it, not swapped in.
        EXPECT_EQ(router.history().at(router.history().size() - 2), kScreen) << "pushed over the list";
        router.back();
        // Deletes the closed sub-page now so that no stale widgets remain when the next round
        // looks up the row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settled();
    }

    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    row->setExpanded(true);
    QTest::mouseClick(row->findChild<QToolButton *>(QStringLiteral("shareProfile")), Qt::LeftButton);
    EXPECT_EQ(router.current().name, kScreen + QStringLiteral("/print"));
    const std::optional<Json> document = printDocumentOf(router.current().arguments);
    ASSERT_TRUE(document);
    // The print page's document names the profile to share and a callBack that returns to tab 0 of
    // this screen.
    EXPECT_EQ(document->dump(), Json({{"callBack", "/dashboard/register-enquiry?tab=0"},
                                      {"selectedId", member.id().toStdString()},
                                      {"selectedType", "profile"},
                                      {"useEmail", member.memberEmail().toStdString()},
                                      {"nowBalance", 0}})
                                    .dump());
}

TEST_F(RegisterEnquiryTest, AnEnquiryRowMarksFollowUpsAndSendsTheFollowUpMessageOnlyWhenConfirmed)
{
    ASSERT_NE(openScreen({{QStringLiteral("tab"), 1}}), nullptr);
    tapTab(1);
    int followed = -1, notFollowed = -1;
    // Finds one followed-up and one not-followed enquiry, stopping as soon as both are found.
    for (int index = 0; index < rows(1) && (followed < 0 || notFollowed < 0); ++index)
        (record(1, index).memberEnquiryFollowUp() ? followed : notFollowed) = index;
    ASSERT_GE(followed, 0);
    ASSERT_GE(notFollowed, 0);
    for (int index : {followed, notFollowed}) {
        auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab2Display>(1, index);
        ASSERT_NE(row, nullptr);
        // Only a followed-up row carries the followUpMark label.
        EXPECT_EQ(row->findChild<QLabel *>(QStringLiteral("followUpMark")) != nullptr, index == followed);
    }

    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab2Display>(1, followed);
    const MemberInfo enquiry = record(1, followed);
    QMenu *menu = row->optionsMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Send SMS"));
    EXPECT_EQ(row->findChild<QToolButton *>(QStringLiteral("optionsButton"))->toolTip(), QStringLiteral("Options"));

    server.reset();
    // A "no" answer must leave the server without any SMS request.
    dialogs.setNextAnswer(false);
    menu->actions()[1]->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Are you sure?"));
    // The question shows the number with "+91 " before it, while the request below sends "91" with
    // no '+' or space.
    EXPECT_EQ(dialogs.asked()[0].message, QStringLiteral("Send SMS to +91 ") + enquiry.memberContact());
    EXPECT_EQ(dialogs.asked()[0].confirmLabel, QStringLiteral("Send"));
    EXPECT_EQ(dialogs.asked()[0].cancelLabel, QStringLiteral("Cancel"));
    EXPECT_TRUE(dialogs.asked()[0].safeDefault) << "a Return pressed unread sends nothing";
    EXPECT_TRUE(server.requestsTo(QStringLiteral("share/sendSms")).empty());

    dialogs.setNextAnswer(true);
    menu->actions()[1]->trigger();
    // The banner comes only after the send request has finished, so waiting for it means the
    // request is in the log.
    EXPECT_EVENTUALLY(!banners.banners.empty());
    EXPECT_EQ(onlyRequestTo(QStringLiteral("share/sendSms")).json().dump(),
              Json({{"selectedType", "followUp"},
                    {"useContact", ("91" + enquiry.memberContact()).toStdString()},
                    {"useName", enquiry.memberName().toStdString()}})
                  .dump());
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Message Sent Successfully"));
}

TEST_F(RegisterEnquiryTest, TheExportHoldsTheLoadedRowsOfTheShownTab)
{
    RegisterEnquiryView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // One scroll loads page 2, so the export should hold 60 rows.
    scrollToEnd(0);
    ASSERT_EQ(rows(0), 60);
    QTest::mouseClick(view->area(0)->filterButton(), Qt::LeftButton);
    // Cleared so that the next banner is the save message rather than an earlier one.
    banners.banners.clear();
    QTest::mouseClick(view->filters(0).downloadExcel, Qt::LeftButton);
    EXPECT_EVENTUALLY(!banners.banners.empty() && !global.isSubmitting.get());
    const QString said = banners.banners.back().message;
    ASSERT_TRUE(said.startsWith(QStringLiteral("File Saved : "))) << said.toStdString();
    // The saved file's path is whatever follows the "File Saved : " prefix.
    const QString path = said.mid(QStringLiteral("File Saved : ").size());
    const QString name = QFileInfo(path).fileName();
    // The file name is "Members_", 4 to 6 digits, "_", a yyyy-MM-dd date, then ".xlsx".
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Members_\\d{4,6}_\\d{4}-\\d{2}-\\d{2}\\.xlsx$")).match(name).hasMatch())
        << name.toStdString();

    const XlsxContent sheet = readXlsx(path);
    EXPECT_EQ(sheet.sheetNames, QStringList{QStringLiteral("Sheet1")});
    const auto cell = [&](int row, int column) {
        const auto found = sheet.cells.find({row, column});
        return found == sheet.cells.end() ? QString() : found->second;
    };
    // Row 0 holds the title in column 2, row 1 the header, and record i is at sheet row 2+i.
    EXPECT_EQ(cell(0, 2), QStringLiteral("Members"));
    const QStringList header = {"Form", "Member", "Contact", "Age", "Email", "Occupation", "Member Since"};
    for (int column = 0; column < header.size(); ++column)
        EXPECT_EQ(cell(1, column), header[column]);
    for (int index : {0, 29, 59}) {
        SCOPED_TRACE(index);
        const MemberInfo &member = record(0, index);
        const int row = 2 + index;
        EXPECT_EQ(cell(row, 0), member.regNo());
        EXPECT_EQ(cell(row, 1),
                  member.memberName() + u' ' + member.memberFavourOf() + u' ' + member.memberFavourName());
        // Contact is the country code followed by the number, with no '+'.
        EXPECT_EQ(cell(row, 2), member.countryCode() + member.memberContact());
        EXPECT_EQ(cell(row, 3), QString::number(yearsUntilToday(member.memberDob())) + QStringLiteral(" Yrs"));
        EXPECT_EQ(cell(row, 4), member.memberEmail());
        EXPECT_EQ(cell(row, 5), member.memberOccupation());
        EXPECT_EQ(cell(row, 6), myNowDateTimeForUser(member.memberEntryDate().toStandardText()));
    }
    // Row 62 = 2 + 60 rows is a blank closing row, and nothing exists after it.
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(cell(62, column), QString()) << "the closing row is blank";
    EXPECT_FALSE(sheet.cells.contains({63, 0})) << "only the loaded pages";

    // Switched to the enquiries, the sheet holds them once their page is in.
    view->scaffold()->drawer().close();
    tapTab(1);
    EXPECT_EQ(controller()->excelTitle.get(), QStringLiteral("Enquiries"));
    // 30 enquiry rows plus 3 more, matching the title, header and blank closing rows seen in the
    // members sheet.
    EXPECT_EQ(controller()->excelRows.size(), 30u + 3u);
}

TEST(AgeInYears, CountsABirthdayLaterThisYearOnlyWhenItComes)
{
    const QDate today = QDate::currentDate();
    const auto born = [](QDate date) { return *DateTimeValue::fromDate(date, DateTimeValue::Zone::Utc); };
    // Born exactly 30 years ago today counts 30, one day later counts 29 because the birthday has
    // not yet come, one day earlier counts 30, and born today counts 0.
    EXPECT_EQ(yearsUntilToday(born(today.addYears(-30))), 30);
    EXPECT_EQ(yearsUntilToday(born(today.addYears(-30).addDays(1))), 29);
    EXPECT_EQ(yearsUntilToday(born(today.addYears(-30).addDays(-1))), 30);
    EXPECT_EQ(yearsUntilToday(born(today)), 0);
}

// The form page comes back to the list on the tab the record was saved or deleted on,
// that tab loaded once, with no earlier copy of the list left open under it.
TEST_F(RegisterEnquiryTest, TheFormReturnsToItsTabLoadedOnceWithNoListLeftUnderIt)
{
    const struct {
        const char *what;
        int tab;
        const char *button;
    } cases[] = {{"an edited member", 0, "saveButton"},
                 {"an edited enquiry", 1, "saveButton"},
                 {"a deleted enquiry", 1, "deleteDataButton"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openScreen(), nullptr);
        if (c.tab == 1)
            tapTab(1);
        ASSERT_GT(rows(c.tab), 0);
        // Opens the edit form for the first record of the case's tab.
        prepareInputForm(*controller(), FormMode::Edit, c.tab, record(c.tab, 0).id());
        ASSERT_EVENTUALLY(::test::shownFormPage(window) && ::test::shownFormPage(window)->form());
        // Waits out the form's own loads so that the reset below leaves only the save or delete
        // and the return in the log.
        ASSERT_TRUE(::test::settleRequests());
        server.reset();
        // Answers yes to any confirmation, such as the one before a delete.
        dialogs.setNextAnswer(true);
        QTest::mouseClick(::test::shownFormPage(window)->findChild<QToolButton *>(QString::fromLatin1(c.button)),
                          Qt::LeftButton);
        ASSERT_EVENTUALLY(router.current().name == kScreen && !global.isSubmitting.get());
        settled();
        ASSERT_TRUE(::test::settleRequests());
        settled();

        // The screen appears once in history, so the form replaced itself with the list rather
        // than stacking a second list.
        EXPECT_EQ(router.history().count(kScreen), 1) << router.history().join(u' ').toStdString();
        EXPECT_EQ(controller()->selectedTab.get(), c.tab);
        EXPECT_TRUE(screen()->area(c.tab)->isVisible());
        EXPECT_GT(rows(c.tab), 0) << "the tab shows its rows, not the empty view";
        const std::string firstPage = listBody(c.tab, c.tab == 0 ? kMembersOnly : kEnquiriesOnly).dump();
        const std::vector<std::string> reads = listReads();
        // The tab's first page was read exactly once after returning.
        EXPECT_EQ(std::count(reads.begin(), reads.end(), firstPage), 1);
        // Runs pending deletions so that a list page closed just now is not counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.findChildren<RegisterEnquiryView *>().size(), 1) << "no hidden list page";
    }
}

TEST_F(RegisterEnquiryTest, AFailedPageKeepsTheRowsLoadedAndTheTabUsable)
{
    ASSERT_NE(openScreen(), nullptr);
    // Refused as not acceptable, so that the failure road leaves the screen open.
    server.failWith(QStringLiteral("common/getAll"), 406, QStringLiteral("NotAcceptableError: Database unavailable"),
                    1);
    // Scrolling asks for page 2, which the server refuses.
    scrollToEnd(0);
    EXPECT_EQ(rows(0), 30);
    ASSERT_FALSE(banners.banners.empty());
    // The banner shows the message after the "NotAcceptableError: " prefix.
    EXPECT_EQ(banners.banners.back().message, QStringLiteral("Database unavailable"));
    EXPECT_FALSE(controller()->isLoadingTab1.get());
    // The export rows still match the 30 rows shown.
    EXPECT_EQ(controller()->excelRows.size(), 30u + 3u) << "the sheet is rebuilt from the rows there";
}

TEST_F(RegisterEnquiryTest, TheLayoutIsSoundOnEachTabAndWithTheDrawersAndAnOpenTile)
{
    RegisterEnquiryView *view = openScreen();
    ASSERT_NE(view, nullptr);
    // The floating button floats over the rows by design.
    ::test::declareOverlay(view->addNewButton());
    // Keeps the router's view sized to the window before each layout check.
    const auto followWindow = [this] { router.view()->resize(window.size()); };
    ::test::expectLayoutSound(&window, followWindow);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    ::test::expectLayoutSound(&window, followWindow);
    // Each drawer once it has slid in fully.
    const auto slidIn = [&](int tab) {
        QWidget *drawer = view->filters(tab).drawer;
        const QRect shown(drawer->mapTo(&window, QPoint()), drawer->size());
        return QRect(view->mapTo(&window, QPoint()), view->size()).contains(shown);
    };
    QTest::mouseClick(view->area(0)->filterButton(), Qt::LeftButton);
    EXPECT_EVENTUALLY(slidIn(0));
    ::test::expectLayoutSound(&window, followWindow);
    view->scaffold()->drawer().close();
    // Closed means the drawer is hidden, or it lies wholly left of the view's left edge.
    EXPECT_EVENTUALLY(!view->filters(0).drawer->isVisible() || !view->scaffold()->drawer().isVisible()
                      || view->filters(0).drawer->mapTo(&window, QPoint()).x() + view->filters(0).drawer->width()
                             <= view->mapTo(&window, QPoint()).x());
    tapTab(1);
    ::test::expectLayoutSound(&window, followWindow);
    QTest::mouseClick(view->area(1)->filterButton(), Qt::LeftButton);
    // Date-Range is chosen so that the range field is shown while the enquiries drawer's layout is
    // checked.
    choose(view->filters(1).dateType, QStringLiteral("Date-Range"));
    EXPECT_EVENTUALLY(slidIn(1));
    ::test::expectLayoutSound(&window, followWindow);
}

// The first page of members as the server gives it, with the name of one member written as
// the given bytes of JSON text (between the quotes) and other keys of it changed.
QByteArray pageWithMember(const Json &page, int index, const std::string &nameBytes, const Json &changes = {})
{
    // Copies a real page, puts a placeholder in the chosen member's name, then applies the other
    // key changes.
    Json body = page;
    Json &member = body["data"]["docs"][std::size_t(index)];
    member["memberName"] = "@@NAME@@";
    for (const auto &[key, value] : changes.items())
        member[key] = value;
    // After dump() the placeholder sits between quotes. Its 8 characters are replaced by the raw
    // bytes, so they reach the client exactly as written, bypassing the escaping and validation
    // the JSON writer would do.
    std::string text = body.dump();
    text.replace(text.find("@@NAME@@"), 8, nameBytes);
    return QByteArray::fromStdString(text);
}

TEST_F(RegisterEnquiryTest, ABrokenCharacterInOneNameSpoilsOnlyThatCharacterNotTheList)
{
    // A real first page fetched with the token, so the crafted bodies differ from a normal reply
    // only in one member.
    const auto page = server.call(QStringLiteral("common/getAll"), listBody(0, kMembersOnly), token);
    ASSERT_EQ(page.status, 200) << page.body.dump();
    ASSERT_EQ(page.body["data"]["docs"].size(), 30u);
    constexpr int kBroken = 7;
    const QString fffd(QChar(0xFFFD));
    const struct {
        const char *what;
        std::string written;
        QString shown;
    } cases[] = {
        {"invalid UTF-8", "Ra\xFFhul", QStringLiteral("Ra") + fffd + QStringLiteral("hul")},
        {"lone surrogate escape", R"(Rahul \ud800)", QStringLiteral("Rahul ") + fffd},
        {"raw NUL", std::string("Ra") + '\0' + "hul", QStringLiteral("Ra") + fffd + QStringLiteral("hul")},
        {"direction override", "Rahul \xE2\x80\xAEgnp.exe Sharma", QStringLiteral("Rahul gnp.exe Sharma")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.reset();
        banners.banners.clear();
        // The next list read answers with this crafted body under status 200.
        server.failWithBody(QStringLiteral("common/getAll"), 200, pageWithMember(page.body, kBroken, c.written), 1);
        ASSERT_NE(openScreen(), nullptr);
        // The bad character does not cost the page: all 30 rows are kept.
        ASSERT_EQ(rows(0), 30) << "the other 29 members are shown";
        EXPECT_EQ(record(0, kBroken).memberName(), c.shown);
        // Neighbours of the broken row and both ends of the page keep their names byte for byte.
        for (int index : {0, kBroken - 1, kBroken + 1, 29})
            EXPECT_EQ(record(0, index).memberName().toStdString(),
                      page.body["data"]["docs"][std::size_t(index)]["memberName"].get<std::string>());
        // No error banner, since the page counts as read.
        EXPECT_TRUE(banners.banners.empty());
        auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, kBroken);
        ASSERT_NE(row, nullptr);
        // The drawn title shows the same text as the held record.
        EXPECT_EQ(row->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"))->shownText(), c.shown);
    }
}

TEST_F(RegisterEnquiryTest, AHugeNameIsHeldCutAndAnAmpersandOnAChipIsNoShortcut)
{
    const auto page = server.call(QStringLiteral("common/getAll"), listBody(0, kMembersOnly), token);
    ASSERT_EQ(page.status, 200) << page.body.dump();
    // A 5 MiB name (5*1024*1024 bytes of 'W'), with '&' put into the reg. no. and contact.
    const std::string huge(5 * 1024 * 1024, 'W');
    server.failWithBody(QStringLiteral("common/getAll"), 200,
                        pageWithMember(page.body, 0, huge, {{"regNo", "R&D-7"}, {"memberContact", "98&76"}}), 1);
    ASSERT_NE(openScreen(), nullptr);
    ASSERT_EQ(rows(0), 30);
    const QString name = record(0, 0).memberName();
    // The held name is cut to at most kRecordTextBytes of UTF-8.
    EXPECT_LE(name.toUtf8().size(), qsizetype(bounds::kRecordTextBytes));
    EXPECT_TRUE(name.startsWith(QStringLiteral("WWWW")));
    // The cut is marked by the character 0x2026 at the end.
    EXPECT_TRUE(name.endsWith(QChar(0x2026))) << "the cut is marked";

    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    ASSERT_NE(row, nullptr);
    auto *title = row->findChild<ui::FitTextLabel *>(QStringLiteral("rowTitle"));
    // Neither the drawn text nor the accessible name exceeds what one line shows.
    EXPECT_LE(title->shownText().size(), bounds::kShownLineCharacters) << "no more is laid out than a line shows";
    EXPECT_LE(title->accessibleName().size(), bounds::kShownLineCharacters);
    // The row below keeps its own place: the long name takes one line, as any name does.
    auto *next = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 1);
    ASSERT_NE(next, nullptr);
    // The next row starts at or below the bottom of this row, so the long name did not grow the
    // row.
    EXPECT_GE(next->mapTo(&window, QPoint()).y(), row->mapTo(&window, QPoint()).y() + row->height());

    // "R&D-7" shows as it stands and Alt+D presses nothing.
    for (const char *chip : {"regNoChip", "phoneButton"}) {
        auto *button = row->findChild<QToolButton *>(QString::fromLatin1(chip));
        ASSERT_NE(button, nullptr) << chip;
        // An empty mnemonic means the '&' in the text makes no Alt shortcut: "R&D-7" would
        // otherwise bind Alt+D.
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << chip << " " << button->text().toStdString();
    }
    auto *regNo = row->findChild<QToolButton *>(QStringLiteral("regNoChip"));
    // The chip is read with its row, which says the number as it stands.
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name).contains(QStringLiteral("Reg. No. R&D-7")))
        << QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name).left(200).toStdString();
    QSignalSpy pressed(regNo, &QToolButton::clicked);
    // Alt+D is sent to the whole window; the chip must not register a click.
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed.count(), 0);
}

}  // namespace

namespace {

// The row's "⋮" opens its menu on a press: entries a finger's height, the menu inside the
// window, and the button draws no menu arrow of its own under the dots.
TEST_F(RegisterEnquiryTest, AnEnquiryRowsMenuOpensFromItsButtonWithTallEntries)
{
    ASSERT_NE(openScreen({{QStringLiteral("tab"), 1}}), nullptr);
    tapTab(1);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab2Display>(1, 0);
    ASSERT_NE(row, nullptr);
    auto *options = row->findChild<QToolButton *>(QStringLiteral("optionsButton"));
    ASSERT_NE(options, nullptr);
    // The options button has no menu of its own; the row shows optionsMenu() itself.
    EXPECT_FALSE(options->menu()) << "a button with its own menu draws the menu arrow";

    QMenu *menu = row->optionsMenu();
    QTest::mouseClick(options, Qt::LeftButton);
    EXPECT_EVENTUALLY(menu->isVisible());
    for (QAction *entry : menu->actions()) {
        SCOPED_TRACE(entry->text().toStdString());
        // Each entry is at least 48 pixels tall.
        EXPECT_GE(menu->actionGeometry(entry).height(), 48);
    }
    // Among the window's layout faults, none may mention the menu popping up out of place.
    const QStringList faults = ::test::layoutFaults(&window);
    EXPECT_TRUE(faults.filter(QStringLiteral("pops up")).isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    menu->hide();
}

// By the keyboard an enquiry is one Tab stop named by it, followed by its call and options
// buttons and then the next enquiry; Space on it opens its options.
TEST_F(RegisterEnquiryTest, AnEnquiryRowIsATabStopWhoseSpaceOpensItsOptions)
{
    ASSERT_NE(openScreen({{QStringLiteral("tab"), 1}}), nullptr);
    tapTab(1);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab2Display>(1, 0);
    auto *next = rowWidget<registerEnquiry::RegisterEnquiryTab2Display>(1, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(next, nullptr);
    const MemberInfo enquiry = record(1, 0);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(row);
    EXPECT_TRUE(node->text(QAccessible::Name).startsWith(enquiry.memberName() + QStringLiteral(", ")))
        << node->text(QAccessible::Name).toStdString();

    row->setFocus();
    ASSERT_TRUE(row->hasFocus());
    QStringList walked;
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // An enquiry row's Tab order is its call button, its options button, then the next row.
    EXPECT_EQ(walked, (QStringList{"phoneButton", "optionsButton", next->objectName()}));

    row->setFocus();
    // Space on the focused row opens its options menu.
    QTest::keyClick(row, Qt::Key_Space);
    EXPECT_EVENTUALLY(row->optionsMenu()->isVisible());
    // Spoken as a menu named by the enquiry's options, on its first item.
    EXPECT_EVENTUALLY(row->optionsMenu()->activeAction() == row->optionsMenu()->actions().value(0));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row->optionsMenu())->text(QAccessible::Name),
              QStringLiteral("Options for ") + enquiry.memberName());
    // The arrow keys go on from there; Return takes the marked item.
    QTest::keyClick(row->optionsMenu(), Qt::Key_Down);
    // Down moves from the first entry, Edit, to Send SMS.
    EXPECT_EQ(row->optionsMenu()->activeAction()->text(), QStringLiteral("Send SMS"));
    row->optionsMenu()->hide();
}

// The ten buttons of an opened member row say whose row they act on.
TEST_F(RegisterEnquiryTest, AMemberRowsActionButtonsAreNamedWithTheMember)
{
    ASSERT_NE(openScreen(), nullptr);
    auto *row = rowWidget<registerEnquiry::RegisterEnquiryTab1Display>(0, 0);
    ASSERT_NE(row, nullptr);
    row->setExpanded(true);
    auto *actions = row->findChild<QWidget *>(QStringLiteral("memberActions"));
    ASSERT_NE(actions, nullptr);
    const QString whose = QStringLiteral(" for ") + record(0, 0).memberName();
    // Every tool button inside the opened actions is checked, whatever their number.
    const auto buttons = actions->findChildren<QToolButton *>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton *button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).endsWith(whose));
    }
    // The WhatsApp button's full name is "Open Whatsapp" followed by " for " and the member's
    // name.
    EXPECT_EQ(row->findChild<QToolButton *>(QStringLiteral("openWhatsApp"))->accessibleName(),
              QStringLiteral("Open Whatsapp") + whose);
}

}  // namespace
