#pragma once

#include "app/dynamicFiles/handed_state.h"
#include "app/lockedFiles/media/image_upload.h"
#include "platform/services/generative_ai.h"
#include "platform/state/controller.h"
#include "platform/state/observable.h"
#include "platform/ui/chat_view.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace ferrowin::artificialIntelligence {

// A conversation with the generative-AI assistant. Every prompt stands alone (the
// conversation is never sent back), and nothing of it is stored or sent anywhere but to
// the service; it ends with the controller.
class ArtificialIntelligenceController final : public state::Controller, public HandedState {
    Q_OBJECT
public:
    static constexpr const char *kModel = "gemini-1.5-pro";
    static constexpr int kMaxPickWidth = 1440;
    static constexpr int kPickQuality = 70;

    explicit ArtificialIntelligenceController(GlobalController &global, QObject *parent = nullptr);

    state::Observable<QString> chatTitle{QStringLiteral("Artificial Intelligence - Chat")};
    // Newest first.
    state::Observable<QList<ui::ChatMessage>> chatMessages;
    const ui::ChatAuthor assistantUser;
    std::optional<QByteArray> pendingImageBytes;
    // None when no key or no address is configured: the assistant is not set up.
    std::unique_ptr<services::GenerativeModel> chatModel;
    // True while an answer is on its way; the view holds the input meanwhile, so that
    // two answers never mix and a picked image always goes with the next prompt.
    state::Observable<bool> isAnswering{false};

    bool isConfigured() const { return chatModel != nullptr; }
    // The signed-in staff member as author, set once when the controller starts.
    const ui::ChatAuthor &chatUser() const;
    // The signed-in staff member's name; "" before the working data have loaded.
    QString staffName() const;

    // Sends one prompt and merges the streamed answer into the conversation; ends with
    // the answer. A failure ends it with a short note in the conversation.
    QCoro::Task<> sendMessage(QString text);
    // Opens the attachment sheet over host's window.
    void prepareUploader(QWidget *host);
    QCoro::Task<> handleImageSelection(ImageSource source);
    // Copies a text message and tells so in context's window.
    void handleMessageTap(QWidget *context, const ui::ChatMessage &message);

    // "[#" and five hexadecimal digits and "]".
    static QString freshIdentifier();

protected:
    void onInit() override;
    void onClose() override;

private:
    void setChatUser(ui::ChatAuthor author);
    static ui::ChatMessage textMessage(const ui::ChatAuthor &author, const QString &text);
    // The answer on its way: its bubble's message, all its text so far, and how much of
    // it the bubble shows.
    struct GrowingAnswer {
        QString id;
        QString text;
        qsizetype shown = 0;
        bool repaintDue = false;
    };
    void addAnswerChunk(const std::shared_ptr<GrowingAnswer> &answer, const QString &chunkText);
    // Brings the answer's bubble up to its text.
    void showAnswer(GrowingAnswer &answer);
    void addFailureNote(const services::GenerativeAiError &error);
    static std::vector<services::Content> prompt(const QString &text, const std::optional<QByteArray> &image);

    std::optional<ui::ChatAuthor> m_chatUser;
    QString m_key;
    int m_runningAnswers = 0;
    std::vector<QPointer<services::AnswerStream>> m_streams;
};

}  // namespace ferrowin::artificialIntelligence
