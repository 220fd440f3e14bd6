#pragma once

#include "app/dataModels/gym_packages.h"
#include "app/dataModels/member_and_subscriptions.h"
#include "app/dataModels/purpose.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/export/spreadsheet_export.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "platform/state/controller.h"
#include "platform/ui/scaffold.h"

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace ferrowin {

// The two cells of a subscription line of a status sheet that tell its state and its
// days, from the whole days between today and its expiry (negative once it has passed).
using ExpiryCells = std::function<std::pair<QString, QString>(int daysToExpiry)>;

// What sets one membership status screen apart from the others.
struct StatusListScreen {
    // The screen's route below the dashboard: the base of its member sub-pages.
    QString route{};
    // The view's object name ("activeExpiringView", ...) and its menu label.
    QString viewName{};
    QString viewTitle{};
    // The tab titles at the start; "[0] " leads them where the counts are shown.
    std::array<QString, 2> titles{};
    // The server's name of each tab's list.
    std::array<const char *, 2> infoTypes{};
    // The subscription tile's kind on each tab: what the tile offers.
    std::array<QString, 2> tileKinds{};
    // The tabs a reload resets and fetches, in this order.
    std::vector<int> reloadedTabs{};
    // The count of rows held replaces the "[n] " of a tab's title after each fetch.
    bool countsInTitles = false;
    // A tap on a tab reloads it, shown or not.
    bool reloadOnTap = false;
    // The screens that export ("Download Excel" beside "Refresh" in the "Options" menu):
    // each tab's sheet title and the subscription lines' cells.
    std::array<QString, 2> sheetTitles{};
    ExpiryCells expiryCells{};
};

// "n Day" for one day or fewer, else "n Days".
QString dayCount(int days);

// The sheet of a status list's tab: the title row, the header, then each member's row
// (the member list's cells, the contact with a blank after the dial code) followed by an
// empty row, the member's subscription lines and another empty row; an empty row ends it.
// packages: the cached packages that name the subscriptions' packages.
SheetRows statusListSheet(const RecordList &members, const QString &title, const ExpiryCells &expiryCells,
                          const QList<models::gym_packages::GymPackages> &packages);

// "[" + count + "] " and the title's text after its first "] ".
QString countedTitle(const QString &title, qsizetype count);

// The name of the cached preset goal with this id; "" when none has it (a goal removed
// since the member was saved).
QString cachedPurposeName(const QList<models::purpose::Purpose> &purposes, const QString &purposeId);

// A membership status screen's controller: two tabs of members and their subscriptions,
// each the whole list the server names in one answer, searched by the tab's search text.
// The screens have no forms. List is the list kind the screen is found by
// (MemberListController, or ExpiredNonactiveList for the screen markNotInterested reloads).
template <class List>
class StatusListController : public state::Controller, public List, public HandedState {
public:
    using Json = nlohmann::ordered_json;

    const StatusListScreen screen;
    ui::ScaffoldKey scaffoldKey;

    // Resets and fetches the screen's reloaded tabs, one after the other without waiting.
    void initPageData() override;

    // The exporting screens' sheet of the tab shown, and its title (the file's prefix).
    SheetRows excelRows;
    state::Observable<QString> excelTitle;

    QCoro::Task<> fetchDataTab1() override;
    QCoro::Task<> fetchDataTab2() override;
    QWidget *tab1builder(QWidget *context, int index) override;
    QWidget *tab2builder(QWidget *context, int index) override;
    void myFormTab1(FormMode, const QString &) override {}
    QCoro::Task<> saveFormData1() override;

    // Builds the shown tab's sheet from the rows loaded and saves it; returns at once.
    void prepareExcel();
    // Set while a sheet is written.
    const state::Observable<bool> &isSubmitting() const;

protected:
    StatusListController(StatusListScreen screen, GlobalController &global, QObject *parent);

    // The titles and the decoders; the expired and in-active list also answers
    // ExpiredNonactiveList::to() from now until it closes.
    void onInit() override;
    void onReady() override;
    void onClose() override;
    // The request body of a tab: the list's name and the search filter.
    virtual Json tabBody(int tab) const;

private:
    QCoro::Task<> fetchTab(int tab);
};

// A status screen that is its table row and nothing more: screen() gives the row.
template <class List, StatusListScreen (*screen)()>
class StatusScreenController final : public StatusListController<List> {
public:
    explicit StatusScreenController(GlobalController &global, QObject *parent = nullptr)
        : StatusListController<List>(screen(), global, parent)
    {}
};

extern template class StatusListController<MemberListController>;
extern template class StatusListController<ExpiredNonactiveList>;

}  // namespace ferrowin
