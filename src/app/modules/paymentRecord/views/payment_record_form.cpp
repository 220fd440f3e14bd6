/*
 * Builds the grid cells of the payment correction form from a stored payment, with each field
 * starting at the stored value. The field names are the ones saveFormData1 reads back.
 */
#include "app/modules/paymentRecord/views/payment_record_form.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/theme/start_pages.h"
#include "platform/forms/validators.h"
#include "platform/ui/responsive_grid.h"

#include <QLineEdit>

namespace ferrowin::paymentRecord {

std::vector<ui::GridCell *> paymentFormCells(const models::payment_transaction::PaymentTransaction &payment,
                                             const QList<models::payment_methods::PaymentMethods> &paymentMethods)
{
    std::vector<ui::GridCell *> cells;
    cells.push_back(new TwoPart(formDateField(QStringLiteral("transDate"), QStringLiteral("Date"),
                                              payment.transDate().date(), {forms::validators::required()})));

    forms::TextField *amount = formTextField(QStringLiteral("transAmount"), QStringLiteral("Amount"),
                                             amountFieldText(payment.transAmount()), amountChecks());
    // Asks for a number-friendly input method, while amountChecks does the actual checking.
    amount->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    cells.push_back(new TwoPart(amount));

    QList<forms::DropDownField::Item> methods;
    // Each payment method is keyed by its id and labelled by its name, so the field's value is an
    // id.
    for (const auto &method : paymentMethods)
        methods.append({method.id(), method.methodName()});
    const auto &stored = payment.transPaymentMethod();
    // A payment with no stored method opens with nothing chosen, which the required validator
    // rejects.
    cells.push_back(
        new OnePart(formDropDownField(QStringLiteral("transPaymentMethod"), QStringLiteral("Payment Method"), methods,
                                      stored ? QVariant(stored->id()) : QVariant(), {forms::validators::required()})));

    // Remarks span four lines and are the only field with no validator.
    cells.push_back(new OnePart(formMultiLineTextField(
        QStringLiteral("transDescription"), QStringLiteral("Remarks - If Any"), payment.transDescription(), 4)));
    return cells;
}

}  // namespace ferrowin::paymentRecord
