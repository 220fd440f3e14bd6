#pragma once

#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace ferrowin {

// The maker's name, shown under "Powered By" on the start-up pages.
inline const QString kMakerName = QStringLiteral("Quillmarsh");

// The resource of the start-up logo: the dark one while "isDarkMode" is stored as true.
QString splashImagePath();
// The start-up logo, read from the preference store on every call.
QLabel *splashImage(QWidget *parent = nullptr);
// A picture of the program's own art, scaled to fit the size it is given.
QLabel *artImage(const QString &resource, QWidget *parent = nullptr);

// Applies the theme stored under "selectedTheme"; the first theme, reported, when the
// store holds none of the four.
void applyStoredTheme();

// The width of the column of the start, sign-in and update pages: 60 % of the window
// on desktops, 90 % on tablets, all of it below.
int pageContentWidth(int windowWidth);

// A line of plain text in the given size and colour (an invalid colour keeps the
// palette's), bold when asked.
QLabel *styledLabel(const QString &text, int pixelSize, bool bold, const QColor &color, QWidget *parent);

// The full-width bar under the start-up pages: "Powered By" over the maker's name.
QWidget *poweredByFooter(QWidget *parent);

}  // namespace ferrowin
