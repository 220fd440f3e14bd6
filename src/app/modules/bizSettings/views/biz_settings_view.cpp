/*
 * Builds the settings screen's three clickable cards and places them by hand instead of through a
 * layout. Each card is a fixed-size tool button holding an icon label over a bold caption. Its
 * click hands the matching BizSettingsController::Card value to the controller's openCard.
 * placeCards runs once in the constructor and again on every resize. It works out how many cards
 * fit in a row from the window's responsive width, centres each row in the view, and sets the
 * view's minimum height to the rows it needs.
 */
#include "app/modules/bizSettings/views/biz_settings_view.h"

#include "app/modules/bizSettings/controllers/biz_settings_controller.h"
#include "app/theme/app_responsive.h"
#include "app/theme/icon_catalogue.h"
#include "platform/ui/accessibility.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ferrowin::bizSettings {
namespace {

// Makes one card owned by parent; objectName is also the prefix of its two labels' names, giving
// "…Icon" and "…Title".
QToolButton *settingsCard(const QString &objectName, const QString &title, const ui::Glyph &icon, QWidget *parent)
{
    auto *card = new QToolButton(parent);
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    card->setProperty("themeRole", QStringLiteral("settingsCard"));
    card->setFixedSize(BizSettingsView::kCardWidth, BizSettingsView::kCardHeight);
    card->setCursor(Qt::PointingHandCursor);
    // The effect is owned by the card and draws a soft shadow four pixels below it.
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 80));
    card->setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(10);
    auto *glyph = new QLabel(icon.text(), card);
    glyph->setObjectName(objectName + QStringLiteral("Icon"));
    glyph->setFont(icon.font(50));
    glyph->setAlignment(Qt::AlignCenter);
    // The glyph is only decoration, since the card's accessible name already carries the title.
    ui::presentAsDecoration(glyph);
    auto *caption = new QLabel(title, card);
    caption->setObjectName(objectName + QStringLiteral("Title"));
    // Plain text keeps a title from ever being read as rich text.
    caption->setTextFormat(Qt::PlainText);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    // Both labels let mouse events through, so a click on the icon or the caption reaches the
    // button underneath and still fires clicked.
    for (QLabel *label : {glyph, caption}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    return card;
}

}  // namespace

BizSettingsView::BizSettingsView(BizSettingsController &controller, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bizSettingsView"));
    setAccessibleName(QStringLiteral("Settings"));
    namespace icons = theme::icons;
    // m_cards and actions share their order: index i pairs each card with its Card value.
    m_cards = {settingsCard(QStringLiteral("informationCard"), QStringLiteral("Information"), icons::info(), this),
               settingsCard(QStringLiteral("presetsCard"), QStringLiteral("Presets"), icons::tune(), this),
               settingsCard(QStringLiteral("whatsAppCard"), QStringLiteral("WhatsApp"), icons::whatsApp(), this)};
    const std::array<BizSettingsController::Card, 3> actions = {BizSettingsController::Card::Information,
                                                                BizSettingsController::Card::Presets,
                                                                BizSettingsController::Card::WhatsApp};
    // The controller is captured by reference, so it must outlive this view; the Card value is
    // copied into each lambda.
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        connect(m_cards[i], &QToolButton::clicked, this,
                [&controller, card = actions[i]] { controller.openCard(card); });
    // This is the first placement; the sizes it uses are recomputed by every later resize.
    placeCards();
}

void BizSettingsView::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then the cards are placed for the new width.
    QWidget::resizeEvent(event);
    placeCards();
}

void BizSettingsView::placeCards()
{
    // The content takes half the window at desktop widths, nine tenths at tablet widths
    // and all of it below; the cards stand centred in rows within it.
    const int windowWidth = window()->width();
    // The share is read from the whole window's width, not from this view's width.
    const double share = AppResponsiveWidget::isDesktop(windowWidth)  ? 0.5
                         : AppResponsiveWidget::isTablet(windowWidth) ? 0.9
                                                                      : 1.0;
    // The content is never wider than the view itself.
    const int content = std::min(width(), int(windowWidth * share));
    // A row of n cards needs n widths and n-1 gaps, so one gap is added before dividing. Content
    // 640 gives 656/216 = 3, and three cards take 632. Content 600 gives 2. The result is never
    // below one, even when the view is narrower than a card.
    const int perRow = std::max(1, (content + kCardGap) / (kCardWidth + kCardGap));
    const int count = int(m_cards.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // The last row may be partial: with two per row and three cards, row 1 holds min(2, 1) = 1
        // card.
        const int inRow = std::min(perRow, count - row * perRow);
        const int rowWidth = inRow * kCardWidth + (inRow - 1) * kCardGap;
        // Each row is centred in the view's full width. std::max keeps the left edge from going
        // negative when the view is narrower than a row.
        const int x = (width() - rowWidth) / 2 + (i % perRow) * (kCardWidth + kCardGap);
        const int y = kCardGap + row * (kCardHeight + kCardGap);
        m_cards[i]->move(std::max(0, x), y);
    }
    // The row count is count divided by perRow, rounded up: two per row gives 2 rows and 16 + 2 ×
    // 116 = 248 pixels.
    setMinimumHeight(kCardGap + ((count + perRow - 1) / perRow) * (kCardHeight + kCardGap));
}

}  // namespace ferrowin::bizSettings
