#include "app/modules/artificialIntelligence/controllers/artificial_intelligence_controller.h"
#include "app/modules/artificialIntelligence/views/artificial_intelligence_view.h"
#include "app/routes/app_routes.h"
#include "platform/services/input_bounds.h"
#include "platform/services/clipboard.h"
#include "platform/services/pickers.h"
#include "platform/state/async.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/chat_view.h"
#include "platform/ui/full_screen_image.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/virtual_list.h"
#include "platform/ui/zoomable_image.h"
#include "support/case_name.h"
#include "support/layout_check.h"
#include "support/shell_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>

using namespace ferrowin;
using namespace std::chrono_literals;
using artificialIntelligence::ArtificialIntelligenceController;
using artificialIntelligence::ArtificialIntelligenceView;
using ui::ChatMessage;

namespace {

constexpr char kKey[] = "AIzaScreenTestKey_0123456789-abcdefghij";

// Development log lines, kept while the test runs.
QStringList &loggedLines()
{
    static QStringList lines;
    return lines;
}

void keepLogLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines() << message;
}

class AssistantChatTest : public ::test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        qputenv("FERROWIN_AI_ADDRESS", server.baseUrl().toUtf8());
        qputenv("FERROWIN_AI_KEY", kKey);
        loggedLines().clear();
        m_previousHandler = qInstallMessageHandler(keepLogLine);
        clock.setAutoAdvance(false);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        qunsetenv("FERROWIN_AI_ADDRESS");
        qunsetenv("FERROWIN_AI_KEY");
        qunsetenv("FERROWIN_REQUEST_TIMEOUT_MS");
        ShellTest::TearDown();
    }

    void openAssistant()
    {
        router.toNamed(QStringLiteral("/dashboard") + Routes::ARTIFICIAL_INTELLIGENCE);
        settle();
        ASSERT_NE(assistant(), nullptr);
        // The shell's page area slides the screen in over the home page.
        ASSERT_EVENTUALLY(
            std::ranges::none_of(pageArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly),
                                 [this](QWidget *page) { return page != assistant() && page->isVisible(); }));
    }
    ArtificialIntelligenceView *assistant() const { return view()->findChild<ArtificialIntelligenceView *>(); }
    ArtificialIntelligenceController &controller() const
    {
        return *state::Registry::instance().find<ArtificialIntelligenceController>();
    }
    ui::ChatView *chat() const { return assistant()->chatView(); }

    void type(const QString &text)
    {
        chat()->input()->setPlainText(text);
        settle();
    }
    void pressEnter(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(chat()->input(), Qt::Key_Return, modifiers);
        settle();
    }
    void send(const QString &text)
    {
        type(text);
        pressEnter();
    }
    void waitForAnswerEnd() { ASSERT_EVENTUALLY(!controller().isAnswering.get()); }

    // The conversation as "author: text" lines, newest first ("note: ..." for a note,
    // "picture: <name>" for an image).
    QStringList conversation() const
    {
        QStringList lines;
        for (const ChatMessage &message : controller().chatMessages.get()) {
            if (message.kind == ChatMessage::Kind::System)
                lines << QStringLiteral("note: ") + message.text;
            else if (message.kind == ChatMessage::Kind::Image)
                lines << QStringLiteral("picture: ") + message.name;
            else
                lines << message.author.firstName + QStringLiteral(": ") + message.text;
        }
        return lines;
    }
    QString staffName() const { return global.staffInfo->staffName(); }

    QString writePicture(const QString &name, const char *format, QSize size = QSize(1600, 900))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(30, 144, 255, 200));
        const QString path = m_pictures.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    void pickPicture(const QString &path)
    {
        m_picker.setNextFile(path);
        QTest::mouseClick(chat()->attachmentButton(), Qt::LeftButton);
        settle();
        ui::BottomSheet *sheet = ui::BottomSheet::topmost();
        ASSERT_NE(sheet, nullptr);
        auto *entry = sheet->findChild<QWidget *>(QStringLiteral("uploadPhotosEntry"));
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(entry, Qt::LeftButton);
        settle();
    }

    services::ScriptedFilePickers m_picker;
    services::RecordingClipboard m_clipboard;
    QTemporaryDir m_pictures;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(AssistantChatTest, ChunksShowAsTheyArriveAndGrowOneAssistantMessage)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    EXPECT_EQ(assistant()->findChild<QLabel *>(QStringLiteral("chatTitle"))->text(),
              QStringLiteral("Artificial Intelligence - Chat"));
    EXPECT_TRUE(assistant()->greeting()->isVisible());
    EXPECT_EQ(assistant()->greeting()->text(),
              QStringLiteral("Hello ") + staffName() + QStringLiteral("!\nHow can I help you today?"));

    server.setAssistantScript({{"chunks", {"Squats, ", "lunges ", "and a plank."}}, {"holdAfter", 1}});
    send(QStringLiteral("Plan a leg day"));
    ASSERT_EVENTUALLY(controller().chatMessages.get().size() == 2);
    EXPECT_EQ(conversation(), (QStringList{QStringLiteral("Gemini: Squats, "), staffName() + ": Plan a leg day"}));
    const ChatMessage first = controller().chatMessages.get().front();
    // Shown while the rest is still on its way.
    EXPECT_TRUE(controller().isAnswering.get());
    QWidget *bubble = chat()->bubbleOf(first.id);
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->findChild<QLabel *>(QStringLiteral("chatMessageText"))->text(), QStringLiteral("Squats, "));
    EXPECT_FALSE(assistant()->greeting()->isVisible());

    server.releaseAssistant();
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_EQ(conversation(),
              (QStringList{QStringLiteral("Gemini: Squats, lunges and a plank."), staffName() + ": Plan a leg day"}));
    const ChatMessage &answer = controller().chatMessages.get().front();
    EXPECT_EQ(answer.id, first.id) << "the answer grows in its own bubble";
    EXPECT_GE(answer.createdAt, first.createdAt);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[#[0-9a-f]{5}\\]$")).match(answer.id).hasMatch())
        << answer.id.toStdString();
    EXPECT_EQ(answer.author, controller().assistantUser);
    EXPECT_EQ(answer.author.displayName(), QStringLiteral("Gemini  - (Click here to copy)"));
    QWidget *grown = chat()->bubbleOf(answer.id);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->findChild<QLabel *>(QStringLiteral("chatMessageText"))->text(),
              QStringLiteral("Squats, lunges and a plank."));
    // The staff member's message is on the sent side, the answer on the received side.
    EXPECT_GT(chat()->bubbleOf(controller().chatMessages.get()[1].id)->mapTo(chat(), QPoint()).x(),
              grown->mapTo(chat(), QPoint()).x());
    // Every prompt stands alone and nothing goes to the club's server.
    EXPECT_EQ(server.assistantRequests().size(), 1u);
}

TEST_F(AssistantChatTest, ChunkWithoutTextAddsNothingToTheText)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    server.setAssistantScript({{"chunks", {nullptr}}});
    send(QStringLiteral("Say nothing"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_EQ(conversation(), (QStringList{QStringLiteral("Gemini: "), staffName() + ": Say nothing"}));

    server.setAssistantScript({{"chunks", {nullptr, "Drink water."}}});
    send(QStringLiteral("Hydration?"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_EQ(conversation().mid(0, 2),
              (QStringList{QStringLiteral("Gemini: Drink water."), staffName() + ": Hydration?"}));
}

TEST_F(AssistantChatTest, PromptWithoutPictureSendsOneTextPart)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    send(QStringLiteral("  Stretch before running?  \n"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    const auto requests = server.assistantRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, QStringLiteral("/v1beta/models/gemini-1.5-pro:streamGenerateContent?alt=sse"));
    EXPECT_EQ(requests[0].headers.value("x-goog-api-key", ""), kKey);
    EXPECT_EQ(requests[0].body.toStdString(),
              R"({"contents":[{"role":"user","parts":[{"text":"Stretch before running?"}]}]})");
    EXPECT_EQ(conversation().last(), staffName() + ": Stretch before running?");
    EXPECT_TRUE(chat()->input()->toPlainText().isEmpty());
}

TEST_F(AssistantChatTest, PickedPictureGoesWithTheNextPromptAsJpeg)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    const QString png = writePicture(QStringLiteral("posture.png"), "PNG");
    ASSERT_NO_FATAL_FAILURE(pickPicture(png));
    ASSERT_TRUE(!ui::BottomSheet::topmost() || !ui::BottomSheet::topmost()->isVisible());
    ASSERT_TRUE(controller().pendingImageBytes.has_value());
    const QByteArray bytes = *controller().pendingImageBytes;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const ChatMessage &picture = controller().chatMessages.get().front();
    EXPECT_EQ(picture.kind, ChatMessage::Kind::Image);
    EXPECT_EQ(picture.name, QStringLiteral("posture.png"));
    EXPECT_EQ(picture.uri, png);
    EXPECT_EQ(picture.size, bytes.size());
    EXPECT_EQ(picture.width, 1440.0);
    EXPECT_EQ(picture.height, 810.0);
    EXPECT_EQ(picture.author, controller().chatUser());

    send(QStringLiteral("Is this posture right?"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    const auto requests = server.assistantRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string expected =
        nlohmann::ordered_json{
            {"contents",
             {{{"role", "user"},
               {"parts",
                {{{"text", "Is this posture right?"}},
                 {{"inlineData", {{"mimeType", "image/jpeg"}, {"data", bytes.toBase64().toStdString()}}}}}}}}}}
            .dump();
    EXPECT_EQ(requests[0].body.toStdString(), expected);
    EXPECT_FALSE(controller().pendingImageBytes.has_value());
}

TEST_F(AssistantChatTest, CancelledPickKeepsThePendingPictureAndASecondPickReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    ASSERT_NO_FATAL_FAILURE(pickPicture(writePicture(QStringLiteral("first.jpg"), "JPG", QSize(400, 300))));
    const QByteArray first = *controller().pendingImageBytes;
    ASSERT_NO_FATAL_FAILURE(pickPicture(QString()));
    ASSERT_EQ(banners.banners.size(), 1u);
    EXPECT_EQ(banners.banners[0].type, BannerType::Warning);
    EXPECT_EQ(banners.banners[0].message, QStringLiteral("No File Selected"));
    EXPECT_EQ(controller().pendingImageBytes, first);

    ASSERT_NO_FATAL_FAILURE(pickPicture(writePicture(QStringLiteral("second.png"), "PNG", QSize(300, 400))));
    EXPECT_NE(controller().pendingImageBytes, first);
    EXPECT_EQ(conversation(),
              (QStringList{QStringLiteral("picture: second.png"), QStringLiteral("picture: first.jpg")}));
}

struct FailedAnswerCase {
    const char *name;
    nlohmann::ordered_json script;
    QStringList conversation;  // newest first, after the prompt "Go"
};

const FailedAnswerCase kFailedAnswers[] = {
    {"blockedPrompt",
     {{"ending", "blocked"}},
     {QStringLiteral("note: The assistant refused this prompt."), QStringLiteral("<staff>: Go")}},
    {"stoppedForSafety",
     {{"chunks", {"Begin with "}}, {"ending", "safety"}},
     {QStringLiteral("note: The assistant stopped this answer."), QStringLiteral("Gemini: Begin with "),
      QStringLiteral("<staff>: Go")}},
    {"stoppedForRecitation",
     {{"chunks", {"Begin with "}}, {"ending", "recitation"}},
     {QStringLiteral("note: The assistant stopped this answer."), QStringLiteral("Gemini: Begin with "),
      QStringLiteral("<staff>: Go")}},
    {"brokenStream",
     {{"chunks", {"Begin ", "with "}}, {"ending", "broken"}},
     {QStringLiteral("note: The answer broke off. Please send the prompt again."),
      QStringLiteral("Gemini: Begin with "), QStringLiteral("<staff>: Go")}},
    {"silenceBeyondTheTimeOut",
     {{"chunks", {"Begin ", "with "}}, {"holdAfter", 1}},
     {QStringLiteral("note: The assistant did not answer in time. Please send the prompt again."),
      QStringLiteral("Gemini: Begin "), QStringLiteral("<staff>: Go")}},
};

class FailedAnswerTest : public AssistantChatTest, public ::testing::WithParamInterface<FailedAnswerCase> {};

TEST_P(FailedAnswerTest, EndsWithANoteAndKeepsThePromptAndWhatArrived)
{
    // Only the held answer meets the time-out, which it meets however long it is: the others
    // keep the usual one, so that a slow machine's pause between two pieces is no silence.
    if (GetParam().script.contains("holdAfter"))
        qputenv("FERROWIN_REQUEST_TIMEOUT_MS", "3000");
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    ASSERT_NO_FATAL_FAILURE(pickPicture(writePicture(QStringLiteral("form.png"), "PNG", QSize(200, 200))));
    server.setAssistantScript(GetParam().script);
    send(QStringLiteral("Go"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    server.releaseAssistant();

    QStringList expected = GetParam().conversation;
    expected.replaceInStrings(QStringLiteral("<staff>"), staffName());
    expected << QStringLiteral("picture: form.png");
    EXPECT_EQ(conversation(), expected);
    EXPECT_FALSE(controller().pendingImageBytes.has_value());
    EXPECT_TRUE(banners.banners.empty());
    EXPECT_TRUE(reports.reports.empty());
    // The input is free again for the next prompt.
    EXPECT_FALSE(chat()->isInputHeld());
    EXPECT_TRUE(chat()->attachmentButton()->isEnabled());
    const ChatMessage &note = controller().chatMessages.get().front();
    QWidget *noteRow = nullptr;
    for (QLabel *label : chat()->list()->viewport()->findChildren<QLabel *>(QStringLiteral("chatNote")))
        if (label->text() == note.text && label->isVisible())
            noteRow = label;
    EXPECT_NE(noteRow, nullptr);

    const QStringList errors = loggedLines().filter(QStringLiteral("sendMessage-ERROR---"));
    EXPECT_EQ(errors.size(), 1) << loggedLines().join(u'\n').toStdString();
    for (const QString &line : loggedLines())
        EXPECT_FALSE(line.contains(QString::fromLatin1(kKey))) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AssistantChat, FailedAnswerTest, ::testing::ValuesIn(kFailedAnswers), ::test::caseName);

TEST_F(AssistantChatTest, ARefusalShowsAFixedNotePerStatusAndNeverTheServicesWords)
{
    const QByteArray quoted = QByteArray("{\"error\":{\"code\":400,\"message\":\"API key ") + kKey
                              + " is not valid (AIzaPartOfAnotherKey)\"}}";
    const struct {
        int status;
        const char *note;
    } cases[] = {
        {400, "note: The assistant service could not take this request (HTTP 400)."},
        {403, "note: The assistant service refused its key (HTTP 403). Please check the assistant's settings."},
        {429, "note: The assistant service is busy (HTTP 429). Please try again later."},
        {503, "note: The assistant service had a fault (HTTP 503). Please try again later."},
    };
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        server.reset();
        loggedLines().clear();
        server.failWithBody(QStringLiteral("/v1beta"), c.status, quoted, 1);
        send(QStringLiteral("Go"));
        ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
        EXPECT_EQ(conversation().front(), QString::fromLatin1(c.note));
        // Nothing on screen, and nothing logged, carries a key.
        for (QLabel *label : assistant()->window()->findChildren<QLabel *>()) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("AIza"))) << label->text().toStdString();
            EXPECT_FALSE(label->accessibleName().contains(QStringLiteral("AIza")));
        }
        const QStringList errors = loggedLines().filter(QStringLiteral("sendMessage-ERROR---"));
        ASSERT_EQ(errors.size(), 1) << loggedLines().join(u'\n').toStdString();
        EXPECT_TRUE(errors.front().contains(QStringLiteral("is not valid"))) << "the service's words go to the log";
        for (const QString &line : loggedLines())
            EXPECT_FALSE(line.contains(QStringLiteral("AIza"))) << line.toStdString();
    }
}

TEST_F(AssistantChatTest, AnEventLargerThanAnyAnswerStopsWithANoteNotAnEmptyBubble)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    const auto event = [](const std::string &text) {
        return "data: "
               + nlohmann::ordered_json{{"candidates", {{{"content", {{"parts", {{{"text", text}}}}}}}}}}.dump()
               + "\r\n\r\n";
    };
    const std::string huge =
        event("Begin ") + event(std::string(std::size_t(bounds::kMaxAssistantEventBytes) + 10, 'x'));
    server.failWithBody(QStringLiteral("/v1beta"), 200, QByteArray::fromStdString(huge), 1);
    send(QStringLiteral("Go"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_EQ(conversation(), (QStringList{QStringLiteral("note: The answer was too large to show. Please ask for a "
                                                          "shorter one."),
                                           QStringLiteral("Gemini: Begin "), staffName() + QStringLiteral(": Go")}));
}

TEST_F(AssistantChatTest, ManySmallPiecesGrowOneBubbleToTheWholeAnswer)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    QString whole;
    for (int i = 0; i < 400; ++i) {
        const std::string word = "w" + std::to_string(i) + ' ';
        pieces.push_back(word);
        whole += QString::fromStdString(word);
    }
    server.setAssistantScript({{"chunks", pieces}});
    send(QStringLiteral("Go"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    ASSERT_EQ(controller().chatMessages.get().size(), 2);
    const ChatMessage &answer = controller().chatMessages.get().front();
    EXPECT_EQ(answer.text, whole);
    QWidget *bubble = nullptr;
    ASSERT_EVENTUALLY((bubble = chat()->bubbleOf(answer.id)) != nullptr);
    EXPECT_EQ(bubble->findChild<QLabel *>(QStringLiteral("chatMessageText"))->text(), whole);
}

TEST_F(AssistantChatTest, InputIsHeldUntilTheRunningAnswerHasEnded)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    server.setAssistantScript({{"chunks", {"One ", "answer."}}, {"holdAfter", 1}});
    send(QStringLiteral("First question"));
    ASSERT_EVENTUALLY(controller().chatMessages.get().size() == 2);
    EXPECT_TRUE(chat()->isInputHeld());
    EXPECT_FALSE(chat()->attachmentButton()->isEnabled());

    // A second prompt waits in the field; nothing is sent and nothing is picked.
    send(QStringLiteral("Second question"));
    EXPECT_EQ(chat()->input()->toPlainText(), QStringLiteral("Second question"));
    EXPECT_FALSE(chat()->sendButton()->isEnabled());
    QTest::mouseClick(chat()->attachmentButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(!ui::BottomSheet::topmost() || !ui::BottomSheet::topmost()->isVisible());
    EXPECT_EQ(server.assistantRequests().size(), 1u);

    server.releaseAssistant();
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_FALSE(chat()->isInputHeld());
    server.setAssistantScript({{"chunks", {"Another ", "answer."}}});
    QTest::mouseClick(chat()->sendButton(), Qt::LeftButton);
    settle();
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_EQ(conversation(), (QStringList{QStringLiteral("Gemini: Another answer."), staffName() + ": Second question",
                                           QStringLiteral("Gemini: One answer."), staffName() + ": First question"}));
}

TEST_F(AssistantChatTest, TappingATextCopiesItAndSaysCopiedOnTheClock)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    server.setAssistantScript({{"chunks", {"Ten ", "push-ups."}}});
    send(QStringLiteral("Warm-up?"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    QWidget *answer = chat()->bubbleOf(controller().chatMessages.get().front().id);
    ASSERT_NE(answer, nullptr);
    QTest::mouseClick(answer, Qt::LeftButton);
    settle();
    EXPECT_EQ(m_clipboard.copied(), QStringList{QStringLiteral("Ten push-ups.")});
    clock.advance(99ms);
    EXPECT_EQ(ui::SnackBar::shown(assistant()), nullptr);
    clock.advance(1ms);
    ui::SnackBar *copied = ui::SnackBar::shown(assistant());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), QStringLiteral("Copied"));
    clock.advance(3999ms);
    EXPECT_NE(ui::SnackBar::shown(assistant()), nullptr);
    clock.advance(1ms);
    settle();
    EXPECT_EQ(ui::SnackBar::shown(assistant()), nullptr);
}

TEST_F(AssistantChatTest, TappingAPictureOpensItFullScreenAndCopiesNothing)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    ASSERT_NO_FATAL_FAILURE(pickPicture(writePicture(QStringLiteral("squat.png"), "PNG", QSize(600, 300))));
    QWidget *picture = chat()->bubbleOf(controller().chatMessages.get().front().id);
    ASSERT_NE(picture, nullptr);
    QSignalSpy tapped(chat(), &ui::ChatView::messageTapped);
    QTest::mouseClick(picture, Qt::LeftButton);
    settle();
    EXPECT_EQ(tapped.size(), 1);
    auto *full = view()->window()->findChild<ui::FullScreenImage *>();
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->isVisible());
    EXPECT_EQ(full->geometry(), view()->window()->rect());
    EXPECT_FALSE(full->view()->image().isNull());
    clock.advance(5s);
    EXPECT_TRUE(m_clipboard.copied().isEmpty());
    EXPECT_EQ(ui::SnackBar::shown(assistant()), nullptr);
    // A double click covers the window with the picture, another fits it again.
    EXPECT_GT(full->coveringScale(), 1.0);
    QTest::mouseDClick(full->view(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(full->view()->scale(), full->coveringScale());
    QTest::mouseDClick(full->view(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(full->view()->scale(), 1.0);
    QPointer<ui::FullScreenImage> closing = full;
    QTest::keyClick(full, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(!closing || !closing->isVisible());
}

TEST_F(AssistantChatTest, BlankInputSendsNothingAndShiftEnterBreaksTheLine)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    EXPECT_FALSE(chat()->sendButton()->isVisible());
    type(QStringLiteral("  \n \n "));
    EXPECT_FALSE(chat()->sendButton()->isVisible());
    pressEnter();
    EXPECT_TRUE(controller().chatMessages.get().isEmpty());

    type(QStringLiteral("Line one"));
    EXPECT_TRUE(chat()->sendButton()->isVisible());
    EXPECT_EQ(chat()->sendButton()->toolTip(), QStringLiteral("Send"));
    EXPECT_EQ(chat()->attachmentButton()->toolTip(), QStringLiteral("Send media"));
    EXPECT_EQ(chat()->input()->placeholderText(), QStringLiteral("Message"));
    chat()->input()->moveCursor(QTextCursor::End);
    pressEnter(Qt::ShiftModifier);
    QTest::keyClicks(chat()->input(), QStringLiteral("line two"));
    EXPECT_EQ(chat()->input()->toPlainText(), QStringLiteral("Line one\nline two"));
    EXPECT_TRUE(controller().chatMessages.get().isEmpty());
    EXPECT_TRUE(server.assistantRequests().empty());
    // The field grows with its lines, up to five.
    const int twoLines = chat()->input()->height();
    type(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    EXPECT_GT(chat()->input()->height(), twoLines);
    EXPECT_EQ(chat()->input()->shownLines(), ui::ChatInput::kMaxLines);
}

struct WidthCase {
    const char *name;
    int width;
    int greetingSize;
    int textSize;
};

const WidthCase kWidths[] = {{"narrow", 700, 22, 14}, {"wide", 1200, 26, 17}};

class AssistantWidthTest : public AssistantChatTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(AssistantWidthTest, GreetingAndMessageTextFollowTheWidthClass)
{
    resizeTo(GetParam().width);
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    EXPECT_EQ(assistant()->greeting()->font().pixelSize(), GetParam().greetingSize);
    server.setAssistantScript({{"chunks",
                                {"A long answer that has to wrap over several lines, because bubbles are "
                                 "never wider than four fifths of the conversation, however long the "
                                 "text of the message is."}}});
    send(QStringLiteral("Tell me more"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    EXPECT_EQ(chat()->textSize(), GetParam().textSize);
    QWidget *bubble = chat()->bubbleOf(controller().chatMessages.get().front().id);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->findChild<QLabel *>(QStringLiteral("chatMessageText"))->font().pixelSize(), GetParam().textSize);
    EXPECT_LE(bubble->width(), chat()->maxBubbleWidth());
    EXPECT_GT(bubble->height(), 2 * GetParam().textSize);
}

INSTANTIATE_TEST_SUITE_P(AssistantChat, AssistantWidthTest, ::testing::ValuesIn(kWidths), ::test::caseName);

TEST_F(AssistantChatTest, WithoutAKeyTheScreenSaysItIsNotSetUpAndSendsNothing)
{
    qputenv("FERROWIN_AI_KEY", "");
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    auto *notSetUp = assistant()->findChild<QLabel *>(QStringLiteral("assistantNotSetUp"));
    ASSERT_NE(notSetUp, nullptr);
    EXPECT_TRUE(notSetUp->isVisible());
    EXPECT_TRUE(chat()->isInputHeld());
    send(QStringLiteral("Anyone there?"));
    async::spawn(controller().sendMessage(QStringLiteral("Anyone there?")));
    settle();
    EXPECT_TRUE(controller().chatMessages.get().isEmpty());
    EXPECT_TRUE(server.assistantRequests().empty());
}

TEST_F(AssistantChatTest, ConversationLaysOutSoundlyAtEveryWidthClass)
{
    ASSERT_NO_FATAL_FAILURE(openAssistant());
    ::test::expectLayoutSound(router.view());
    ASSERT_NO_FATAL_FAILURE(pickPicture(writePicture(QStringLiteral("deadlift.png"), "PNG", QSize(800, 600))));
    server.setAssistantScript({{"chunks", {"Keep your back straight ", "and the bar close to your shins."}}});
    send(QStringLiteral("How do I deadlift safely?"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    server.setAssistantScript({{"ending", "blocked"}});
    send(QStringLiteral("Something else"));
    ASSERT_NO_FATAL_FAILURE(waitForAnswerEnd());
    ::test::expectLayoutSound(router.view());
}

}  // namespace
