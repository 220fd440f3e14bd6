/*
 * TopBanner is a frame over the top of its window: an icon label, a bold title above a text, and a
 * flat action button in one row. present fills these from a Message, hides the parts it leaves
 * empty, keeps the action callback, may restyle the colours, then sizes the banner to the window's
 * width and shows it at the top left. It stays until dismiss, and while visible it follows the
 * window's resizes. Child object names are built from the given name.
 */
#include "platform/ui/top_banner.h"

#include "platform/ui/accessibility.h"
#include "platform/ui/plain_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferrowin::ui {
namespace {

constexpr int kIconSize = 24;

}  // namespace

TopBanner::TopBanner(QWidget *window, const QString &name)
    : QFrame(window),
      m_window(window),
      m_icon(new QLabel(this)),
      m_title(plainLabel(QString(), name + QStringLiteral("Title"), this)),
      m_text(plainLabel(QString(), name + QStringLiteral("Text"), this)),
      m_action(new QPushButton(this))
{
    setObjectName(name);
    m_icon->setObjectName(name + QStringLiteral("Icon"));
    // The banner's title and text say what its icon shows.
    presentAsDecoration(m_icon);
    m_action->setObjectName(name + QStringLiteral("Action"));
    m_action->setFlat(true);
    m_title->setWordWrap(true);
    m_text->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_text);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addWidget(m_action, 0, Qt::AlignVCenter);
    // After dismiss, or a message with no action, m_onAction is empty and a click does nothing.
    connect(m_action, &QPushButton::clicked, this, [this] {
        if (m_onAction)
            m_onAction();
    });
    // Window resizes reach eventFilter, which re-places the banner.
    window->installEventFilter(this);
    // A reader speaks the banner as it shows, and the focus stays where it was.
    presentAsMessage(this);
    // Hidden until the first present.
    hide();
}

void TopBanner::present(Message message)
{
    // A null glyph hides the icon; its text and font are still set.
    m_icon->setVisible(!message.icon.isNull());
    m_icon->setText(message.icon.text());
    m_icon->setFont(message.icon.font(kIconSize));
    m_title->setText(message.title);
    // An empty title hides its line; the text label stays visible even when empty.
    m_title->setVisible(!message.title.isEmpty());
    m_text->setText(message.text);
    m_action->setText(message.actionLabel);
    m_action->setAccessibleName(message.actionLabel);
    m_action->setVisible(!message.actionLabel.isEmpty());
    // Replaces the previous message's callback.
    m_onAction = std::move(message.action);
    // Title "Offline" and text "Retrying" give the name "Offline Retrying"; without a title the
    // name is the text alone.
    setAccessibleName(message.title.isEmpty() ? message.text : message.title + u' ' + message.text);
    // Both colours must be valid; otherwise the stylesheet set last stays.
    if (message.background.isValid() && message.foreground.isValid())
        setColours(message.background, message.foreground);
    // Sized before show so the first frame already has the right height.
    place();
    // show() on a widget already visible changes nothing, so a new message on a shown banner is
    // announced by announce.
    const bool shownAlready = isVisible();
    show();
    raise();
    if (shownAlready)
        announce(this);
}

void TopBanner::setColours(const QColor &background, const QColor &foreground)
{
    // The selectors use the object name, so the rules reach only this banner and its labels and
    // buttons; HexArgb keeps the colours' alpha.
    setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: none; } #%1 QLabel, #%1 QPushButton { color: %3; "
                                 "background: transparent; border: none; font-weight: bold; }")
                      .arg(objectName(), background.name(QColor::HexArgb), foreground.name(QColor::HexArgb)));
}

void TopBanner::dismiss()
{
    // Dropping the callback releases what it captured, and a stray click afterwards does nothing.
    m_onAction = nullptr;
    hide();
}

QString TopBanner::title() const
{
    return m_title->text();
}

QString TopBanner::text() const
{
    return m_text->text();
}

bool TopBanner::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden banner is not placed here; the next present places it.
    if (watched == m_window && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

void TopBanner::place()
{
    if (!m_window)
        return;
    const int width = m_window->width();
    setFixedWidth(width);
    // The wrapped labels make the height depend on the width, so the layout is asked for its full
    // height at this exact width.
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height());
    move(0, 0);
}

}  // namespace ferrowin::ui
