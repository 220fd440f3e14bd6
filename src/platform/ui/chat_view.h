#pragma once

#include "platform/ui/glyph.h"

#include <QColor>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QToolButton;

namespace ferrowin::ui {

class VirtualList;

// Who wrote a message. The name shown is the first and the last name with one blank
// between them, trimmed.
struct ChatAuthor {
    QString firstName;
    QString id;
    QString imageUrl;
    QString lastName;

    QString displayName() const { return (firstName + u' ' + lastName).trimmed(); }
    bool operator==(const ChatAuthor &) const = default;
};

// One entry of a conversation: a text, a picture from a local file, or a note of the
// conversation itself (drawn in the middle, by nobody).
struct ChatMessage {
    enum class Kind { Text, Image, System };

    Kind kind = Kind::Text;
    ChatAuthor author;
    qint64 createdAt = 0;  // milliseconds since the epoch
    QString id;
    QString text;  // of a text or a note
    // Of a picture:
    QString name;
    qint64 size = 0;
    QString uri;  // the local file it is drawn from
    double width = 0;
    double height = 0;

    bool operator==(const ChatMessage &) const = default;
};

// The multi-line field of the chat: one to five lines high, Enter sends and Shift with
// Enter breaks the line.
class ChatInput : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 5;

    explicit ChatInput(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    int shownLines() const;

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int chrome() const;
    int textLines() const;
    void fitHeight();

    int m_chrome = -1;
};

// A conversation and the field to add to it. The messages come newest first and are
// drawn oldest at the top, on a virtualised list, so a long conversation costs no more
// than the rows in view; the current user's messages on the sent side, everyone else's
// on the received side with their avatar and name. A date header stands before a
// message that comes long enough after the one before it or on another day, and
// consecutive messages of one author close in time form a group.
class ChatView : public QWidget {
    Q_OBJECT
    // The theme's colours of the bubbles and their texts, and the inks of the date headers
    // and of the conversation's notes (each ink brought to read on the view's own colour).
    Q_PROPERTY(QColor sentBubbleColor READ sentBubbleColor WRITE setSentBubbleColor)
    Q_PROPERTY(QColor sentTextColor READ sentTextColor WRITE setSentTextColor)
    Q_PROPERTY(QColor receivedBubbleColor READ receivedBubbleColor WRITE setReceivedBubbleColor)
    Q_PROPERTY(QColor receivedTextColor READ receivedTextColor WRITE setReceivedTextColor)
    Q_PROPERTY(QColor dateHeaderColor READ dateHeaderColor WRITE setDateHeaderColor)
    Q_PROPERTY(QColor noteColor READ noteColor WRITE setNoteColor)
public:
    struct Colours {
        QColor sentBubble{0x6f, 0x61, 0xe8};
        QColor sentText{Qt::white};
        QColor receivedBubble{0xf0, 0xf0, 0xf4};  // and the place of a picture not drawn yet
        QColor receivedText{0x1d, 0x1c, 0x21};
        QColor dateHeader{0x8a, 0x8a, 0x96};
        QColor note{0xb3, 0x26, 0x1e};
    };

    struct Options {
        qint64 dateHeaderThreshold = 900000;    // ms after the previous message
        qint64 groupMessagesThreshold = 60000;  // ms between messages of a group
        QString inputHint = QStringLiteral("Message");
        QString sendTooltip = QStringLiteral("Send");
        QString attachmentTooltip = QStringLiteral("Send media");
        double maxBubbleWidth = 0.8;  // of the conversation's width
        bool showUserAvatars = true;
        bool showUserNames = true;
        // The program's own glyphs for the two buttons; without them the style's icons.
        std::optional<Glyph> attachmentGlyph;
        std::optional<Glyph> sendGlyph;
    };

    explicit ChatView(Options options, QWidget *parent = nullptr);

    void setUser(const ChatAuthor &user);
    // newestFirst[0] is the newest message.
    void setMessages(QList<ChatMessage> newestFirst);
    const QList<ChatMessage> &messages() const { return m_messages; }
    // Shown in place of the conversation while it is empty; the view owns it.
    void setEmptyState(QWidget *emptyState);
    // The pixel size of message text.
    void setTextSize(int pixels);
    int textSize() const { return m_textSize; }
    // While held, the field can be typed in but nothing is sent or attached.
    void setInputHeld(bool held);
    bool isInputHeld() const { return m_held; }

    QColor sentBubbleColor() const { return m_colours.sentBubble; }
    void setSentBubbleColor(const QColor &colour) { setColour(&Colours::sentBubble, colour); }
    QColor sentTextColor() const { return m_colours.sentText; }
    void setSentTextColor(const QColor &colour) { setColour(&Colours::sentText, colour); }
    QColor receivedBubbleColor() const { return m_colours.receivedBubble; }
    void setReceivedBubbleColor(const QColor &colour) { setColour(&Colours::receivedBubble, colour); }
    QColor receivedTextColor() const { return m_colours.receivedText; }
    void setReceivedTextColor(const QColor &colour) { setColour(&Colours::receivedText, colour); }
    QColor dateHeaderColor() const { return m_colours.dateHeader; }
    void setDateHeaderColor(const QColor &colour) { setColour(&Colours::dateHeader, colour); }
    QColor noteColor() const { return m_colours.note; }
    void setNoteColor(const QColor &colour) { setColour(&Colours::note, colour); }

    ChatInput *input() const { return m_input; }
    QToolButton *sendButton() const { return m_send; }
    QToolButton *attachmentButton() const { return m_attach; }
    VirtualList *list() const { return m_list; }
    // The bubble of a message while its row is built, else nullptr.
    QWidget *bubbleOf(const QString &messageId) const;
    int maxBubbleWidth() const;
    void scrollToNewest();

signals:
    // The typed text, trimmed, never blank; the field is cleared after it.
    void sendPressed(const QString &text);
    void attachmentPressed();
    void messageTapped(const ChatMessage &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildRow(QWidget *context, int row);
    // A new colour builds the rows again.
    void setColour(QColor Colours::*role, const QColor &colour);
    void paintButtonIcons();
    const ChatMessage &messageAtRow(int row) const { return m_messages[m_messages.size() - 1 - row]; }
    void send();
    void updateSendButton();
    void showEmptyOrList();
    void tap(const ChatMessage &message);

    Options m_options;
    Colours m_colours;
    ChatAuthor m_user;
    QList<ChatMessage> m_messages;
    int m_textSize = 17;
    bool m_held = false;
    QStackedLayout *m_stack;
    VirtualList *m_list;
    QPointer<QWidget> m_empty;
    ChatInput *m_input;
    QToolButton *m_send;
    QToolButton *m_attach;
};

}  // namespace ferrowin::ui
