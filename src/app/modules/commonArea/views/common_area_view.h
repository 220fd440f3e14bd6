#pragma once

#include <QWidget>

class QStackedLayout;
class QToolButton;

namespace ferrowin {

namespace forms {
class Form;
}
namespace ui {
class CircularProgress;
class FitTextLabel;
}  // namespace ui

namespace commonArea {

class CommonAreaController;

// The form page: a placeholder until the arguments are read, then the app bar (back
// arrow, title, delete), the form's cells in a scrolling grid, and the floating save
// button. While a save or delete runs the back arrow and the delete are hidden and the
// save button is disabled and busy.
class CommonAreaView : public QWidget {
    Q_OBJECT
public:
    explicit CommonAreaView(CommonAreaController &controller, QWidget *parent = nullptr);

    forms::Form *form() const { return m_form; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage();
    void followSubmitting();
    void placeSaveButton();

    CommonAreaController &m_controller;
    QStackedLayout *m_stack;
    QWidget *m_page = nullptr;
    forms::Form *m_form = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_delete = nullptr;
    QToolButton *m_save = nullptr;
    ui::CircularProgress *m_saving = nullptr;
};

}  // namespace commonArea
}  // namespace ferrowin
