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

    // A field with checks keeps room for its message line while no message shows.
    void setValidators(QList<Validator> validators);
    void setValidationMode(ValidationMode mode) { m_mode = mode; }

    // Runs the checks in order and shows the first failing one's message (or clears it).
    bool validate();
    // The message shown now; "" when none.
    QString errorText() const;
    // Gives the keyboard focus to the editor and scrolls every enclosing scroll area to it.
    void focusField();

    // The form this field stands in, or null.
    Form *form() const;
    // The error line under the editor (hidden while there is none).
    QLabel *errorLabel() const { return m_error; }

signals:
    void valueChanged(const QVariant &value);

protected:
    Field(const QString &name, QWidget *parent);

    // Places the editor above the message line, with a caption above it when one is
    // given; the editor gets the caption (or the field's name) as its accessible name.
    void setEditor(QWidget *editor, const QString &caption = {});
    QWidget *editor() const { return m_editor; }

    // Kinds call this on every change of their editor's value, however it came: typed,
    // pasted, set through the accessibility interface (which never sends key presses) or
    // set by setValue. A change made inside setByProgram is the program's and is not
    // checked; any other is the user's (checked when the mode says so).
    void editorChanged();
    // Makes a change of the editor on the program's behalf.
    template <typename Change>
    void setByProgram(Change &&change)
    {
        const bool outer = m_programChange;
        m_programChange = true;
        change();
        m_programChange = outer;
    }
    void notifyChanged();
    // What the editor's description says before its error (a combo box's choice, which a
    // reader on Linux does not speak with the caption).
    void setEditorState(const QString &state);

private:
    void showError(const QString &message);
    void describeEditor();
    std::optional<QString> firstFailure() const;

    QString m_name;
    QList<Validator> m_validators;
    ValidationMode m_mode = ValidationMode::OnSubmit;
    QVBoxLayout *m_layout;
    QWidget *m_editor = nullptr;
    QLabel *m_error;
    QString m_editorState;
    bool m_programChange = false;
};

}  // namespace ferrowin::forms
