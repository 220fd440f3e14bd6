/*
 * Builds one row of the notes list from the record at its index in the controller's tab data. The
 * row is the shared row layout carrying the note's change date, title and edit button. Under it go
 * the title and a body block cut to a few lines.
 */
#include "app/modules/generalNotes/views/general_notes_rows.h"

#include "app/dataModels/general_notes.h"
#include "app/lockedFiles/lists/list_row_card.h"
#include "app/lockedFiles/lists/list_tile.h"
#include "app/lockedFiles/values/date_time_handler.h"
#include "app/lockedFiles/widgets/common_widgets.h"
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

// The day the note was last changed, as written in its stored time stamp.
QWidget *changedDateBox(const QString &stamp, QWidget *parent)
{
    // The look is the same for every note row; only the stamp changes, and no second text is given
    // to the date box.
    const DateBoxLook look{DateBoxLook::Size::Small,      QStringLiteral("dateBox"), {}, {}, 8, true,
                           QStringLiteral("secondaryBox")};
    return dateBox(stamp, QString(), look, parent);
}

}  // namespace

GeneralNotesTab1Display::GeneralNotesTab1Display(GeneralNotesController &controller, int index, QWidget *parent)
    : QWidget(parent)
{
    // A reference into the controller's tab data; the note's values are read while the row is
    // built and are not kept.
    const auto &note = recordAt<models::general_notes::GeneralNotes>(controller.tab1Data.get(), index);
    // The edit button carries tab 0 and the note's id, so pressing it opens the form on this
    // record.
    QVBoxLayout *lines = listRowLayout(this, QStringLiteral("noteRow"), note.noteTitle(),
                                       changedDateBox(note.updatedAt().toIsoText(), this),
                                       editRecordButton(controller, &controller, 0, note.id(), this));
    lines->addWidget(listRowTitle(note.noteTitle(), this));
    // The body is limited to three lines, as the row promises.
    auto *body = new ui::FitTextBlock(note.noteBody(), 3, 14, 8, this);
    body->setObjectName(QStringLiteral("rowBody"));
    lines->addWidget(body);
}

}  // namespace ferrowin::generalNotes
