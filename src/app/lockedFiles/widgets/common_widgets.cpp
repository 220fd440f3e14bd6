/*
 * Shared building blocks for the pages: icon buttons, row menus, list row cards, a filters panel,
 * a progress button that follows an observable state, a card with an optional header over a
 * responsive grid, a page wrapper that drops focus on presses outside text inputs, status and
 * skeleton views, an upload sheet and the change-password form. Helpers in the anonymous namespace
 * build labels and dividers and map ButtonState onto the progress button's states. Widgets whose
 * look depends on the theme restyle through ThemeService::follow. The password form mirrors the
 * new password into the registry's FormState and sends a change only once all of its fields pass
 * validation.
 */
#include "app/lockedFiles/widgets/common_widgets.h"

#include "platform/ui/plain_label.h"

#include "app/assets/app_resources.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/server/shared_state.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/fields.h"
#include "platform/forms/validators.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/progress_button.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

// Material Icons code points of the glyphs used here.

const QColor kFailRed(0xE5, 0x73, 0x73);       // red, shade 300
// These are the fill colours of RmButton's Fail and Success looks, drawn with white content.
const QColor kSuccessGreen(0x66, 0xBB, 0x6A);  // green, shade 400

// Shorthand for styledLabel with a default-constructed, invalid colour.
QLabel *textLabel(const QString &text, int pixelSize, QWidget *parent, bool bold = false)
{
    return styledLabel(text, pixelSize, bold, QColor(), parent);
}

QLabel *glyphLabel(const ui::Glyph &glyph, int pixelSize, const QString &name, QWidget *parent)
{
    // The glyph's character is drawn in the glyph's own font. presentAsIcon gives the label the
    // name that describes it.
    auto *label = new QLabel(glyph.text(), parent);
    label->setFont(glyph.font(pixelSize));
    ui::presentAsIcon(label, name);
    return label;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

ui::ProgressButton::State progressStateOf(ButtonState state)
{
    switch (state) {
    case ButtonState::Idle:
        return ui::ProgressButton::State::Idle;
    case ButtonState::Loading:
        return ui::ProgressButton::State::Loading;
    case ButtonState::Success:
        return ui::ProgressButton::State::Success;
    case ButtonState::Fail:
        return ui::ProgressButton::State::Fail;
    }
    // Reached only for a value outside the listed cases, which then shows as idle.
    return ui::ProgressButton::State::Idle;
}

bool isTextInput(const QWidget *widget, const QWidget *page)
{
    // Walks from the pressed widget up through its parents and stops before the page itself. A
    // press on any part of a line edit, text edit or spin box, including its inner children,
    // therefore counts as a text input.
    for (; widget && widget != page; widget = widget->parentWidget()) {
        if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
            || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
            return true;
    }
    return false;
}

}  // namespace

QMenu *rowActionsMenu(QToolButton *opener, const QString &objectName, QPoint offset)
{
    constexpr int kEntryHeight = 48;
    auto *menu = new QMenu(opener);
    menu->setObjectName(objectName);
    // Pads each entry so that it is about 48 px tall. With a 16 px font the room is (48 - 16) / 2
    // = 16 above and below. A font taller than 48 px gets no padding rather than a negative one.
    const int room = std::max(0, (kEntryHeight - menu->fontMetrics().height()) / 2);
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: %1px 24px %1px 12px; }").arg(room));
    // The menu is a child of the opener and is deleted with it. Each click pops it up at the
    // opener's top-left corner moved by offset, in screen coordinates.
    QObject::connect(opener, &QToolButton::clicked, menu,
                     [menu, opener, offset] { menu->popup(opener->mapToGlobal(offset)); });
    return menu;
}

QToolButton *materialIconButton(const QString &objectName, const QString &label, const ui::Glyph &glyph, int pixelSize,
                                QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    // The visible text is a glyph character, so the accessible name and the tooltip carry the
    // readable label.
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setText(glyph.text());
    button->setFont(glyph.font(pixelSize));
    button->setAutoRaise(true);
    return button;
}

QLabel *rowGlyph(const ui::Glyph &glyph, int pixelSize, const QString &name, QWidget *parent)
{
    QLabel *label = glyphLabel(glyph, pixelSize, name, parent);
    // Presses pass through the icon to the row beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

IconTextButton::IconTextButton(const ui::Glyph &glyph, int iconSize, const QString &text, QWidget *parent)
    : QPushButton(parent), m_glyph(glyph), m_iconSize(iconSize)
{
    // Its text is the server's (a number, a name): shown as it stands.
    ui::setLiteralText(this, text);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(iconSize, iconSize));
    // The icon is drawn in the label's colour, which may be the theme's.
    ThemeService::follow(this, [this](const AppTheme &) { restyle(); });
}

void IconTextButton::setColors(const QColor &background, const ThemeColor &label)
{
    m_background = background;
    m_label = label;
    restyle();
}

void IconTextButton::restyle()
{
    const AppTheme &shown = ThemeService::current();
    const QColor label = m_label.in(shown);
    // When the label colour is invalid in the current theme, the theme palette's button-text
    // colour is used instead.
    const QColor ink = label.isValid() ? label : themePalette(shown).color(QPalette::ButtonText);
    setIcon(ui::glyphIcon(m_glyph, m_iconSize, ink));
    // HexArgb keeps the alpha channel of both colours in the style sheet.
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 6px; "
                                 "padding: 4px 8px; }")
                      .arg(m_background.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
}

QFrame *listRowCard(QWidget *row)
{
    // The layout is set on row itself, and a Qt widget takes only one layout, so row must not have
    // one already.
    auto *spacing = new QVBoxLayout(row);
    spacing->setContentsMargins(12, 4, 12, 4);
    auto *card = new QFrame(row);
    card->setObjectName(QStringLiteral("rowCard"));
    card->setProperty("themeRole", QStringLiteral("rowCard"));
    card->setStyleSheet(QStringLiteral("QFrame#rowCard { border-radius: 8px; }"));
    spacing->addWidget(card);
    return card;
}

FiltersPanel::FiltersPanel(QWidget *parent) : QWidget(parent), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("filtersDrawer"));
    setAccessibleName(QStringLiteral("Filters"));
    setAutoFillBackground(true);
    m_column->setContentsMargins(16, 16, 16, 16);
    QLabel *title = styledLabel(QStringLiteral("Filters"), 18, true, QColor(), this);
    title->setObjectName(QStringLiteral("filtersTitle"));
    m_column->addWidget(title);
    // The title comes first, then a divider. Filters that callers add come below both.
    addDivider();
}

void FiltersPanel::addDivider()
{
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("filtersDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    m_column->addWidget(line);
}

// Dark enough for the white text of the marked chip.
QColor attendanceMarkColor(qint64 status)
{
    // Only a status of 1 is green. Every other value, including 0 and unknown ones, is red.
    return status == 1 ? QColor(0x2E, 0x7D, 0x32) : QColor(0xC6, 0x28, 0x28);
}

RmButton::RmButton(const QString &text, std::function<void()> onPressed, const state::Observable<ButtonState> &state,
                   ui::Glyph icon, int width, QWidget *parent)
    : QWidget(parent), m_button(new ui::ProgressButton(width, kHeight, this))
{
    m_button->setObjectName(QStringLiteral("rmButton"));
    QFont caption = m_button->font();
    caption.setPixelSize(16);
    caption.setBold(true);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    m_button->setFont(caption);
    // The idle look takes the caller's text and icon. Fail shows "Failed" with a cancel icon, and
    // Success shows only a check icon, both white on their colour.
    m_button->setLook(ui::ProgressButton::State::Idle, {text, icon, {}, {}});
    m_button->setLook(ui::ProgressButton::State::Fail,
                      {QStringLiteral("Failed"), theme::icons::cancel(), kFailRed, Qt::white});
    m_button->setLook(ui::ProgressButton::State::Success, {{}, theme::icons::checkCircle(), kSuccessGreen, Qt::white});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(m_button);
    connect(m_button, &ui::ProgressButton::triggered, this, std::move(onPressed));
    // The state is captured by reference, so it must outlive this widget. The connection is tied
    // to this, so it ends when the widget is destroyed.
    connect(&state, &state::ObservableBase::changed, this, [this, &state] { follow(state.get()); });
    // Applies the current state at once instead of waiting for the first change.
    follow(state.get());
}

void RmButton::follow(ButtonState state)
{
    m_button->setState(progressStateOf(state));
}

MyCard::MyCard(bool showHeader, const QString &title, ui::Glyph icon, const std::vector<ui::GridCell *> &children,
               QWidget *parent)
    : QWidget(parent), m_surface(new QFrame(this)), m_grid(new ui::ResponsiveGrid(m_surface))
{
    setObjectName(QStringLiteral("myCard"));
    setAccessibleName(title);
    m_surface->setObjectName(QStringLiteral("myCardSurface"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 15, 0, 15);
    outer->addWidget(m_surface);

    auto *column = new QVBoxLayout(m_surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header holds an icon, a title that fits its space and a divider under them. Without the
    // header the grid sits at the top of the surface.
    if (showHeader) {
        auto *header = new QHBoxLayout;
        header->addSpacing(10);
        header->addWidget(glyphLabel(icon, 18, QString(), m_surface));
        auto *heading = new ui::FitTextLabel(title, 15, 8, m_surface);
        heading->setObjectName(QStringLiteral("myCardTitle"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        header->addWidget(heading, 1);
        column->addLayout(header);
        column->addWidget(divider(m_surface));
    }
    for (ui::GridCell *cell : children)
        m_grid->addCell(cell);
    column->addWidget(m_grid);

    // Elevation 2: a soft shadow just below the card.
    auto *shadow = new QGraphicsDropShadowEffect(m_surface);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    m_surface->setGraphicsEffect(shadow);
    // Goes through setShadowColor so the first colour gets the same half alpha as any later one.
    setShadowColor(m_shadowColor);
}

void MyCard::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    QColor soft = color;
    // The shadow is half-opaque whatever alpha the given colour had.
    soft.setAlphaF(0.5f);
    // The cast relies on the effect still being the drop shadow set in the constructor. Giving
    // m_surface a different effect would break it.
    static_cast<QGraphicsDropShadowEffect *>(m_surface->graphicsEffect())->setColor(soft);
}

ListTrailingIcon::ListTrailingIcon(std::function<void()> onPressed, QWidget *parent) : QToolButton(parent)
{
    const QString tip = QStringLiteral("Edit Data");
    setObjectName(QStringLiteral("editDataButton"));
    setToolTip(tip);
    setAccessibleName(tip);
    setProperty("themeRole", QStringLiteral("primary"));
    const ui::Glyph pencil = theme::icons::edit();
    setText(pencil.text());
    setFont(pencil.font(32));
    setAutoRaise(true);
    // A fixed 32×32 size with no padding lets the 32 px pencil glyph fill the button.
    setFixedSize(32, 32);
    setStyleSheet(QStringLiteral("padding: 0px;"));
    connect(this, &QToolButton::clicked, this, std::move(onPressed));
}

WrapPageWithUnfocusSafeArea::WrapPageWithUnfocusSafeArea(bool doubleBackToExit, QWidget *child, QWidget *parent)
    : QWidget(parent), m_doubleBackToExit(doubleBackToExit), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // An application-wide filter sees presses on every widget before they handle them. The filter
    // never consumes an event, since eventFilter always returns false.
    qApp->installEventFilter(this);
}

bool WrapPageWithUnfocusSafeArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto *pressed = static_cast<QWidget *>(watched);
    // Presses outside this page, or on a text input or inside one, leave focus alone, so tapping
    // into another field moves focus as usual.
    if ((pressed != this && !isAncestorOf(pressed)) || isTextInput(pressed, this))
        return false;
    QWidget *focused = QApplication::focusWidget();
    // Only a focus widget inside this page loses its focus. Focus in other windows or pages is
    // untouched.
    if (focused && focused != this && isAncestorOf(focused))
        focused->clearFocus();
    return false;
}

EmptyFailureNoInternetView::EmptyFailureNoInternetView(const QString &title, const QString &subtitle,
                                                       const QString &animation, QWidget *parent)
    : ui::StatusView(title, subtitle, (registerAppResources(), animation), {16, 14, 16}, parent)
{}

ui::ShimmerSkeleton *buildSkeletonLoader()
{
    std::vector<ui::ShimmerSkeleton::Row> rows;
    // Twelve placeholder rows, alike except for their index.
    for (int index = 0; index < 12; ++index)
        rows.push_back({QStringLiteral("Item number %1 as title").arg(index), QStringLiteral("Subtitle here"), 32});
    return new ui::ShimmerSkeleton(std::move(rows), 16);
}

ShowBottomSheetForAddingData::ShowBottomSheetForAddingData(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(textLabel(QStringLiteral("Upload Media"), 15, this));

    const QString entryText = QStringLiteral("Upload photos from device");
    auto *entry = new QPushButton(this);
    entry->setObjectName(QStringLiteral("uploadPhotosEntry"));
    entry->setAccessibleName(entryText);
    entry->setFlat(true);
    auto *row = new QHBoxLayout(entry);
    row->addWidget(glyphLabel(theme::icons::photoAlbum(), 24, QString(), entry));
    row->addWidget(textLabel(entryText, 16, entry), 1);
    // Gives the entry a 56 px minimum height, taller than a plain flat button with one line of
    // text.
    entry->setMinimumHeight(56);
    column->addWidget(entry);
    connect(entry, &QPushButton::clicked, this, std::move(onTap));
}

ChangePassword::ChangePassword(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("changePassword"));
    // Clears the shared new password when the form opens, so a value from an earlier opening does
    // not remain.
    if (FormState *shared = state::Registry::instance().find<FormState>())
        shared->newPassword.set(QString());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(textLabel(QStringLiteral("Change Password"), 22, this));
    column->addWidget(divider(this));

    // Each field validates as the user edits, hides its characters and is added to the column in
    // the order it is created.
    const auto passwordField = [this, column](const QString &name, const QString &caption,
                                              QList<forms::Validator> validators) {
        auto *field = new forms::TextField(name, caption, std::move(validators), this);
        field->setObjectName(name);
        field->setValidationMode(forms::ValidationMode::OnUserEdit);
        field->lineEdit()->setPlaceholderText(QStringLiteral("******"));
        field->lineEdit()->setEchoMode(QLineEdit::Password);
        column->addWidget(field);
        return field;
    };
    m_current = passwordField(QStringLiteral("currentPassword"), QStringLiteral("Current Password"),
                              {forms::validators::required()});
    m_password = passwordField(QStringLiteral("resetPasswordNew"), QStringLiteral("New Password"),
                               {forms::validators::minLength(kMinimumLength)});
    m_confirmation = passwordField(QStringLiteral("resetPasswordConfirm"), QStringLiteral("Confirm Password"),
                                   {[this](const QVariant &value, const forms::Form *) -> std::optional<QString> {
                                       if (value.toString() == m_password->value().toString())
                                           return std::nullopt;
                                       return QStringLiteral("Passwords do not match.");
                                   }});

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAccessibleName(cancel->text());
    cancel->setProperty("themeRole", QStringLiteral("error"));
    auto *update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("updateButton"));
    update->setAccessibleName(update->text());
    update->setProperty("themeRole", QStringLiteral("primary"));
    buttons->addWidget(cancel);
    buttons->addWidget(update);
    column->addLayout(buttons);

    // Each change to the new password is copied into the shared FormState when one is registered.
    connect(m_password, &forms::Field::valueChanged, this, [](const QVariant &text) {
        if (FormState *shared = state::Registry::instance().find<FormState>())
            shared->newPassword.set(text.toString());
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Cancel closes the enclosing bottom sheet, and does nothing when the form is not inside
        // one.
        if (ui::BottomSheet *sheet = ui::BottomSheet::containing(this))
            sheet->dismiss();
    });
    connect(update, &QPushButton::clicked, this, [this] {
        // Every field shows its message; nothing is sent until all three pass.
        const bool current = m_current->validate();
        const bool fresh = m_password->validate();
        const bool confirmed = m_confirmation->validate();
        if (current && fresh && confirmed)
            async::spawn(changePassword(m_current->value().toString()));
    });
}

}  // namespace ferrowin
