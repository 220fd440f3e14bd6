/*
 * Tests TypeAhead, a text box that asks an asynchronous source for suggestions once typing pauses
 * and the text reaches a minimum length. The fixture's source records each text it is asked about
 * and answers after a delay on the virtual clock: 10 ms, or a per-text time from answerTime. It
 * returns an empty list for "zzz" and throws for "fail". The tests drive the box's line edit
 * directly and advance the clock. They check debouncing, dropping stale answers, message rows for
 * empty and failed answers, and choosing a suggestion by mouse and by keyboard. A final test
 * checks that text set by the program asks nothing.
 */
#include "platform/services/timers.h"
#include "platform/ui/type_ahead.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace std::chrono_literals;
using ferrowin::services::Timers;
using ferrowin::services::VirtualClock;
using ferrowin::ui::TypeAhead;

namespace {

// A source whose answers take as long as the test says, on the virtual clock, so that
// answers can be made to arrive out of order.
class TypeAheadTest : public ::testing::Test {
protected:
    TypeAheadTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addStretch();
        // Texts shorter than 3 characters are never sent to the source.
        box->setMinimumLength(3);
        box->setSource([this](QString text) -> QCoro::Task<QStringList> {
            asked << text;
            // Texts not in the map answer in 10 ms; count() avoids at() throwing for them.
            const auto wait = answerTime.count(text) ? answerTime.at(text) : 10ms;
            co_await Timers::delay(wait);
            if (text == QStringLiteral("fail"))
                throw std::runtime_error("Server unreachable");
            co_return text == QStringLiteral("zzz")
                ? QStringList{}
                : QStringList{text + QStringLiteral(" one"), text + QStringLiteral(" two")};
        });
        window.resize(400, 400);
        window.show();
    }

    // Text changes as the accessibility interface makes them, one per key.
    void type(const QString &text)
    {
        // Keys arrive 50 ms apart, shorter than the pause the first test relies on, so no ask
        // happens in the middle of typing.
        for (int length = 1; length <= text.size(); ++length) {
            box->lineEdit()->setText(text.left(length));
            clock.advance(50ms);
        }
    }

    // Declared first, so it is destroyed after the box whose timers run on it.
    VirtualClock clock;
    QWidget window;
    // Reparented into window by the layout in the constructor.
    TypeAhead *box = new TypeAhead;
    QStringList asked;
    std::map<QString, std::chrono::milliseconds> answerTime;
};

TEST_F(TypeAheadTest, AsksOncePerPauseInTypingAndOnlyFromTheMinimumLength)
{
    // "tea" reaches the minimum length, but "teach" follows within the pause. Only after the full
    // pause is "teach" asked once, and its answer lands 10 ms later.
    type(QStringLiteral("tea"));
    EXPECT_TRUE(asked.isEmpty());
    type(QStringLiteral("teach"));
    EXPECT_TRUE(asked.isEmpty()) << "keys come faster than the pause";
    clock.advance(TypeAhead::kDefaultPause);
    EXPECT_EQ(asked, QStringList{"teach"});
    clock.advance(10ms);
    EXPECT_TRUE(box->isListShown());
    EXPECT_EQ(box->suggestions(), (QStringList{"teach one", "teach two"}));

    // Back below the minimum: the list closes and nothing more is asked.
    box->lineEdit()->setText(QStringLiteral("te"));
    clock.advance(1s);
    EXPECT_EQ(asked, QStringList{"teach"});
    EXPECT_FALSE(box->isListShown());
}

TEST_F(TypeAheadTest, AnAnswerForAnEarlierTextIsDropped)
{
    // The answer for "doc" takes 2 s, while the answer for "doct" takes 10 ms and arrives first.
    // The late answer for "doc" must be ignored because the text has changed since.
    answerTime[QStringLiteral("doc")] = 2s;
    box->lineEdit()->setText(QStringLiteral("doc"));
    clock.advance(TypeAhead::kDefaultPause);
    box->lineEdit()->setText(QStringLiteral("doct"));
    clock.advance(TypeAhead::kDefaultPause + 10ms);
    EXPECT_EQ(asked, (QStringList{"doc", "doct"}));
    EXPECT_EQ(box->suggestions(), (QStringList{"doct one", "doct two"}));
    // The slow answer for "doc" arrives last and changes nothing.
    clock.advance(3s);
    EXPECT_EQ(box->suggestions(), (QStringList{"doct one", "doct two"}));
    EXPECT_EQ(box->text(), QStringLiteral("doct"));
}

TEST_F(TypeAheadTest, EmptyAndFailedAnswersShowTheirText)
{
    struct Case {
        const char *text;
        const char *message;
    };
    // An empty answer shows "No items found!". A thrown error shows "Error: " followed by its
    // message. Either way the list is shown with no suggestions, and the typed text is left alone.
    for (const Case &c : {Case{"zzz", "No items found!"}, Case{"fail", "Error: Server unreachable"}}) {
        box->lineEdit()->setText(QString::fromLatin1(c.text));
        clock.advance(1s);
        EXPECT_TRUE(box->isListShown()) << c.text;
        EXPECT_EQ(box->listMessage(), QString::fromLatin1(c.message));
        EXPECT_TRUE(box->suggestions().isEmpty());
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(TypeAheadTest, ChoosingASuggestionPutsItIntoTheBoxWithoutAskingAgain)
{
    box->lineEdit()->setText(QStringLiteral("eng"));
    clock.advance(1s);
    QSignalSpy chosen(box, &TypeAhead::suggestionChosen);
    QListWidget *list = box->suggestionList();
    ASSERT_NE(list, nullptr);
    // Row 1 is "eng two". Choosing it sets the text, emits once and closes the list; the clock
    // step afterwards shows that this text change asks nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(box->text(), QStringLiteral("eng two"));
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_FALSE(box->isListShown());
    clock.advance(1s);
    EXPECT_EQ(asked, QStringList{"eng"});
}

TEST_F(TypeAheadTest, TheKeyboardWalksTheListAndEnterChooses)
{
    box->lineEdit()->setText(QStringLiteral("eng"));
    clock.advance(1s);
    // Two Down presses move to the second suggestion, which Return then chooses.
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("eng two"));
}

TEST_F(TypeAheadTest, TextSetByTheProgramAsksNothing)
{
    // Unlike typing into lineEdit(), the box's own setText starts no ask and opens no list.
    box->setText(QStringLiteral("Engineer"));
    clock.advance(1s);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(box->isListShown());
}

}  // namespace
