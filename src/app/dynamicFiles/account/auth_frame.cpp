/*
 * Builds the shared frame of the account screens. It holds a scroll area with a column centred
 * between two stretches: the logo, then an optional title and subtitle, then whatever the screen
 * adds to the content layout. A fixed-height footer bar sits under the scroll area and stays
 * hidden until setFooterLinks fills it. resizeEvent sets the column's width from the frame's
 * width. An application-wide focus listener scrolls the column to each newly focused control
 * inside it, together with the field that control belongs to.
 */
#include "app/dynamicFiles/account/auth_frame.h"

#include "app/theme/start_pages.h"
#include "app/theme/theme_service.h"
#include "platform/forms/field.h"
#include "platform/ui/fit_text_label.h"
#include "platform/ui/phone_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ferrowin {
namespace {

// The inner left and right margin, used both for the column content and for the footer bar.
constexpr int kSideMargin = 25;
constexpr int kFooterHeight = 40;

}  // namespace

AuthFrame::AuthFrame(const QString &title, const QString &subtitle, QWidget *parent) : QWidget(parent)
{
    const ui::ColorScheme &colors = ThemeService::current().colors;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("authScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The inner widget follows the viewport's size, so the two stretches can centre the column.
    // With the horizontal bar off, the column's fixed width decides the layout.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *area = new QWidget;
    auto *centring = new QHBoxLayout(area);
    centring->setContentsMargins(0, 0, 0, 0);
    m_column = new QWidget(area);
    m_column->setObjectName(QStringLiteral("authColumn"));
    // Equal stretches on both sides keep the fixed-width column in the middle of a wider viewport.
    centring->addStretch(1);
    centring->addWidget(m_column);
    centring->addStretch(1);
    m_scroll->setWidget(area);
    outer->addWidget(m_scroll, 1);

    m_content = new QVBoxLayout(m_column);
    m_content->setContentsMargins(kSideMargin, 20, kSideMargin, 20);
    m_content->setSpacing(12);
    m_content->addWidget(splashImage(m_column), 0, Qt::AlignHCenter);
    // An empty title or subtitle adds no widget, so the content moves up under whatever was added
    // before it.
    if (!title.isEmpty()) {
        QLabel *heading = styledLabel(title, 25, true, colors.primary, m_column);
        heading->setObjectName(QStringLiteral("authTitle"));
        m_content->addWidget(heading);
    }
    if (!subtitle.isEmpty()) {
        auto *line = new ui::FitTextLabel(subtitle, 16, 8, m_column);
        line->setObjectName(QStringLiteral("authSubtitle"));
        line->setAccessibleName(subtitle);
        line->setTextColor(colors.onSurfaceVariant);
        m_content->addWidget(line);
    }

    // In a window too short for the column, the control the keyboard moves to is scrolled
    // into view, with its caption and message where it is a field; Tab does so by itself,
    // Enter moving on to the next field or to the action button did not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepInView(now); });

    m_footerBar = new QWidget(this);
    m_footerBar->setObjectName(QStringLiteral("authFooter"));
    m_footerBar->setFixedHeight(kFooterHeight);
    // A screen that never calls setFooterLinks keeps the bar hidden, and the scroll area gets all
    // of the height.
    m_footerBar->hide();
    m_footer = new QHBoxLayout(m_footerBar);
    m_footer->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    outer->addWidget(m_footerBar);
}

// The focus moves as the column's controls go, after this frame's own part is gone.
AuthFrame::~AuthFrame()
{
    // keepInView reads m_column and m_scroll, which are child widgets deleted after this body
    // runs. Disconnecting here keeps focus changes during that teardown from reaching them.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QPushButton *AuthFrame::link(const QString &text, const QString &objectName, bool primary, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("themeRole", primary ? QStringLiteral("link") : QStringLiteral("secondaryLink"));
    return button;
}

void AuthFrame::setFooterLinks(QWidget *left, QWidget *right)
{
    m_footerBar->show();
    // The left widget, a stretch, then the right widget place the two links at opposite ends. Each
    // call appends to the layout rather than replacing what an earlier call added.
    m_footer->addWidget(left);
    m_footer->addStretch(1);
    m_footer->addWidget(right);
}

void AuthFrame::keepInView(QWidget *focused)
{
    // Focus that moves outside this frame's column, such as to the footer or another window,
    // leaves the scroll position alone.
    if (!focused || !m_column->isAncestorOf(focused))
        return;
    QWidget *shown = focused;
    // The walk up stops at the column and keeps the outermost forms::Field or ui::PhoneField above
    // the focused widget. For an editor inside a field, the whole field, with its caption and
    // message, is the target.
    for (QWidget *up = focused->parentWidget(); up && up != m_column; up = up->parentWidget()) {
        if (qobject_cast<forms::Field *>(up) || qobject_cast<ui::PhoneField *>(up))
            shown = up;
    }
    m_scroll->ensureWidgetVisible(shown, 0, 0);
    // When the field is taller than the viewport, the first call can leave the focused control
    // itself out of view. The second call brings that control in.
    if (shown != focused)
        m_scroll->ensureWidgetVisible(focused, 0, 0);
}

void AuthFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // pageContentWidth maps the frame's new width to the column's width, so the column follows
    // every resize of the window.
    m_column->setFixedWidth(pageContentWidth(event->size().width()));
}

}  // namespace ferrowin
