#pragma once

#include <QFont>
#include <QString>

namespace ferrowin::ui {

// Adds a family's font to the application the first time one of its glyphs is drawn,
// so that icon fonts cost nothing until a screen shows their symbols.
using GlyphFontLoader = void (*)(const QString &family);
void setGlyphFontLoader(GlyphFontLoader loader);
void loadGlyphFont(const QString &family);

// One symbol of an icon font, named by the font's family and its code point.
struct Glyph {
    QString family;
    char32_t codePoint = 0;
    int weight = QFont::Normal;  // families that keep several styles in one name tell them apart by weight

    bool isNull() const { return codePoint == 0; }
    QString text() const { return isNull() ? QString() : QString::fromUcs4(&codePoint, 1); }
    QFont font(int pixelSize) const
    {
        loadGlyphFont(family);
        QFont font(family);
        font.setPixelSize(pixelSize);
        font.setWeight(QFont::Weight(weight));
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    }
};

}  // namespace ferrowin::ui
