/*
 * Two fields wrap widgets from the ui layer and report user edits through editorChanged and
 * program changes through setByProgram. SearchableDropDownField turns the selected item into its
 * value with the optional m_valueOf mapper. setValue reverses that mapping by scanning the
 * drop-down's items for the first one whose mapped value equals the one given. TypeAheadField
 * holds plain text, with null read as an empty string.
 */
#include "platform/forms/search_fields.h"

#include "platform/ui/searchable_drop_down.h"
#include "platform/ui/type_ahead.h"

#include <QLineEdit>

namespace ferrowin::forms {

SearchableDropDownField::SearchableDropDownField(const QString &name, const QString &caption,
                                                 QList<Validator> validators, QWidget *parent)
    : Field(name, parent), m_dropDown(new ui::SearchableDropDown(this))
{
    m_dropDown->setObjectName(name + QStringLiteral("Box"));
    setEditor(m_dropDown, caption);
    setValidators(std::move(validators));
    connect(m_dropDown, &ui::SearchableDropDown::selectionChanged, this, [this] { editorChanged(); });
}

QVariant SearchableDropDownField::valueOf(const QVariant &item) const
{
    // An empty selection gives a null value without calling m_valueOf, so the mapper only ever
    // sees real items.
    if (!item.isValid())
        return {};
    return m_valueOf ? m_valueOf(item) : item;
}

QVariant SearchableDropDownField::value() const
{
    return valueOf(m_dropDown->selectedItem());
}

void SearchableDropDownField::setValue(const QVariant &value)
{
    QVariant chosen;
    if (value.isValid()) {
        for (const QVariant &item : m_dropDown->items()) {
            // The first matching item wins when several map to the same value. An invalid value,
            // or one no item has, leaves chosen invalid and so clears the selection.
            if (valueOf(item) == value) {
                chosen = item;
                break;
            }
        }
    }
    // There is no early return for an unchanged selection here; the decision is left to
    // setSelectedItem and the drop-down.
    setSelectedItem(chosen);
}

void SearchableDropDownField::setSelectedItem(const QVariant &item)
{
    setByProgram([&] { m_dropDown->setSelectedItem(item); });
}

TypeAheadField::TypeAheadField(const QString &name, const QString &caption, QList<Validator> validators,
                               QWidget *parent)
    : Field(name, parent), m_typeAhead(new ui::TypeAhead(this))
{
    m_typeAhead->setObjectName(name + QStringLiteral("TypeAhead"));
    m_typeAhead->lineEdit()->setObjectName(name + QStringLiteral("Edit"));
    setEditor(m_typeAhead, caption);
    m_typeAhead->lineEdit()->setAccessibleName(caption.isEmpty() ? name : caption);
    setValidators(std::move(validators));
    connect(m_typeAhead, &ui::TypeAhead::textChanged, this, [this] { editorChanged(); });
}

QVariant TypeAheadField::value() const
{
    return m_typeAhead->text();
}

void TypeAheadField::setValue(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    // Null becomes an empty string, so null and "" compare equal and neither sets the text again.
    if (text == m_typeAhead->text())
        return;
    setByProgram([&] { m_typeAhead->setText(text); });
}

}  // namespace ferrowin::forms
