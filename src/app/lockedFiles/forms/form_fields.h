#pragma once

#include "app/lockedFiles/forms/form_helpers.h"
#include "platform/forms/date_field.h"
#include "platform/forms/fields.h"
#include "platform/forms/search_fields.h"
#include "platform/ui/type_ahead.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace ferrowin {

// The fields of the record forms, each named (object name = field name), starting from
// a value, and checked from the user's first change on as well as on save.

// The checks of an amount typed at the front desk: numeric, and a plain amount
// (plainAmountProblem).
QList<forms::Validator> amountChecks();

forms::TextField *formTextField(const QString &name, const QString &caption, const QString &value,
                                QList<forms::Validator> checks = {}, const QString &hint = {});
// A text of several lines, shown that many lines tall.
forms::MultiLineTextField *formMultiLineTextField(const QString &name, const QString &caption, const QString &value,
                                                  int lines, QList<forms::Validator> checks = {});
// A text field that takes digits only, typed or pasted.
forms::TextField *formDigitsField(const QString &name, const QString &caption, const QString &value,
                                  QList<forms::Validator> checks, const QString &hint = {});
forms::CheckboxField *formCheckboxField(const QString &name, const QString &caption, bool value);
// The check box "Inform <memberName> on WhatsApp" named name, ticked as asked while the
// club has WhatsApp messages left; without them unticked, disabled and over the line
// "Low WhatsApp Balance".
QWidget *whatsAppChoiceField(const QString &name, const QString &memberName, bool hasBalance, bool ticked);
forms::DropDownField *formDropDownField(const QString &name, const QString &caption,
                                        const QList<forms::DropDownField::Item> &items, const QVariant &value,
                                        QList<forms::Validator> checks);
// A date picked from a calendar (date only) between first and last (null: open), shown
// as "EEE, dd-MM-yyyy"; a null value leaves it unset.
forms::DateField *formDateField(const QString &name, const QString &caption, const QDate &value,
                                QList<forms::Validator> checks = {}, const QDate &first = {}, const QDate &last = {});
// A searchable list of items drawn by searchDropBuilder and searchPopBuilder, searched by
// searchFilter and valued by the chosen item's id. It opens as a dialog 500 wide and at
// most 600 high on a desktop-wide window, otherwise as a bottom sheet at most 500 high.
forms::SearchableDropDownField *formSearchableDropDownField(const QString &name, const QString &caption,
                                                            const QString &hint, const QList<SearchableDropDown> &items,
                                                            const std::optional<SearchableDropDown> &value,
                                                            QList<forms::Validator> checks);
// A one-line text with suggestions that source answers, asked from minimumLength
// characters on, once per pause in typing.
forms::TypeAheadField *formTypeAheadField(const QString &name, const QString &caption, const QString &value,
                                          const QString &hint, ui::TypeAhead::Source source, int minimumLength);

}  // namespace ferrowin
