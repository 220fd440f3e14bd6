#pragma once

#include <QObject>

namespace ferrowin::ui {

// The selected tab of a set of tabs, shared by every tab bar that shows the set.
class TabController : public QObject {
    Q_OBJECT
public:
    explicit TabController(int length, QObject *parent = nullptr);

    int length() const { return m_length; }
    int index() const { return m_index; }
    // An index outside the set is ignored.
    void setIndex(int index);

signals:
    void indexChanged(int index);

private:
    int m_length;
    int m_index = 0;
};

}  // namespace ferrowin::ui
