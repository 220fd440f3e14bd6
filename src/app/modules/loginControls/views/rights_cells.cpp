/*
 * Builds one row of the page-rights editor for a menu entry. The row holds a tick box named by the
 * entry's id and set from ticked, the entry's title, and where the entry shows. A sub-menu entry's
 * placement sits right after the title as a flat button, and any other placement is a label pushed
 * to the right edge.
 */
#include "app/modules/loginControls/views/rights_cells.h"

#include "app/lockedFiles/forms/form_fields.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/theme/start_pages.h"
#include "platform/ui/responsive_grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ferrowin::loginControls {
namespace {

// Side, and any value outside the three cases, falls through to "Side Menu".
QString placementText(MenuPlacement placement)
{
    switch (placement) {
    case MenuPlacement::Top:
        return QStringLiteral("Top Menu");
    case MenuPlacement::Sub:
        return QStringLiteral("Sub Menu");
    case MenuPlacement::Side:
        break;
    }
    return QStringLiteral("Side Menu");
}

}  // namespace

ui::GridCell *pageRightCell(const ConnectedScreen &entry, bool ticked)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("pageRight_") + entry.id);
    row->setAccessibleName(entry.title);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    // The box gets no label of its own, and its accessible name is set to the title below, since
    // the title is shown beside it.
    forms::CheckboxField *box = formCheckboxField(entry.id, QString(), ticked);
    box->setParent(row);
    box->checkBox()->setAccessibleName(entry.title);
    line->addWidget(box, 0, Qt::AlignVCenter);
    line->addWidget(listRowFigure(entry.title, QStringLiteral("pageRightTitle"), row), 0, Qt::AlignVCenter);
    const QString placement = placementText(entry.placement);
    // For Sub the stretch comes after the placement, keeping it beside the title. Otherwise the
    // stretch comes first, pushing the label to the far end.
    if (entry.placement == MenuPlacement::Sub) {
        QPushButton *where = listRowFigure(placement, QStringLiteral("pageRightPlacement"), row);
        where->setProperty("themeRole", QVariant());
        where->setFlat(true);
        where->setStyleSheet(QStringLiteral("border: none; padding: 4px 6px;"));
        line->addWidget(where, 0, Qt::AlignVCenter);
        line->addStretch(1);
    } else {
        line->addStretch(1);
        QLabel *where = styledLabel(placement, 14, false, QColor(), row);
        where->setObjectName(QStringLiteral("pageRightPlacement"));
        line->addWidget(where, 0, Qt::AlignVCenter);
    }
    return new ui::OnePart(row);
}

}  // namespace ferrowin::loginControls
