#pragma once

#include <QPointer>
#include <QWidget>

class QApplication;

namespace ferrowin::ui {

// What the keyboard does everywhere in the program, installed once on the application:
//  - Enter (Return or the keypad's Enter) presses the focused button as Space does; Qt
//    leaves it to a dialog's default button. A field's own Enter is untouched.
//  - A scroll area is no Tab stop of its own; the controls in it are.
//  - A dialog closed gives the keyboard back to its window, on the control that opened it.
//  - The focused control wears a focus ring drawn just outside it, two lines, one dark and
//    one light, so that one of them stands out from any colour around it.
void installKeyboardConventions(QApplication *application);

// The ring around the focused control. It follows the focus, the control's moves and its
// hiding; it takes no input and is not read by a screen reader.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLineWidth = 2;
    static constexpr int kOutset = 2 * kLineWidth;

    explicit FocusRing(QWidget *parent = nullptr);

    // nullptr hides the ring.
    void follow(QWidget *target);
    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_target;
};

// The ring of the application (nullptr before a control has had the focus).
FocusRing *focusRing();
// A control that draws its focus itself (its own frame, a filled box) wears no ring.
void drawsOwnFocusMark(QWidget *control);

// The first control of page that a user would use there, in the tab order: visible,
// enabled, reached by Tab, and not one of the page's way-out buttons (markAsWayOut), unless
// there is nothing else, nor aside (markAsAside). nullptr when the page has no such control.
QWidget *firstUsefulControl(QWidget *page);
// A Back, Close or Menu button: reached by Tab, but not where a page's focus starts.
void markAsWayOut(QWidget *button);
// A floating control beside a page's content (a chat button): reached by Tab, but never
// where a page's focus starts, even on a page with nothing else to use.
void markAsAside(QWidget *control);
// Keeps the control of page that has the focus now, for focusPage.
void rememberFocus(QWidget *page);
// Puts the focus back on the control rememberFocus kept, when it is still there to use,
// else on page's first useful control.
void focusPage(QWidget *page);
// Gives page's first control the focus as soon as it shows, unless the focus has moved from
// where it is now by then (a page still loading, opened while the focus waits elsewhere).
void focusFirstControlOnceShown(QWidget *page);

// Where the focus goes back to after a question that a control asked on its own behalf
// and that was answered without acting (Cancel, Escape): the control that had the focus
// when it was made, while that is still shown; else, where the control sat in a drawer
// that has closed meanwhile, the control that opened the drawer.
class FocusReturn {
public:
    FocusReturn();
    void restore() const;

private:
    QPointer<QWidget> m_control;
    QPointer<QWidget> m_drawerOpener;
};

// For a page built after it was shown (after its load, over a skeleton), when the focus
// was left outside it, on the frame around: the focus moves to its first useful control
// once it is laid out and showing, so that a reader is told of it; unless the focus came
// into it meanwhile.
void focusPageBuiltLate(QWidget *page);

}  // namespace ferrowin::ui
