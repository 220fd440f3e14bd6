/*
 * Drives the membership status screens and their spreadsheet export. StatusListController fills
 * its two tabs from "custom/aggregateMembers", and each request names the tab's list and carries
 * its search filter. After a fetch it can rewrite the tab title's "[n] " count. Rows come from
 * buildStatusRow using the global controller's cached purposes and packages. prepareExcel turns
 * the shown tab's loaded records into rows with statusListSheet and starts saving them; the
 * expired and in-active variant is registered in the state registry from onInit until onClose.
 */
#include "app/dynamicFiles/status_lists.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/dynamicFiles/status_list_view.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/values/package_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"

#include <QDebug>

#include <exception>
#include <type_traits>

namespace ferrowin {
namespace {

using models::member_and_subscriptions::MemberAndSubscriptions;
using models::member_and_subscriptions::Subscription;
using models::member_info::MemberInfo;

// The date goes through its standard text into the user's display form.
QString dayText(const DateTimeValue &value)
{
    return myNowDateForUser(value.toStandardText());
}

std::vector<SheetCell> emptyRow()
{
    // Seven blanks, as wide as a subscription line.
    return std::vector<SheetCell>(7, QString());
}

std::vector<SheetCell> subscriptionLine(const Subscription &subscription,
                                        const QList<models::gym_packages::GymPackages> &packages,
                                        const ExpiryCells &expiryCells)
{
    const auto [name, duration] = packageNameAndDuration(packages, subscription.subsPackage());
    const auto [state, days] = expiryCells(daysBetween(currentDateTime(), subscription.subsExpiry()));
    // Two blank cells indent the line under the member's columns. The state and day cells come
    // from the screen's expiryCells, given the whole days from now to the expiry.
    return {QString(),
            QString(),
            name,
            duration,
            dayText(subscription.subsActivation()) + QStringLiteral(" TO ") + dayText(subscription.subsExpiry()),
            state,
            days};
}

void reportError(const char *context, const std::exception &error)
{
    qWarning().noquote() << context << error.what();
    // The context string is both the log prefix and the crash report's tag.
    services::CrashReporter::instance().captureException(error, QString::fromLatin1(context));
}

}  // namespace

QString dayCount(int days)
{
    // For example, 1, 0 and any negative count all give "n Day"; 5 gives "5 Days".
    return QString::number(days) + (days <= 1 ? QStringLiteral(" Day") : QStringLiteral(" Days"));
}

SheetRows statusListSheet(const RecordList &members, const QString &title, const ExpiryCells &expiryCells,
                          const QList<models::gym_packages::GymPackages> &packages)
{
    SheetRows rows;
    // The title sits in the third cell of its row.
    rows.push_back({QString(), QString(), title});
    rows.push_back(memberSheetHeader());
    for (qsizetype index = 0; index < members.size(); ++index) {
        const auto &member = recordAt<MemberAndSubscriptions>(members, index);
        // The row's member keys read as the member record, as the member list's sheet has it.
        const MemberInfo profile = models::kit::readRecord<MemberInfo>(member.toJson());
        // The contact cell holds the country code, one space, then the number.
        rows.push_back(memberSheetCells(profile, profile.countryCode() + u' ' + profile.memberContact()));
        rows.push_back(emptyRow());
        // A member with one subscription takes four rows: member, blank, line, blank. With no
        // subscriptions, the two blanks come one after the other.
        for (const Subscription &subscription : member.subscriptions())
            rows.push_back(subscriptionLine(subscription, packages, expiryCells));
        rows.push_back(emptyRow());
    }
    rows.push_back(emptyRow());
    return rows;
}

QString countedTitle(const QString &title, qsizetype count)
{
    // Only the first "] " is used. "[0] Active" with 12 gives "[12] Active", and a title with no
    // "] " keeps all its text, so "Active" also becomes "[12] Active".
    const qsizetype end = title.indexOf(QStringLiteral("] "));
    const QString text = end < 0 ? title : title.mid(end + 2);
    return u'[' + QString::number(count) + QStringLiteral("] ") + text;
}

QString cachedPurposeName(const QList<models::purpose::Purpose> &purposes, const QString &purposeId)
{
    // The first purpose with a matching id wins.
    for (const auto &purpose : purposes) {
        if (purpose.id() == purposeId)
            return purpose.purposeName();
    }
    return {};
}

template <class List>
StatusListController<List>::StatusListController(StatusListScreen screen, GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), screen(std::move(screen))
{
    // Every status screen has exactly two tabs.
    this->totalTabs = 2;
}

template <class List>
void StatusListController<List>::onInit()
{
    this->tab1Title.set(screen.titles[0]);
    this->tab2Title.set(screen.titles[1]);
    this->tab1DataModel = listDecoder(models::member_and_subscriptions::memberAndSubscriptionsFromJson);
    this->tab2DataModel = listDecoder(models::member_and_subscriptions::memberAndSubscriptionsFromJson);
    // A member page goes back to the tab it was opened from.
    selectTabFromArguments(this->selectedTab, this->arguments(), this->totalTabs);
    // The registry entry is keyed by this pointer, and onClose removes the same pointer.
    if constexpr (std::is_same_v<List, ExpiredNonactiveList>)
        state::Registry::instance().put<ExpiredNonactiveList>(this);
}

template <class List>
void StatusListController<List>::onReady()
{
    this->initPageData();
    // The reloaded tabs are reset and fetched first, then loadShownTab runs.
    loadShownTab(*this);
}

template <class List>
void StatusListController<List>::onClose()
{
    if constexpr (std::is_same_v<List, ExpiredNonactiveList>)
        state::Registry::instance().remove<ExpiredNonactiveList>(this);
}

template <class List>
void StatusListController<List>::initPageData()
{
    // Tabs are taken in the order reloadedTabs lists them.
    for (int tab : screen.reloadedTabs)
        resetThenFetchNewData(*this, tab);
}

template <class List>
nlohmann::ordered_json StatusListController<List>::tabBody(int tab) const
{
    // ordered_json keeps insertion order, so the body always reads infoType, then searchHelper.
    Json body = Json::object();
    body["infoType"] = screen.infoTypes[std::size_t(tab)];
    body["searchHelper"] = memberSearchFilter(this->tabs[std::size_t(tab)].searchText);
    return body;
}

template <class List>
QCoro::Task<> StatusListController<List>::fetchTab(int tab)
{
    ListTab &members = this->tabs[std::size_t(tab)];
    // When the tab has no more data, nothing is requested and its title stays as it is.
    if (!members.moreData.get())
        co_return;
    // The lifeline is taken before the await, so members, a reference into this controller, is
    // touched afterwards only if the controller still exists. For example, with 25 rows held, "[0]
    // Active" becomes "[25] Active".
    const async::Lifeline life(this);
    co_await fetchBodyData(*this, tab, tabBody(tab), QStringLiteral("custom/aggregateMembers"));
    // The count is of the rows this tab holds once its own fetch is over, whatever came.
    if (!life.gone() && screen.countsInTitles)
        members.title.set(countedTitle(members.title.get(), members.data.get().size()));
}

template <class List>
QCoro::Task<> StatusListController<List>::fetchDataTab1()
{
    return fetchTab(0);
}

template <class List>
QCoro::Task<> StatusListController<List>::fetchDataTab2()
{
    return fetchTab(1);
}

template <class List>
QCoro::Task<> StatusListController<List>::saveFormData1()
{
    // The status screens have no form, so there is nothing to save.
    co_return;
}

template <class List>
QWidget *StatusListController<List>::tab1builder(QWidget *context, int index)
{
    // The tab is fixed at 0 here, and at 1 in tab2builder, so a row reads only its own tab's data.
    return buildStatusRow(*this, this->global().purposes, this->global().gymPackages, screen, 0, context, index);
}

template <class List>
QWidget *StatusListController<List>::tab2builder(QWidget *context, int index)
{
    return buildStatusRow(*this, this->global().purposes, this->global().gymPackages, screen, 1, context, index);
}

template <class List>
void StatusListController<List>::prepareExcel()
{
    // Screens without expiryCells do not export, so this returns at once.
    if (!screen.expiryCells)
        return;
    try {
        // Any selected value other than 1 exports tab 0.
        const int tab = this->selectedTab.get() == 1 ? 1 : 0;
        // The title is set first, because both the sheet and the saved file read it from
        // excelTitle.
        excelTitle.set(screen.sheetTitles[std::size_t(tab)]);
        excelRows = statusListSheet(this->tabs[std::size_t(tab)].data.get(), excelTitle.get(), screen.expiryCells,
                                    this->global().gymPackages);
        // The save runs on its own; this call does not wait for it.
        async::spawn(saveXlsx(excelRows, excelTitle.get()));
    } catch (const std::exception &error) {
        reportError("prepareExcel error: ", error);
    }
}

template <class List>
const state::Observable<bool> &StatusListController<List>::isSubmitting() const
{
    // The flag belongs to the global controller, so every screen sees the same submitting state.
    return this->global().isSubmitting;
}

// These two instantiations match the extern template declarations that other files rely on.
template class StatusListController<MemberListController>;
template class StatusListController<ExpiredNonactiveList>;

}  // namespace ferrowin
