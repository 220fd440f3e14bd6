#pragma once

#include "app/modules/generalNotes/controllers/general_notes_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::generalNotes {

// The screen's controller is made when its page first asks for it.
using GeneralNotesBinding = nav::LazyBinding<GeneralNotesController>;

}  // namespace ferrowin::generalNotes
