#include "platform/navigation/page_stack_view.h"

#include <QEasingCurve>
#include <QVariantAnimation>

namespace ferrowin::nav {
namespace {

// A retired page leaves the screen (and the accessibility tree) now, not when the event
// loop gets round to deleting it: until then it would show through the page above it.
void retire(QWidget *page)
{
    page->hide();
    page->deleteLater();
}

}  // namespace

PageStackView::PageStackView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PageStackView::addPage(QWidget *page)
{
    page->setParent(this);
    // A page slides over the one it replaces, or off the one it uncovers: where it lies,
    // only it shows, never the other page's parts through its own background.
    page->setAutoFillBackground(true);
    page->setGeometry(rect());
    page->hide();
}

void PageStackView::showPage(QWidget *page, Direction direction, const QList<QWidget *> &retired)
{
    finishTransition();
    QWidget *previous = m_current;
    for (QWidget *gone : retired) {
        if (gone != previous)
            retire(gone);
    }
    if (page == previous)
        return;
    m_current = page;
    page->setGeometry(rect());
    page->show();
    const bool previousRetired = previous && retired.contains(previous);
    if (!previous || m_durationMs <= 0 || !isVisible()) {
        page->raise();
        if (previousRetired)
            retire(previous);
        else if (previous)
            previous->hide();
        return;
    }

    m_outgoing = previous;
    m_outgoingRetired = previousRetired;
    QWidget *moving = direction == Direction::Forward ? page : previous;
    moving->raise();
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(m_durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    const QPoint offScreen(width(), 0);
    animation->setStartValue(direction == Direction::Forward ? offScreen : QPoint(0, 0));
    animation->setEndValue(direction == Direction::Forward ? QPoint(0, 0) : offScreen);
    QPointer<QWidget> target = moving;
    connect(animation, &QVariantAnimation::valueChanged, this, [target](const QVariant &value) {
        if (target)
            target->move(value.toPoint());
    });
    connect(animation, &QVariantAnimation::finished, this, &PageStackView::finishTransition);
    moving->move(animation->startValue().toPoint());
    m_animation = animation;
    animation->start();
}

void PageStackView::finishTransition()
{
    if (!m_animation)
        return;
    QVariantAnimation *animation = m_animation;
    m_animation = nullptr;
    animation->disconnect(this);
    animation->stop();
    animation->deleteLater();
    if (m_outgoing) {
        if (m_outgoingRetired)
            retire(m_outgoing);
        else
            m_outgoing->hide();
    }
    m_outgoing = nullptr;
    fitPages();
    if (m_current)
        m_current->raise();
}

void PageStackView::fitPages()
{
    for (QObject *child : children()) {
        if (auto *page = qobject_cast<QWidget *>(child))
            page->setGeometry(rect());
    }
}

void PageStackView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    finishTransition();
    fitPages();
}

}  // namespace ferrowin::nav
