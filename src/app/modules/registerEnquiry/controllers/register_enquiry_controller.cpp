/*
 * Runs the register and enquiry screen: one paged list of members (tab index 0) and one of
 * enquiries (tab index 1), both read from the "MemberInfo" model. onInit sets the tab titles, the
 * decoders and a base body per tab, and onReady resets and loads the list. Each fetch builds a
 * request from the filter choices kept in GlobalController, sends it through fetchBodyData with
 * its tab index, and then extends or rebuilds the export sheet. The drawer choices write
 * GlobalController and reload the shown tab. The row widgets call back into the row actions here
 * to push sub-pages, dial, open WhatsApp or send a follow-up SMS.
 */
#include "app/modules/registerEnquiry/controllers/register_enquiry_controller.h"

#include "app/dynamicFiles/dynamic_utils.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/export/print_arguments.h"
#include "app/lockedFiles/export/url_helper.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/members/member_actions.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/modules/registerEnquiry/views/register_enquiry_rows.h"
#include "app/routes/app_routes.h"
#include "app/settings/build_settings.h"
#include "app/stores/storage_helper.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/dialogs.h"
#include "platform/state/async.h"

#include <QDebug>

#include <exception>

namespace ferrowin::registerEnquiry {
namespace {

using Json = nlohmann::ordered_json;
using models::member_info::MemberInfo;

// The page body of a tab: its base body's model and message, then the filter, the page
// size and the page. No sort: the server's own order.
Json pageBody(const Json &base, Json conditions, int pageSize, int page)
{
    // Starts from an empty object and copies only the model and the message from the base. The
    // base's own "useWhere" and "useLimit" are replaced. For example, conditions [{"status":1}]
    // with page 2 give "useWhere" {"$and":[{"status":1}]}, "useLimit" 30 and "usePage" 2. at()
    // throws when the base lacks a key; both fetches catch that and send nothing.
    Json body = Json::object();
    body["useModel"] = base.at("useModel");
    body["useMessage"] = base.at("useMessage");
    body["useWhere"] = {{"$and", std::move(conditions)}};
    body["useLimit"] = pageSize;
    body["usePage"] = page;
    return body;
}

Json baseBody(const char *message)
{
    // The template kept in fetchTab1 or fetchTab2. Its empty filter and its limit are never sent,
    // since pageBody keeps only "useModel" and "useMessage" from it.
    Json body = Json::object();
    body["useModel"] = "MemberInfo";
    body["useWhere"] = Json::object();
    body["useLimit"] = RegisterEnquiryController::kPageSize;
    body["useMessage"] = message;
    return body;
}

void reportError(const char *context, const std::exception &error)
{
    // Logs the message and hands it to the crash reporter, tagged with the context text.
    qWarning().noquote() << context << error.what();
    services::CrashReporter::instance().captureException(error, QString::fromLatin1(context));
}

}  // namespace

RegisterEnquiryController::RegisterEnquiryController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), parentBase(Routes::DASHBOARD + Routes::REGISTER_ENQUIRY)
{
    totalTabs = 2;
}

void RegisterEnquiryController::onInit()
{
    // A throw here is logged and reported. Whatever was set before the throw stays set, and the
    // rest stays at its default.
    try {
        selectTabFromArguments(selectedTab, arguments(), totalTabs);
        tab1Title.set(QStringLiteral("Members"));
        tab2Title.set(QStringLiteral("Enquiries"));
        tab1DataModel = listDecoder(models::member_info::memberInfoFromJson);
        tab2DataModel = listDecoder(models::member_info::memberInfoFromJson);
        // These must be set before any fetch runs, because pageBody reads "useModel" and
        // "useMessage" from them with at().
        fetchTab1 = baseBody("Member Info");
        fetchTab2 = baseBody("Enquiry Info");
    } catch (const std::exception &error) {
        reportError("RegisterEnquiryController onInit error: ", error);
    }
}

void RegisterEnquiryController::onReady()
{
    // Resets tab 0 before the shown tab is loaded.
    initPageData();
    // The start loads the members; a return to the enquiries loads those.
    loadShownTab(*this);
}

void RegisterEnquiryController::initPageData()
{
    resetThenFetchNewData(*this, 0);
}

QCoro::Task<> RegisterEnquiryController::fetchDataTab1()
{
    // When no further page is known, nothing is requested and the sheet is left as it is.
    if (!tab1MoreData.get())
        co_return;
    Json body;
    try {
        const GlobalController &global = this->global();
        // The date range is filtered only when the date type and both range ends are all
        // non-empty. The "status" term is always added last, so the "$and" is never empty.
        Json conditions = Json::array();
        if (!isEmptyText(global.registerDateType.get()) && !isEmptyText(global.fromDate.get())
            && !isEmptyText(global.toDate.get()))
            conditions.push_back(dateRangeTerm("memberEntryDate", global.fromDate.get(), global.toDate.get()));
        if (!isEmptyText(tab1SearchText))
            conditions.push_back(memberSearchFilter(tab1SearchText));
        // Status 1 marks members; tab 2 asks for status 2 from the same model.
        conditions.push_back({{"status", 1}});
        // The page number is read now, when the body is built, not when the request is sent.
        body = pageBody(fetchTab1, std::move(conditions), tab1Limit, tab1UsePage.get());
    } catch (const std::exception &error) {
        qWarning().noquote() << "fetchDataTab1 error: " << error.what();
        co_return;
    }
    // The lifeline is taken before the wait because the controller may be destroyed while the
    // request runs. prepareExcel is only reached after checking that it still exists.
    const async::Lifeline life(this);
    co_await fetchBodyData(*this, 0, std::move(body));
    if (!life.gone())
        prepareExcel();
}

QCoro::Task<> RegisterEnquiryController::fetchDataTab2()
{
    if (!tab2MoreData.get())
        co_return;
    Json body;
    try {
        const GlobalController &global = this->global();
        Json conditions = Json::array();
        // Tab 2 filters by the follow-up date, and it is governed by the enquiry date type rather
        // than the register one.
        if (!isEmptyText(global.enquiryDateType.get()) && !isEmptyText(global.fromDate.get())
            && !isEmptyText(global.toDate.get()))
            conditions.push_back(
                dateRangeTerm("memberEnquiryFollowUpDate", global.fromDate.get(), global.toDate.get()));
        if (!isEmptyText(tab2SearchText))
            conditions.push_back(memberSearchFilter(tab2SearchText));
        // Any non-empty enquiry type adds the same term, which keeps only follow-ups. The chosen
        // text itself is not compared.
        if (!isEmptyText(global.enquiryTypeFilter.get()))
            conditions.push_back({{"memberEnquiryFollowUp", true}});
        conditions.push_back({{"status", 2}});
        body = pageBody(fetchTab2, std::move(conditions), tab2Limit, tab2UsePage.get());
    } catch (const std::exception &error) {
        qWarning().noquote() << "fetchDataTab2 error: " << error.what();
        co_return;
    }
    const async::Lifeline life(this);
    co_await fetchBodyData(*this, 1, std::move(body));
    if (!life.gone())
        prepareExcel();
}

void RegisterEnquiryController::prepareExcel()
{
    try {
        // Any selected tab other than 0 is taken as tab 1.
        const int tab = selectedTab.get() == 0 ? 0 : 1;
        const QString title = tab == 0 ? tab1Title.get() : tab2Title.get();
        const RecordList &records = tab == 0 ? tab1Data.get() : tab2Data.get();
        // A page added behind the rows already in the sheet only adds its own rows: the
        // sheet is rebuilt after every page, and a long list would otherwise cost the
        // whole list again each time. It is the same sheet a rebuild would give.
        const bool continues = m_sheetTab == tab && m_sheetTitle == title && m_sheetDay == myTodayDate()
                               && m_sheetRecords > 0 && m_sheetRecords <= records.size()
                               && excelRows.size() == std::size_t(m_sheetRecords) + 3
                               && m_sheetLast.lock() == records.at(m_sheetRecords - 1);
        // The row count check relies on the sheet layout: a title row, a header row, one row per
        // record and a blank closing row, so records + 3 rows. For example, after a first page of
        // 30 records the sheet has 33 rows. After the second page there are 60 records, the sheet
        // still has 33 rows and record 29 is the same object, so from becomes 30 and 30 rows are
        // added.
        qsizetype from = 0;
        if (continues) {
            from = m_sheetRecords;
            // The closing blank row is dropped so the new rows follow the last record; it is added
            // again below.
            excelRows.pop_back();
        } else {
            excelRows.clear();
            // The title goes in the third cell of the first row.
            excelRows.push_back({QString(), QString(), title});
            excelRows.push_back(memberSheetHeader());
        }
        // Marked as unbuilt while rows are being added. If a record throws halfway, the next call
        // sees tab -1 and rebuilds instead of extending a broken sheet.
        m_sheetTab = -1;
        excelTitle.set(title);
        for (qsizetype index = from; index < records.size(); ++index) {
            const MemberInfo &member = recordAt<MemberInfo>(records, index);
            // The contact cell joins the country code and the number with no separator.
            excelRows.push_back(memberSheetCells(member, member.countryCode() + member.memberContact()));
        }
        // The closing row of seven empty cells is counted in the + 3 above.
        excelRows.push_back(std::vector<SheetCell>(7, QString()));
        m_sheetTab = tab;
        m_sheetTitle = title;
        m_sheetDay = myTodayDate();
        m_sheetRecords = records.size();
        // A weak pointer does not keep the record alive; it only proves it is the same object next
        // time. An empty list stores nothing, and the m_sheetRecords > 0 check then forces a
        // rebuild.
        m_sheetLast = records.isEmpty() ? std::weak_ptr<const models::Record>() : records.back();
    } catch (const std::exception &error) {
        reportError("prepareExcel error: ", error);
    }
}

QCoro::Task<> RegisterEnquiryController::downloadExcel()
{
    // Saves whatever prepareExcel last built, which may be only the pages loaded so far.
    co_await saveXlsx(excelRows, excelTitle.get());
}

QWidget *RegisterEnquiryController::tab1builder(QWidget *context, int index)
{
    // The factory is only used for real rows. A row whose construction throws becomes an error
    // row, so one bad record does not stop the list.
    return listRowOrProgress(*this, 0, context, index, [this](QWidget *parent, int at) -> QWidget * {
        try {
            return new RegisterEnquiryTab1Display(at, *this, parent);
        } catch (const std::exception &error) {
            reportError("tab1builder error: ", error);
            return listErrorRow(parent);
        }
    });
}

QWidget *RegisterEnquiryController::tab2builder(QWidget *context, int index)
{
    return listRowOrProgress(*this, 1, context, index, [this](QWidget *parent, int at) -> QWidget * {
        try {
            return new RegisterEnquiryTab2Display(at, *this, parent);
        } catch (const std::exception &error) {
            reportError("tab2builder error: ", error);
            return listErrorRow(parent);
        }
    });
}

void RegisterEnquiryController::chooseDateType(int tab, const QString &dateType)
{
    (tab == 0 ? global().registerDateType : global().enquiryDateType).set(dateType);
    // The tab argument picks which date type is written, but the tab that is reloaded is the one
    // shown.
    resetThenFetchNewData(*this, selectedTab.get());
}

void RegisterEnquiryController::chooseEnquiryType(const QString &enquiryType)
{
    global().enquiryTypeFilter.set(enquiryType);
    // This also reloads tab 0 when it is shown, although the member fetch does not read this
    // filter.
    resetThenFetchNewData(*this, selectedTab.get());
}

void RegisterEnquiryController::chooseDateRange(QDate first, QDate last)
{
    // A cleared range changes nothing.
    if (takeFilterDateRange(global(), first, last))
        resetThenFetchNewData(*this, selectedTab.get());
}

void RegisterEnquiryController::chooseHideAddButton(bool hide)
{
    // Stored only; no tab is reloaded.
    global().hideAddButton.set(hide);
}

const state::Observable<QString> &RegisterEnquiryController::chosenDateType(int tab) const
{
    // Picks the same observable that chooseDateType writes for that tab.
    return tab == 0 ? global().registerDateType : global().enquiryDateType;
}

const state::Observable<QString> &RegisterEnquiryController::chosenEnquiryType() const
{
    return global().enquiryTypeFilter;
}

const state::Observable<QString> &RegisterEnquiryController::rangeFrom() const
{
    return global().fromDate;
}

const state::Observable<QString> &RegisterEnquiryController::rangeTo() const
{
    return global().toDate;
}

const state::Observable<bool> &RegisterEnquiryController::addButtonHidden() const
{
    return global().hideAddButton;
}

const state::Observable<bool> &RegisterEnquiryController::isSubmitting() const
{
    return global().isSubmitting;
}

void RegisterEnquiryController::openMemberPage(const MemberInfo &member, const QString &segment)
{
    // Without a navigator nothing happens. The sub-page always gets parentTab 0 and the member as
    // JSON.
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + segment,
                           {{QStringLiteral("parentBase"), parentBase},
                            {QStringLiteral("parentTab"), 0},
                            {QStringLiteral("useProfileData"), QVariant::fromValue(member.toJson())}});
}

void RegisterEnquiryController::openProfileDocument(const MemberInfo &member)
{
    Json document = Json::object();
    // The print page's return route opens tab 0.
    document["callBack"] = parentBase + QStringLiteral("?tab=0");
    document["selectedId"] = member.id();
    document["selectedType"] = "profile";
    document["useEmail"] = member.memberEmail();
    document["nowBalance"] = 0;
    if (nav::Navigator *navigator = appNavigator())
        navigator->toNamed(parentBase + Routes::PRINT, printPageArguments(document));
}

void RegisterEnquiryController::callMember(const MemberInfo &member)
{
    // The number is '+', then the digits of the country code, then the digits of the contact. The
    // call is spawned and not awaited.
    async::spawn(
        UrlHelper::makePhoneCall(u'+' + phoneDigits(member.countryCode()) + phoneDigits(member.memberContact())));
}

void RegisterEnquiryController::openWhatsApp(const MemberInfo &member)
{
    // The WhatsApp address gets the same digits as a call but without the '+'.
    const QUrl address =
        UrlHelper::webAddress(QUrl(settings::whatsAppChatAddress()),
                              {phoneDigits(member.countryCode()) + phoneDigits(member.memberContact())});
    // The coroutine lambda captures nothing and takes the address as a parameter, so the spawned
    // task holds its own copy. Only LaunchError is caught, and it is only logged.
    async::spawn([](QUrl url) -> QCoro::Task<> {
        try {
            co_await UrlHelper::launchInBrowser(url);
        } catch (const LaunchError &error) {
            qWarning().noquote() << error.what();
        }
    }(address));
}

QCoro::Task<> RegisterEnquiryController::sendFollowUp(MemberInfo member)
{
    // Built before the wait: GCC 12 destroys a temporary argument of co_await twice.
    services::ConfirmationQuestion question{.title = QStringLiteral("Are you sure?"),
                                            .message = QStringLiteral("Send SMS to +") + member.countryCode() + u' '
                                                       + member.memberContact(),
                                            .confirmLabel = QStringLiteral("Send"),
                                            .cancelLabel = QStringLiteral("Cancel"),
                                            .safeDefault = true};
    // A declined dialog sends nothing.
    const bool send = co_await services::confirmationDialogs().confirm(std::move(question));
    if (!send)
        co_return;
    Json body = Json::object();
    body["selectedType"] = "followUp";
    // The contact is sent without the '+' or the space that the dialog shows.
    body["useContact"] = member.countryCode() + member.memberContact();
    body["useName"] = member.memberName();
    co_await sendSms(std::move(body));
}

QString RegisterEnquiryController::purposeName(const QString &purposeId) const
{
    // A linear search over the cached purposes, where the first match wins.
    for (const auto &purpose : global().purposes) {
        if (purpose.id() == purposeId)
            return purpose.purposeName();
    }
    return QStringLiteral("-");
}

}  // namespace ferrowin::registerEnquiry
