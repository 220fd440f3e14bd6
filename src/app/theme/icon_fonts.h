#pragma once

#include "platform/ui/glyph.h"

#include <QString>
#include <QStringList>

// The icon fonts that screens name by family, so that their code points are used as
// they stand: FontAwesome 4.7, FontAwesome 5 Solid, Material Icons, the community
// Material Design Icons and Entypo.
namespace ferrowin::theme::icons {

// Adds every icon font file to the application's font database, once; the glyph
// glyphs of the functions below add their own font when first drawn. A file that is missing or unreadable is reported
// once and its glyphs stay blank; nothing fails.
void loadIconFonts();
// Font files that loadIconFonts() could not load.
QStringList missingIconFonts();

ui::Glyph fontAwesome(char32_t codePoint);
ui::Glyph fontAwesome5Solid(char32_t codePoint);
ui::Glyph materialIcons(char32_t codePoint);
ui::Glyph materialCommunityIcons(char32_t codePoint);
ui::Glyph entypo(char32_t codePoint);

}  // namespace ferrowin::theme::icons
