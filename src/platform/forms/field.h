#pragma once

#include "platform/forms/validators.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace ferrowin::forms {

class Form;

enum class ValidationMode {
    OnSubmit,    // checked when the form is validated
    OnUserEdit,  // also checked on every change the user makes, from the first one on
};

// One named input of a form: the editor, and under it the message of the first check
// that fails. Kinds of input derive from it and tell it when the user changed the value.
class Field : public QWidget {
    Q_OBJECT
public:
    const QString &name() const { return m_name; }
    virtual QVariant value() const = 0;
    virtual void setValue(const QVariant &value) = 0;

    void setValidators(QList<Validator> validators) { m_validators = std::move(validators); }
    void setValidationMode(ValidationMode mode) { m_mode = mode; }

    // Runs the checks in order and shows the first failing one's message (or clears it).
    bool validate();
    // The message shown now; "" when none.
    QString errorText() const;
    // Gives the keyboard focus to the editor and scrolls every enclosing scroll area to it.
    void focusField();

    // The form this field stands in, or null.
    Form *form() const;

signals:
    void valueChanged(const QVariant &value);

protected:
    Field(const QString &name, QWidget *parent);

    // Places the editor above the message line, with a caption above it when one is
    // given; the editor gets the caption (or the field's name) as its accessible name.
    void setEditor(QWidget *editor, const QString &caption = {});
    QWidget *editor() const { return m_editor; }

    // Kinds call these when the value changed: by the user (checked when the mode says
    // so) or by the program.
    void userChanged();
    void notifyChanged();

private:
    QString m_name;
    QList<Validator> m_validators;
    ValidationMode m_mode = ValidationMode::OnSubmit;
    QVBoxLayout *m_layout;
    QWidget *m_editor = nullptr;
    QLabel *m_error;
};

}  // namespace ferrowin::forms
