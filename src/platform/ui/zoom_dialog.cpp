/*
 * Shows content in a window-modal dialog that grows from kStartScale to its full size, centred on
 * the parent's window or the screen. The full size is taken once from the content's height at the
 * given width; present sets the start size before opening, then m_growth hands each scale to
 * applyScale.
 */
#include "platform/ui/zoom_dialog.h"

#include <QScreen>
#include <QVBoxLayout>

namespace ferrowin::ui {

ScaleUpDialog::ScaleUpDialog(QWidget *content, int contentWidth, QWidget *parent)
    : QDialog(parent), m_content(content), m_growth(kGrowth)
{
    setObjectName(QStringLiteral("zoomDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    const int contentHeight =
        content->hasHeightForWidth() ? content->heightForWidth(contentWidth) : content->sizeHint().height();
    m_finalSize = QSize(contentWidth, contentHeight);
    // Cleared so that setFixedSize at a small scale can make the dialog smaller than the content's
    // own minimum.
    content->setMinimumSize(0, 0);
}

void ScaleUpDialog::present()
{
    applyScale(kStartScale);
    open();
    m_growth.run(kStartScale, 1.0, [this](double scale) { applyScale(scale); });
}

void ScaleUpDialog::applyScale(double scale)
{
    m_scale = scale;
    // For a final size of 400x300 at scale 0.5 this is 200x150, placed with its top left 100 and
    // 75 before the centre.
    const QSize size = (QSizeF(m_finalSize) * scale).toSize();
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QPoint centre =
        anchor ? anchor->geometry().center() : (screen() ? screen()->availableGeometry().center() : QPoint());
    setFixedSize(size);
    move(centre - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace ferrowin::ui
