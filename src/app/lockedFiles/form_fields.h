#pragma once

#include "platform/forms/fields.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ferrowin {

// The fields of the record forms, each named (object name = field name), starting from
// a value, and checked from the user's first change on as well as on save.

forms::TextField *formTextField(const QString &name, const QString &caption, const QString &value,
                                QList<forms::Validator> checks = {}, const QString &hint = {});
// A text field that takes digits only, typed or pasted.
forms::TextField *formDigitsField(const QString &name, const QString &caption, const QString &value,
                                  QList<forms::Validator> checks, const QString &hint = {});
forms::CheckboxField *formCheckboxField(const QString &name, const QString &caption, bool value);
forms::DropDownField *formDropDownField(const QString &name, const QString &caption,
                                        const QList<forms::DropDownField::Item> &items, const QVariant &value,
                                        QList<forms::Validator> checks);

}  // namespace ferrowin
