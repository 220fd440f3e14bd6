#pragma once

#include "platform/ui/glyph.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QToolButton;

namespace ferrowin::ui {
class TabController;
}

namespace ferrowin::dashboard {

// The five top tabs, in the app bar (isTop) or at the bottom of the window. The
// selection is the shared tab controller's: a tap moves it, then calls onTap.
class CustomTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIconSize = 30;
    static constexpr int kIndicatorWidth = 3;

    CustomTabBar(ui::TabController *selection, std::function<void(int)> onTap, bool isTop, QWidget *parent = nullptr);

    bool isTop() const { return m_isTop; }
    // One tab per icon, in order; names are their accessible names.
    void setTabs(const QList<ui::Glyph> &icons, const QStringList &names);
    QToolButton *tab(int index) const { return m_tabs.value(index); }
    int count() const { return int(m_tabs.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ui::TabController> m_selection;
    std::function<void(int)> m_onTap;
    bool m_isTop;
    QHBoxLayout *m_layout;
    QList<QToolButton *> m_tabs;
};

}  // namespace ferrowin::dashboard
