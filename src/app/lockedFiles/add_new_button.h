#pragma once

#include <QToolButton>

#include <functional>

namespace ferrowin {

class TabbedListController;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followLoading();
    void place();

    TabbedListController &m_controller;
    QWidget *m_area;
};

}  // namespace ferrowin
