/*
 * Carries out the shared form actions of the list pages and the stand-alone pages, and draws the
 * parts of the searchable drop-down. A list controller's tab form opens through prepareInputForm,
 * which resets formEditReference before the tab's form method runs. The page's save button then
 * calls innerPageValidation: it clears the keyboard focus, validates the form registered in the
 * shared FormState and starts the tab's save. Stand-alone pages take the same path through
 * outerPageValidation, using their own form key.
 */
#include "app/lockedFiles/forms/form_helpers.h"

#include "app/lockedFiles/server/shared_state.h"
#include "app/theme/theme_service.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/ui/plain_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ferrowin {
// Tabs 2 and 3 open nothing unless a controller overrides them, so a one-tab screen needs no code
// here.
void ListFormContract::myFormTab2(FormMode, const QString &) {}
void ListFormContract::myFormTab3(FormMode, const QString &) {}
QCoro::Task<> ListFormContract::saveFormData2()
{
    // A controller without a second tab saves nothing through this default.
    co_return;
}

void prepareInputForm(ListFormContract &controller, FormMode formMode, int tab, const QString &editReference)
{
    // Reset first, so a new record never carries the id of the record last edited; an edit sets
    // the id afterwards through openRecordForm.
    controller.formEditReference.set(QStringLiteral("0"));
    switch (tab) {
    case 0:
        controller.myFormTab1(formMode, editReference);
        break;
    case 1:
        controller.myFormTab2(formMode, editReference);
        break;
    case 2:
        controller.myFormTab3(formMode, editReference);
        break;
    default:
        break;
    }
}

void leaveEditedField(QWidget *page)
{
    QWidget *focused = QApplication::focusWidget();
    // A focused button keeps the focus, so that Enter can press it again; with no focus there is
    // nothing to leave.
    if (!focused || qobject_cast<QAbstractButton *>(focused))
        return;
    // A null page means any focused field in the window loses the focus.
    if (!page || page->isAncestorOf(focused))
        focused->clearFocus();
}

void innerPageValidation(ListFormContract &controller, int tab)
{
    leaveEditedField(nullptr);
    FormState *shared = state::Registry::instance().find<FormState>();
    forms::Form *form = shared ? shared->formKey.currentForm() : nullptr;
    // Nothing is saved when no FormState is registered, when no form is built yet, or when any
    // field fails its check.
    if (!form || !form->saveAndValidate())
        return;
    // Set before the save starts, so the busy state already shows; spawn returns without waiting
    // for the save.
    shared->isSubmitting.set(true);
    async::spawn(tab == 0 ? controller.saveFormData1() : controller.saveFormData2());
}

void outerPageValidation(QWidget *page, PageFormContract &controller)
{
    if (page)
        leaveEditedField(page);
    forms::Form *form = controller.builderFormKey.currentForm();
    if (!form || !form->saveAndValidate())
        return;
    async::spawn(controller.saveFormData());
}

QWidget *searchDropBuilder(QWidget *context, const std::optional<SearchableDropDown> &item)
{
    if (!item) {
        auto *nothing = new QWidget(context);
        // A widget is returned even without an item, fixed at 0 by 0 so it takes no room.
        nothing->setFixedSize(0, 0);
        return nothing;
    }
    return ui::plainLabel(item->mainValue, QStringLiteral("searchDropValue"), context);
}

bool searchCompare(const SearchableDropDown &a, const SearchableDropDown &b)
{
    // Only the ids are compared, so two items with one id and different titles count as the same
    // choice.
    return a.id == b.id;
}

bool searchFilter(const SearchableDropDown &item, const QString &query)
{
    // Both sides are lowered, so the query "Ann" finds the key "joanna".
    return query.isEmpty() || item.searchKey.toLower().contains(query.toLower());
}

QWidget *searchPopBuilder(QWidget *context, const SearchableDropDown &item, bool isSelected)
{
    auto *row = new QWidget(context);
    row->setObjectName(QStringLiteral("searchPopRow"));
    // A reader hears the whole item: the name and then the subtitle (a package's duration
    // and price), which tell two items of one name apart.
    QString subtitle = item.subtitle;
    // For example, "30 days [500]" becomes "30 days, 500", so a reader hears no brackets.
    subtitle.replace(QStringLiteral(" ["), QStringLiteral(", ")).remove(QLatin1Char(']'));
    row->setAccessibleName(subtitle.isEmpty() ? item.mainValue : item.mainValue + QStringLiteral(", ") + subtitle);
    auto *margins = new QHBoxLayout(row);
    margins->setContentsMargins(8, 0, 8, 0);

    auto *tile = new QFrame(row);
    tile->setObjectName(QStringLiteral("searchPopTile"));
    if (isSelected) {
        // The themeRole property lets the theme colour the selected tile; the local sheet adds
        // only the thin rounded outline.
        tile->setProperty("themeRole", QStringLiteral("selectedTile"));
        tile->setStyleSheet(
            QStringLiteral("QFrame#searchPopTile { border-width: 1px; border-style: solid; border-radius: 5px; }"));
    }
    margins->addWidget(tile);

    auto *lines = new QVBoxLayout(tile);
    lines->setContentsMargins(12, 6, 12, 6);
    lines->addWidget(ui::plainLabel(item.mainValue, QStringLiteral("searchPopTitle"), tile));
    if (!item.subtitle.isEmpty())
        lines->addWidget(ui::plainLabel(item.subtitle, QStringLiteral("searchPopSubtitle"), tile));
    return row;
}

}  // namespace ferrowin
