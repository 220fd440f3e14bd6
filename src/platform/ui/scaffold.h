#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace ferrowin::ui {

class Drawer;

// A page frame: a bar across the top, the body below it with the start drawer's dock
// beside it, an optional bar at the bottom, and a drawer at each edge. The body is laid
// out once and never moves between parents, whatever the drawers do.
class Scaffold : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDockMaxWidth = 280;

    explicit Scaffold(QWidget *parent = nullptr);

    void setAppBar(QWidget *bar, int height);
    void setBody(QWidget *body);
    void setBottomBar(QWidget *bar);

    Drawer &drawer() const { return *m_drawer; }
    Drawer &endDrawer() const { return *m_endDrawer; }

    // While the start drawer is docked its content stands beside the body, at most a
    // sixth of the row and at most kDockMaxWidth wide; shown says whether it is there.
    void setDrawerDocked(bool docked);
    void setDockShown(bool shown);
    bool isDockShown() const { return m_dockShown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitDock();

    QVBoxLayout *m_column;
    QHBoxLayout *m_row;
    Drawer *m_drawer;
    Drawer *m_endDrawer;
    QPointer<QWidget> m_appBar;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_bottomBar;
    bool m_dockShown = true;
};

// Lets code that does not hold the frame reach it: the frame attaches itself, and the
// key answers nullptr once the frame is gone.
class ScaffoldKey {
public:
    void attach(Scaffold *scaffold) { m_scaffold = scaffold; }
    Scaffold *currentState() const { return m_scaffold.data(); }

private:
    QPointer<Scaffold> m_scaffold;
};

}  // namespace ferrowin::ui
