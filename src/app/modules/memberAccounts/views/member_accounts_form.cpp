/*
 * Builds the ledger entry form's grid cells in their order: picture slot, date, amount, payment
 * method, remarks and, for a new entry only, the WhatsApp choice. The owning controller supplies
 * the payment methods, the chosen entry type and the WhatsApp balance, and an edited entry fills
 * each field from its stored values.
 */
#include "app/modules/memberAccounts/views/member_accounts_form.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/values/money.h"
#include "app/modules/memberAccounts/controllers/member_accounts_controller.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/validators.h"
#include "platform/services/timers.h"
#include "platform/ui/responsive_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ferrowin::memberAccounts {

std::vector<ui::GridCell *> ledgerFormCells(MemberAccountsController &owner,
                                            const std::optional<models::member_transaction::MemberTransaction> &edited)
{
    std::vector<ui::GridCell *> cells;
    // The slot is kFirstImageSlot, the same slot that myFormTab1 clears, and fills from the stored
    // picture, before the cells are built.
    cells.push_back(new OnePart(new ImageSlotArea(owner, &owner, kFirstImageSlot, kProfilePictureFolder)));

    // A correction keeps its stored day, while a new entry starts on today.
    const QDate date = edited ? edited->transDate().date() : services::Timers::now().date();
    cells.push_back(new TwoPart(
        formDateField(QStringLiteral("transDate"), QStringLiteral("Date"), date, {forms::validators::required()})));

    forms::TextField *amount =
        formTextField(QStringLiteral("transAmount"), QStringLiteral("Amount"),
                      edited ? amountFieldText(edited->transAmount()) : QString(), amountChecks());
    // This is only a hint for a numeric keyboard and rejects nothing by itself.
    amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    cells.push_back(new TwoPart(amount));

    QList<forms::DropDownField::Item> methods;
    for (const auto &method : owner.paymentMethods())
        methods.append({method.id(), method.methodName()});
    // This reads selectedTransType, which myFormTab1 sets before the cells are built. Only a
    // credit gets an enabled dropdown, preset to the stored method's id when editing. Any other
    // type leaves it empty and disabled, as saveFormData1 sends no method then.
    const bool isCredit = owner.selectedTransType.get() == QStringLiteral("Credit");
    QVariant storedMethod;
    if (edited && isCredit) {
        if (const auto method = edited->transPaymentMethod())
            storedMethod = method->id();
    }
    forms::DropDownField *method = formDropDownField(QStringLiteral("transPaymentMethod"),
                                                     QStringLiteral("Payment Method"), methods, storedMethod, {});
    method->setEnabled(isCredit);
    cells.push_back(new OnePart(method));

    cells.push_back(
        new OnePart(formMultiLineTextField(QStringLiteral("transDescription"), QStringLiteral("Remarks - If Any"),
                                           edited ? edited->transDescription() : QString(), 4)));

    // The member's name is empty when the controller holds no profile. Whether the WhatsApp
    // balance is above zero is passed along with it.
    if (!edited)
        cells.push_back(new OnePart(whatsAppChoiceField(
            QStringLiteral("whatsAppOnPayment"), owner.useProfileData ? owner.useProfileData->memberName() : QString(),
            owner.whatsAppBalance() > 0, true)));
    return cells;
}

}  // namespace ferrowin::memberAccounts
