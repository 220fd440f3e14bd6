/*
 * Builds a row of tool buttons from glyphs and names and paints a strip on the edge of the
 * selected one. The selection lives in the shared TabController: a tap sets its index and then
 * calls onTap, and each index change only schedules a repaint, so the strip follows whichever bar
 * or code moved it. paintEvent draws nothing while the index names no tab.
 */
#include "app/modules/dashboard/views/custom_tab_bar.h"

#include "app/theme/theme_service.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/tab_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace ferrowin::dashboard {

CustomTabBar::CustomTabBar(ui::TabController *selection, std::function<void(int)> onTap, bool isTop, QWidget *parent)
    : QWidget(parent),
      m_selection(selection),
      m_onTap(std::move(onTap)),
      m_isTop(isTop),
      m_layout(new QHBoxLayout(this))
{
    setObjectName(isTop ? QStringLiteral("topTabBar") : QStringLiteral("bottomTabBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // m_selection is a QPointer, so once the controller is destroyed it reads as null and both the
    // click handler and paintEvent skip it.
    if (selection)
        connect(selection, &ui::TabController::indexChanged, this, qOverload<>(&QWidget::update));
}

void CustomTabBar::setTabs(const QList<ui::Glyph> &icons, const QStringList &names)
{
    // A rebuild deletes the old buttons first, so calling setTabs again never stacks a second set
    // in the layout.
    qDeleteAll(m_tabs);
    m_tabs.clear();
    for (int index = 0; index < icons.size(); ++index) {
        auto *tab = new QToolButton(this);
        tab->setObjectName(QStringLiteral("tab%1").arg(index));
        // names.value() gives an empty string past the end, so a names list shorter than icons
        // leaves the extra tabs unnamed instead of failing.
        tab->setAccessibleName(names.value(index));
        tab->setToolTip(names.value(index));
        tab->setText(icons.at(index).text());
        tab->setFont(icons.at(index).font(kIconSize));
        tab->setAutoRaise(true);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The index is captured by value, so each button always reports its own position, whatever
        // the controller's index is at the time.
        connect(tab, &QToolButton::clicked, this, [this, index] {
            if (m_selection)
                m_selection->setIndex(index);
            if (m_onTap)
                m_onTap(index);
        });
        // The predicate is evaluated later, each time it is asked, so the tab's selected state
        // tracks the controller rather than the state at creation.
        ui::presentAsTab(tab, [this, index] { return m_selection && m_selection->index() == index; });
        m_layout->addWidget(tab);
        m_tabs.append(tab);
    }
    update();
}

void CustomTabBar::paintEvent(QPaintEvent *)
{
    // tab() returns null for an index with no button, for example -1 or 5 when there are five
    // tabs, so nothing is painted.
    const QToolButton *selected = m_selection ? tab(m_selection->index()) : nullptr;
    if (!selected)
        return;
    const QRect area = selected->geometry();
    // Top bar: the strip sits on the bottom edge; for a tab from y 0 to 49, bottom() is 49 and y
    // is 49 - 3 + 1 = 47, filling rows 47 to 49. Bottom bar: the strip sits on the top edge.
    const int y = m_isTop ? area.bottom() - kIndicatorWidth + 1 : area.top();
    QPainter painter(this);
    painter.fillRect(QRect(area.left(), y, area.width(), kIndicatorWidth), ThemeService::current().colors.primary);
}

}  // namespace ferrowin::dashboard
