#include "app/dataModels/general_notes.h"

namespace ferrowin::models::general_notes {

FERROWIN_RECORD_TABLE(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS)

QList<GeneralNotes> generalNotesFromJson(std::string_view json)
{
    return kit::listFromJson<GeneralNotes>(json);
}

QList<GeneralNotes> generalNotesFromJson(simdjson::dom::element docs)
{
    return kit::readList<GeneralNotes>(docs);
}

}  // namespace ferrowin::models::general_notes
