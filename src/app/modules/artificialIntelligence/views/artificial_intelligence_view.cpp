/*
 * Builds the assistant screen over its controller: a title label and a chat view, both kept in
 * step with the controller's observables. Actions in the chat view go to the controller, and a
 * send spawns sendMessage detached. isConfigured and isAnswering decide whether the input is held.
 * The text and greeting sizes follow the window's width class, which is checked again on every
 * resize.
 */
#include "app/modules/artificialIntelligence/views/artificial_intelligence_view.h"

#include "app/modules/artificialIntelligence/controllers/artificial_intelligence_controller.h"
#include "app/theme/app_responsive.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/ui/chat_view.h"
#include "platform/ui/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin::artificialIntelligence {
namespace {

QLabel *centredLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    // A centred, word-wrapped plain label, used for the title, the greeting and the not-set-up
    // note.
    QLabel *label = ui::plainLabel(text, objectName, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The controller must already have run onInit, because chatUser() throws before the author is set.
ArtificialIntelligenceView::ArtificialIntelligenceView(ArtificialIntelligenceController &controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("artificialIntelligenceView"));
    setAccessibleName(controller.chatTitle.get());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QLabel *title = centredLabel(controller.chatTitle.get(), QStringLiteral("chatTitle"), this);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; padding: 12px;"));
    column->addWidget(title);
    // The title's text and accessible name both follow chatTitle; the label is the receiver, so
    // the connection ends when the label is destroyed.
    connect(&controller.chatTitle, &state::ObservableBase::changed, title, [this, title] {
        title->setText(m_controller.chatTitle.get());
        title->setAccessibleName(m_controller.chatTitle.get());
    });

    ui::ChatView::Options chatOptions;
    chatOptions.attachmentGlyph = theme::icons::image();
    chatOptions.sendGlyph = theme::icons::send();
    m_chat = new ui::ChatView(chatOptions, this);
    m_chat->setUser(controller.chatUser());
    // The empty state is built here, and buildEmptyState also creates m_greeting, which
    // fitWidthClass needs below.
    m_chat->setEmptyState(buildEmptyState());
    m_chat->setMessages(controller.chatMessages.get());
    column->addWidget(m_chat, 1);

    // Every change hands the whole list to the chat view; the view gets no partial updates.
    connect(&controller.chatMessages, &state::ObservableBase::changed, m_chat,
            [this] { m_chat->setMessages(m_controller.chatMessages.get()); });
    connect(&controller.isAnswering, &state::ObservableBase::changed, m_chat, [this] { holdInput(); });
    // The send is spawned without waiting, so the view stays responsive while the answer streams;
    // the controller drops blank text itself.
    connect(m_chat, &ui::ChatView::sendPressed, this,
            [this](const QString &text) { async::spawn(m_controller.sendMessage(text)); });
    connect(m_chat, &ui::ChatView::attachmentPressed, this, [this] { m_controller.prepareUploader(this); });
    connect(m_chat, &ui::ChatView::messageTapped, this,
            [this](const ui::ChatMessage &message) { m_controller.handleMessageTap(this, message); });
    // Called once at construction, so an unconfigured assistant starts with its input held before
    // isAnswering ever changes.
    holdInput();
    fitWidthClass();
}

QWidget *ArtificialIntelligenceView::buildEmptyState()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("chatEmptyState"));
    auto *column = new QVBoxLayout(empty);
    column->addStretch(1);
    // The name is read once, when the empty state is built.
    m_greeting = centredLabel(QStringLiteral("Hello ") + m_controller.staffName()
                                  + QStringLiteral("!\nHow can I help you today?"),
                              QStringLiteral("chatGreeting"), empty);
    column->addWidget(m_greeting);
    // The not-set-up note appears only when the controller has no model.
    if (!m_controller.isConfigured()) {
        QLabel *notSetUp = centredLabel(QStringLiteral("The assistant is not set up: no key for the AI service is "
                                                       "configured, so nothing can be sent."),
                                        QStringLiteral("assistantNotSetUp"), empty);
        notSetUp->setProperty("themeRole", QStringLiteral("error"));
        notSetUp->setStyleSheet(QStringLiteral("font-size: 15px;"));
        column->addSpacing(12);
        column->addWidget(notSetUp);
    }
    column->addStretch(1);
    return empty;
}

void ArtificialIntelligenceView::resizeEvent(QResizeEvent *event)
{
    // The width class is checked again after the base handler has run.
    QWidget::resizeEvent(event);
    fitWidthClass();
}

void ArtificialIntelligenceView::fitWidthClass()
{
    // The class follows the window's width, not this widget's.
    const bool narrow = AppResponsiveWidget::isMobile(window()->width());
    m_chat->setTextSize(narrow ? kNarrowTextSize : kWideTextSize);
    QFont font = m_greeting->font();
    font.setPixelSize(narrow ? kNarrowGreetingSize : kWideGreetingSize);
    m_greeting->setFont(font);
}

void ArtificialIntelligenceView::holdInput()
{
    // The input is held when no model is configured or while any answer runs.
    m_chat->setInputHeld(!m_controller.isConfigured() || m_controller.isAnswering.get());
}

}  // namespace ferrowin::artificialIntelligence
