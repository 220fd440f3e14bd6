/*
 * Tests the service seams: scripted and recording implementations take over confirmationDialogs(),
 * filePickers() and urlLauncher() while they live, answer as set and record each request.
 * ConfirmationDialog is checked for when Escape, a button or its destruction answers, and that it
 * answers once. The desktop implementation is checked to show a real dialog and resolve the
 * awaited task with the button pressed, or with false when the dialog is deleted. Last,
 * withNumbersKeptWhole is checked to bind numbers to their sign, currency or other digit group
 * with no-break spaces, and the dialog's label to keep such a number on one line.
 */
#include "platform/services/dialogs.h"
#include "platform/services/launcher.h"
#include "platform/services/pickers.h"
#include "platform/ui/confirmation_dialog.h"

#include "support/wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <optional>

using namespace ferrowin::services;
using ferrowin::ui::ConfirmationDialog;

namespace {

// Fields are given by position; the last one is the dismissible flag, which asked() later records.
ConfirmationQuestion logoutQuestion(bool dismissible)
{
    return {QStringLiteral("Are you sure?"), QString(), QStringLiteral("Logout"),
            QStringLiteral("Cancel"),        false,     dismissible};
}

// Only the first question has a scripted answer, so the second is declined; the picker likewise
// returns its set file once and then an empty string, while both record every call.
TEST(ScriptedSeams, AnswerInOrderThenDeclineAndRecordEveryQuestion)
{
    ScriptedConfirmationDialogs dialogs;
    dialogs.setNextAnswer(true);
    ASSERT_EQ(&confirmationDialogs(), &dialogs);
    EXPECT_TRUE(QCoro::waitFor(confirmationDialogs().confirm(logoutQuestion(true))));
    EXPECT_FALSE(QCoro::waitFor(confirmationDialogs().confirm(logoutQuestion(false))));
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].confirmLabel, QStringLiteral("Logout"));
    EXPECT_FALSE(dialogs.asked()[1].dismissible);

    ScriptedFilePickers pickers;
    pickers.setNextFile(QStringLiteral("/tmp/photo.png"));
    EXPECT_EQ(QCoro::waitFor(filePickers().pickFile({QStringLiteral("Pick"), {}})), QStringLiteral("/tmp/photo.png"));
    EXPECT_EQ(QCoro::waitFor(filePickers().pickFile({QStringLiteral("Pick"), {}})), QString());
    EXPECT_EQ(pickers.asked().size(), 2u);
}

// Once the scripted object goes out of scope, the global accessor is back to the desktop
// implementation.
TEST(ScriptedSeams, TheDesktopImplementationReturnsOnceTheTestOneIsGone)
{
    ConfirmationDialogs *scripted = nullptr;
    {
        ScriptedConfirmationDialogs dialogs;
        scripted = &confirmationDialogs();
    }
    EXPECT_NE(&confirmationDialogs(), scripted);
    EXPECT_NE(dynamic_cast<DesktopConfirmationDialogs *>(&confirmationDialogs()), nullptr);
}

TEST(RecordingLauncher, RecordsAddressesAndAnswersAsTold)
{
    RecordingUrlLauncher launcher;
    // The set result applies to the next open only; the second open returns true.
    launcher.setNextResult(false);
    EXPECT_FALSE(urlLauncher().open(QUrl(QStringLiteral("https://example.org/a"))));
    EXPECT_TRUE(urlLauncher().open(QUrl(QStringLiteral("tel:+15550100"))));
    ASSERT_EQ(launcher.opened().size(), 2u);
    EXPECT_EQ(launcher.opened()[1].scheme(), QStringLiteral("tel"));
}

// The dialog the user sees: it answers once, with the button that closed it.
class ConfirmationDialogTest : public ::testing::Test {
protected:
    std::optional<bool> answer;

    // The dialog has no parent, so each test deletes it; open() shows it and returns at once,
    // without waiting for an answer.
    ConfirmationDialog *open(bool dismissible)
    {
        auto *dialog = new ConfirmationDialog(logoutQuestion(dismissible));
        QObject::connect(dialog, &ConfirmationDialog::answered, [this](bool confirmed) { answer = confirmed; });
        dialog->open();
        return dialog;
    }
};

TEST_F(ConfirmationDialogTest, EscapeDeclinesOnlyWhenTheQuestionMayBeDismissed)
{
    ConfirmationDialog *dismissible = open(true);
    QTest::keyClick(dismissible, Qt::Key_Escape);
    EXPECT_EQ(answer, false);
    delete dismissible;

    answer.reset();
    ConfirmationDialog *firm = open(false);
    QTest::keyClick(firm, Qt::Key_Escape);
    // Neither Escape nor close() ends a non-dismissible question: it stays visible and unanswered
    // until a button is pressed.
    firm->close();
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(firm->isVisible());
    QTest::mouseClick(firm->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
    EXPECT_EQ(answer, true);
    delete firm;
}

// Deleting an unanswered dialog answers false; the title label is plain text, so markup in a
// question is shown as written.
TEST_F(ConfirmationDialogTest, ADialogDestroyedUnansweredDeclinesAndTextsArePlain)
{
    ConfirmationDialog *dialog = open(false);
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("confirmationTitle"))->textFormat(), Qt::PlainText);
    delete dialog;
    EXPECT_EQ(answer, false);
}

TEST(DesktopConfirmations, TheAwaitedAnswerIsTheButtonThePersonPressed)
{
    DesktopConfirmationDialogs dialogs;
    std::optional<bool> result;
    // The dialog is looked for right after confirm() returns, so it must already be visible; the
    // answer only arrives through the event loop, hence the eventual check.
    QCoro::connect(dialogs.confirm(logoutQuestion(false)), &dialogs, [&result](bool confirmed) { result = confirmed; });
    ConfirmationDialog *shown = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ConfirmationDialog *>(widget); dialog && dialog->isVisible())
            shown = dialog;
    }
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_EVENTUALLY(result.has_value());
    EXPECT_EQ(result, false);
}

TEST(DesktopConfirmations, ADialogClosedWithItsWindowStillAnswers)
{
    DesktopConfirmationDialogs dialogs;
    std::optional<bool> result;
    QCoro::connect(dialogs.confirm(logoutQuestion(false)), &dialogs, [&result](bool confirmed) { result = confirmed; });
    // Deleting the shown dialog, not pressing a button, must still resolve the awaited task, with
    // false.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ConfirmationDialog *>(widget); dialog && dialog->isVisible())
            delete dialog;
    }
    EXPECT_EVENTUALLY(result.has_value());
    EXPECT_EQ(result, false);
}

}  // namespace

namespace {

// A phone number or an amount is never broken across the lines of a question; the words
// around it still wrap.
TEST(ConfirmationText, ANumberAndItsSignOrCurrencyStayOnOneLine)
{
    const QString nbsp(QChar::Nbsp);
    // Only the space joining a dial code, currency sign or digit group to the digits that follow
    // becomes a no-break space; a lone count before a word, as in "Mark 3 members", stays
    // breakable.
    const struct {
        const char *text;
        QString kept;
    } cases[] = {
        {"Send SMS to +91 9812345670", QStringLiteral("Send SMS to +91") + nbsp + QStringLiteral("9812345670")},
        {"Pay \u20b9 1,500.00 now?", QStringLiteral("Pay \u20b9") + nbsp + QStringLiteral("1,500.00 now?")},
        {"Call 98123 45670 today", QStringLiteral("Call 98123") + nbsp + QStringLiteral("45670 today")},
        {"Mark 3 members In-Active", QStringLiteral("Mark 3 members In-Active")},
        {"Delete this entry?", QStringLiteral("Delete this entry?")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ferrowin::ui::withNumbersKeptWhole(QString::fromUtf8(c.text)), c.kept);
    }
}

TEST(ConfirmationText, TheDialogLaysThePhoneNumberOutOnOneLine)
{
    const QString number = QStringLiteral("+91 9812345670");
    ConfirmationDialog dialog({QStringLiteral("Are you sure?"),
                               QStringLiteral("Send SMS to ") + number + QStringLiteral(" about the renewal"),
                               QStringLiteral("Send"), QStringLiteral("Cancel"), false, true});
    dialog.show();
    QCoreApplication::processEvents();
    const auto *message = dialog.findChild<QLabel *>(QStringLiteral("confirmationMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->width(), 280);
    // However narrow the label is made, the number's characters share one line.
    for (const int width : {message->width(), 160, 120}) {
        SCOPED_TRACE(width);
        QTextLayout layout(message->text(), message->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        const int start = int(message->text().indexOf(QStringLiteral("+91")));
        ASSERT_GE(start, 0);
        const QTextLine first = layout.lineForTextPosition(start);
        const QTextLine last = layout.lineForTextPosition(start + int(number.size()) - 1);
        EXPECT_EQ(first.lineNumber(), last.lineNumber());
    }
}

}  // namespace
