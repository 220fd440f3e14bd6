#pragma once

#include <QWidget>

class QToolButton;

namespace ferrowin {

class MyTab1DisplayArea;
class MyTabBar;

namespace ui {
class Scaffold;
}

namespace purpose {

class PurposeController;

// The preset goals screen: the tab header over the searchable list of goals and the
// floating "Add New" button, drawn as a placeholder while the list loads.
class PurposeView : public QWidget {
    Q_OBJECT
public:
    explicit PurposeView(PurposeController &controller, QWidget *parent = nullptr);

    QToolButton *addNewButton() const { return m_addNew; }
    MyTab1DisplayArea *listArea() const { return m_list; }

private:
    PurposeController &m_controller;
    ui::Scaffold *m_scaffold;
    QWidget *m_body;
    MyTab1DisplayArea *m_list;
    QToolButton *m_addNew;
};

}  // namespace purpose
}  // namespace ferrowin
