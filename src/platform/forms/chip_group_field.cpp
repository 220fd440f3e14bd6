/*
 * Binds a ui::ChipGroup editor to the Field base: the group's selection is the field's value, and
 * each selection change goes through editorChanged, so checks and valueChanged follow from one
 * place.
 */
#include "platform/forms/chip_group_field.h"

namespace ferrowin::forms {

ChipGroupField::ChipGroupField(const QString &name, const QString &caption, const QList<ui::ChipOption> &options,
                               QWidget *parent)
    : Field(name, parent), m_group(new ui::ChipGroup(options, this))
{
    m_group->setObjectName(name + QStringLiteral("Chips"));
    setEditor(m_group, caption);
    // Every selection change, the user's or the program's, passes through editorChanged, which
    // validates according to the mode and then emits valueChanged.
    connect(m_group, &ui::ChipGroup::selectionChanged, this, [this] { editorChanged(); });
}

QVariant ChipGroupField::value() const
{
    return m_group->selection();
}

void ChipGroupField::setValue(const QVariant &value)
{
    QStringList values;
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        values = value.toStringList();
    // Setting the list the group already holds returns early and emits nothing.
    if (values == m_group->selection())
        return;
    // Run inside setByProgram so that any selectionChanged this causes counts as the program's
    // change and is not checked as a user edit.
    setByProgram([&] {
        m_group->setSelection(values);
        notifyChanged();
    });
}

}  // namespace ferrowin::forms
