#pragma once

#include "platform/forms/field.h"

#include <QDate>

namespace ferrowin::ui {
class DateEdit;
}

namespace ferrowin::forms {

// A calendar date picked from a calendar (or typed); its value is the QDate, or null
// while no date is set. In a form's JSON values a date is "yyyy-MM-dd".
class DateField : public Field {
    Q_OBJECT
public:
    DateField(const QString &name, const QString &caption, QList<Validator> validators = {}, QWidget *parent = nullptr);

    QVariant value() const override;
    // A QDate, or a "yyyy-MM-dd" text; anything else (null too) sets no date.
    void setValue(const QVariant &value) override;
    QDate date() const;
    ui::DateEdit *dateEdit() const { return m_edit; }

private:
    ui::DateEdit *m_edit;
};

}  // namespace ferrowin::forms
