#pragma once

#include "app/dynamicFiles/status_list_view.h"
#include "platform/forms/fields.h"
#include "platform/state/observable.h"

#include <QList>
#include <QString>

namespace ferrowin::activeExpiring {

// The members with a running membership (tab 1, narrowed by the package filter that
// GlobalController keeps for the whole run) and those whose membership ends within the
// next seven days (tab 2).
class ActiveExpiringController final : public StatusListController<MemberListController> {
    Q_OBJECT
public:
    explicit ActiveExpiringController(GlobalController &global, QObject *parent = nullptr);

    // The package filter's title on tab 1, then tab 1 afresh; then tab 2 afresh.
    void initPageData() override;
    // Tab 1's title from the chosen package ("[0] Active Members @ All" when no cached
    // package has its id), then tab 1 afresh with the chosen id.
    void filterHelper();
    // The drawer's choice: stored in GlobalController ("" for all), then applied.
    void choosePackage(const QString &packageId);
    // What the drawer offers and shows: the cached packages as choices, and the choice in
    // force ("" for all).
    const state::Observable<QList<forms::DropDownField::Item>> &packageChoices() const;
    const state::Observable<QString> &chosenPackage() const;

protected:
    Json tabBody(int tab) const override;
};

}  // namespace ferrowin::activeExpiring
