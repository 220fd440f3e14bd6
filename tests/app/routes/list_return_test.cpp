/*
 * Checks, for each case of a parameter table, that leaving a form or a member ledger returns to
 * the list tab it was opened from. The list must show its rows, load its first page once, and
 * appear only once in the router's history. Each case opens the list, waits for tab 0 to load and
 * then switches tabs, and opens an edit form or the member-accounts page from the first row. It
 * then clears the fake server's request log and leaves by the case's way out. Because of that
 * reset, the request count afterwards holds only the reloads caused by leaving.
 */
#include "app/dataModels/member_info.h"
#include "app/lockedFiles/forms/form_helpers.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/lists/my_tab_bar.h"
#include "app/lockedFiles/lists/tab_display_area.h"
#include "app/modules/activeExpiring/controllers/active_expiring_controller.h"
#include "app/modules/expiredNonactive/controllers/expired_nonactive_controller.h"
#include "app/modules/generalNotes/controllers/general_notes_controller.h"
#include "app/modules/loginControls/controllers/login_controls_controller.h"
#include "app/modules/packPayments/controllers/pack_payments_controller.h"
#include "app/modules/purpose/controllers/purpose_controller.h"
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"
#include "app/modules/renewedPending/controllers/renewed_pending_controller.h"
#include "app/routes/app_routes.h"
#include "platform/services/dialogs.h"
#include "platform/ui/virtual_list.h"
#include "support/form_page_driver.h"
#include "support/shell_fixture.h"
#include "support/shown_widget.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ferrowin;

namespace {

using Json = nlohmann::ordered_json;

// What the user opened from the list, and how they left it.
enum class Opened { Form, LedgerPage };
// The five ways out: the on-screen back arrow, the Back key, the mouse back button, and the form's
// save and delete buttons.
enum class WayOut { BackArrow, SystemBackKey, SystemBackButton, Save, Delete };

// The controller is fetched through a function each time list() is called, since it exists only
// once the list page has opened.
struct ReturnCase {
    const char *name;
    const char *list;  // the list's route below "/dashboard"
    int tab;
    Opened opened;
    WayOut way;
    TabbedListController *(*controller)();
};

// Lets gtest print a failing case by its name.
void PrintTo(const ReturnCase &given, std::ostream *out)
{
    *out << given.name;
}

// Returns the registered Controller as its TabbedListController base; callers test the result
// before use while the page may not be open yet.
template <class Controller>
TabbedListController *registered()
{
    return state::Registry::instance().find<Controller>();
}

class ListReturnTest : public ::test::ShellScreenTest, public ::testing::WithParamInterface<ReturnCase> {
protected:
    QString listRoute() const { return Routes::DASHBOARD + QString::fromLatin1(GetParam().list); }
    TabbedListController *list() const { return GetParam().controller(); }
    // Dereferences the tab without a check, so it is used only once the list is known to exist.
    const ListTab &shownTab() const { return *list()->tab(GetParam().tab); }

    // The list area of the case's tab on screen, or null while it is not shown.
    BaseTabDisplayArea *shownArea() const
    {
        // Display areas for several tabs may exist at once, so only the visible one with the
        // case's tab index counts.
        for (BaseTabDisplayArea *area : router.view()->findChildren<BaseTabDisplayArea *>()) {
            if (area->isVisible() && area->tabIndex() == GetParam().tab)
                return area;
        }
        return nullptr;
    }

    // True only when the list route is current, the controller exists, and the case's tab area
    // shows rows rather than its empty view, with at least one row.
    bool listShowsRows() const
    {
        const BaseTabDisplayArea *area = shownArea();
        return router.current().name == listRoute() && list() && area
               && area->shown() == BaseTabDisplayArea::Shown::Rows && area->list()->rowCount() > 0;
    }

    // The first pages of the case's tab asked for since the log was last reset: requests
    // with the tab's own body (the last one it sent) at page 1, where the list pages.
    long firstPageReads() const
    {
        // The tab's last request body is copied and set to page 1 when it pages; a body sent with
        // usePage 3 is therefore compared as usePage 1. Exact matches are counted across both
        // endpoints.
        Json firstPage = shownTab().fetchBody;
        if (firstPage.contains("usePage"))
            firstPage["usePage"] = 1;
        long count = 0;
        for (const char *endpoint : {"common/getAll", "custom/aggregateMembers"}) {
            for (const auto &read : server.requestsTo(QString::fromLatin1(endpoint)))
                count += read.json() == firstPage;
        }
        return count;
    }

    void openListOnTab()
    {
        router.offAllNamed(listRoute());
        // Tab 0 finishes loading before another tab is clicked, so its load cannot overlap the tab
        // being tested.
        ASSERT_EVENTUALLY(list() && !list()->tab(0)->isLoading.get());
        if (GetParam().tab != 0) {
            auto *bar = router.view()->findChild<MyTabBar *>(QStringLiteral("myTabBar"));
            ASSERT_NE(bar, nullptr);
            QTest::mouseClick(bar->tabButton(GetParam().tab), Qt::LeftButton);
        }
        ASSERT_EVENTUALLY(listShowsRows() && !shownTab().isLoading.get());
        settle();
    }

    void openFromFirstRow()
    {
        // Relies on the tab showing rows, which openListOnTab has already waited for.
        const auto first = shownTab().data.get().front();
        if (GetParam().opened == Opened::Form) {
            // The first row's "_id" selects the record to edit; a row without one gives an empty
            // id.
            const QString id = QString::fromStdString(first->toJson().value("_id", ""));
            prepareInputForm(*list(), FormMode::Edit, GetParam().tab, id);
            ASSERT_EVENTUALLY(::test::shownFormPage(*router.view()) && ::test::shownFormPage(*router.view())->form());
        } else {
            // As a row's "Accounts" opens the member's ledger.
            const auto profile = models::kit::readRecord<models::member_info::MemberInfo>(first->toJson());
            // The member-accounts page is pushed below the list with the three arguments that
            // MemberPageArguments::read expects, as a row's Accounts action does.
            router.toNamed(listRoute() + Routes::MEMBER_ACCOUNTS,
                           {{QStringLiteral("parentBase"), listRoute()},
                            {QStringLiteral("parentTab"), GetParam().tab},
                            {QStringLiteral("useProfileData"), QVariant::fromValue(profile.toJson())}});
            // Waits for a visible back button, because leave() finds every way out through it.
            ASSERT_EVENTUALLY(router.current().name == listRoute() + Routes::MEMBER_ACCOUNTS && visibleBack());
        }
        settle();
    }

    QAbstractButton *visibleBack() const
    {
        // Stacked pages may each hold a back button, so only a visible one is taken.
        for (auto *back : router.view()->findChildren<QAbstractButton *>(QStringLiteral("backButton"))) {
            if (back->isVisible())
                return back;
        }
        return nullptr;
    }

    QToolButton *formButton(const char *name) const
    {
        return ::test::shownFormPage(*router.view())->findChild<QToolButton *>(QString::fromLatin1(name));
    }

    void leave()
    {
        // The page and the back button's centre are worked out before the switch, so even Save and
        // Delete need a visible back button.
        QWidget *page = visibleBack()->window();
        const QPoint inside = visibleBack()->mapTo(page, visibleBack()->rect().center());
        switch (GetParam().way) {
        case WayOut::BackArrow:
            QTest::mouseClick(visibleBack(), Qt::LeftButton);
            break;
        case WayOut::SystemBackKey:
            // The Back key goes to the focused widget, or to the page when nothing has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : page, Qt::Key_Back);
            break;
        case WayOut::SystemBackButton:
            // The mouse back button is clicked on whatever widget lies under the back button's
            // centre, or on the page itself.
            QTest::mouseClick(page->childAt(inside) ? page->childAt(inside) : page, Qt::BackButton);
            break;
        case WayOut::Save:
            QTest::mouseClick(formButton("saveButton"), Qt::LeftButton);
            break;
        case WayOut::Delete:
            // The confirmation is answered yes before the click, as delete asks for one.
            dialogs.setNextAnswer(true);
            QTest::mouseClick(formButton("deleteDataButton"), Qt::LeftButton);
            break;
        }
    }

    services::ScriptedConfirmationDialogs dialogs;
};

TEST_P(ListReturnTest, ComesBackToTheTabItWasOpenedFromWithItsRows)
{
    ASSERT_NO_FATAL_FAILURE(openListOnTab());
    ASSERT_NO_FATAL_FAILURE(openFromFirstRow());
    // Requests from opening the row are allowed to finish before the log is cleared, so none of
    // them is counted as a reload.
    ASSERT_TRUE(::test::settleRequests());
    server.reset();

    ASSERT_NO_FATAL_FAILURE(leave());
    // isSubmitting must also clear, since Save and Delete send a request before the list comes
    // back.
    EXPECT_EVENTUALLY(listShowsRows() && !shownTab().isLoading.get() && !global.isSubmitting.get())
        << "the tab shows its rows, not the empty view";
    ASSERT_TRUE(::test::settleRequests());
    settle();
    EXPECT_EQ(list()->selectedTab.get(), GetParam().tab);
    // Exactly one first-page read: the tab must reload after leaving, but not twice.
    EXPECT_EQ(firstPageReads(), 1) << "the tab is loaded once";

    // A single copy of the list route in the history means the return replaced the old list
    // instead of stacking a new one over it.
    EXPECT_EQ(router.history().count(listRoute()), 1) << router.history().join(u' ').toStdString();
}

using registerEnquiry::RegisterEnquiryController;

// Each case's name field becomes its test name through the last argument.
INSTANTIATE_TEST_SUITE_P(Table, ListReturnTest,
                         ::testing::Values(
                             // Two-tab lists, both tabs, every way out of a form.
                             ReturnCase{"membersFormBack", "/register-enquiry", 0, Opened::Form, WayOut::BackArrow,
                                        registered<RegisterEnquiryController>},
                             ReturnCase{"enquiriesFormBack", "/register-enquiry", 1, Opened::Form, WayOut::BackArrow,
                                        registered<RegisterEnquiryController>},
                             ReturnCase{"enquiriesFormSystemBackKey", "/register-enquiry", 1, Opened::Form,
                                        WayOut::SystemBackKey, registered<RegisterEnquiryController>},
                             ReturnCase{"enquiriesFormSystemBackButton", "/register-enquiry", 1, Opened::Form,
                                        WayOut::SystemBackButton, registered<RegisterEnquiryController>},
                             ReturnCase{"enquiriesFormSave", "/register-enquiry", 1, Opened::Form, WayOut::Save,
                                        registered<RegisterEnquiryController>},
                             ReturnCase{"enquiriesFormDelete", "/register-enquiry", 1, Opened::Form, WayOut::Delete,
                                        registered<RegisterEnquiryController>},
                             ReturnCase{"membersLedgerBack", "/register-enquiry", 0, Opened::LedgerPage,
                                        WayOut::BackArrow, registered<RegisterEnquiryController>},
                             ReturnCase{"membersLedgerSystemBackKey", "/register-enquiry", 0, Opened::LedgerPage,
                                        WayOut::SystemBackKey, registered<RegisterEnquiryController>},
                             ReturnCase{"packagesFormBack", "/pack-payments", 0, Opened::Form, WayOut::BackArrow,
                                        registered<packPayments::PackPaymentsController>},
                             ReturnCase{"paymentMethodsFormBack", "/pack-payments", 1, Opened::Form, WayOut::BackArrow,
                                        registered<packPayments::PackPaymentsController>},
                             ReturnCase{"paymentMethodsFormSave", "/pack-payments", 1, Opened::Form, WayOut::Save,
                                        registered<packPayments::PackPaymentsController>},
                             ReturnCase{"accessLevelsFormSystemBackKey", "/login-controls", 1, Opened::Form,
                                        WayOut::SystemBackKey, registered<loginControls::LoginControlsController>},
                             // Status lists: the member pages of either tab.
                             ReturnCase{"expiredLedgerBack", "/expired-nonactive", 0, Opened::LedgerPage,
                                        WayOut::BackArrow, registered<expiredNonactive::ExpiredNonactiveController>},
                             ReturnCase{"inActiveLedgerBack", "/expired-nonactive", 1, Opened::LedgerPage,
                                        WayOut::BackArrow, registered<expiredNonactive::ExpiredNonactiveController>},
                             ReturnCase{"inActiveLedgerSystemBackButton", "/expired-nonactive", 1, Opened::LedgerPage,
                                        WayOut::SystemBackButton,
                                        registered<expiredNonactive::ExpiredNonactiveController>},
                             ReturnCase{"activeLedgerSystemBackKey", "/active-expiring", 0, Opened::LedgerPage,
                                        WayOut::SystemBackKey, registered<activeExpiring::ActiveExpiringController>},
                             ReturnCase{"renewedLedgerBack", "/renewed-pending", 0, Opened::LedgerPage,
                                        WayOut::BackArrow, registered<renewedPending::RenewedPendingController>},
                             // One-tab lists.
                             ReturnCase{"presetGoalFormBack", "/purpose", 0, Opened::Form, WayOut::BackArrow,
                                        registered<purpose::PurposeController>},
                             ReturnCase{"presetGoalFormSystemBackKey", "/purpose", 0, Opened::Form,
                                        WayOut::SystemBackKey, registered<purpose::PurposeController>},
                             ReturnCase{"presetGoalFormSave", "/purpose", 0, Opened::Form, WayOut::Save,
                                        registered<purpose::PurposeController>},
                             ReturnCase{"noteFormBack", "/general-notes", 0, Opened::Form, WayOut::BackArrow,
                                        registered<generalNotes::GeneralNotesController>}),
                         [](const ::testing::TestParamInfo<ReturnCase> &info) { return std::string(info.param.name); });

}  // namespace
