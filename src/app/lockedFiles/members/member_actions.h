#pragma once

#include "platform/ui/glyph.h"

#include <QString>

#include <vector>

class QToolButton;
class QWidget;

namespace ferrowin {

// A member sub-page as the member rows and the subscription tile offer it.
struct MemberSubPage {
    QString segment;  // below the member list's route: "/member-subscription", ...
    QString label;    // "Subscriptions", ...
    ui::Glyph icon;
    bool takesRootController;  // the page reloads the list after a save
};

// The member sub-pages the screens registered, in the order the rows show them.
const std::vector<MemberSubPage> &memberSubPages();
// Takes the registered member sub-pages; the start-up hands them over once the screens
// have registered.
void useMemberSubPages(std::vector<MemberSubPage> pages);

// A small action button of a member row: an icon of size 18 beside a one-line label,
// named "<label> for <member>" for a reader.
QToolButton *memberActionButton(const QString &objectName, const QString &label, const ui::Glyph &icon,
                                const QString &memberName, QWidget *parent);

// The digits of a stored number: what a telephone or chat address may carry of it, so
// that nothing else typed into the record (blanks, dashes, a "+", letters) reaches it.
QString phoneDigits(const QString &text);

}  // namespace ferrowin
