/*
 * Builds the filters drawer with one package drop-down, which the base view takes in, and then
 * finds the drop-down again by its object name. The field stays in step with the controller both
 * ways: a user's choice goes to choosePackage, and a change to the offered packages or to the
 * chosen id redraws it.
 */
#include "app/modules/activeExpiring/views/active_expiring_view.h"

#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/modules/activeExpiring/controllers/active_expiring_controller.h"
#include "platform/forms/fields.h"

#include <QComboBox>
#include <QPointer>
#include <QVBoxLayout>

namespace ferrowin::activeExpiring {

ActiveExpiringView::ActiveExpiringView(ActiveExpiringController &controller, QWidget *parent)
    : StatusListView(controller, buildFilters(), parent),
      m_controller(controller),
      m_package(findChild<forms::DropDownField *>(QStringLiteral("filter1Package")))
{
    // The connection checks the guarded pointer first, so a choice made after the controller is
    // gone is ignored.
    const QPointer<ActiveExpiringController> owner(&controller);
    // activated fires only on a user's choice, not on setValue, so showPackageChoice never feeds
    // back into choosePackage.
    connect(m_package->comboBox(), &QComboBox::activated, this, [this, owner] {
        if (owner)
            owner->choosePackage(m_package->value().toString());
    });
    connect(&controller.chosenPackage(), &state::ObservableBase::changed, this, &ActiveExpiringView::showPackageChoice);
    connect(&controller.packageChoices(), &state::ObservableBase::changed, this,
            &ActiveExpiringView::showPackageChoice);
    // The changed signals only report later changes, so the current items and choice are drawn
    // once here.
    showPackageChoice();
}

QWidget *ActiveExpiringView::buildFilters()
{
    auto *drawer = new FiltersPanel;
    auto *package = new forms::DropDownField(QStringLiteral("filter1Package"), QStringLiteral("Package"), {}, drawer);
    package->setObjectName(QStringLiteral("filter1Package"));
    drawer->column()->addWidget(package);
    drawer->addDivider();
    drawer->column()->addStretch(1);
    return drawer;
}

void ActiveExpiringView::showPackageChoice()
{
    // The items are set before the value, so that the chosen id is among them when it is selected.
    m_package->setItems(m_controller.packageChoices().get());
    m_package->setValue(m_controller.chosenPackage().get());
}

}  // namespace ferrowin::activeExpiring
