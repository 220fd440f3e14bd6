/*
 * StatusView is a frameless scroll area whose content is one column: a stretch, a 200 × 200
 * animation centred across, the title, the subtitle and a second stretch. With spare height the
 * stretches hold the block in the middle; with too little the area scrolls. Sizes gives the
 * labels' pixel font sizes and the side margins, and title and subtitle read the labels back.
 */
#include "platform/ui/status_view.h"

#include "platform/ui/animation_view.h"
#include "platform/ui/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin::ui {
namespace {

// Builds a plain label, centred and word-wrapped, with its font set to pixelSize pixels.
QLabel *centredText(const QString &text, int pixelSize, const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(text, objectName, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

}  // namespace

StatusView::StatusView(const QString &title, const QString &subtitle, const QString &animationPath, Sizes sizes,
                       QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("statusView"));
    setAccessibleName(title);
    // The content is stretched to the viewport so the two stretches can centre it; once its
    // minimum height exceeds the viewport, the area scrolls instead.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Only side margins; the stretches take all the vertical room.
    column->setContentsMargins(sizes.sideMargin, 0, sizes.sideMargin, 0);
    column->addStretch();
    m_animation = new AnimationView(animationPath, {200, 200}, content);
    column->addWidget(m_animation, 0, Qt::AlignHCenter);
    m_title = centredText(title, sizes.title, QStringLiteral("statusTitle"), content);
    m_subtitle = centredText(subtitle, sizes.subtitle, QStringLiteral("statusSubtitle"), content);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    column->addStretch();
    setWidget(content);
}

QString StatusView::title() const
{
    return m_title->text();
}

QString StatusView::subtitle() const
{
    return m_subtitle->text();
}

}  // namespace ferrowin::ui
