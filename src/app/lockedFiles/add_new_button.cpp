/*
 * Floats an "Add New" button over a list screen's area and greys it out while the shown tab loads.
 * The constructor connects the controller's selected tab and each tab's loading flag to
 * followLoading, so the look is worked out again on a tab switch or a loading change. An event
 * filter on the area calls place on every resize, which keeps the button at the bottom right
 * corner.
 */
#include "app/lockedFiles/add_new_button.h"

#include "app/lockedFiles/common_tabs_handler.h"
#include "app/theme/icon_catalogue.h"
#include "app/theme/theme_service.h"

#include <QEvent>

namespace ferrowin {

AddNewButton::AddNewButton(TabbedListController &controller, QWidget *area, std::function<void()> onPressed)
    : QToolButton(area), m_controller(controller), m_area(area)
{
    const ui::Glyph add = theme::icons::add();
    setObjectName(QStringLiteral("addNewButton"));
    setAccessibleName(QStringLiteral("Add New"));
    setToolTip(QStringLiteral("Add New"));
    setFont(add.font(kIconSize));
    setFixedSize(kSize, kSize);
    connect(this, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    connect(&controller.selectedTab, &state::ObservableBase::changed, this, &AddNewButton::followLoading);
    for (ListTab &tab : controller.tabs)
        connect(&tab.isLoading, &state::ObservableBase::changed, this, &AddNewButton::followLoading);
    area->installEventFilter(this);
    followLoading();
    place();
}

void AddNewButton::followLoading()
{
    // If no tab matches the selection, the button counts as not loading and stays enabled.
    const ListTab *shown = m_controller.tab(m_controller.selectedTab.get());
    const bool loading = shown && shown->isLoading.get();
    const ui::ColorScheme &colors = ThemeService::current().colors;
    setEnabled(!loading);
    setText(loading ? QString() : theme::icons::add().text());
    setStyleSheet(QStringLiteral("QToolButton#addNewButton { background-color: %1; color: %2; border: none; "
                                 "border-radius: 16px; }")
                      .arg((loading ? colors.surfaceVariant : colors.primaryContainer).name(),
                           colors.onPrimaryContainer.name()));
}

void AddNewButton::place()
{
    // For a 400×800 area: 400−56−16 = 328 and 800−56−16 = 728.
    move(m_area->width() - kSize - kMargin, m_area->height() - kSize - kMargin);
    raise();
}

bool AddNewButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        place();
    // The resize is passed on, not consumed, so the area still handles it.
    return QToolButton::eventFilter(watched, event);
}

}  // namespace ferrowin
