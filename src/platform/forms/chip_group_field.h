#pragma once

#include "platform/forms/field.h"
#include "platform/ui/chip_group.h"

namespace ferrowin::forms {

// Several choices among chips (ui::ChipGroup); the value is the list of chosen values
// (a QStringList) in the order they were chosen, values without a chip included.
class ChipGroupField : public Field {
    Q_OBJECT
public:
    ChipGroupField(const QString &name, const QString &caption, const QList<ui::ChipOption> &options,
                   QWidget *parent = nullptr);

    QVariant value() const override;
    // Takes a list of texts (QStringList or a list of variants); anything else clears.
    void setValue(const QVariant &value) override;
    ui::ChipGroup *chipGroup() const { return m_group; }

private:
    ui::ChipGroup *m_group;
};

}  // namespace ferrowin::forms
