#pragma once

#include <QMetaType>

namespace ferrowin {

// Whether a form enters a new record or edits an existing one.
enum class FormMode { New, Edit };

}  // namespace ferrowin

Q_DECLARE_METATYPE(ferrowin::FormMode)
