/*
 * Builds the four selectable themes and turns one of them into what Qt draws with. Each theme is a
 * colour scheme derived from a seed colour at a brightness and built once, on first use.
 * themePalette maps the scheme's roles onto palette slots, and themeStyleSheet fills the %name
 * placeholders of one fixed sheet with the same roles as CSS colours. The hint, read-only text and
 * border colours start from a blend or an outline and are then held to a contrast against their
 * backgrounds through ui::legibleOn; the palette and the sheet both use them, so a field looks
 * alike whichever of the two draws it.
 */
#include "app/theme/app_theme.h"

#include "platform/ui/color_scheme.h"

#include <cmath>

namespace ferrowin {
namespace {

// The seeds of the cyan and the green schemes; makeTheme turns each into a light and a dark theme.
const QColor kCyanSeed(0x00, 0xBC, 0xD4);
const QColor kGreenSeed(0x4C, 0xAF, 0x50);

AppTheme makeTheme(const QString &name, const QColor &seed, ui::Brightness brightness)
{
    const bool light = brightness == ui::Brightness::Light;
    // The third member is cardShadow: grey in the light themes, white in the dark ones. The snack
    // bar and chat colours keep the defaults that AppTheme gives them.
    return {name, ui::ColorScheme::fromSeed(seed, brightness), light ? QColor(Qt::gray) : QColor(Qt::white)};
}

QString css(const QColor &color)
{
    // Opaque colours become #rrggbb and translucent ones #aarrggbb, with alpha first, as Qt style
    // sheets read them.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// a moved toward b by share (0 to 1).
QColor blend(const QColor &a, const QColor &b, double share)
{
    // Each channel is rounded to the nearest integer and alpha is not carried over, so the result
    // is opaque. For example, red 0 moved toward 255 by 0.6 gives lround(153.0) = 153.
    const auto mixed = [share](int from, int to) { return int(std::lround(from + (to - from) * share)); };
    return QColor(mixed(a.red(), b.red()), mixed(a.green(), b.green()), mixed(a.blue(), b.blue()));
}

}  // namespace

QColor hintColor(const ui::ColorScheme &c)
{
    // Half way to the field's fill, then back toward the text only as far as it takes to
    // stay readable: plainly fainter than a typed value.
    return ui::legibleOn(blend(c.onSurface, c.surface, 0.6), c.surface, 4.6);
}

// Used for the palette's disabled Text and as %readOnlyText in the sheet, which colours disabled
// combo boxes, line edits, plain text edits and spin boxes; a combo box's face is primaryContainer
// in the sheet, hence the outer call against that colour.
QColor readOnlyTextColor(const ui::ColorScheme &c)
{
    // A value staff cannot change but must read: fainter than an editable one, readable on
    // a field's fill and on a drop-down's face.
    return ui::legibleOn(ui::legibleOn(blend(c.onSurface, c.surface, 0.45), c.surface, 4.6), c.primaryContainer, 4.6);
}

// Fed into the sheet as %fieldBorder for line edits, text edits, spin boxes and combo boxes; the
// inner call holds it against surface, a field's fill, the outer one against surfaceVariant.
QColor fieldBorderColor(const ui::ColorScheme &c)
{
    // Where a field ends stands out by 3:1 from its fill and from the pages and cards around it.
    return ui::legibleOn(ui::legibleOn(c.outline, c.surface, 3.2), c.surfaceVariant, 3.2);
}

const AppTheme &AppThemes::lightTheme()
{
    // A function-local static is built on the first call, once even when threads race to it, and
    // lives until the program ends, so the returned reference stays valid.
    static const AppTheme theme = makeTheme(QStringLiteral("lightTheme"), kCyanSeed, ui::Brightness::Light);
    return theme;
}

const AppTheme &AppThemes::darkTheme()
{
    // The same cyan seed as lightTheme; only the brightness differs, and with it the scheme and
    // the card shadow.
    static const AppTheme theme = makeTheme(QStringLiteral("darkTheme"), kCyanSeed, ui::Brightness::Dark);
    return theme;
}

const AppTheme &AppThemes::anotherLightTheme()
{
    static const AppTheme theme = makeTheme(QStringLiteral("anotherLightTheme"), kGreenSeed, ui::Brightness::Light);
    return theme;
}

const AppTheme &AppThemes::anotherDarkTheme()
{
    static const AppTheme theme = makeTheme(QStringLiteral("anotherDarkTheme"), kGreenSeed, ui::Brightness::Dark);
    return theme;
}

QPalette themePalette(const AppTheme &theme)
{
    const ui::ColorScheme &c = theme.colors;
    QPalette palette;
    // setColor without a colour group sets the active, inactive and disabled groups alike, so the
    // disabled entries further down must come after these or they would be overwritten.
    palette.setColor(QPalette::Window, c.surface);
    palette.setColor(QPalette::WindowText, c.onSurface);
    palette.setColor(QPalette::Base, c.surface);
    palette.setColor(QPalette::AlternateBase, c.surfaceVariant);
    palette.setColor(QPalette::Text, c.onSurface);
    // The hint of an empty field gets the same colour the style sheet's fields would otherwise
    // lack, derived from surface and onSurface.
    palette.setColor(QPalette::PlaceholderText, hintColor(c));
    palette.setColor(QPalette::Button, c.primaryContainer);
    // The tonal pair falls a little short of 4.5:1 in the dark cyan theme, and the style
    // shades a button's face a little lighter or darker than its colour: some room is left.
    palette.setColor(QPalette::ButtonText, ui::legibleOn(c.onPrimaryContainer, c.primaryContainer, 5.0));
    palette.setColor(QPalette::BrightText, c.error);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    palette.setColor(QPalette::Link, c.primary);
    palette.setColor(QPalette::LinkVisited, c.tertiary);
    // Tooltips are inverted, surface-coloured text on an onSurface ground; the sheet's QToolTip
    // rule uses the same pair through %onSurfaceInverse.
    palette.setColor(QPalette::ToolTipBase, c.onSurface);
    palette.setColor(QPalette::ToolTipText, c.surface);
    // Twenty percent lighter than surface, for the edges the style draws lighter than a face.
    palette.setColor(QPalette::Light, c.surface.lighter(120));
    palette.setColor(QPalette::Midlight, c.surfaceVariant);
    palette.setColor(QPalette::Mid, c.outline);
    palette.setColor(QPalette::Dark, c.onSurfaceVariant);
    palette.setColor(QPalette::Shadow, c.shadow);
    // Disabled labels and button texts become the surface text at 38% opacity in every theme,
    // whatever colour they have when enabled, ButtonText's contrast adjustment included.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        QColor faded = c.onSurface;
        faded.setAlphaF(0.38f);
        palette.setColor(QPalette::Disabled, role, faded);
    }
    // The value of a disabled field is still read.
    palette.setColor(QPalette::Disabled, QPalette::Text, readOnlyTextColor(c));
    // A disabled field keeps the same hint colour as an enabled one, rather than fading it
    // further.
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, hintColor(c));
    return palette;
}

QString themeStyleSheet(const AppTheme &theme)
{
    const ui::ColorScheme &c = theme.colors;
    // Type selectors write C++ namespaces with -- in place of ::, the form Qt style sheets match
    // class names in, and each qproperty- entry sets that widget's property of the same name when
    // the sheet is applied.
    QString sheet = QStringLiteral(R"(
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QAbstractSpinBox { padding: 6px; }
QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox { background-color: %surface; border: 1px solid %fieldBorder; border-radius: 4px; }
QComboBox { background-color: %primaryContainer; border: 1px solid %fieldBorder; border-radius: 4px; }
QComboBox:disabled, QLineEdit:disabled, QPlainTextEdit:disabled, QAbstractSpinBox:disabled { color: %readOnlyText; }
QComboBox:enabled { color: %onPrimaryContainer; }
QComboBox:focus { border-color: %primary; }
QToolTip { color: %onSurfaceInverse; background-color: %onSurface; border: none; padding: 4px; }
ferrowin--ui--ProgressButton { qproperty-idleColor: %secondary; qproperty-idleTextColor: %onSecondary; }
ferrowin--ui--LiquidProgress { qproperty-liquidColor: %primary; }
ferrowin--ui--ShimmerSkeleton { qproperty-baseColor: %surfaceVariant; qproperty-highlightColor: %surface; }
ferrowin--ui--BottomSheet { qproperty-sheetColor: %surface; }
ferrowin--ui--SnackBar { qproperty-barColor: %snackBar; qproperty-barTextColor: %onSnackBar; }
ferrowin--ui--ChatView { qproperty-sentBubbleColor: %sentBubble; qproperty-sentTextColor: %onSentBubble; qproperty-receivedBubbleColor: %receivedBubble; qproperty-receivedTextColor: %onReceivedBubble; qproperty-dateHeaderColor: %chatDateHeader; qproperty-noteColor: %chatNote; }
ferrowin--MyCard { background-color: %surface; border-radius: 12px; qproperty-shadowColor: %cardShadow; }
*[themeRole="primary"] { color: %primary; }
QPushButton[themeRole="error"] { color: %onErrorContainer; background-color: %errorContainer; border: none; border-radius: 6px; padding: 8px 16px; }
QPushButton[themeRole="primary"] { color: %onPrimary; background-color: %primary; border: none; border-radius: 6px; padding: 8px 16px; }
QPushButton[themeRole="outlined"] { color: %primary; background-color: transparent; border: 1px solid %outline; border-radius: 6px; }
QPushButton[destructive="true"] { color: %error; }
*[themeRole="sideMenu"] { background-color: %secondary; }
*[themeRole="sideMenu"] QLabel, *[themeRole="sideMenu"] QToolButton { color: %onPrimary; background: transparent; border: none; }
*[themeRole="sideMenu"] ferrowin--ui--FitTextLabel { qproperty-textColor: %onPrimary; }
ferrowin--dashboard--LeftMenuOption { background-color: transparent; border: none; border-radius: 6px; text-align: left; }
ferrowin--dashboard--LeftMenuOption:hover { background-color: %primary; }
ferrowin--dashboard--LeftMenuOption[selected="true"], ferrowin--dashboard--LeftMenuOption[selected="true"]:hover { background-color: %onPrimary; }
ferrowin--dashboard--LeftMenuOption[selected="true"] QLabel { color: %primary; }
ferrowin--dashboard--LeftMenuOption[selected="true"] ferrowin--ui--FitTextLabel { qproperty-textColor: %primary; }
QPushButton[themeRole="speedTest"] { background-color: %secondary; border: none; padding: 6px 12px; }
QPushButton[themeRole="speedTest"] ferrowin--ui--FitTextLabel { qproperty-textColor: %onSecondary; }
*[themeRole="sideMenuBar"] { background-color: %secondaryContainer; }
*[themeRole="sideMenuBar"] QToolButton { color: %onSecondaryContainer; background: transparent; border: none; }
*[themeRole="profilePanel"] { background-color: %surface; border-radius: 10px; }
*[themeRole="profilePanel"] ferrowin--ui--FitTextLabel { qproperty-textColor: %primary; }
*[themeRole="profilePanel"] QLabel[themeRole="primary"] { color: %primary; }
QPushButton[themeRole="drawerAction"] { background-color: %tertiary; border: none; border-radius: 10px; padding: 10px 8px; }
QPushButton[themeRole="drawerAction"] QLabel { color: %onTertiary; background: transparent; }
QPushButton[themeRole="drawerAction"] ferrowin--ui--FitTextLabel { qproperty-textColor: %onTertiary; }
ferrowin--ui--BottomSheet[themeRole="tertiarySheet"] { qproperty-sheetColor: %tertiary; }
ferrowin--ui--BottomSheet[themeRole="tertiarySheet"] QLabel { color: %onTertiary; }
QToolButton[themeRole="settingsCard"] { background-color: %surface; border: none; border-radius: 10px; }
QToolButton[themeRole="settingsCard"] QLabel { color: %primary; background: transparent; }
QToolButton[themeRole="floatingButton"] { background-color: %primary; color: %onPrimary; border: none; border-radius: 28px; }
QToolButton[themeRole="floatingButton"]:disabled { background-color: %surfaceVariant; color: %outline; }
*[themeRole="figureCard"] { background-color: %secondaryContainer; border-radius: 10px; }
*[themeRole="figureCard"] QLabel { color: %onSecondaryContainer; background: transparent; }
*[themeRole="figureCard"] ferrowin--ui--FitTextLabel { qproperty-textColor: %onSecondaryContainer; }
*[themeRole="figureCard"] QLabel[themeRole="figureIcon"] { background-color: %primary; color: %secondaryContainer; border-radius: 20px; }
QLabel[themeRole="error"] { color: %error; }
QLabel[themeRole="muted"] { color: %onSurfaceVariant; }
ferrowin--ui--FitTextLabel[themeRole="secondaryTitle"] { qproperty-textColor: %onSecondaryContainer; }
QPushButton[themeRole="link"] { border: none; color: %primary; font-weight: bold; }
QPushButton[themeRole="secondaryLink"] { border: none; color: %secondary; font-weight: bold; }
QToolButton[themeRole="filled"] { background-color: %primary; color: %onPrimary; }
QToolButton[themeRole="tonal"] { background-color: %primaryContainer; color: %onPrimaryContainer; border: none; }
QToolButton[themeRole="tonal"]:disabled { background-color: %surfaceVariant; }
QToolButton[themeRole="outlinedIcon"] { border: 1px solid %outline; background: transparent; }
QToolButton[themeRole="surfaceTile"] { background-color: %surface; border: none; }
QToolButton[themeRole="surfaceTile"] ferrowin--ui--FitTextLabel { qproperty-textColor: %onSurface; }
QToolButton[themeRole="regNoChip"] { color: %primary; border: 1px solid %tertiary; }
QMenu[themeRole="tonalMenu"] { background-color: %secondaryContainer; }
*[themeRole="bar"] { background-color: %secondaryContainer; }
QFrame[themeRole="rowCard"] { background-color: %surface; border: 1px solid %outline; }
QFrame[themeRole="variantCard"] { background-color: %surfaceVariant; border: 1px solid %outline; }
QFrame[themeRole="selectedTile"] { background-color: %surface; border-color: %primary; }
QFrame[themeRole="searchBox"] { background-color: %surfaceVariant; }
QFrame[themeRole="searchBox"] QLabel { color: %onSurfaceVariant; }
QFrame[themeRole="primaryBox"] { background-color: %primary; }
QFrame[themeRole="primaryBox"] QLabel { color: %onPrimary; background: transparent; }
QFrame[themeRole="secondaryBox"] { background-color: %secondaryContainer; }
QFrame[themeRole="secondaryBox"] QLabel { color: %onSecondaryContainer; background: transparent; }
QFrame[themeRole="primaryRule"] { background-color: %primary; border: none; }
QFrame[themeRole="outlineRule"] { background-color: %outline; border: none; }
QPushButton[themeRole="tab"] { border: none; background: transparent; }
QPushButton[themeRole="tab"]:checked { background-color: %primaryContainer; }
)");
    // A placeholder that begins with another one must be replaced before it: for example
    // %surfaceVariant comes ahead of %surface, since the other way round a %surfaceVariant in the
    // sheet would turn into the surface colour followed by the word Variant. %onSurfaceInverse
    // takes the plain surface colour, the tooltip's text on its onSurface ground.
    const std::pair<const char *, QColor> roles[] = {
        {"%onReceivedBubble", theme.onReceivedBubble},
        {"%receivedBubble", theme.receivedBubble},
        {"%onSentBubble", theme.onSentBubble},
        {"%sentBubble", theme.sentBubble},
        {"%chatDateHeader", theme.chatDateHeader},
        {"%chatNote", theme.chatNote},
        {"%onSnackBar", theme.onSnackBar},
        {"%snackBar", theme.snackBar},
        {"%onSurfaceInverse", c.surface},
        {"%readOnlyText", readOnlyTextColor(c)},
        {"%fieldBorder", fieldBorderColor(c)},
        {"%onSurfaceVariant", c.onSurfaceVariant},
        {"%onSurface", c.onSurface},
        {"%onPrimaryContainer", c.onPrimaryContainer},
        {"%primaryContainer", c.primaryContainer},
        {"%onSecondaryContainer", c.onSecondaryContainer},
        {"%secondaryContainer", c.secondaryContainer},
        {"%onSecondary", c.onSecondary},
        {"%secondary", c.secondary},
        {"%onTertiary", c.onTertiary},
        {"%tertiary", c.tertiary},
        {"%onPrimary", c.onPrimary},
        {"%primary", c.primary},
        {"%surfaceVariant", c.surfaceVariant},
        {"%surface", c.surface},
        {"%cardShadow", theme.cardShadow},
        {"%onErrorContainer", c.onErrorContainer},
        {"%errorContainer", c.errorContainer},
        {"%error", c.error},
        {"%outline", c.outline},
    };
    // Longer names first in the table above, so that no name is replaced inside another.
    for (const auto &[placeholder, color] : roles)
        sheet.replace(QLatin1String(placeholder), css(color));
    // A %name that the table lacks is left in the sheet as written.
    return sheet;
}

}  // namespace ferrowin
