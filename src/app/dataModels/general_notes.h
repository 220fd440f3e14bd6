/*
 * Declares GeneralNotes over six keys: an identifier, title and body texts, an Integer status and
 * two DateTime stamps. The class here and general_notes.cpp expand the same list, so a key added
 * to it reaches both.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::general_notes {

// clang-format off
#define FERROWIN_GENERAL_NOTES_FIELDS(F)          \
    F(id, "_id", kind::Text)                      \
    F(noteTitle, "noteTitle", kind::Text)         \
    F(noteBody, "noteBody", kind::Text)           \
    F(status, "status", kind::Integer)            \
    F(createdAt, "createdAt", kind::DateTime)     \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

class GeneralNotes final : public Record {
    FERROWIN_RECORD(GeneralNotes, FERROWIN_GENERAL_NOTES_FIELDS)
};

inline constexpr kit::ListConverter<GeneralNotes> generalNotesFromJson{};

}  // namespace ferrowin::models::general_notes
