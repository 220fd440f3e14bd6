#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/lockedFiles/server/json_reply.h"
#include "platform/navigation/navigator.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ferrowin {

// The member of a sub-page's "useProfileData": the record itself or its JSON form, as
// the member lists and the status lists hand it on. Nothing for any other value or a
// form that does not read as a member (that is reported).
std::optional<models::member_info::MemberInfo> memberFromArgument(const QVariant &value);

// The request of a member sub-page's list tab: its model and order, no filter yet, the
// page size, and the page's title as the message.
nlohmann::ordered_json memberPageFetchTab(const char *model, nlohmann::ordered_json sort, int pageSize,
                                          const QString &title);

// The controller of a member sub-page: one list of the member's live records, opened on
// top of a member list with "parentBase", "parentTab", "useProfileData" and optionally
// "rootController", and returning to that list. The form and print pages it opens come
// back to it with the same arguments.
class MemberSubPageController : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    using MemberInfo = models::member_info::MemberInfo;

    // The page's own route: the return road of the form and print pages.
    QString callBack;
    // Only the skeleton shows until the page is ready to show its list.
    state::Observable<bool> isPageLoading{true};
    std::optional<MemberInfo> useProfileData;
    QString parentBase;
    int parentTab = 0;

    // The list controller that opened the page, while it lives; none when not given.
    MemberListController *rootController() const;
    // The back arrow: the list that opened the page, on its tab.
    void goBack();

    // The next page of the member's live records (of listConditions too).
    QCoro::Task<> fetchDataTab1() override;

protected:
    // route: the page's segment under a member list, its own route until it is opened.
    MemberSubPageController(QString route, QObject *parent);

    // The start of onReady: reads the route's arguments; without a member the page goes
    // back to home (false). Otherwise callBack is the page under parentBase, and the tab
    // is titled with the member's name and titleEnding and asks for model's records in
    // sort order, pageSize at a time.
    bool readMemberPage(const QString &titleEnding, ListDecoder decoder, const char *model, nlohmann::ordered_json sort,
                        int pageSize);
    // The page's arguments as the form and print pages hand them back.
    nav::RouteArguments pageArguments() const;
    // What the page's records meet besides being the member's and live (an array of
    // conditions, all of them): none unless a page says so.
    virtual nlohmann::ordered_json listConditions() const { return nlohmann::ordered_json::array(); }

    // Whether the tab's form may open for the mode: not without the member, nor for an
    // edit of a record the tab does not hold (which is logged, naming what). An edit's
    // record is then in stored.
    template <class R>
    bool recordToEdit(FormMode formMode, const QString &editReference, const char *what,
                      std::shared_ptr<const R> &stored) const
    {
        return useProfileData && findFormRecord<R>(tab1Data.get(), formMode, editReference, what, stored);
    }
    // Opens the generic form page under parentBase for the tab's record with these cells,
    // titled with the tab's record kind and returning here; it may delete the record. An
    // edited record's storedPicture fills the first picture slot. False when the record
    // rights refused it.
    bool openMemberForm(FormMode formMode, const QString &editReference, FormCellsBuilder formFields,
                        const QString &storedPicture = {});
    // The same for a record with a picture: the first picture slot is emptied, the record to
    // edit found (recordToEdit, naming what), and the form's cells are the picture slot of
    // folder, holding the edited record's picture, followed by what moreCells adds for the
    // edited record (null for a new one).
    template <class R>
    void openPictureForm(FormMode formMode, const QString &editReference, const char *what, const QString &folder,
                         std::function<void(std::vector<ui::GridCell *> &cells, const R *stored)> moreCells)
    {
        clearFirstPicture();
        std::shared_ptr<const R> stored;
        if (!recordToEdit(formMode, editReference, what, stored))
            return;
        openPictureMemberForm(formMode, editReference, folder, stored ? stored->profileImage() : QString(),
                              [stored, moreCells = std::move(moreCells)](std::vector<ui::GridCell *> &cells) {
                                  moreCells(cells, stored.get());
                              });
    }
    // The print page under parentBase for a document about the member: the way back here
    // and the member's id and selectedType, followed by details in their order.
    void openPrintPage(const char *selectedType, const nlohmann::ordered_json &details) const;

    // The save request of the tab's record: a copy of the tab's last list request with
    // useData, and "useUpdateWhere" unless formEditReference is "0".
    nlohmann::ordered_json recordBody(nlohmann::ordered_json useData) const;
    // The save of the tab's record with useData (recordBody), to "common/insertOne".
    QCoro::Task<> saveMemberRecord(nlohmann::ordered_json useData);
    // Sends a save whose body the page made: to insertEndpoint with "POST" while
    // formEditReference is "0", otherwise with "PUT" to "common/updateOne"; a failure has
    // been shown by the failure road, leaves the form as it is and logs failureNote. On
    // success while the page lives: onSaved with the reply, then the page's own route
    // replaces the form page with the page's arguments (so it opens afresh and loads
    // again) and the reply's message shows. A new record whose reply was lost is found
    // by lookup (none: its outcome stays unknown), and an unknown outcome loads the page's
    // rows and the member list again. isSubmitting is cleared at the end in every case.
    QCoro::Task<> sendMemberRecord(nlohmann::ordered_json body, QString insertEndpoint, QString failureNote,
                                   std::function<void(const JsonReply &)> onSaved = {},
                                   std::function<StoredRecordLookup(const nlohmann::ordered_json &)> lookup = {});
    // After a save that changed what the member list shows: the list that opened the page
    // reloads (when it was given and still lives).
    void reloadRootList() const;

private:
    void clearFirstPicture();
    void openPictureMemberForm(FormMode formMode, const QString &editReference, const QString &folder,
                               const QString &storedPicture,
                               std::function<void(std::vector<ui::GridCell *> &cells)> moreCells);

    QString m_route;
    int m_pageSize = 0;
    QPointer<QObject> m_rootAlive;
    MemberListController *m_rootController = nullptr;
};

}  // namespace ferrowin
