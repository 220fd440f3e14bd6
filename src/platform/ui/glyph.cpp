/*
 * Keeps one process-wide loader function, null until set, which loadGlyphFont calls with a family;
 * while none is set, loading does nothing.
 */
#include "platform/ui/glyph.h"

namespace ferrowin::ui {
namespace {

GlyphFontLoader &fontLoader()
{
    static GlyphFontLoader loader = nullptr;
    return loader;
}

}  // namespace

void setGlyphFontLoader(GlyphFontLoader loader)
{
    fontLoader() = loader;
}

void loadGlyphFont(const QString &family)
{
    if (GlyphFontLoader loader = fontLoader())
        loader(family);
}

}  // namespace ferrowin::ui
