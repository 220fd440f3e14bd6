#pragma once

#include "app/lockedFiles/button_state.h"
#include "app/lockedFiles/common_tabs_handler.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/state/observable.h"
#include "platform/ui/glyph.h"
#include "platform/ui/initials_avatar.h"
#include "platform/ui/network_image.h"
#include "platform/ui/responsive_grid.h"
#include "platform/ui/skeleton.h"
#include "platform/ui/status_view.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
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
class LiquidProgress;
class ProgressButton;
class ZoomableImageView;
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

// A picture cut to a circle of the given diameter.
class MyThumbnail : public ui::NetworkImage {
    Q_OBJECT
public:
    MyThumbnail(const QUrl &url, int size, QWidget *parent = nullptr);
};

// The initials of a name on a square coloured by the first initial.
class MyTextAvatar : public ui::InitialsAvatar {
    Q_OBJECT
public:
    MyTextAvatar(const QString &text, Shape shape, int size, QWidget *parent = nullptr);

    static QString initialsOf(const QString &text);
    static QColor colorOf(QChar initial);
    static int sideFor(int size);  // a size under 32 counts as 48
};

// An image that opens an enlarged copy in a dialog when tapped.
class ZoomImage : public QWidget {
    Q_OBJECT
public:
    explicit ZoomImage(ui::NetworkImage *image, QWidget *parent = nullptr);

    ui::NetworkImage *image() const { return m_image; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void enlarge();

    ui::NetworkImage *m_image;
};

// An image that can be zoomed and moved; a double tap zooms to 2 from exactly 1 and
// back to 1 from any other scale, around the tapped point.
class ZoomDoubleTapImage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kDoubleTapScale = 2.0;

    explicit ZoomDoubleTapImage(const QUrl &url, QWidget *parent = nullptr);

    ui::ZoomableImageView *view() const { return m_view; }

private:
    QCoro::Task<> load(QUrl url);

    ui::ZoomableImageView *m_view;
};

// A stored profile picture as a small round thumbnail; a tap opens it enlarged, to be
// zoomed and moved.
class ZoomProfileImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    ZoomProfileImage(const QString &folder, const QString &fileName, QWidget *parent = nullptr);

    MyThumbnail *thumbnail() const { return m_thumbnail; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void enlarge();

    MyThumbnail *m_thumbnail;
};

// A row's leading element: the record's stored picture as a ZoomProfileImage, or, when the
// record has none (an empty name or "null"), the initials of its name on a rounded square
// of that size.
QWidget *profilePictureOrInitials(const QString &folder, const QString &fileName, const QString &name, int size,
                                  QWidget *parent);

// Opens the stored image at url enlarged in a dialog that grows into place, to be zoomed
// (a double tap goes between one and two times) and moved.
void openZoomedImage(const QUrl &url, const QWidget *context);

// The three looks of a form's image slot.
class UploadImageArea : public QWidget {
    Q_OBJECT
public:
    explicit UploadImageArea(std::function<void()> onPressed, QWidget *parent = nullptr);
};

// The attached picture, fetched fresh from the server, with a button over its corner
// that removes it from the form.
class UploadedImageArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 200;

    UploadedImageArea(std::function<void()> onRemove, const QString &folder, const QString &fileName,
                      QWidget *parent = nullptr);

    ZoomImage *image() const { return m_image; }

private:
    ZoomImage *m_image;
};

class UploadingImageArea : public QWidget {
    Q_OBJECT
public:
    explicit UploadingImageArea(QWidget *parent = nullptr);

    ui::LiquidProgress *progress() const { return m_progress; }

private:
    void follow(double uploadProgress);

    ui::LiquidProgress *m_progress;
};

// A form's image slot: while the controller's upload runs the uploading area, then the
// attached picture (its removal empties the slot), otherwise the button that picks and
// uploads one into the folder. owner is the controller as a QObject.
class ImageSlotArea : public QWidget {
    Q_OBJECT
public:
    ImageSlotArea(FormImageSlots &controller, const QObject *owner, const QString &slot, const QString &folder,
                  QWidget *parent = nullptr);

    QWidget *shown() const { return m_shown; }

private:
    void follow();

    FormImageSlots &m_controller;
    const QObject *m_owner;
    QString m_slot;
    QString m_folder;
    QWidget *m_shown = nullptr;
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
