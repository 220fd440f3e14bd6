/*
 * Drives the assistant chat. The controller reads the key and the service address once, builds a
 * model only when both are present, and keeps the conversation in chatMessages, newest first.
 * sendMessage prepends the prompt, opens an answer stream and feeds each chunk to addAnswerChunk,
 * which opens the answer's bubble on the first chunk and batches later chunks through a timer into
 * showAnswer. Failures are logged with the key scrubbed and end as one fixed note chosen by
 * failureNote and refusalNote. A picked image waits in pendingImageBytes and goes out with the
 * next prompt, and onClose aborts the streams still registered in m_streams.
 */
#include "app/modules/artificialIntelligence/controllers/artificial_intelligence_controller.h"

#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/settings/ai_key.h"
#include "app/settings/build_settings.h"
#include "platform/services/clipboard.h"
#include "platform/services/crash_reporter.h"
#include "platform/services/image_picker.h"
#include "platform/services/timers.h"
#include "platform/services/input_bounds.h"
#include "platform/state/async.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/snack_bar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUuid>

#include <stdexcept>

// Assistant debug output goes under this category; sendMessage writes only the scrubbed failure
// detail to it.
Q_LOGGING_CATEGORY(lcAssistant, "ferrowin.assistant")

namespace ferrowin::artificialIntelligence {
namespace {

using namespace std::chrono_literals;
using services::GenerativeAiError;
using ui::ChatMessage;

// Delay before the "Copied" snack bar appears after a tap copies text; the host is checked again
// when the timer fires.
constexpr auto kCopiedAfter = 100ms;

// The fixed author of every answer bubble. Its last name carries the hint that tapping copies the
// bubble, which handleMessageTap does for text messages.
ui::ChatAuthor makeAssistant()
{
    return {.firstName = QStringLiteral("Gemini"),
            .id = QStringLiteral("gemini_user"),
            .imageUrl = settings::aiAvatarAddress(),
            .lastName = QStringLiteral(" - (Click here to copy)")};
}

// Returns null when either the key or the configured address is empty, which leaves chatModel
// empty and the screen unconfigured. Otherwise the model shares the API provider's network and
// takes the configured request timeout.
std::unique_ptr<services::GenerativeModel> makeModel(const QString &key)
{
    const QString address = settings::aiAddress();
    if (key.isEmpty() || address.isEmpty())
        return nullptr;
    return std::make_unique<services::GenerativeModel>(
        BasicApiProvider::instance().network(),
        services::GenerativeModel::Options{.model = QString::fromLatin1(ArtificialIntelligenceController::kModel),
                                           .apiKey = key,
                                           .address = address,
                                           .timeout = settings::requestTimeout()});
}

// Declared ahead so that failureNote can hand Refused errors to it.
QString refusalNote(int status);

// Maps each error kind to one fixed line for the user, so the service's own detail never reaches
// the conversation. The return after the switch covers a kind value outside the listed cases.
QString failureNote(const GenerativeAiError &error)
{
    switch (error.kind()) {
    case GenerativeAiError::Kind::PromptBlocked:
        return QStringLiteral("The assistant refused this prompt.");
    case GenerativeAiError::Kind::StoppedForSafety:
    case GenerativeAiError::Kind::StoppedForRecitation:
        return QStringLiteral("The assistant stopped this answer.");
    case GenerativeAiError::Kind::Broken:
        return QStringLiteral("The answer broke off. Please send the prompt again.");
    case GenerativeAiError::Kind::TimedOut:
        return QStringLiteral("The assistant did not answer in time. Please send the prompt again.");
    case GenerativeAiError::Kind::Unreachable:
        return QStringLiteral("The assistant could not be reached. Please send the prompt again.");
    case GenerativeAiError::Kind::TooLarge:
        return QStringLiteral("The answer was too large to show. Please ask for a shorter one.");
    case GenerativeAiError::Kind::Refused:
        return refusalNote(error.status());
    }
    return QStringLiteral("The assistant could not answer.");
}

// What the service's refusal says (its own words, which may repeat the key, go only to
// the log): one fixed note per status.
QString refusalNote(int status)
{
    // Status 0 gets a note without a code, and 401 and 403 share the key note. Any other status of
    // 500 or more is a service fault, so 503 gives "had a fault (HTTP 503)". The rest fall to the
    // generic refusal with their code, so 418 gives "refused the request (HTTP 418)".
    switch (status) {
    case 0:
        return QStringLiteral("The assistant service refused the request.");
    case 400:
        return QStringLiteral("The assistant service could not take this request (HTTP 400).");
    case 401:
    case 403:
        return QStringLiteral("The assistant service refused its key (HTTP %1). Please check the assistant's settings.")
            .arg(status);
    case 404:
        return QStringLiteral("The assistant service does not offer this model (HTTP 404).");
    case 429:
        return QStringLiteral("The assistant service is busy (HTTP 429). Please try again later.");
    default:
        if (status >= 500)
            return QStringLiteral("The assistant service had a fault (HTTP %1). Please try again later.").arg(status);
        return QStringLiteral("The assistant service refused the request (HTTP %1).").arg(status);
    }
}

// The text without the key, nor anything shaped like a key of the service.
QString scrubbed(QString text, const QString &key)
{
    // Static, so the pattern is compiled once. The configured key is replaced first, then every
    // run matching the pattern, so a key shaped like the service's keys is masked even when it
    // differs from the configured one. With an empty key only the pattern is applied.
    static const QRegularExpression keyShape(QStringLiteral("AIza[0-9A-Za-z_\\-]*"));
    if (!key.isEmpty())
        text.replace(key, QStringLiteral("[key]"));
    return text.replace(keyShape, QStringLiteral("[key]"));
}

// A message made now, under a fresh identifier.
ChatMessage newMessage(ChatMessage::Kind kind, const ui::ChatAuthor &author)
{
    ChatMessage message;
    message.kind = kind;
    message.author = author;
    // Milliseconds since the epoch. Callers fill the text or the image fields afterwards.
    message.createdAt = QDateTime::currentMSecsSinceEpoch();
    message.id = ArtificialIntelligenceController::freshIdentifier();
    return message;
}

}  // namespace

// The key is read once and kept for scrubbing the log. The model is built after the members are
// set, so chatModel stays null when the key or the address is missing.
ArtificialIntelligenceController::ArtificialIntelligenceController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), assistantUser(makeAssistant()), m_key(settings::aiKey())
{
    chatModel = makeModel(m_key);
}

QString ArtificialIntelligenceController::freshIdentifier()
{
    // Twenty bits of a fresh UUID's hash, printed as five zero-padded hexadecimal digits: bits
    // 0x3a7 give "[#003a7]".
    const uint bits = qHash(QUuid::createUuid()) & 0xFFFFFu;
    return QStringLiteral("[#%1]").arg(bits, 5, 16, QLatin1Char('0'));
}

// Throws std::logic_error when called before onInit has set the author.
const ui::ChatAuthor &ArtificialIntelligenceController::chatUser() const
{
    if (!m_chatUser)
        throw std::logic_error("The chat user is set when the controller starts");
    return *m_chatUser;
}

// Throws on a second call, so the author set in onInit cannot be replaced.
void ArtificialIntelligenceController::setChatUser(ui::ChatAuthor author)
{
    if (m_chatUser)
        throw std::logic_error("The chat user is set once");
    m_chatUser = std::move(author);
}

// Empty when the global staff record is absent.
QString ArtificialIntelligenceController::staffName() const
{
    return global().staffInfo ? global().staffInfo->staffName() : QString();
}

// The staff author gets a fresh random identifier on each start and no image.
void ArtificialIntelligenceController::onInit()
{
    // The working data, with the staff record, are loaded before any dashboard page opens.
    setChatUser({.firstName = staffName(), .id = freshIdentifier(), .imageUrl = {}, .lastName = {}});
}

// m_streams is swapped out empty before the aborts, so a run that later removes its own stream
// finds nothing to remove. Entries whose stream is already destroyed are skipped.
void ArtificialIntelligenceController::onClose()
{
    // The answers still on their way end here; their runs see the controller closed.
    for (const QPointer<services::AnswerStream> &stream : std::exchange(m_streams, {}))
        if (stream)
            stream->abort();
}

ChatMessage ArtificialIntelligenceController::textMessage(const ui::ChatAuthor &author, const QString &text)
{
    // A Text message by the given author, stamped and identified by newMessage.
    ChatMessage message = newMessage(ChatMessage::Kind::Text, author);
    message.text = text;
    return message;
}

std::vector<services::Content> ArtificialIntelligenceController::prompt(const QString &text,
                                                                        const std::optional<QByteArray> &image)
{
    // One user turn: the text part first, then the image as inline JPEG data when one is pending.
    // No earlier turns are included.
    services::Content content{.role = QStringLiteral("user"), .parts = {services::ContentPart::textPart(text)}};
    if (image)
        content.parts.push_back(services::ContentPart::inlineData(QStringLiteral("image/jpeg"), *image));
    return {std::move(content)};
}

QCoro::Task<> ArtificialIntelligenceController::sendMessage(QString text)
{
    // Does nothing without a model or when the text is only whitespace; the untrimmed text is what
    // gets shown and sent.
    if (!chatModel || text.trimmed().isEmpty())
        co_return;
    // The lifeline is checked after every await, because the controller may be closed or destroyed
    // while the stream runs.
    const async::Lifeline lifeline(this);
    // The prompt is shown before the request starts, and the pending image, if any, goes with this
    // prompt.
    chatMessages.update([&](QList<ChatMessage> &messages) { messages.prepend(textMessage(chatUser(), text)); });
    std::unique_ptr<services::AnswerStream> stream = chatModel->generateContentStream(prompt(text, pendingImageBytes));
    // The stream is registered so that onClose can abort it. A counter rather than a flag keeps
    // isAnswering true while more than one answer runs: two overlapping sends make it 2, and the
    // first to finish brings it to 1, which is still true.
    m_streams.push_back(stream.get());
    ++m_runningAnswers;
    isAnswering.set(true);
    std::optional<GenerativeAiError> failure;
    // Shared, so the repaint timer can hold it weakly: once this run ends and drops its reference,
    // a pending timer finds nothing and draws nothing.
    const auto answer = std::make_shared<GrowingAnswer>();
    try {
        // A null chunk ends the stream. A chunk without text counts as empty text, and as the
        // first chunk it still opens the bubble.
        while (std::optional<services::AnswerChunk> chunk = co_await stream->next()) {
            if (lifeline.gone() || isClosed())
                co_return;
            addAnswerChunk(answer, chunk->text.value_or(QString()));
        }
    } catch (const GenerativeAiError &error) {
        // The error is kept rather than rethrown, so the text received before it is still shown,
        // followed by the note.
        failure = error;
    }
    if (lifeline.gone() || isClosed())
        co_return;
    // Draws the part of the answer that no repaint has shown yet.
    showAnswer(*answer);
    if (failure) {
        qCDebug(lcAssistant).noquote() << QStringLiteral("sendMessage-ERROR---") + scrubbed(failure->detail(), m_key);
        addFailureNote(*failure);
    }
    // The image is cleared once the answer has ended, whether it succeeded or failed, so it goes
    // with this prompt only.
    pendingImageBytes.reset();
    // The stream leaves the registry before the local unique_ptr destroys it at the end of the
    // coroutine.
    std::erase(m_streams, QPointer<services::AnswerStream>(stream.get()));
    isAnswering.set(--m_runningAnswers > 0);
}

void ArtificialIntelligenceController::addAnswerChunk(const std::shared_ptr<GrowingAnswer> &answer,
                                                      const QString &chunkText)
{
    // The text always accumulates in full; shown records how much of it the bubble holds, so
    // showAnswer can skip when nothing new has arrived.
    answer->text += chunkText;
    if (answer->id.isEmpty()) {
        // The first piece opens the answer's bubble at once.
        const ChatMessage opened = textMessage(assistantUser, answer->text);
        answer->id = opened.id;
        chatMessages.update([&](QList<ChatMessage> &messages) { messages.prepend(opened); });
        answer->shown = answer->text.size();
        return;
    }
    // The pieces after it are drawn together, a few times a second: each drawing lays
    // out the whole answer, so one per piece would cost the square of its length.
    if (answer->repaintDue)
        return;
    // The flag holds off further timers until showAnswer clears it, so all chunks landing within
    // one bounds::kAnswerRepaintMs interval share a single redraw.
    answer->repaintDue = true;
    services::Timers::singleShot(std::chrono::milliseconds(bounds::kAnswerRepaintMs), this,
                                 [this, weak = std::weak_ptr<GrowingAnswer>(answer)] {
                                     if (const std::shared_ptr<GrowingAnswer> growing = weak.lock())
                                         showAnswer(*growing);
                                 });
}

void ArtificialIntelligenceController::showAnswer(GrowingAnswer &answer)
{
    // The flag is cleared first, so the next chunk can schedule a new repaint even when there is
    // nothing to draw now. Without a bubble yet, or with nothing new since the last drawing, no
    // update happens.
    answer.repaintDue = false;
    if (answer.id.isEmpty() || answer.shown == answer.text.size())
        return;
    answer.shown = answer.text.size();
    chatMessages.update([&](QList<ChatMessage> &messages) {
        // Finds the bubble by its id and rewrites its full text; if no message has that id, the
        // list is left as it is.
        for (ChatMessage &message : messages) {
            if (message.id == answer.id) {
                message.text = answer.text;
                return;
            }
        }
    });
}

void ArtificialIntelligenceController::addFailureNote(const GenerativeAiError &error)
{
    chatMessages.update([&](QList<ChatMessage> &messages) {
        // A System message with an empty author. It is prepended after the partial answer was
        // drawn, so it shows as the newest entry.
        ChatMessage note = newMessage(ChatMessage::Kind::System, {});
        note.text = failureNote(error);
        messages.prepend(std::move(note));
    });
}

void ArtificialIntelligenceController::prepareUploader(QWidget *host)
{
    // Ignored while the assistant is unconfigured or answering, as the held input is, so an image
    // cannot be attached to a prompt that was already sent.
    if (!isConfigured() || isAnswering.get())
        return;
    // The sheet's single callback always asks for the gallery, and the selection runs detached
    // through async::spawn.
    ui::BottomSheet::open(host->window(), new ShowBottomSheetForAddingData(
                                              [this] { async::spawn(handleImageSelection(ImageSource::Gallery)); }));
}

QCoro::Task<> ArtificialIntelligenceController::handleImageSelection(ImageSource)
{
    // The topmost sheet is closed first, so the picker does not open beneath it.
    if (ui::BottomSheet *sheet = ui::BottomSheet::topmost())
        sheet->dismiss();
    const async::Lifeline lifeline(this);
    // Asks for a JPEG no wider than kMaxPickWidth at quality kPickQuality. An empty result, such
    // as a cancelled pick, only shows a warning banner.
    const std::optional<services::PickedImage> picked = co_await services::pickJpegImage(kMaxPickWidth, kPickQuality);
    if (lifeline.gone() || isClosed())
        co_return;
    if (!picked) {
        myMaterialBanner(QStringLiteral("No File Selected"), BannerType::Warning);
        co_return;
    }
    // Decoded only to read the width and height for the bubble; bytes that do not decode raise a
    // text error out of the coroutine.
    const QImage image = QImage::fromData(picked->bytes);
    if (image.isNull())
        throw services::textError(QStringLiteral("The picked file \"") + picked->fileName
                                  + QStringLiteral("\" is not an image"));
    // The picture's bubble shows at once, but its bytes are sent only with the next prompt.
    chatMessages.update([&](QList<ChatMessage> &messages) {
        ChatMessage picture = newMessage(ChatMessage::Kind::Image, chatUser());
        picture.name = picked->fileName;
        picture.size = picked->bytes.size();
        picture.uri = picked->path;
        picture.width = double(image.width());
        picture.height = double(image.height());
        messages.prepend(std::move(picture));
    });
    // A second pick before sending replaces the earlier bytes, while both bubbles stay in the
    // conversation.
    pendingImageBytes = picked->bytes;
}

void ArtificialIntelligenceController::handleMessageTap(QWidget *context, const ChatMessage &message)
{
    // Only non-empty text messages are copied; image and system messages are ignored.
    if (message.kind != ChatMessage::Kind::Text || message.text.isEmpty())
        return;
    services::clipboard().setText(message.text);
    // The host is tracked through QPointer, so a widget destroyed during the short delay gets no
    // snack bar.
    QPointer<QWidget> host = context;
    services::Timers::singleShot(kCopiedAfter, this, [host] {
        if (host)
            ui::SnackBar::show(host, QStringLiteral("Copied"));
    });
}

}  // namespace ferrowin::artificialIntelligence
