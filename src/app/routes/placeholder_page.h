#pragma once

#include "app/routes/screen_registry.h"
#include "platform/navigation/route_definition.h"

#include <optional>

namespace ferrowin {

// The page of a route whose screen is not built yet: the screen's title and, on the
// shell, its nested page area below it.
nav::PageFactory placeholderPage(const QString &title);

// The registrations of screens not built yet: the route in its place of the tree with
// the placeholder page, and the screen's menu entry. A screen's module takes its
// placeholder's line in the list of modules when it is built.
ModuleRegistration placeholderShellPage(QString route, QString title, std::optional<MenuEntry> menu = std::nullopt);
ModuleRegistration placeholderMemberList(QString route, QString title, MenuEntry menu);
ModuleRegistration placeholderMemberPage(QString route, QString title);

}  // namespace ferrowin
