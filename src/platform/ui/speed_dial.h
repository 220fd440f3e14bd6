#pragma once

#include "platform/ui/glyph.h"

#include <QToolButton>

#include <functional>
#include <vector>

class QMenu;

namespace ferrowin::ui {

// A round button that opens a column of labelled actions above itself; while they are
// open it shows its open icon (a close cross, as a rule), and a second press or a choice
// closes them. Both icons come from icon fonts, which draw only their own symbols.
class SpeedDial : public QToolButton {
    Q_OBJECT
public:
    struct Action {
        QString label;
        std::function<void()> run;
    };

    SpeedDial(const Glyph &closedIcon, const Glyph &openIcon, int iconSize, std::vector<Action> actions,
              QWidget *parent = nullptr);

    QMenu *actionsMenu() const { return m_menu; }
    bool isOpen() const;

private:
    void openActions();
    void showIcon(const Glyph &icon);

    Glyph m_closedIcon;
    Glyph m_openIcon;
    int m_iconSize;
    QMenu *m_menu;
};

}  // namespace ferrowin::ui
