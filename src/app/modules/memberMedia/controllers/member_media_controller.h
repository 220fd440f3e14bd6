#pragma once

#include "app/dataModels/member_info.h"
#include "app/lockedFiles/common_tabs_handler.h"
#include "platform/state/controller.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberMedia {

// One member's stored photos and scanned documents, the latest date first, twenty to a
// page, with their form on the generic form page. Opened on top of a member list with
// "parentBase", "parentTab" and "useProfileData"; returns to the list.
class MemberMediaController final : public state::Controller, public TabbedListController {
    Q_OBJECT
public:
    using MemberInfo = models::member_info::MemberInfo;
    static constexpr int kPageSize = 20;
    static inline const QString kMediaFolder = QStringLiteral("documents");

    explicit MemberMediaController(QObject *parent = nullptr);

    // The page's own route: the return road of the form page.
    QString callBack = QStringLiteral("/member-media");
    // Only the skeleton shows until the route's arguments have been read.
    state::Observable<bool> isPageLoading{true};
    std::optional<MemberInfo> useProfileData;
    QString parentBase;
    int parentTab = 0;

    // The back arrow: the list that opened the page, on its tab.
    void goBack();

    QWidget *tab1builder(QWidget *context, int index) override;
    QCoro::Task<> fetchDataTab1() override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onReady() override;
};

}  // namespace ferrowin::memberMedia
