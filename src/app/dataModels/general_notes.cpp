/*
 * Expands the GeneralNotes field table from the header's key list.
 */
#include "app/dataModels/general_notes.h"

namespace ferrowin::models::general_notes {

FERROWIN_RECORD_TABLE(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS)

}  // namespace ferrowin::models::general_notes
