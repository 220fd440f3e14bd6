#pragma once

#include <QWidget>

class QToolButton;

namespace ferrowin {

class MyTab1DisplayArea;
class TabbedListController;

namespace ui {
class Scaffold;
class ScaffoldKey;
}  // namespace ui

// A one-tab list screen of the shell: the tab header (a tap reloads the list) over the
// tab's searchable list without a filter, and the floating "Add New" button, drawn as a
// placeholder while the list loads. The screen's scaffold answers to scaffoldKey. The
// screen is named "<name>View" with title as its accessible name, its scaffold
// "<name>Scaffold".
class OneTabListScreen : public QWidget {
    Q_OBJECT
public:
    OneTabListScreen(TabbedListController &controller, ui::ScaffoldKey &scaffoldKey, const QString &name,
                     const QString &title, QWidget *parent = nullptr);

    QToolButton *addNewButton() const { return m_addNew; }
    MyTab1DisplayArea *listArea() const { return m_list; }
    ui::Scaffold *scaffold() const { return m_scaffold; }

private:
    ui::Scaffold *m_scaffold;
    QWidget *m_body;
    MyTab1DisplayArea *m_list;
    QToolButton *m_addNew;
};

}  // namespace ferrowin
