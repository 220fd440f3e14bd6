#include "app/modules/generalNotes/views/general_notes_rows.h"

#include "app/dataModels/general_notes.h"
#include "app/lockedFiles/common_widgets.h"
#include "app/lockedFiles/date_time_handler.h"
#include "app/lockedFiles/list_row_card.h"
#include "app/lockedFiles/list_tile.h"
#include "app/modules/generalNotes/controllers/general_notes_controller.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_block.h"
#include "platform/ui/fit_text_label.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin::generalNotes {
namespace {

constexpr int kDateBoxWidth = 60;
constexpr int kDateBoxHeight = 50;

// The day of the month over the short month and the year. The date is the one written
// in the stored time stamp, never moved into the local zone.
QWidget *dateBox(const QString &stamp, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("dateBox"));
    box->setFixedSize(kDateBoxWidth, kDateBoxHeight);
    box->setProperty("themeRole", QStringLiteral("secondaryBox"));
    box->setStyleSheet(QStringLiteral("QFrame#dateBox { border-radius: 8px; }"));
    auto *lines = new QVBoxLayout(box);
    lines->setContentsMargins(2, 2, 2, 2);
    lines->setSpacing(0);
    QLabel *day = styledLabel(myNowOnlyDateForUser(stamp), 18, true, QColor(), box);
    day->setObjectName(QStringLiteral("dateBoxDay"));
    day->setAlignment(Qt::AlignCenter);
    QLabel *monthYear = styledLabel(myNowOnlyMonthForUser(stamp) + QStringLiteral(" - ") + myNowOnlyYearForUser(stamp),
                                    9, false, QColor(), box);
    monthYear->setObjectName(QStringLiteral("dateBoxMonthYear"));
    monthYear->setAlignment(Qt::AlignCenter);
    lines->addStretch(1);
    lines->addWidget(day);
    lines->addWidget(monthYear);
    lines->addStretch(1);
    return box;
}

}  // namespace

GeneralNotesTab1Display::GeneralNotesTab1Display(GeneralNotesController &controller, int index, QWidget *parent)
    : QWidget(parent)
{
    const auto &note = recordAt<models::general_notes::GeneralNotes>(controller.tab1Data.get(), index);
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("noteRow"), note.noteTitle(),
                                       dateBox(QString::fromStdString(note.updatedAt().toIsoText()), this),
                                       editRecordButton(controller, &controller, 0, note.id(), this));
    lines->addWidget(listRowTitle(note.noteTitle(), this));
    auto *body = new ui::FitTextBlock(note.noteBody(), 3, 14, 8, this);
    body->setObjectName(QStringLiteral("rowBody"));
    lines->addWidget(body);
}

}  // namespace ferrowin::generalNotes
