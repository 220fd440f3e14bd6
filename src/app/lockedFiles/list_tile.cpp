/*
 * Builds the parts of a list row. The card gets a horizontal layout of leading element, middle
 * lines and trailing element, the title is a bold label that shrinks to fit, and the edit button
 * opens the record's form only while its owner still exists.
 */
#include "app/lockedFiles/list_tile.h"

#include "app/lockedFiles/common_widgets.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace ferrowin {

QVBoxLayout *listTileLines(QWidget *row, QWidget *leading, QWidget *trailing)
{
    QFrame *card = listRowCard(row);
    auto *margins = new QHBoxLayout(card);
    // The left margin is 12 pixels and the other three are 8.
    margins->setContentsMargins(12, 8, 8, 8);
    margins->setSpacing(12);
    leading->setParent(card);
    trailing->setParent(card);
    margins->addWidget(leading, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    // A stretch of 1 lets the lines take all the width the leading and trailing elements leave
    // over.
    margins->addLayout(lines, 1);
    margins->addWidget(trailing, 0, Qt::AlignVCenter);
    return lines;
}

ui::FitTextLabel *listTileTitle(const QString &text, QWidget *parent)
{
    auto *title = new ui::FitTextLabel(text, 16, 8, parent);
    title->setObjectName(QStringLiteral("rowTitle"));
    title->setAccessibleName(text);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

ListTrailingIcon *editRecordButton(ListFormContract &controller, const QObject *owner, int tab, const QString &id,
                                   QWidget *parent)
{
    // The QPointer becomes null once owner is destroyed. A press after that does nothing, so the
    // raw controller pointer is never used after owner is gone.
    const QPointer<const QObject> alive(owner);
    ListFormContract *target = &controller;
    return new ListTrailingIcon(
        [alive, target, tab, id] {
            if (alive)
                prepareInputForm(*target, FormMode::Edit, tab, id);
        },
        parent);
}

}  // namespace ferrowin
