/*
 * Shows a conversation as a virtual list of rows above an input bar. ChatView keeps the messages
 * newest first and gives VirtualList a row builder; buildRow looks at the messages on either side
 * of a row to decide its date header, author name and avatar, then builds a ChatRow whose bubble
 * is sized to a share of the row's width each time that width changes. setMessages keeps the
 * widgets of the unchanged oldest rows and rebuilds the rest, while the user, colour and text-size
 * setters rebuild every row. ChatInput grows with its text up to kMaxLines and turns Enter into a
 * send.
 */
#include "platform/ui/chat_view.h"

#include "platform/ui/accessibility.h"
#include "platform/ui/color_scheme.h"
#include "platform/ui/full_screen_image.h"
#include "platform/ui/glyph_icon.h"
#include "platform/ui/icon_button.h"
#include "platform/ui/initials_avatar.h"
#include "platform/ui/network_image.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/virtual_list.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ferrowin::ui {
namespace {

constexpr int kRowMargin = 12;
constexpr int kAvatarSide = 32;
constexpr int kAvatarGap = 8;
constexpr int kBubblePadding = 12;
constexpr int kPictureMaxWidth = 280;

// The hash of the author id picks one of the five colours, so the same id always maps to the same
// colour for its avatar and its name.
QColor avatarColour(const QString &id)
{
    static const QColor colours[] = {QColor(0xff, 0x6f, 0x61), QColor(0x2e, 0x9c, 0xca), QColor(0x5b, 0xa4, 0x4b),
                                     QColor(0xe0, 0x8e, 0x0b), QColor(0x8e, 0x5a, 0xc8)};
    return colours[qHash(id) % std::size(colours)];
}

// A fixed US English locale is used, not the user's: the day without a leading zero, the short
// month name, a four-digit year and 12-hour time with AM or PM, in the local time zone.
QString dateHeaderText(qint64 createdAt)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QDateTime::fromMSecsSinceEpoch(createdAt), QStringLiteral("d MMM yyyy, h:mm AP"));
}

// A rounded box of one colour around its content; a press and release on it is a tap.
class Bubble : public QWidget {
public:
    Bubble(const QColor &colour, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_colour(colour), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        presentAsPressable(this, [this] { tap(); });
    }

protected:
    // Accepting only left presses makes this bubble receive the matching release; presses of other
    // buttons are passed on.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(event->button() == Qt::LeftButton); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawRoundedRect(rect(), 16, 16);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A tap needs the release to land inside the bubble, so a press dragged off it does
        // nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            tap();
    }

private:
    void tap()
    {
        if (m_onTap)
            m_onTap();
    }

    QColor m_colour;
    std::function<void()> m_onTap;
};

// A picture drawn from its local file, cut to rounded corners.
class Picture : public QWidget {
public:
    Picture(const QString &path, QSize naturalSize, const QColor &placeholder, QWidget *parent)
        : QWidget(parent), m_path(path), m_natural(naturalSize), m_placeholder(placeholder)
    {
        // A picture with no known size is treated as 280x210, which also keeps sizeFor from
        // dividing by a zero width.
        if (m_natural.isEmpty())
            m_natural = QSize(kPictureMaxWidth, kPictureMaxWidth * 3 / 4);
    }
    QSize sizeFor(int maxWidth) const
    {
        // A 1000x500 picture in a 200 px bubble becomes 200x100; the height keeps the natural
        // ratio, is computed in 64 bits, and is at least 1.
        const int width = std::min({maxWidth, kPictureMaxWidth, m_natural.width()});
        return {width, std::max(1, int(qint64(width) * m_natural.height() / m_natural.width()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The key holds both path and drawn size, so each new size decodes the file again at that
        // size instead of scaling a cached pixmap.
        const QString key = QStringLiteral("chat:%1:%2x%3").arg(m_path).arg(width()).arg(height());
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            QImageReader reader(m_path);
            // The file's orientation is applied, and the image is decoded straight to the widget's
            // size.
            reader.setAutoTransform(true);
            reader.setScaledSize(size());
            pixmap = QPixmap::fromImage(reader.read());
            QPixmapCache::insert(key, pixmap);
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(rect(), 16, 16);
        painter.setClipPath(clip);
        // A file that cannot be read shows the placeholder colour inside the same rounded shape.
        if (pixmap.isNull())
            painter.fillRect(rect(), m_placeholder);
        else
            painter.drawPixmap(rect(), pixmap);
    }

private:
    QString m_path;
    QSize m_natural;
    QColor m_placeholder;
};

// One message with what stands before it: its date header, its author's name at the
// start of a group, its author's avatar at the end of one.
class ChatRow : public QWidget {
public:
    // Filled in by ChatView::buildRow from the neighbouring messages; received is false both for
    // the user's own messages and for system notes.
    struct Look {
        bool sent = false;
        bool header = false;
        bool name = false;
        bool avatar = false;  // the avatar itself, else the place it would take
        bool received = false;
    };

    // Builds the row from the top down: an optional date header, then a line holding the avatar or
    // its space and a stack with an optional name over the bubble. Stretches push sent bubbles to
    // the right and received ones to the left. A system message ends early, as a centred note with
    // no bubble.
    ChatRow(const ChatMessage &message, Look look, const ChatView::Colours &colours, int textSize, double maxFraction,
            std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_maxFraction(maxFraction), m_look(look)
    {
        setObjectName(QStringLiteral("chatRow"));
        setAccessibleName(message.kind == ChatMessage::Kind::Image ? message.name : message.text);
        auto *column = new QVBoxLayout(this);
        // A header row gets 12 px above it; other rows sit 2 px apart.
        column->setContentsMargins(kRowMargin, look.header ? 12 : 2, kRowMargin, 2);
        column->setSpacing(4);
        // The header, the note and the names stand on the view's own colour, light or dark:
        // their colours are brought to where they read on it.
        if (look.header) {
            const QString date = dateHeaderText(message.createdAt);
            auto *header = plainLabel(date, QStringLiteral("chatDateHeader"), this);
            header->setAlignment(Qt::AlignCenter);
            inkOnView(header, colours.dateHeader, QStringLiteral("font-size: 12px;"));
            column->addWidget(header);
        }
        auto *line = new QHBoxLayout;
        line->setSpacing(kAvatarGap);
        column->addLayout(line);

        if (message.kind == ChatMessage::Kind::System) {
            m_text = plainLabel(message.text, QStringLiteral("chatNote"), this);
            m_text->setWordWrap(true);
            m_text->setAlignment(Qt::AlignCenter);
            // Notes are 3 px smaller than message text but never below 11 px: a text size of 16
            // gives 13, and 12 gives 11.
            inkOnView(m_text, colours.note, QStringLiteral("font-size: %1px;").arg(std::max(textSize - 3, 11)));
            line->addStretch(1);
            line->addWidget(m_text);
            line->addStretch(1);
            return;
        }

        if (look.received) {
            if (look.avatar) {
                // Without an image URL, the avatar is the first letter of the first name,
                // upper-cased, on the author's hashed colour.
                QWidget *avatar = message.author.imageUrl.isEmpty()
                                      ? static_cast<QWidget *>(new InitialsAvatar(
                                          message.author.firstName.left(1).toUpper(), avatarColour(message.author.id),
                                          InitialsAvatar::Shape::Circle, kAvatarSide, this))
                                      : static_cast<QWidget *>(
                                          new NetworkImage(QUrl(message.author.imageUrl), NetworkImage::Fit::Cover));
                if (auto *image = qobject_cast<NetworkImage *>(avatar))
                    image->setCircular(true);
                avatar->setObjectName(QStringLiteral("chatAvatar"));
                avatar->setAccessibleName(message.author.displayName());
                avatar->setFixedSize(kAvatarSide, kAvatarSide);
                line->addWidget(avatar, 0, Qt::AlignBottom);
            } else {
                // A received message that does not end its group keeps an empty space as wide as
                // the avatar, so its bubble lines up with the rest of the group.
                line->addSpacing(kAvatarSide);
            }
        } else {
            line->addStretch(1);
        }

        auto *stack = new QVBoxLayout;
        stack->setSpacing(2);
        line->addLayout(stack);
        // The stretch after the stack keeps received bubbles at the left; sent rows got theirs
        // before the stack.
        if (look.received)
            line->addStretch(1);
        if (look.name) {
            m_name = plainLabel(message.author.displayName(), QStringLiteral("chatAuthorName"), this);
            inkOnView(m_name, avatarColour(message.author.id), QStringLiteral("font-weight: bold; font-size: 12px;"));
            stack->addWidget(m_name);
        }
        m_bubble = new Bubble(look.sent ? colours.sentBubble : colours.receivedBubble, std::move(onTap), this);
        m_bubble->setObjectName(QStringLiteral("chatBubble"));
        // ChatView::bubbleOf finds this bubble again by this property.
        m_bubble->setProperty("messageId", message.id);
        auto *inside = new QVBoxLayout(m_bubble);
        if (message.kind == ChatMessage::Kind::Image) {
            m_bubble->setAccessibleName(message.name);
            inside->setContentsMargins(0, 0, 0, 0);
            // The picture's placeholder uses the received bubble's colour on either side.
            m_picture = new Picture(message.uri, QSize(int(message.width), int(message.height)), colours.receivedBubble,
                                    m_bubble);
            m_picture->setObjectName(QStringLiteral("chatPicture"));
            // The picture takes no mouse events, so presses reach the bubble and count as its tap;
            // the text label below is set the same way.
            m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_picture->setAccessibleName(message.name);
            inside->addWidget(m_picture);
        } else {
            m_bubble->setAccessibleName(message.text);
            inside->setContentsMargins(kBubblePadding, kBubblePadding * 3 / 4, kBubblePadding, kBubblePadding * 3 / 4);
            m_text = plainLabel(message.text, QStringLiteral("chatMessageText"), m_bubble);
            m_text->setWordWrap(true);
            m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
            QFont font = m_text->font();
            font.setPixelSize(textSize);
            m_text->setFont(font);
            // A style sheet over the view's would overrule a palette: the bubble's text
            // colour is named in a sheet of the text's own.
            m_text->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                      .arg((look.sent ? colours.sentText : colours.receivedText).name()));
            inside->addWidget(m_text);
        }
        stack->addWidget(m_bubble, 0, look.sent ? Qt::AlignRight : Qt::AlignLeft);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The height of wrapped text depends on the width its label was fixed to, so the row is
        // fitted to the width first; const_cast is needed because fitting changes the children.
        const_cast<ChatRow *>(this)->fitWidth(width);
        // A row without wrapped text is as high as its content whatever the width.
        const int height = layout()->totalHeightForWidth(width);
        // totalHeightForWidth gives -1 when nothing in the layout depends on width, and then the
        // plain size hint is used.
        return height >= 0 ? height : layout()->totalSizeHint().height();
    }
    QSize sizeHint() const override
    {
        // A row without a parent yet is measured as 400 px wide.
        const int width = parentWidget() ? parentWidget()->width() : 400;
        return {width, heightForWidth(width)};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // A real resize fits the content as well, because the layout may set a width that
        // heightForWidth was never asked about.
        fitWidth(width());
        QWidget::resizeEvent(event);
    }

    // A new theme gives the view another colour: the inks are brought to read on it again.
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            for (const InkOnView &ink : m_inksOnView)
                applyInk(ink);
    }

private:
    struct InkOnView {
        QLabel *label;
        QColor ink;
        QString rest;  // the rest of the label's sheet
    };

    // The label is remembered so that a later palette change can recolour it through applyInk.
    void inkOnView(QLabel *label, const QColor &ink, const QString &rest)
    {
        m_inksOnView.push_back({label, ink, rest});
        applyInk(m_inksOnView.back());
    }

    void applyInk(const InkOnView &ink)
    {
        // The colour shown is what legibleOn returns for the requested ink against the view's
        // current window colour.
        const QColor shown = legibleOn(ink.ink, palette().color(QPalette::Window));
        const QString sheet = QStringLiteral("color: %1; ").arg(shown.name()) + ink.rest;
        // An identical sheet is not set again, which avoids restyling the label when nothing
        // changed.
        if (ink.label->styleSheet() != sheet)
            ink.label->setStyleSheet(sheet);
    }

    // Bubbles are as wide as their content needs, up to the share of the row's width.
    void fitWidth(int width)
    {
        // A repeat call for the width already fitted does nothing, which keeps heightForWidth
        // cheap when layouts ask often.
        if (width == m_fittedWidth)
            return;
        m_fittedWidth = width;
        fitContent(width);
        // The layouts above the bubble keep what they measured until told.
        if (m_bubble) {
            m_bubble->layout()->invalidate();
            m_bubble->updateGeometry();
        }
        layout()->invalidate();
    }

    void fitContent(int width)
    {
        const int avatar = m_look.received ? kAvatarSide + kAvatarGap : 0;
        // Width 400 at a fraction of 0.7 gives 280; a received row then loses 40 for the avatar
        // and gap, leaving 240. The result is never below 48.
        const int maxBubble = std::max(int(width * m_maxFraction) - (m_look.received ? avatar : 0), 48);
        if (m_picture) {
            m_picture->setFixedSize(m_picture->sizeFor(maxBubble));
            return;
        }
        if (!m_text)
            return;
        // Text in a bubble loses the padding on both sides, so 240 becomes 216; a note has no
        // bubble and may use the row width minus the margins.
        const int maxText = m_bubble ? maxBubble - 2 * kBubblePadding : width - 2 * kRowMargin;
        // The text is measured wrapped at maxText inside a box too tall to limit it, so only the
        // width matters.
        const QRect natural =
            m_text->fontMetrics().boundingRect(QRect(0, 0, maxText, 1 << 20), Qt::TextWordWrap, m_text->text());
        // The label is fixed to the text's own width plus 2, at most maxText, so a short message
        // gets a narrow bubble.
        m_text->setFixedWidth(std::clamp(natural.width() + 2, 1, maxText));
        if (m_name)
            m_name->setMaximumWidth(maxBubble);
    }

    double m_maxFraction;
    Look m_look;
    // -1 matches no real width, so the first call always fits.
    int m_fittedWidth = -1;
    QWidget *m_bubble = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_name = nullptr;
    Picture *m_picture = nullptr;
    std::vector<InkOnView> m_inksOnView;
};

}  // namespace

ChatInput::ChatInput(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab moves the focus onward instead of typing a tab character.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Both a text change and a change in the laid-out document size, such as rewrapping after a
    // width change, refit the height.
    connect(this, &QPlainTextEdit::textChanged, this, &ChatInput::fitHeight);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ChatInput::fitHeight);
    fitHeight();
}

int ChatInput::textLines() const
{
    int lines = 0;
    // Laid-out lines are counted, so a wrapped paragraph counts each of its visual lines; a block
    // with no layout yet counts as one line.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(block.layout() ? block.layout()->lineCount() : 1, 1);
    return lines;
}

int ChatInput::shownLines() const
{
    return std::clamp(textLines(), 1, kMaxLines);
}

// What of the box is not the text's viewport: the frame, the style's padding and the
// margins. Measured once laid out, as the style sheet's padding shows nowhere else.
int ChatInput::chrome() const
{
    // Once the box is laid out, the difference between its height and the viewport's is the whole
    // chrome; before that the viewport has no height, and the frame and margins give an estimate.
    const int measured = height() - viewport()->height();
    if (measured > 0 && viewport()->height() > 0)
        return measured;
    const QMargins margins = contentsMargins();
    return 2 * frameWidth() + margins.top() + margins.bottom();
}

QSize ChatInput::sizeHint() const
{
    // Line spacing 18 with three lines, a document margin of 4 and chrome of 10 gives 54 + 8 + 10
    // = 72.
    const int height =
        fontMetrics().lineSpacing() * shownLines() + 2 * int(std::ceil(document()->documentMargin())) + chrome();
    return {200, height};
}

void ChatInput::fitHeight()
{
    // The box grows with its text up to its last line; only then does it scroll.
    setVerticalScrollBarPolicy(textLines() > kMaxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int height = sizeHint().height();
    // A fixed height is set only when the height or minimum differs, since setting it triggers a
    // resize and so another pass through resizeEvent.
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}

void ChatInput::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // The first layout shows what the style adds around the text: fit to it once known.
    if (const int measured = chrome(); measured != m_chrome) {
        m_chrome = measured;
        fitHeight();
    }
}

void ChatInput::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter without Shift sends, even on an empty field, which send() then ignores; Shift+Enter
    // inserts a plain line break, and other keys go to the editor.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit enterPressed();
        return;
    }
    if (enter) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

ChatView::ChatView(Options options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("chatView"));
    setAccessibleName(QStringLiteral("Chat"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *area = new QWidget(this);
    // The message list and the empty-state widget share a stacked layout, so one of them fills the
    // area at a time.
    m_stack = new QStackedLayout(area);
    m_list = new VirtualList(area);
    m_list->setObjectName(QStringLiteral("chatMessages"));
    m_list->setAccessibleName(QStringLiteral("Messages"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows not yet built are taken as 56 px high for scrolling.
    m_list->setEstimatedRowHeight(56);
    m_list->setRowBuilder([this](QWidget *context, int row) { return buildRow(context, row); });
    // Filtering the viewport lets a press in the conversation take focus from the input.
    m_list->viewport()->installEventFilter(this);
    m_stack->addWidget(m_list);
    column->addWidget(area, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("chatInputBar"));
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(8, 6, 8, 8);
    line->setSpacing(6);
    m_attach = iconButton(QStyle::SP_DirOpenIcon, m_options.attachmentTooltip, QStringLiteral("chatAttachment"), bar);
    m_input = new ChatInput(bar);
    m_input->setObjectName(QStringLiteral("chatInput"));
    m_input->setAccessibleName(m_options.inputHint);
    m_input->setPlaceholderText(m_options.inputHint);
    m_send = iconButton(QStyle::SP_ArrowRight, m_options.sendTooltip, QStringLiteral("chatSend"), bar);
    line->addWidget(m_attach, 0, Qt::AlignBottom);
    line->addWidget(m_input, 1);
    line->addWidget(m_send, 0, Qt::AlignBottom);
    column->addWidget(bar);

    connect(m_attach, &QToolButton::clicked, this, [this] {
        // The attachment button is disabled while input is held; this check also drops any click
        // that still arrives.
        if (!m_held)
            emit attachmentPressed();
    });
    connect(m_send, &QToolButton::clicked, this, &ChatView::send);
    // The send button and Enter share one path through send().
    connect(m_input, &ChatInput::enterPressed, this, &ChatView::send);
    connect(m_input, &QPlainTextEdit::textChanged, this, &ChatView::updateSendButton);
    paintButtonIcons();
    updateSendButton();
    showEmptyOrList();
}

void ChatView::paintButtonIcons()
{
    // The icons take their colours from the palette, so changeEvent redraws them when the palette
    // changes.
    const QColor ink = palette().color(QPalette::ButtonText);
    const int side = m_attach->iconSize().width();
    if (m_options.attachmentGlyph)
        m_attach->setIcon(glyphIcon(*m_options.attachmentGlyph, side, ink));
    if (m_options.sendGlyph)
        m_send->setIcon(glyphIcon(*m_options.sendGlyph, side, palette().color(QPalette::Highlight)));
}

void ChatView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        paintButtonIcons();
    QWidget::changeEvent(event);
}

void ChatView::setUser(const ChatAuthor &user)
{
    m_user = user;
    // Whether a row is sent or received depends on the user, so every row is rebuilt and none is
    // kept.
    m_list->setRows(int(m_messages.size()), 0);
}

void ChatView::setMessages(QList<ChatMessage> newestFirst)
{
    const QScrollBar *bar = m_list->verticalScrollBar();
    // Within 4 px of the end counts as reading the newest; this is read before the row count
    // changes.
    const bool atNewest = bar->value() >= bar->maximum() - 4;
    // Rows keep their widgets up to the first that changed, counted from the oldest;
    // the one before it is built again too, as its group may end elsewhere now.
    const qsizetype oldCount = m_messages.size(), newCount = newestFirst.size();
    qsizetype same = 0;
    // The lists are newest first, so ids are compared from the oldest end. Old [c, b, a] and new
    // [d, c, b, a] share 3: a and b keep their widgets, while c is rebuilt because its group may
    // now continue into d.
    while (same < oldCount && same < newCount
           && m_messages[oldCount - 1 - same].id == newestFirst[newCount - 1 - same].id)
        ++same;
    m_messages = std::move(newestFirst);
    m_list->setRows(int(m_messages.size()), int(std::max<qsizetype>(same - 1, 0)));
    showEmptyOrList();
    // Someone reading further up keeps their place, unless they sent the newest themselves.
    if (atNewest || (!m_messages.isEmpty() && m_messages.front().author.id == m_user.id))
        scrollToNewest();
}

void ChatView::scrollToNewest()
{
    // Rows are measured as they are built, so the end moves while the list gets there.
    QScrollBar *bar = m_list->verticalScrollBar();
    // Each jump builds and measures newly shown rows, which can raise the maximum again; at most
    // eight jumps are tried.
    for (int step = 0; step < 8 && bar->value() != bar->maximum(); ++step)
        bar->setValue(bar->maximum());
}

void ChatView::setEmptyState(QWidget *emptyState)
{
    // Any previous empty-state widget is deleted later and replaced.
    if (m_empty)
        m_empty->deleteLater();
    m_empty = emptyState;
    m_stack->addWidget(emptyState);
    showEmptyOrList();
}

void ChatView::setTextSize(int pixels)
{
    if (pixels == m_textSize)
        return;
    m_textSize = pixels;
    // Text size changes every row's height, so all rows are rebuilt before scrolling back to the
    // newest.
    m_list->setRows(int(m_messages.size()), 0);
    scrollToNewest();
}

void ChatView::setColour(QColor Colours::*role, const QColor &colour)
{
    // role points at one colour member of Colours, so a single setter serves every colour; an
    // unchanged colour rebuilds nothing.
    if (m_colours.*role == colour)
        return;
    m_colours.*role = colour;
    m_list->setRows(int(m_messages.size()), 0);
}

void ChatView::setInputHeld(bool held)
{
    m_held = held;
    m_attach->setEnabled(!held);
    updateSendButton();
}

int ChatView::maxBubbleWidth() const
{
    return int(m_list->viewport()->width() * m_options.maxBubbleWidth);
}

QWidget *ChatView::bubbleOf(const QString &messageId) const
{
    for (QWidget *bubble : m_list->viewport()->findChildren<QWidget *>(QStringLiteral("chatBubble")))
        if (bubble->property("messageId").toString() == messageId && !bubble->parentWidget()->isHidden())
            return bubble;
    return nullptr;
}

bool ChatView::eventFilter(QObject *watched, QEvent *event)
{
    // Reaching into the conversation puts the field away, as a drag does on a touch screen.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress)
        m_input->clearFocus();
    return QWidget::eventFilter(watched, event);
}

QWidget *ChatView::buildRow(QWidget *context, int row)
{
    const ChatMessage &message = messageAtRow(row);
    // older is the row before and newer the row after; row 0 is the oldest message.
    const ChatMessage *older = row > 0 ? &messageAtRow(row - 1) : nullptr;
    const ChatMessage *newer = row + 1 < m_messages.size() ? &messageAtRow(row + 1) : nullptr;
    // Two messages group when neither is a system note, they share an author, and the second came
    // no later than groupMessagesThreshold after the first.
    const auto sameGroup = [this](const ChatMessage &first, const ChatMessage &second) {
        return first.kind != ChatMessage::Kind::System && second.kind != ChatMessage::Kind::System
               && first.author.id == second.author.id
               && second.createdAt - first.createdAt <= m_options.groupMessagesThreshold;
    };
    ChatRow::Look look;
    look.sent = message.author.id == m_user.id;
    look.received = !look.sent && message.kind != ChatMessage::Kind::System;
    if (!older) {
        look.header = true;
    } else {
        const QDate day = QDateTime::fromMSecsSinceEpoch(message.createdAt).date();
        const QDate olderDay = QDateTime::fromMSecsSinceEpoch(older->createdAt).date();
        // A header opens the first row, any row on a new calendar day, or any row at least
        // dateHeaderThreshold after the one before.
        look.header = message.createdAt - older->createdAt >= m_options.dateHeaderThreshold || day != olderDay;
    }
    // The name opens a group and the avatar closes one, each only for received messages and only
    // when its option is on.
    look.name = look.received && m_options.showUserNames && (look.header || !older || !sameGroup(*older, message));
    look.avatar = look.received && m_options.showUserAvatars && (!newer || !sameGroup(message, *newer));
    // The tap captures the id, not the message, and looks it up when tapped, so an older row still
    // reaches the current message; if the id is gone, nothing happens.
    const QString id = message.id;
    return new ChatRow(
        message, look, m_colours, m_textSize, m_options.maxBubbleWidth,
        [this, id] {
            for (const ChatMessage &candidate : m_messages)
                if (candidate.id == id)
                    return tap(candidate);
        },
        context);
}

void ChatView::tap(const ChatMessage &message)
{
    // The message lives in m_messages, which the image viewer or the signal's handlers could
    // change, so a copy is used from here on.
    const ChatMessage copy = message;
    if (copy.kind == ChatMessage::Kind::Image)
        FullScreenImage::open(this, QImage(copy.uri));
    emit messageTapped(copy);
}

void ChatView::send()
{
    const QString text = m_input->toPlainText().trimmed();
    // While held, or with only whitespace, nothing is sent and the field keeps its text.
    if (m_held || text.isEmpty())
        return;
    m_input->clear();
    // The field is cleared before the trimmed text is emitted.
    emit sendPressed(text);
}

void ChatView::updateSendButton()
{
    // The send button shows only when there is text besides spaces, and it is disabled while input
    // is held.
    m_send->setVisible(!m_input->toPlainText().trimmed().isEmpty());
    m_send->setEnabled(!m_held);
}

void ChatView::showEmptyOrList()
{
    // The empty state is shown only when there are no messages and one has been set; otherwise the
    // list is shown.
    m_stack->setCurrentWidget(m_messages.isEmpty() && m_empty ? m_empty.data() : static_cast<QWidget *>(m_list));
}

}  // namespace ferrowin::ui
