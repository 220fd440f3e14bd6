#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/common_tabs_handler.h"
#include "app/lockedFiles/form_page_arguments.h"
#include "platform/navigation/navigator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace ferrowin {

// The member of a sub-page's "useProfileData": the record itself or its JSON form, as
// the member lists and the status lists hand it on. Nothing for any other value or a
// form that does not read as a member (that is reported).
std::optional<models::member_info::MemberInfo> memberFromArgument(const QVariant &value);

// The list that opened a member sub-page, from its optional "rootController" argument:
// the controller, and a guard that empties when it goes. Nothing is set without it.
void readRootController(const QVariantMap &arguments, MemberListController *&controller, QPointer<QObject> &alive);

// The save of a member sub-page's record: a copy of the tab's last list request with
// useData, sent with "POST" to "common/insertOne" while formEditReference is "0",
// otherwise with "useUpdateWhere" and "PUT" to "common/updateOne". On success the
// page's own route replaces the form page with the page's arguments (so it opens afresh
// and loads again) and the reply's message is shown; a failure has been shown by the
// failure road and the form stays. isSubmitting is cleared at the end in every case.
// owner is the controller as a QObject: once it is gone nothing more happens on screen.
QCoro::Task<bool> saveMemberPageRecord(TabbedListController &controller, const QObject *owner, QString pageRoute,
                                       nav::RouteArguments pageArguments, nlohmann::ordered_json useData);

// The request of a member sub-page's list tab: its model and order, no filter yet, the
// page size, and the page's title as the message.
nlohmann::ordered_json memberPageFetchTab(const char *model, nlohmann::ordered_json sort, int pageSize,
                                          const QString &title);

// A page of a member sub-page's list: the model, sort and message of the tab's request
// with the member's live records only, pageSize of them from page on.
nlohmann::ordered_json memberPageListBody(const nlohmann::ordered_json &fetchTab, const QString &memberId,
                                          int pageSize, int page);

// What a member sub-page's form page starts from: the way back to the page with its
// arguments (parentCallback, callBack), the tab's record kind as the title, the mode.
FormPageArguments memberPageFormArguments(QVariantMap pageArguments, QString callBack,
                                          const nlohmann::ordered_json &fetchTab, FormMode mode);

// The member's record for a document request (the print page's "parentCallback"): every
// key except the secrets (the password), which no document needs and which must not
// travel with one.
nlohmann::ordered_json memberWithoutSecrets(const models::member_info::MemberInfo &member);

// Ends a save that sends nothing: the busy flag is cleared.
void endSubmitting();

}  // namespace ferrowin
