#pragma once

#include "platform/forms/field.h"

#include <functional>

namespace ferrowin::ui {
class SearchableDropDown;
class TypeAhead;
}  // namespace ferrowin::ui

namespace ferrowin::forms {

// A choice among many items in a list with a search box (ui::SearchableDropDown). Its
// value is what valueOf makes of the chosen item (the item itself without it), null
// while nothing is chosen.
class SearchableDropDownField : public Field {
    Q_OBJECT
public:
    using ValueOf = std::function<QVariant(const QVariant &item)>;

    SearchableDropDownField(const QString &name, const QString &caption, QList<Validator> validators = {},
                            QWidget *parent = nullptr);

    void setValueOf(ValueOf valueOf) { m_valueOf = std::move(valueOf); }
    QVariant value() const override;
    // Chooses the item whose value this is; any other value chooses nothing.
    void setValue(const QVariant &value) override;
    // Chooses an item (an invalid one: nothing) on the program's behalf.
    void setSelectedItem(const QVariant &item);
    ui::SearchableDropDown *dropDown() const { return m_dropDown; }

private:
    QVariant valueOf(const QVariant &item) const;

    ui::SearchableDropDown *m_dropDown;
    ValueOf m_valueOf;
};

// A one-line text with suggestions from an asynchronous source (ui::TypeAhead); its
// value is the text in the box.
class TypeAheadField : public Field {
    Q_OBJECT
public:
    TypeAheadField(const QString &name, const QString &caption, QList<Validator> validators = {},
                   QWidget *parent = nullptr);

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    ui::TypeAhead *typeAhead() const { return m_typeAhead; }

private:
    ui::TypeAhead *m_typeAhead;
};

}  // namespace ferrowin::forms
