#pragma once

#include "platform/navigation/route_definition.h"

namespace ferrowin {

// The page of a route whose screen is not built yet: the screen's title and, on the
// shell, its nested page area below it. Each screen takes its placeholder's place in
// the route table when it is built.
nav::PageFactory placeholderPage(const QString &title);

}  // namespace ferrowin
