#include "platform/ui/bottom_sheet.h"

#include "platform/ui/keyboard_focus.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <vector>

namespace ferrowin::ui {
namespace {

// Open sheets in the order they were opened.
std::vector<QPointer<BottomSheet>> &openSheets()
{
    static std::vector<QPointer<BottomSheet>> sheets;
    return sheets;
}

}  // namespace

BottomSheet *BottomSheet::open(QWidget *host, QWidget *content, const std::function<void(BottomSheet &)> &prepare)
{
    auto *sheet = new BottomSheet(host->window(), content);
    if (prepare)
        prepare(*sheet);
    // Placed only now: measuring the content styles it.
    sheet->place();
    openSheets().emplace_back(sheet);
    // Modal to its window: nothing beneath the sheet takes a key or keeps the focus.
    qApp->installEventFilter(sheet);
    sheet->show();
    sheet->raise();
    // The focus goes to the sheet's first control, which a reader names; only a sheet
    // without one holds it itself.
    if (QWidget *first = firstUsefulControl(sheet))
        first->setFocus(Qt::PopupFocusReason);
    else
        sheet->setFocus();
    return sheet;
}

BottomSheet *BottomSheet::containing(const QWidget *widget)
{
    for (const QObject *object = widget; object; object = object->parent()) {
        if (auto *sheet = qobject_cast<BottomSheet *>(const_cast<QObject *>(object)))
            return sheet;
    }
    return nullptr;
}

BottomSheet *BottomSheet::topmost()
{
    auto &sheets = openSheets();
    std::erase_if(sheets, [](const QPointer<BottomSheet> &sheet) { return sheet.isNull(); });
    return sheets.empty() ? nullptr : sheets.back().data();
}

BottomSheet::BottomSheet(QWidget *window, QWidget *content) : QWidget(window), m_content(content)
{
    setObjectName(QStringLiteral("bottomSheet"));
    // It holds the focus while open, but is no Tab stop of its own: an empty pane that a
    // reader cannot name.
    setFocusPolicy(Qt::ClickFocus);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    m_panel->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window->installEventFilter(this);
    m_panel->installEventFilter(this);
}

void BottomSheet::setSheetColor(const QColor &color)
{
    m_sheetColor = color;
    QPalette panelPalette = m_panel->palette();
    panelPalette.setColor(QPalette::Window, color);
    m_panel->setPalette(panelPalette);
}

void BottomSheet::dismiss()
{
    if (!isVisible())
        return;
    hide();
    emit dismissed();
    deleteLater();
}

void BottomSheet::place()
{
    const QWidget *window = parentWidget();
    setGeometry(window->rect());
    const int height = std::min(m_panel->sizeHint().height(), window->height());
    m_panel->setGeometry(0, window->height() - height, window->width(), height);
}

bool BottomSheet::isBeneath(const QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    return widget->window() == window() && widget != this && !isAncestorOf(widget) && !widget->isAncestorOf(this);
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool keyOrFocus = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride
                            || type == QEvent::FocusIn;
    if (keyOrFocus && isVisible() && topmost() == this && isBeneath(watched)) {
        if (type != QEvent::FocusIn)
            return true;
        // Moved once the focus change is over, never in the middle of it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible() && topmost() == this && !isAncestorOf(QApplication::focusWidget()))
                    setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    const bool windowResized = watched == parentWidget() && event->type() == QEvent::Resize;
    const bool contentResized = watched == m_panel && event->type() == QEvent::LayoutRequest;
    if (windowResized || contentResized)
        place();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(event);
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 0x60));
}

}  // namespace ferrowin::ui
