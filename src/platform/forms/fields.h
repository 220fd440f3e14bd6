#pragma once

#include "platform/forms/field.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ferrowin::forms {

// A one-line text; its value is the text as typed. The line edit is open to the
// caller for hints, hidden input and input masks.
class TextField : public Field {
    Q_OBJECT
public:
    TextField(const QString &name, const QString &caption, QList<Validator> validators = {}, QWidget *parent = nullptr);

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QLineEdit *lineEdit() const { return m_edit; }

private:
    QLineEdit *m_edit;
};

// A text of several lines, shown that many lines tall; its value is the text as typed.
class MultiLineTextField : public Field {
    Q_OBJECT
public:
    MultiLineTextField(const QString &name, const QString &caption, int lines, QList<Validator> validators = {},
                       QWidget *parent = nullptr);

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QPlainTextEdit *textEdit() const { return m_edit; }

private:
    QPlainTextEdit *m_edit;
};

// A choice among items, each a value and the label shown for it; nothing is chosen
// at first and then the value is null.
class DropDownField : public Field {
    Q_OBJECT
public:
    using Item = std::pair<QVariant, QString>;

    DropDownField(const QString &name, const QString &caption, QList<Validator> validators = {},
                  QWidget *parent = nullptr);

    void setItems(const QList<Item> &items);
    QVariant value() const override;
    // A value that no item has chooses nothing.
    void setValue(const QVariant &value) override;
    QComboBox *comboBox() const { return m_box; }

private:
    void sayChoice();

    QComboBox *m_box;
    QString m_caption;
};

// A tick box; its value is true while ticked.
class CheckboxField : public Field {
    Q_OBJECT
public:
    CheckboxField(const QString &name, const QString &caption, QList<Validator> validators = {},
                  QWidget *parent = nullptr);

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QCheckBox *checkBox() const { return m_box; }

private:
    QCheckBox *m_box;
};

}  // namespace ferrowin::forms
