#pragma once

#include <QToolButton>

#include <functional>

namespace ferrowin {

class TabbedListController;

// Keeps a floating button (a child of area) at the bottom end corner of area, as large
// as the "Add New" button and as far from the edges, and above area's other children,
// also when area changes its size.
void floatAtBottomEnd(QWidget *button, QWidget *area);

// The floating "Add New" button of a list screen, kept at the bottom end corner of the
// area it floats over. While the shown tab loads it is a grey placeholder that does not
// react.
class AddNewButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSize = 56;
    static constexpr int kMargin = 16;
    static constexpr int kIconSize = 34;

    AddNewButton(TabbedListController &controller, QWidget *area, std::function<void()> onPressed);

private:
    void followLoading();

    TabbedListController &m_controller;
};

}  // namespace ferrowin
