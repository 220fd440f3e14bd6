/*
 * Supplies the member sub-pages as a table of route, caption and icon, the tile button those
 * actions are drawn with, and a digit filter for phone numbers.
 */
#include "app/lockedFiles/member_actions.h"

#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/glyph_icon.h"

#include <QToolButton>

namespace ferrowin {
namespace {

constexpr int kIconSize = 18;
constexpr int kSmallestCaption = 8;

}  // namespace

const std::vector<MemberSubPage> &memberSubPages()
{
    namespace icons = theme::icons;
    // Built once, on the first call; the entries keep this order.
    static const std::vector<MemberSubPage> pages = {
        {Routes::MEMBER_SUBSCRIPTION, QStringLiteral("Subscriptions"), icons::receipt(), true},
        {Routes::MEMBER_WORKOUT, QStringLiteral("Workout"), icons::running(), false},
        {Routes::MEMBER_NUTRITION, QStringLiteral("Nutrition"), icons::fitnessCenter(), false},
        {Routes::MEMBER_MEASUREMENTS, QStringLiteral("Measurements"), icons::tune(), false},
        {Routes::MEMBER_ATTENDANCE, QStringLiteral("Attendance"), icons::calendar(), false},
        {Routes::MEMBER_MEDIA, QStringLiteral("Media"), icons::photoAlbum(), false},
        {Routes::MEMBER_ACCOUNTS, QStringLiteral("Accounts"), icons::accountBalance(), true},
    };
    return pages;
}

QToolButton *memberActionButton(const QString &objectName, const QString &label, const ui::Glyph &icon,
                                QWidget *parent)
{
    // The icon takes the theme's primary colour as it stands when the button is made.
    // kSmallestCaption is the smallest caption size handed to the button.
    auto *button = new ui::FitTextButton(ui::glyphIcon(icon, kIconSize, ThemeService::current().colors.primary),
                                         QSize(kIconSize, kIconSize), label, kSmallestCaption, parent);
    button->setObjectName(objectName);
    // Reached by the Tab key, but a click does not give it focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty("themeRole", QStringLiteral("surfaceTile"));
    button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 6px; }"));
    return button;
}

// Keeps only the ASCII digits 0 to 9. For example, "+1 (23) 45-6" gives "123456", and empty text
// gives an empty string.
QString phoneDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

}  // namespace ferrowin
