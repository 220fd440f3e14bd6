/*
 * Keeps the "Add New" button floating over a list area and follows the shown tab's loading state.
 * A BottomEndPlacer, a child of the button, watches the area's resize events and moves the button
 * back to the bottom-right corner. AddNewButton re-reads the state when the selected tab or any
 * tab's loading flag changes.
 */
#include "app/lockedFiles/lists/add_new_button.h"

#include "app/lockedFiles/lists/common_tabs_handler.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"

#include <QEvent>

namespace ferrowin {
namespace {

// Lives as long as its button, which the area holds.
class BottomEndPlacer : public QObject {
public:
    BottomEndPlacer(QWidget *button, QWidget *area) : QObject(button), m_button(button), m_area(area)
    {
        area->installEventFilter(this);
        // Placing once here matters because no resize may come before the area is first shown.
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_area && event->type() == QEvent::Resize)
            place();
        // The event is passed on unchanged, so the area still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        // For example, a 400×600 area puts the button at (400−56−16, 600−56−16) = (328, 528).
        m_button->move(m_area->width() - AddNewButton::kSize - AddNewButton::kMargin,
                       m_area->height() - AddNewButton::kSize - AddNewButton::kMargin);
        // Raising keeps siblings added later from covering the button.
        m_button->raise();
    }

    QWidget *m_button;
    QWidget *m_area;
};

}  // namespace

void floatAtBottomEnd(QWidget *button, QWidget *area)
{
    // The placer is owned by the button as its QObject parent, so it is deleted with the button
    // and needs no stored pointer.
    new BottomEndPlacer(button, area);
}

AddNewButton::AddNewButton(TabbedListController &controller, QWidget *area, std::function<void()> onPressed)
    : QToolButton(area), m_controller(controller)
{
    const ui::Glyph add = theme::icons::add();
    setObjectName(QStringLiteral("addNewButton"));
    setAccessibleName(QStringLiteral("Add New"));
    setToolTip(QStringLiteral("Add New"));
    setFont(add.font(kIconSize));
    setFixedSize(kSize, kSize);
    // Greyed while the list it adds to loads, when it is disabled.
    setProperty("themeRole", QStringLiteral("tonal"));
    setStyleSheet(QStringLiteral("QToolButton#addNewButton { border-radius: 16px; }"));
    ui::presentAsPressable(this);
    connect(this, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    connect(&controller.selectedTab, &state::ObservableBase::changed, this, &AddNewButton::followLoading);
    // Loading changes of tabs that are not shown also land in followLoading; it only looks at the
    // selected tab, so those changes have no effect.
    for (ListTab &tab : controller.tabs)
        connect(&tab.isLoading, &state::ObservableBase::changed, this, &AddNewButton::followLoading);
    // This sets the enabled state and text at once, without waiting for the first change.
    followLoading();
    floatAtBottomEnd(this, area);
}

void AddNewButton::followLoading()
{
    // tab() gives null for an index outside the tabs; the button then counts as not loading and
    // stays enabled.
    const ListTab *shown = m_controller.tab(m_controller.selectedTab.get());
    const bool loading = shown && shown->isLoading.get();
    setEnabled(!loading);
    // While loading, the glyph is cleared so only the grey round shape shows.
    setText(loading ? QString() : theme::icons::add().text());
}

}  // namespace ferrowin
