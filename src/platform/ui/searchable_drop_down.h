#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace ferrowin::ui {

// How the list of a searchable drop-down opens: a dialog of a fixed width and at most a
// height, or a bottom sheet of at most a height.
struct ChoicePopup {
    enum class Kind { Dialog, BottomSheet };
    Kind kind = Kind::Dialog;
    int width = 500;
    int maxHeight = 600;
};

// A choice among many items, made in a list that opens with a search box above it.
// Items are any values; the owner tells how to draw the chosen item and a list row,
// when two items are the same and whether an item passes a search.
class SearchableDropDown : public QWidget {
    Q_OBJECT
public:
    // The chosen item's view in the field; item is invalid when nothing is chosen.
    using SelectedView = std::function<QWidget *(QWidget *parent, const QVariant &item)>;
    using RowView = std::function<QWidget *(QWidget *parent, const QVariant &item, bool isSelected)>;
    using Same = std::function<bool(const QVariant &a, const QVariant &b)>;
    using Filter = std::function<bool(const QVariant &item, const QString &query)>;

    explicit SearchableDropDown(QWidget *parent = nullptr);
    ~SearchableDropDown() override;

    // Without them the field and the rows show the item as text, items are the same when
    // equal, and the search looks for the query in the item's text, letter case aside.
    void setViews(SelectedView selected, RowView row);
    void setSame(Same same);
    void setFilter(Filter filter);
    // Asked with the field's window each time the list opens; without it the list opens
    // as a dialog.
    void setPopupStyle(std::function<ChoicePopup(const QWidget *window)> choose);
    // Shown in the field while nothing is chosen.
    void setHint(const QString &hint);
    void setSearchHint(const QString &hint);

    void setItems(const QList<QVariant> &items);
    const QList<QVariant> &items() const { return m_items; }
    // The chosen item, or an invalid value.
    QVariant selectedItem() const { return m_selected; }
    // An invalid value chooses nothing.
    void setSelectedItem(const QVariant &item);
    bool isSame(const QVariant &a, const QVariant &b) const;

    // While the list is open: its search box, its list, and the window that holds them.
    QLineEdit *searchBox() const;
    QListWidget *choiceList() const;
    QWidget *popup() const { return m_popup; }

public slots:
    void openPopup();
    void closePopup();

signals:
    void selectionChanged(const QVariant &item);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showSelected();
    // The text of what the field shows chosen; "" for nothing.
    QString shownValue() const;
    void applySearch(const QString &query);
    // The list's rows: the items the query leaves, in their order, then the others hidden.
    void fillRows(QListWidget *list, const QString &query);
    void choose(int row);

    QList<QVariant> m_items;
    QVariant m_selected;
    SelectedView m_selectedView;
    RowView m_rowView;
    Same m_same;
    Filter m_filter;
    std::function<ChoicePopup(const QWidget *window)> m_popupStyle;
    QString m_hint;
    QString m_searchHint = QStringLiteral("Search");
    QWidget *m_shown = nullptr;
    QLabel *m_arrow;
    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_content;
};

}  // namespace ferrowin::ui
