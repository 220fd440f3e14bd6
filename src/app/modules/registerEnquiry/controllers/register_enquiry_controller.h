#pragma once

#include "app/dataModels/member_info.h"
#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/export/spreadsheet_export.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/modules/registerEnquiry/controllers/member_registration_form.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/scaffold.h"

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin::registerEnquiry {

// The front desk's list of the club's people: members (tab 1, "status" 1) and enquiries
// (tab 2, "status" 2) of the one collection "MemberInfo", paged 30 at a time. The filter
// choices live in GlobalController, so they outlast the screen and are shared by both
// tabs where they mean the same.
class RegisterEnquiryController final : public state::Controller, public MemberListController, public HandedState {
    Q_OBJECT
public:
    static constexpr int kPageSize = 30;
    static inline const QString kDateRange = QStringLiteral("Date-Range");
    static inline const QString kFollowUps = QStringLiteral("Follow-Ups");

    explicit RegisterEnquiryController(GlobalController &global, QObject *parent = nullptr);

    // The screen's own route: the base of the sub-page, print and form-return routes.
    const QString parentBase;
    static constexpr int tab1Limit = kPageSize;
    static constexpr int tab2Limit = kPageSize;
    // Opens the filter drawers.
    ui::ScaffoldKey scaffoldKey;

    // The registration form of both tabs: the form operations hand over to it.
    MemberRegistrationForm registrationForm{*this, this, global()};

    // The export sheet of the tab shown when the last page arrived, and its title.
    SheetRows excelRows;
    state::Observable<QString> excelTitle;

    void initPageData() override;
    QCoro::Task<> fetchDataTab1() override;
    QCoro::Task<> fetchDataTab2() override;
    void prepareExcel();
    QWidget *tab1builder(QWidget *context, int index) override;
    QWidget *tab2builder(QWidget *context, int index) override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    void myFormTab2(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;
    QCoro::Task<> saveFormData2() override;

    // The drawers' choices: each is stored in GlobalController and reloads the shown tab,
    // except the add-button box, which reloads nothing.
    void chooseDateType(int tab, const QString &dateType);
    void chooseEnquiryType(const QString &enquiryType);
    void chooseDateRange(QDate first, QDate last);
    void chooseHideAddButton(bool hide);
    // What the drawers show: the choices in force ("y-MM-dd" ends of the range).
    const state::Observable<QString> &chosenDateType(int tab) const;
    const state::Observable<QString> &chosenEnquiryType() const;
    const state::Observable<QString> &rangeFrom() const;
    const state::Observable<QString> &rangeTo() const;
    const state::Observable<bool> &addButtonHidden() const;
    // An export runs: the drawers' download buttons wait.
    const state::Observable<bool> &isSubmitting() const;
    // "Download Excel": the rows loaded so far.
    QCoro::Task<> downloadExcel();

    // The rows' actions, for a member of tab 1 or an enquiry of tab 2.
    // Pushes a member sub-page (parentBase + segment) over the list.
    void openMemberPage(const models::member_info::MemberInfo &member, const QString &segment);
    // Pushes the print page with the member's profile document.
    void openProfileDocument(const models::member_info::MemberInfo &member);
    void callMember(const models::member_info::MemberInfo &member);
    void openWhatsApp(const models::member_info::MemberInfo &member);
    // Asks, then has the server send the follow-up message.
    QCoro::Task<> sendFollowUp(models::member_info::MemberInfo member);

    // The name of the member's purpose among the cached purposes, "-" when it is not
    // among them (a purpose removed since).
    QString purposeName(const QString &purposeId) const;

protected:
    void onInit() override;
    void onReady() override;

private:
    // What the sheet was last built from: the tab, its title, the day (the ages) and the
    // records, known by their count and the last of them; a tab of -1 builds it anew.
    int m_sheetTab = -1;
    QString m_sheetTitle;
    QString m_sheetDay;
    qsizetype m_sheetRecords = 0;
    std::weak_ptr<const models::Record> m_sheetLast;
};

}  // namespace ferrowin::registerEnquiry
