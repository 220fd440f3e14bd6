/*
 * Keeps the member sub-pages registered at start-up, builds the themed icon-and-caption buttons of
 * member rows, and strips stored numbers down to their digits. The sub-page list is one shared
 * vector. useMemberSubPages replaces it as a whole, and memberSubPages reads it.
 */
#include "app/lockedFiles/members/member_actions.h"

#include "app/theme/theme_service.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/glyph_icon.h"

#include <QToolButton>

namespace ferrowin {
namespace {

// Used both as the rendered glyph's size and as the button's icon QSize, so the two always match.
constexpr int kIconSize = 18;
constexpr int kSmallestCaption = 8;

std::vector<MemberSubPage> &registeredSubPages()
{
    // A function-local static is built on first use, so callers in other translation units never
    // see it before it is constructed.
    static std::vector<MemberSubPage> pages;
    return pages;
}

}  // namespace

const std::vector<MemberSubPage> &memberSubPages()
{
    return registeredSubPages();
}

void useMemberSubPages(std::vector<MemberSubPage> pages)
{
    // Move-assignment swaps the contents into the same vector, so references taken from
    // memberSubPages() stay bound to it, but iterators and element references held before this
    // call are invalidated.
    registeredSubPages() = std::move(pages);
}

QToolButton *memberActionButton(const QString &objectName, const QString &label, const ui::Glyph &icon,
                                const QString &memberName, QWidget *parent)
{
    auto *button = new ui::FitTextButton(ui::glyphIcon(icon, kIconSize, ThemeService::current().colors.primary),
                                         QSize(kIconSize, kIconSize), label, kSmallestCaption, parent);
    button->setObjectName(objectName);
    // Tab passes through the same buttons row after row: each says whose row it acts on.
    button->setAccessibleName(label + QStringLiteral(" for ") + memberName);
    // Reached by Tab only: a mouse click does not take keyboard focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty("themeRole", QStringLiteral("surfaceTile"));
    button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 6px; }"));
    return button;
}

QString phoneDigits(const QString &text)
{
    QString digits;
    for (QChar c : text) {
        // Only ASCII 0–9 pass, so "+91 98-765 x1" gives "91987651".
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

}  // namespace ferrowin
