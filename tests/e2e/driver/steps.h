#pragma once

// A run through the real program as a list of named steps. Each step is looked at once
// per tick until it says it is done; a step that is not done within its time is the
// run's failure and names itself. Nothing here sleeps: every wait is a condition
// looked at again on the next tick.

#include "driver_support.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <vector>

namespace e2e {

struct Step {
    QString name;
    std::function<bool()> done;  // acts and answers whether the step is over
};
using Steps = std::vector<Step>;

inline void append(Steps &steps, Steps more)
{
    for (Step &step : more)
        steps.push_back(std::move(step));
}

inline void report(const char *format, const QString &text)
{
    std::printf(format, qPrintable(text));
    std::fflush(stdout);
}

// The widgets a user would name on screen now: visible, with an object name.
inline QStringList visibleScreens()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWidget *child : window->findChildren<QWidget *>()) {
            const QString name = child->objectName();
            if (child->isVisible() && name.endsWith(u"View"))
                names << name;
        }
    }
    return names;
}

inline QString shownToast()
{
    auto *message = qobject_cast<QLabel *>(visibleWidget(QStringLiteral("toastMessage")));
    return message ? message->text() : QString();
}

class StepRunner : public QObject {
public:
    static constexpr int kTickMs = 100;
    // Per step: generous, since the program runs under the sanitizers on a busy machine.
    static constexpr int kStepMs = 30000;

    explicit StepRunner(Steps steps) : m_steps(std::move(steps))
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &StepRunner::tick);
        timer->start(kTickMs);
        m_stepClock.start();
    }

private:
    void tick()
    {
        if (m_busy)
            return;
        if (m_index >= m_steps.size()) {
            finish(0, "all steps done");
            return;
        }
        // Every message the program shows, as it shows, for the record of the run.
        if (const QString toast = shownToast(); toast != m_lastToast) {
            m_lastToast = toast;
            if (!toast.isEmpty())
                report("E2E TOAST %s\n", toast);
        }
        const Step &current = m_steps[m_index];
        m_busy = true;
        const bool done = current.done();
        m_busy = false;
        if (done) {
            report("E2E STEP %s ok\n", current.name);
            ++m_index;
            m_stepClock.restart();
            return;
        }
        if (m_stepClock.elapsed() > kStepMs) {
            report("E2E STEP %s FAILED\n", current.name);
            report("E2E SCREENS %s\n", visibleScreens().join(u' '));
            // A picture of the failed screen, where one is asked for.
            if (const QString shot = qEnvironmentVariable("E2E_SHOT"); !shot.isEmpty()) {
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (window->isVisible() && !window->parentWidget())
                        window->grab().save(shot);
                }
            }
            finish(6, "a step did not end");
        }
    }

    Steps m_steps;
    std::size_t m_index = 0;
    QElapsedTimer m_stepClock;
    QString m_lastToast;
    bool m_busy = false;
};

// --- What a user sees and does ---------------------------------------------------------

// For a control that toggles (a row's expander, a group's header): acted on once, then
// given a second before another try, so that a slow answer is not toggled back.
class Pace {
public:
    bool due() { return m_ticks++ % 10 == 0; }

private:
    int m_ticks = 0;
};

template <typename T = QWidget>
T *shownIn(QWidget *parent, const QString &objectName)
{
    if (!parent)
        return nullptr;
    for (T *child : parent->findChildren<T *>(objectName)) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

// The visible widget of a class whose accessible name is this, inside the parent.
template <typename T = QWidget>
T *shownNamedIn(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    if (!parent)
        return nullptr;
    for (T *child : parent->findChildren<T *>(objectName)) {
        if (child->isVisible() && child->accessibleName() == accessibleName)
            return child;
    }
    return nullptr;
}

// Whether a list row is the one of this record: its name begins with the record's title.
inline bool isRowOf(const QWidget *row, const QString &title)
{
    const QString name = row->accessibleName();
    return name == title || name.startsWith(title + QStringLiteral(", "));
}

// The visible list row of this record inside the parent.
inline QWidget *shownRowIn(QWidget *parent, const QString &objectName, const QString &title)
{
    if (!parent)
        return nullptr;
    for (QWidget *row : parent->findChildren<QWidget *>(objectName)) {
        if (row->isVisible() && isRowOf(row, title))
            return row;
    }
    return nullptr;
}

inline bool click(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

// A click whose answer may be a menu that runs its own loop: made from the event loop,
// so that the steps go on looking while the menu is open.
inline bool clickSoon(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    QTimer::singleShot(0, widget, [widget] { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); });
    return true;
}

// One page further down a list, as with the wheel; from the top again past its end.
inline void scrollOn(QWidget *area)
{
    for (QScrollBar *bar : area ? area->findChildren<QScrollBar *>() : QList<QScrollBar *>()) {
        if (bar->orientation() != Qt::Vertical || !bar->isVisible() || bar->maximum() <= 0)
            continue;
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        return;
    }
}

inline bool retype(QLineEdit *edit, const QString &text)
{
    if (!edit || !edit->isVisible() || !edit->isEnabled())
        return false;
    edit->setFocus();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    // A field may group what is typed (a phone number, an amount).
    return edit->text().remove(u' ') == QString(text).remove(u' ');
}

// The entry of an open pop-up menu with this text, chosen with the mouse.
inline bool chooseFromMenu(const QString &text)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(window);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        }
    }
    return false;
}

// --- The generic form page -------------------------------------------------------------

inline QWidget *formPage()
{
    return visibleWidget(QStringLiteral("commonAreaView"));
}

inline QWidget *formField(const QString &name)
{
    return shownIn(formPage(), name);
}

inline bool typeIntoField(const QString &name, const QString &text)
{
    QWidget *field = formField(name);
    return field && retype(field->findChild<QLineEdit *>(), text);
}

inline bool writeIntoField(const QString &name, const QString &text)
{
    QWidget *field = formField(name);
    auto *edit = field ? field->findChild<QPlainTextEdit *>() : nullptr;
    if (!edit || !edit->isVisible())
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    return edit->toPlainText() == text;
}

inline QString fieldText(const QString &name)
{
    QWidget *field = formField(name);
    auto *edit = field ? field->findChild<QLineEdit *>() : nullptr;
    return edit ? edit->text() : QString();
}

// Picks an entry of a drop-down field by its label, as with the keyboard.
inline bool chooseInField(const QString &name, const QString &label)
{
    QWidget *field = formField(name);
    auto *box = field ? field->findChild<QComboBox *>() : nullptr;
    if (!box || !box->isEnabled())
        return false;
    const int index = box->findText(label);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    emit box->activated(index);
    return box->currentText() == label;
}

inline bool saveForm()
{
    return click(shownIn<QAbstractButton>(formPage(), QStringLiteral("saveButton")));
}

inline QFileDialog *shownFileDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The open file dialog answered with this file typed as its name; false while it shows.
inline bool answerFileDialog(const QString &path)
{
    QFileDialog *dialog = shownFileDialog();
    if (!dialog)
        return false;
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (name && retype(name, path))
        QTest::keyClick(name, Qt::Key_Return);
    return !shownFileDialog();
}

// A confirmation dialog asking this, answered with its confirming button.
inline bool confirm(const QString &title)
{
    QWidget *dialog = visibleWidget(QStringLiteral("confirmationDialog"));
    if (!dialog || dialog->accessibleName() != title)
        return false;
    return click(shownIn<QAbstractButton>(dialog, QStringLiteral("confirmButton")));
}

}  // namespace e2e
