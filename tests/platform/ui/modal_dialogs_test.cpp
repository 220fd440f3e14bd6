#include "platform/services/dialogs.h"
#include "platform/services/pickers.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/confirmation_dialog.h"
#include "platform/ui/modal_host.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using namespace ferrowin;
using services::ConfirmationQuestion;

namespace {

ConfirmationQuestion markQuestion()
{
    return {.title = QStringLiteral("Mark Attendance!"),
            .confirmLabel = QStringLiteral("Present"),
            .cancelLabel = QStringLiteral("Cancel")};
}

// The program's window with a row button that asks a question, as a list row does, while
// no window of the program is active (as on a desktop without a window manager).
class InactiveProgramWindow : public ::testing::Test {
protected:
    InactiveProgramWindow()
    {
        auto *column = new QVBoxLayout(&window);
        row->setObjectName(QStringLiteral("row"));
        column->addWidget(row);
        window.resize(480, 360);
        ui::setProgramWindow(&window);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        makeActive(nullptr);
    }

    // The window system's say on which window is active: none, as without a window manager.
    static void makeActive(QWidget *window)
    {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }

    ~InactiveProgramWindow() override
    {
        QList<QPointer<QDialog>> left;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(widget))
                left.append(dialog);
        }
        for (const QPointer<QDialog> &dialog : left)
            delete dialog.data();
        // The questions still awaited end now, answered as unanswered, while the window
        // their callers belong to is still there.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A press as the window system delivers it: through the window, which a modal dialog
    // blocks (a press sent to the widget itself would pass by the modality).
    void pressRow()
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, row->mapTo(&window, row->rect().center()));
    }

    static QList<QDialog *> openDialogs()
    {
        QList<QDialog *> open;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
                open.append(dialog);
        }
        return open;
    }

    QWidget window;
    QPushButton *row = new QPushButton(QStringLiteral("Meera Iyer"));
    services::DesktopConfirmationDialogs dialogs;
    services::DesktopFilePickers pickers;
};

struct Opening {
    const char *name;
    std::function<void(InactiveProgramWindow &)> open;
};

void PrintTo(const Opening &given, std::ostream *out)
{
    *out << given.name;
}

class DialogOverInactiveWindowTest : public InactiveProgramWindow, public ::testing::WithParamInterface<Opening> {
public:
    void askQuestion()
    {
        QCoro::connect(dialogs.confirm(markQuestion()), &window, [](bool) {});
    }
    void pickFile()
    {
        QCoro::connect(pickers.pickFile({.caption = QStringLiteral("Choose a picture")}), &window, [](QString) {});
    }
};

TEST_P(DialogOverInactiveWindowTest, BlocksTheWindowSoThatNoSecondOneOpensUnderIt)
{
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QSignalSpy pressed(row, &QPushButton::clicked);
    QObject::connect(row, &QPushButton::clicked, row, [this] { GetParam().open(*this); });

    pressRow();
    ASSERT_EVENTUALLY(openDialogs().size() == 1);
    QDialog *first = openDialogs().front();
    EXPECT_EQ(first->parentWidget(), &window);
    EXPECT_TRUE(first->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), first);

    // The next row's press is the window's, which the dialog blocks.
    pressRow();
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_EQ(openDialogs(), QList<QDialog *>{first});
}

INSTANTIATE_TEST_SUITE_P(Table, DialogOverInactiveWindowTest,
                         ::testing::Values(Opening{"question",
                                                   [](InactiveProgramWindow &test) {
                                                       static_cast<DialogOverInactiveWindowTest &>(test).askQuestion();
                                                   }},
                                           Opening{"filePicker",
                                                   [](InactiveProgramWindow &test) {
                                                       static_cast<DialogOverInactiveWindowTest &>(test).pickFile();
                                                   }}),
                         [](const ::testing::TestParamInfo<Opening> &info) { return std::string(info.param.name); });

// A question asked from within a dialog opens over it, never under it.
TEST_F(InactiveProgramWindow, AQuestionAskedInADialogOpensOverIt)
{
    auto *form = new QDialog;
    ui::openModal(form);
    EXPECT_EQ(form->parentWidget(), &window);
    QCoro::connect(dialogs.confirm(markQuestion()), &window, [](bool) {});
    ASSERT_EVENTUALLY(openDialogs().size() == 2);
    auto *question = qobject_cast<ui::ConfirmationDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->parentWidget(), form);
}

// A sheet is modal to its window as well: the page beneath takes no key and keeps no focus.
TEST_F(InactiveProgramWindow, ASheetTakesTheKeysOfThePageBeneath)
{
    QSignalSpy pressed(row, &QPushButton::clicked);
    row->setFocus();
    auto *content = new QLineEdit;
    content->setObjectName(QStringLiteral("sheetField"));
    ui::BottomSheet *sheet = ui::BottomSheet::open(&window, content);
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Space);
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(pressed.size(), 0);
    // Once the window is active, the focus put beneath comes back to the sheet.
    makeActive(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    row->setFocus(Qt::TabFocusReason);
    EXPECT_EVENTUALLY(sheet->isAncestorOf(QApplication::focusWidget()));
    delete sheet;
    QTest::keyClick(row, Qt::Key_Space);
    EXPECT_EQ(pressed.size(), 1) << "without the sheet the page takes its keys again";
}

// Where Return goes when a question opens: to "Cancel" for an action that sends, reloads,
// deletes, blocks or signs out, to the action for any other.
struct DefaultCase {
    const char *name;
    ConfirmationQuestion question;
    const char *focused;
    bool returnConfirms;
};

void PrintTo(const DefaultCase &given, std::ostream *out)
{
    *out << given.name;
}

class QuestionDefaultTest : public InactiveProgramWindow, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(QuestionDefaultTest, OpensWithTheFocusOnTheSafeChoice)
{
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    std::optional<bool> answer;
    QCoro::connect(dialogs.confirm(GetParam().question), &window, [&answer](bool confirmed) { answer = confirmed; });
    ASSERT_EVENTUALLY(qobject_cast<ui::ConfirmationDialog *>(QApplication::activeModalWidget()));
    QWidget *dialog = QApplication::activeModalWidget();
    QWidget *focused = dialog->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QString::fromLatin1(GetParam().focused));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EVENTUALLY(answer.has_value());
    EXPECT_EQ(answer, GetParam().returnConfirms);
}

ConfirmationQuestion asked(const char *action, bool destructive, bool safeDefault)
{
    return {.title = QStringLiteral("Are you sure?"),
            .confirmLabel = QString::fromLatin1(action),
            .cancelLabel = QStringLiteral("Cancel"),
            .destructive = destructive,
            .safeDefault = safeDefault};
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuestionDefaultTest,
    ::testing::Values(
        DefaultCase{"send", asked("Send", false, true), "cancelButton", false},
        DefaultCase{"reload", asked("Reload Application", false, true), "cancelButton", false},
        DefaultCase{"logout", asked("Logout", true, true), "cancelButton", false},
        DefaultCase{"destructiveAlone", asked("Delete", true, false), "cancelButton", false},
        DefaultCase{"paste", asked("Paste", false, false), "confirmButton", true},
        DefaultCase{"noticeHasOnlyItsButton",
                    {.title = QStringLiteral("Update"), .confirmLabel = QStringLiteral("Okay"), .safeDefault = true},
                    "confirmButton",
                    true}),
    [](const ::testing::TestParamInfo<DefaultCase> &info) { return std::string(info.param.name); });

}  // namespace
