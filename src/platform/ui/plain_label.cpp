#include "platform/ui/plain_label.h"

#include <QLabel>

namespace ferrowin::ui {

QLabel *plainLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAccessibleName(text);
    return label;
}

}  // namespace ferrowin::ui
