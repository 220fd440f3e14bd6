#pragma once

#include "platform/ui/glyph.h"

#include <QToolButton>

#include <functional>
#include <vector>

class QMenu;

namespace ferrowin::ui {

// A round button that opens a column of labelled actions above itself; while they are
// open it shows a close cross, and a second press or a choice closes them.
class SpeedDial : public QToolButton {
    Q_OBJECT
public:
    struct Action {
        QString label;
        std::function<void()> run;
    };

    SpeedDial(const Glyph &closedIcon, int iconSize, std::vector<Action> actions, QWidget *parent = nullptr);

    QMenu *actionsMenu() const { return m_menu; }
    bool isOpen() const;

private:
    void openActions();

    Glyph m_closedIcon;
    QMenu *m_menu;
};

}  // namespace ferrowin::ui
