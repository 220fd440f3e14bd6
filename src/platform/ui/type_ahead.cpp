/*
 * TypeAhead wraps a line edit and shows suggestions in a popup. Each edit by the user bumps
 * m_generation and starts a pause owned by m_waiting; when the pause ends, the ask coroutine
 * awaits m_source for the text. showList then fills a SuggestionPopup made lazily as a child of
 * the window and placed under the box, or above it when there is no room. An answer whose
 * generation is no longer current is dropped. Up, Down, Enter and Escape in the edit work the
 * list, and losing focus hides it.
 */
#include "platform/ui/type_ahead.h"

#include "platform/services/timers.h"
#include "platform/state/async.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <exception>

namespace ferrowin::ui {

// A child of the window, not of the box, so it can reach beyond the box and cover its neighbours;
// hidden until showList.
SuggestionPopup::SuggestionPopup(QWidget *window)
    : QFrame(window), m_list(new QListWidget(this)), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("suggestionPopup"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    // The 1-pixel margins are why placeList adds 2 to the height and gives the message 2 less
    // width.
    column->setContentsMargins(1, 1, 1, 1);
    m_list->setObjectName(QStringLiteral("suggestionList"));
    m_list->setAccessibleName(QStringLiteral("Suggestions"));
    // Clicks on the list leave the keyboard in the box.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 4px 8px; }"));
    m_message->setObjectName(QStringLiteral("suggestionMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setContentsMargins(8, 6, 8, 6);
    column->addWidget(m_list);
    column->addWidget(m_message);
    hide();
}

TypeAhead::TypeAhead(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_edit->setObjectName(QStringLiteral("typeAheadText"));
    column->addWidget(m_edit);
    // Focus given to the TypeAhead goes to the edit.
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // m_settingText tells setText apart from typing; only typing asks for suggestions, while
        // textChanged is emitted either way.
        if (!m_settingText)
            userTyped(text);
        emit textChanged(text);
    });
}

TypeAhead::~TypeAhead()
{
    // The list lives in the window, which may outlast the box.
    delete m_popup;
}

void TypeAhead::setPlaceholderText(const QString &text)
{
    m_edit->setPlaceholderText(text);
}

QString TypeAhead::text() const
{
    return m_edit->text();
}

void TypeAhead::setText(const QString &text)
{
    // The bump makes ask drop any answer still on its way; m_waiting, the context of a pending
    // pause, is deleted.
    ++m_generation;
    delete m_waiting;
    hideList();
    // The same text emits no textChanged, so nothing more is needed; the list is still hidden.
    if (text == m_edit->text())
        return;
    m_settingText = true;
    m_edit->setText(text);
    m_settingText = false;
}

bool TypeAhead::isListShown() const
{
    return m_popup && m_popup->isVisible();
}

QString TypeAhead::listMessage() const
{
    return m_popup && m_popup->message()->isVisible() ? m_popup->message()->text() : QString();
}

QListWidget *TypeAhead::suggestionList() const
{
    return m_popup ? m_popup->list() : nullptr;
}

void TypeAhead::choose(const QString &suggestion)
{
    // setText hides the list and makes the chosen text start no new search.
    setText(suggestion);
    emit suggestionChosen(suggestion);
}

void TypeAhead::userTyped(const QString &text)
{
    // Whatever was asked for the text before is of no use any more.
    const std::uint64_t generation = ++m_generation;
    delete m_waiting;
    // With a minimum length of 3, "ab" clears the suggestions and hides the list; with no source
    // nothing is ever asked.
    if (text.size() < m_minimumLength || !m_source) {
        m_suggestions.clear();
        hideList();
        return;
    }
    // A fresh context for this pause, owned by the box.
    m_waiting = new QObject(this);
    // The generation is captured so ask can tell whether the text changed while it waited.
    services::Timers::singleShot(m_pause, m_waiting, [this, text, generation] {
        delete m_waiting;
        async::spawn(ask(text, generation));
    });
}

QCoro::Task<> TypeAhead::ask(QString text, std::uint64_t generation)
{
    // The lifeline is checked after the await, before any member is touched.
    const async::Lifeline lifeline(this);
    QStringList answer;
    QString failure;
    // Only exceptions derived from std::exception become a message; any other leaves the
    // coroutine.
    try {
        answer = co_await m_source(text);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Gone, or the text changed since this request: the answer is dropped.
    if (lifeline.gone() || generation != m_generation)
        co_return;
    // A failure shows its message with no rows; an empty answer shows "No items found!".
    if (!failure.isNull())
        showList({}, QStringLiteral("Error: ") + failure);
    else
        showList(answer, answer.isEmpty() ? QStringLiteral("No items found!") : QString());
}

void TypeAhead::showList(const QStringList &suggestions, const QString &message)
{
    m_suggestions = suggestions;
    // Made on the first list, with its click connection set up once.
    if (!m_popup) {
        m_popup = new SuggestionPopup(window());
        connect(m_popup->list(), &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { choose(item->text()); });
    }
    QListWidget *list = m_popup->list();
    list->clear();
    list->addItems(suggestions);
    // With no suggestions only the message shows.
    list->setVisible(!suggestions.isEmpty());
    m_popup->message()->setText(message);
    m_popup->message()->setVisible(!message.isEmpty());
    placeList();
    m_popup->show();
    m_popup->raise();
}

void TypeAhead::hideList()
{
    if (m_popup)
        m_popup->hide();
}

void TypeAhead::placeList()
{
    QWidget *host = m_popup->parentWidget();
    // The edit's bottom-left corner in the window's coordinates.
    const QPoint below = m_edit->mapTo(host, QPoint(0, m_edit->height()));
    const int width = m_edit->width();
    int height = 0;
    if (QListWidget *list = m_popup->list(); list->isVisibleTo(m_popup)) {
        // At most six rows tall; ten suggestions of 24-pixel rows on a frameless list take 144,
        // plus 2 for the margins, 146.
        const int rows = qMin(list->count(), 6);
        height += rows * qMax(list->sizeHintForRow(0), 1) + 2 * list->frameWidth();
    }
    if (m_popup->message()->isVisibleTo(m_popup))
        height += m_popup->message()->heightForWidth(width - 2);
    height += 2;
    // Upwards when the window has no room below the box.
    const int top = below.y() + height <= host->height() ? below.y() : qMax(0, below.y() - m_edit->height() - height);
    // Never taller than the window.
    m_popup->setGeometry(below.x(), top, width, qMin(height, host->height()));
}

bool TypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress && isListShown()) {
        auto *key = static_cast<QKeyEvent *>(event);
        QListWidget *list = m_popup->list();
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (list->count() > 0) {
                const int step = key->key() == Qt::Key_Down ? 1 : -1;
                // With no current row, Down selects row 0; Up from the first row and Down from the
                // last stay put.
                list->setCurrentRow(qBound(0, list->currentRow() + step, list->count() - 1));
            }
            // Swallowed so the arrows do not move the edit's cursor.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (QListWidgetItem *current = list->currentItem()) {
                choose(current->text());
                return true;
            }
            // With no row current, Enter passes on to the edit.
            break;
        case Qt::Key_Escape:
            hideList();
            return true;
        default:
            break;
        }
    }
    // Leaving the box hides the list; clicks on the list do not take the focus.
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        hideList();
    return QWidget::eventFilter(watched, event);
}

}  // namespace ferrowin::ui
