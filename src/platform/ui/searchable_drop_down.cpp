/*
 * A field shows the chosen item and, on a click or certain keys, opens a search box above a list,
 * inside a dialog or a bottom sheet. openPopup builds the popup's widgets anew on each opening,
 * and later code finds them again by object name under m_content. fillRows refills the list on
 * every change of the query and tags each row with its item's index. choose maps a row back
 * through that index, closes the popup and sets the selection, which redraws the field and emits
 * selectionChanged. showSelected rebuilds m_shown whenever the selection, the views or the hint
 * change.
 */
#include "platform/ui/searchable_drop_down.h"

#include "platform/ui/accessibility.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/plain_label.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace ferrowin::ui {
namespace {

// A row's item: its place in the items.
constexpr int kItemIndexRole = Qt::UserRole + 1;

}  // namespace

SearchableDropDown::SearchableDropDown(QWidget *parent) : QWidget(parent), m_arrow(new QLabel(this))
{
    // The field needs focus for keyPressEvent to open the list from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("searchableDropDown"));
    setStyleSheet(QStringLiteral("ferrowin--ui--SearchableDropDown { border: 1px solid palette(mid); "
                                 "border-radius: 4px; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    m_arrow->setObjectName(QStringLiteral("searchDropArrow"));
    m_arrow->setText(QStringLiteral("\u25BE"));
    row->addWidget(m_arrow);
    presentAsDecoration(m_arrow);
    showSelected();
    // The field's value text comes from shownValue, and its action is openPopup.
    presentAsChooser(
        this, [this] { return shownValue(); }, [this] { openPopup(); });
}

QString SearchableDropDown::shownValue() const
{
    // A hint shown while nothing is chosen counts as no value. Otherwise the text comes from the
    // first of these that gives one: a label's own text, the view's accessible name, the first
    // child label's text, and finally the item's own text.
    if (!m_selected.isValid() || !m_shown)
        return {};
    if (const auto *label = qobject_cast<const QLabel *>(m_shown); label && !label->text().isEmpty())
        return label->text();
    if (!m_shown->accessibleName().isEmpty())
        return m_shown->accessibleName();
    if (const auto *label = m_shown->findChild<const QLabel *>())
        return label->text();
    return m_selected.toString();
}

SearchableDropDown::~SearchableDropDown()
{
    // The list's window belongs to the page's window, not to the field.
    if (m_popup)
        m_popup->deleteLater();
}

void SearchableDropDown::setViews(SelectedView selected, RowView row)
{
    m_selectedView = std::move(selected);
    m_rowView = std::move(row);
    showSelected();
}

void SearchableDropDown::setSame(Same same)
{
    m_same = std::move(same);
}
void SearchableDropDown::setFilter(Filter filter)
{
    m_filter = std::move(filter);
}
void SearchableDropDown::setPopupStyle(std::function<ChoicePopup(const QWidget *window)> choose)
{
    m_popupStyle = std::move(choose);
}

void SearchableDropDown::setHint(const QString &hint)
{
    m_hint = hint;
    showSelected();
}

void SearchableDropDown::setSearchHint(const QString &hint)
{
    // This takes effect at the next opening, since the search box is built in openPopup.
    m_searchHint = hint;
}

void SearchableDropDown::setItems(const QList<QVariant> &items)
{
    // An open list's rows stand for the items it opened with.
    closePopup();
    m_items = items;
    // A chosen item that is missing from the new items, by isSame, is cleared, which emits
    // selectionChanged with an invalid value.
    if (m_selected.isValid()) {
        const bool still =
            std::any_of(m_items.begin(), m_items.end(), [&](const QVariant &item) { return isSame(item, m_selected); });
        if (!still)
            setSelectedItem({});
    }
}

bool SearchableDropDown::isSame(const QVariant &a, const QVariant &b) const
{
    // Two invalid values are the same, and an invalid value differs from any valid one. The
    // owner's Same is asked only about two valid values.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return m_same ? m_same(a, b) : a == b;
}

void SearchableDropDown::setSelectedItem(const QVariant &item)
{
    // Setting an item the same as the current one does nothing: no redraw and no signal.
    if (isSame(item, m_selected))
        return;
    m_selected = item;
    showSelected();
    chooserValueChanged(this);
    emit selectionChanged(m_selected);
}

QLineEdit *SearchableDropDown::searchBox() const
{
    // Null before the first opening and once the content is gone, since m_content is a QPointer.
    return m_content ? m_content->findChild<QLineEdit *>(QStringLiteral("searchDropSearch")) : nullptr;
}

QListWidget *SearchableDropDown::choiceList() const
{
    return m_content ? m_content->findChild<QListWidget *>(QStringLiteral("searchDropList")) : nullptr;
}

void SearchableDropDown::openPopup()
{
    // Only one popup can be open at a time, and a disabled field does not open one.
    if (m_popup || !isEnabled())
        return;
    // The style is asked again on each opening, so it can follow the window as it is now.
    const ChoicePopup style = m_popupStyle ? m_popupStyle(window()) : ChoicePopup{};

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("searchDropPopup"));
    auto *column = new QVBoxLayout(content);
    auto *search = new QLineEdit(content);
    search->setObjectName(QStringLiteral("searchDropSearch"));
    search->setPlaceholderText(m_searchHint);
    search->setAccessibleName(m_searchHint);
    search->setClearButtonEnabled(true);
    column->addWidget(search);
    auto *list = new QListWidget(content);
    list->setObjectName(QStringLiteral("searchDropList"));
    list->setAccessibleName(accessibleName());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // An empty query shows every row with the default filter.
    fillRows(list, QString());
    // The arrow keys in the search box walk the rows the search left, as in a combo box.
    search->installEventFilter(this);
    // The row marked is the current one, so that a reader speaks the row it is on.
    connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        const QList<QListWidgetItem *> marked = list->selectedItems();
        if (!marked.isEmpty() && list->currentItem() != marked.constFirst())
            list->setCurrentItem(marked.constFirst(), QItemSelectionModel::NoUpdate);
    });
    column->addWidget(list, 1);
    connect(search, &QLineEdit::textChanged, this, &SearchableDropDown::applySearch);
    // A click and an activation both choose the row under them.
    connect(list, &QListWidget::itemClicked, this, [this, list](QListWidgetItem *entry) { choose(list->row(entry)); });
    connect(list, &QListWidget::itemActivated, this,
            [this, list](QListWidgetItem *entry) { choose(list->row(entry)); });
    // Enter in the search box takes the row marked (by the arrow keys, a click or a
    // reader's toggle), else the current one, else the first one the search left.
    connect(search, &QLineEdit::returnPressed, this, [this, list] {
        // A marked row that the search has since hidden is passed over. If no row is shown, Enter
        // does nothing.
        for (QListWidgetItem *marked : list->selectedItems()) {
            if (!marked->isHidden())
                return choose(list->row(marked));
        }
        if (QListWidgetItem *current = list->currentItem(); current && !current->isHidden())
            return choose(list->row(current));
        for (int row = 0; row < list->count(); ++row) {
            if (!list->item(row)->isHidden())
                return choose(row);
        }
    });
    m_content = content;

    // Counts every row, hidden ones too, to get the height that shows the whole list without
    // scrolling.
    int rowsHeight = 2 * list->frameWidth();
    for (int row = 0; row < list->count(); ++row)
        rowsHeight += list->item(row)->sizeHint().height();
    // For example, a search box 30 high, spacing 6, rows and frame 402 and margins 18 give 456,
    // which fits under a maxHeight of 600. Twenty rows would pass 600 and be held to it.
    const int wanted = search->sizeHint().height() + column->spacing() + rowsHeight + column->contentsMargins().top()
                       + column->contentsMargins().bottom();

    if (style.kind == ChoicePopup::Kind::BottomSheet) {
        content->setMaximumHeight(style.maxHeight);
        // The sheet opens as tall as its rows need, up to maxHeight.
        content->setMinimumHeight(qMin(style.maxHeight, wanted));
        BottomSheet *sheet = BottomSheet::open(window(), content);
        // Focus returns to the field when the list goes away.
        connect(sheet, &BottomSheet::dismissed, this, [this] { setFocus(Qt::PopupFocusReason); });
        m_popup = sheet;
    } else {
        auto *dialog = new QDialog(window());
        dialog->setObjectName(QStringLiteral("searchDropDialog"));
        dialog->setWindowTitle(accessibleName());
        // Deleted on closing, which nulls m_popup, so the field can open a new list.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *frame = new QVBoxLayout(dialog);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(content);
        dialog->setFixedWidth(style.width);
        dialog->resize(style.width, qMin(style.maxHeight, wanted));
        dialog->setMaximumHeight(style.maxHeight);
        connect(dialog, &QDialog::finished, this, [this] { setFocus(Qt::PopupFocusReason); });
        m_popup = dialog;
        // open shows the dialog as window-modal and returns at once.
        dialog->open();
    }
    // Typing goes straight to the search box.
    search->setFocus(Qt::PopupFocusReason);
}

void SearchableDropDown::closePopup()
{
    // A sheet is closed through dismiss and any other popup through close. With no popup open,
    // nothing happens.
    if (auto *sheet = qobject_cast<BottomSheet *>(m_popup.data()))
        sheet->dismiss();
    else if (m_popup)
        m_popup->close();
}

void SearchableDropDown::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    openPopup();
}

void SearchableDropDown::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Only these keys open the list; any other key, Tab included, goes to the base handler.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_F4:
        openPopup();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool SearchableDropDown::eventFilter(QObject *watched, QEvent *event)
{
    QListWidget *list = choiceList();
    // Only key presses in the open list's search box are handled here.
    if (event->type() != QEvent::KeyPress || !list || watched != searchBox())
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Down && key != Qt::Key_Up)
        return QWidget::eventFilter(watched, event);
    const int step = key == Qt::Key_Down ? 1 : -1;
    // When there is no shown current row, the walk starts just outside the list, so Down lands on
    // the first shown row and Up on the last. With rows 1 and 2 hidden and row 0 current, Down
    // lands on row 3.
    const int from =
        list->currentItem() && !list->currentItem()->isHidden() ? list->currentRow() : (step > 0 ? -1 : list->count());
    for (int row = from + step; row >= 0 && row < list->count(); row += step) {
        if (!list->item(row)->isHidden()) {
            // ClearAndSelect marks the row, and the selection handler in openPopup then makes it
            // current as well.
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(list->item(row));
            break;
        }
    }
    // Up and Down are consumed even when no row is left in that direction, so they never reach the
    // search box.
    return true;
}

void SearchableDropDown::showSelected()
{
    // The old view goes first; at the first call m_shown is null, and deleting null does nothing.
    delete m_shown;
    if (m_selectedView)
        m_shown = m_selectedView(this, m_selected);
    else
        m_shown = plainLabel(m_selected.isValid() ? m_selected.toString() : QString(),
                             QStringLiteral("searchDropValue"), this);
    // With nothing chosen and a hint set, the hint replaces whatever view was just built and is
    // drawn disabled.
    if (!m_selected.isValid() && !m_hint.isEmpty()) {
        delete m_shown;
        m_shown = plainLabel(m_hint, QStringLiteral("searchDropHint"), this);
        m_shown->setEnabled(false);
    }
    // Placed before the arrow, with a stretch of 1 so that it takes the field's spare width.
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, m_shown, 1);
}

void SearchableDropDown::applySearch(const QString &query)
{
    if (QListWidget *list = choiceList())
        fillRows(list, query);
}

void SearchableDropDown::fillRows(QListWidget *list, const QString &query)
{
    // The owner's filter also gets the trimmed query, so spaces around it never change a match.
    const QString trimmed = query.trimmed();
    QList<int> order;
    QList<int> hidden;
    for (int index = 0; index < m_items.size(); ++index) {
        const QVariant &item = m_items.at(index);
        const bool passes = m_filter ? m_filter(item, trimmed)
                                     : trimmed.isEmpty() || item.toString().contains(trimmed, Qt::CaseInsensitive);
        (passes ? order : hidden).append(index);
    }
    // The rows the search hides come after the ones it leaves: Qt tells a reader of a row
    // by its place among the shown rows and reads that place in the list's own order, so
    // a hidden row before it would be spoken in its stead.
    const qsizetype shown = order.size();
    // For items A, B and C, where the query hides B, the order is 0, 2, 1 and shown is 2, so the
    // third row holds B and is hidden.
    order += hidden;
    list->clear();
    for (qsizetype at = 0; at < order.size(); ++at) {
        const QVariant &item = m_items.at(order.at(at));
        const bool selected = isSame(item, m_selected);
        auto *entry = new QListWidgetItem(list);
        // The row keeps its item's index, because the rows no longer follow the items' order.
        entry->setData(kItemIndexRole, order.at(at));
        QWidget *view = m_rowView ? m_rowView(list, item, selected)
                                  : plainLabel(item.toString(), QStringLiteral("searchDropRow"), list);
        // Each row is as tall as its view asks to be.
        entry->setSizeHint(view->sizeHint());
        // A reader speaks the view's accessible name, or the item's text when the view has none.
        entry->setData(Qt::AccessibleTextRole,
                       view->accessibleName().isEmpty() ? item.toString() : view->accessibleName());
        list->setItemWidget(entry, view);
        entry->setHidden(at >= shown);
        // The chosen item becomes the current row only while the search shows it.
        if (selected && at < shown)
            list->setCurrentItem(entry);
    }
}

void SearchableDropDown::choose(int row)
{
    QListWidget *list = choiceList();
    const QListWidgetItem *entry = list ? list->item(row) : nullptr;
    const int index = entry ? entry->data(kItemIndexRole).toInt() : -1;
    // A row past the list's end, or no list at all, chooses nothing.
    if (index < 0 || index >= m_items.size())
        return;
    const QVariant item = m_items.at(index);
    // The popup closes before the selection changes, so handlers of selectionChanged run with the
    // list already closing.
    closePopup();
    setSelectedItem(item);
}

}  // namespace ferrowin::ui
