#pragma once

#include "app/lockedFiles/members/member_sub_page.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace ferrowin::memberMedia {

// One member's stored photos and scanned documents, the latest date first, twenty to a
// page, with their form on the generic form page. Opened on top of a member list with
// "parentBase", "parentTab" and "useProfileData"; returns to the list.
class MemberMediaController final : public MemberSubPageController {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static inline const QString kMediaFolder = QStringLiteral("documents");

    explicit MemberMediaController(QObject *parent = nullptr);

    QWidget *tab1builder(QWidget *context, int index) override;
    void myFormTab1(FormMode formMode, const QString &editReference) override;
    QCoro::Task<> saveFormData1() override;

protected:
    void onReady() override;
};

}  // namespace ferrowin::memberMedia
