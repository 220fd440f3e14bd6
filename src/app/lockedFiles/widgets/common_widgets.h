#pragma once

#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/lists/common_tabs_handler.h"
// The picture widgets and a form's image slot have files of their own; the screens know
// them by this header.
#include "app/lockedFiles/media/image_slot_area.h"
#include "app/lockedFiles/widgets/picture_widgets.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/state/observable.h"
#include "platform/ui/glyph.h"
#include "platform/ui/responsive_grid.h"
#include "platform/ui/skeleton.h"
#include "platform/ui/status_view.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

class QLabel;
class QMenu;
class QVBoxLayout;

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace ferrowin {

namespace forms {
class TextField;
}

namespace ui {
class ProgressButton;
}  // namespace ui

using ui::FourPart;
using ui::OnePart;
using ui::ThreePart;
using ui::TwoPart;

// Animations of the two status views.
inline const QString kNoInternetAnimation = QStringLiteral(":/animations/no_internet.json");
inline const QString kEmptyContentAnimation = QStringLiteral(":/animations/empty_content.json");

// The progress button of the forms: a 45-pixel pill that follows a button state and
// acts only while idle.
class RmButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 45;

    RmButton(const QString &text, std::function<void()> onPressed, const state::Observable<ButtonState> &state,
             ui::Glyph icon, int width, QWidget *parent = nullptr);

    ui::ProgressButton *button() const { return m_button; }

private:
    void follow(ButtonState state);

    ui::ProgressButton *m_button;
};

// A card with an optional header (icon and title) over a twelve-column grid of cells.
class MyCard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
public:
    MyCard(bool showHeader, const QString &title, ui::Glyph icon, const std::vector<ui::GridCell *> &children,
           QWidget *parent = nullptr);

    ui::ResponsiveGrid *grid() const { return m_grid; }
    QColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const QColor &color);

private:
    QFrame *m_surface;
    ui::ResponsiveGrid *m_grid;
    QColor m_shadowColor{Qt::gray};
};

// A flat button showing one icon glyph, its label as tooltip and accessible name.
QToolButton *materialIconButton(const QString &objectName, const QString &label, const ui::Glyph &glyph, int pixelSize,
                                QWidget *parent);

// The menu of a row's actions, opened by a press of opener (offset from its top left) without
// a nested event loop: its entries are a line of text with room above and below, 48 px in
// all, and opener draws no menu arrow of its own.
QMenu *rowActionsMenu(QToolButton *opener, const QString &objectName, QPoint offset);

// An icon glyph shown as a label inside a clickable row: the mouse passes through it to
// the row. A screen reader reads it by name; an empty name (an icon beside a text that
// says the same) leaves it out.
QLabel *rowGlyph(const ui::Glyph &glyph, int pixelSize, const QString &name, QWidget *parent);

// The edit button at the end of a list row.
class ListTrailingIcon : public QToolButton {
    Q_OBJECT
public:
    explicit ListTrailingIcon(std::function<void()> onPressed, QWidget *parent = nullptr);
};

// A flat text button led by an icon glyph in the label's colour, as rows carry them
// (a phone number, a mark); a chip is drawn filled with its background colour.
class IconTextButton : public QPushButton {
    Q_OBJECT
public:
    IconTextButton(const ui::Glyph &glyph, int iconSize, const QString &text, QWidget *parent = nullptr);

    // A transparent background leaves the card's own colour; an invalid label colour
    // takes the palette's. A label in a role of the theme follows a switch of theme.
    void setColors(const QColor &background, const ThemeColor &label);
    QColor background() const { return m_background; }

private:
    void restyle();

    ui::Glyph m_glyph;
    int m_iconSize;
    QColor m_background{Qt::transparent};
    ThemeColor m_label{QColor()};
};

// The card a list row stands in, apart from its neighbours: the row holds it alone and
// its content goes into the card.
QFrame *listRowCard(QWidget *row);

// The content of a list screen's "Filters" drawer: the title and a divider, then the
// screen's choices as it adds them to the column.
class FiltersPanel : public QWidget {
    Q_OBJECT
public:
    explicit FiltersPanel(QWidget *parent = nullptr);
    QVBoxLayout *column() const { return m_column; }
    void addDivider();

private:
    QVBoxLayout *m_column;
};

// The fill of an attendance mark's chip: green for present (status 1), red for any
// other status; its label is white.
QColor attendanceMarkColor(qint64 status);

// Wraps a page: a press anywhere on it outside a text field takes the keyboard focus
// away. The double-back guard exists only on phones; on the desktop the flag is kept
// and changes nothing.
class WrapPageWithUnfocusSafeArea : public QWidget {
    Q_OBJECT
public:
    WrapPageWithUnfocusSafeArea(bool doubleBackToExit, QWidget *child, QWidget *parent = nullptr);

    bool doubleBackToExit() const { return m_doubleBackToExit; }
    QWidget *child() const { return m_child; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_doubleBackToExit;
    QWidget *m_child;
};

// The empty, offline and failure state of a list.
class EmptyFailureNoInternetView : public ui::StatusView {
    Q_OBJECT
public:
    EmptyFailureNoInternetView(const QString &title, const QString &subtitle, const QString &animation,
                               QWidget *parent = nullptr);
};

// The skeleton of a loading list: twelve placeholder rows.
ui::ShimmerSkeleton *buildSkeletonLoader();

// Content of the media upload sheet.
class ShowBottomSheetForAddingData : public QWidget {
    Q_OBJECT
public:
    explicit ShowBottomSheetForAddingData(std::function<void()> onTap, QWidget *parent = nullptr);
};

// Content of the change-password sheet: the current password, the new one and its
// confirmation.
class ChangePassword : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumLength = 6;

    explicit ChangePassword(QWidget *parent = nullptr);

    forms::TextField *currentField() const { return m_current; }
    forms::TextField *passwordField() const { return m_password; }
    forms::TextField *confirmationField() const { return m_confirmation; }

private:
    forms::TextField *m_current;
    forms::TextField *m_password;
    forms::TextField *m_confirmation;
};

}  // namespace ferrowin
