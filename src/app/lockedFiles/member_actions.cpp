#include "app/lockedFiles/member_actions.h"

#include "app/routes/app_routes.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/glyph_icon.h"

#include <QToolButton>

namespace ferrowin {

const std::vector<MemberSubPage> &memberSubPages()
{
    namespace icons = theme::icons;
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
    const ui::ColorScheme &colors = ThemeService::current().colors;
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(label);
    button->setText(label);
    button->setIcon(ui::glyphIcon(icon, 18, colors.primary));
    button->setIconSize(QSize(18, 18));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: %2; border: none; "
                                         "border-radius: 6px; padding: 4px 8px; }")
                              .arg(colors.surface.name(), colors.onSurface.name()));
    return button;
}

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
