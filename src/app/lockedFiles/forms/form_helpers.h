#pragma once

#include "app/lockedFiles/forms/form_mode.h"
#include "platform/forms/form.h"
#include "platform/state/observable.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace ferrowin {

// The form half of a list controller's contract: the list screens' "Add New" and edit
// buttons open a tab's form through it, and the generic form page's save runs the
// tab's save through it. A one-tab screen offers the tab-1 members only.
class ListFormContract {
public:
    virtual ~ListFormContract() = default;

    // "0" while a new record is entered; the record's id while one is edited.
    state::Observable<QString> formEditReference{QStringLiteral("0")};

    // editReference is the record's id when editing.
    virtual void myFormTab1(FormMode formMode, const QString &editReference) = 0;
    virtual void myFormTab2(FormMode formMode, const QString &editReference);
    // Only the staff-logins screen has a third form.
    virtual void myFormTab3(FormMode formMode, const QString &editReference);
    virtual QCoro::Task<> saveFormData1() = 0;
    virtual QCoro::Task<> saveFormData2();
};

// A stand-alone form page (sign-in, sign-up, recovery): its form and its save.
class PageFormContract {
public:
    virtual ~PageFormContract() = default;

    forms::FormKey builderFormKey;
    virtual QCoro::Task<> saveFormData() = 0;
};

// Opens the add or edit form of tab 0, 1 or 2; other tabs open nothing.
// formEditReference is "0" until an edit form replaces it with the record id.
void prepareInputForm(ListFormContract &controller, FormMode formMode, int tab, const QString &editReference = {});

// The save action of the generic form page: takes the keyboard focus away, saves and
// validates the form under the shared form state's formKey (an invalid one focuses its
// first invalid field and ends here), sets isSubmitting and starts the tab's save
// (tab 0: saveFormData1, any other: saveFormData2) without waiting for it.
void innerPageValidation(ListFormContract &controller, int tab);

// A save leaves the field being edited (in page; anywhere for nullptr), as a tap outside
// it would; a button pressed from the keyboard keeps the focus, so that the next Enter
// presses it again.
void leaveEditedField(QWidget *page);

// The save action of a stand-alone form page: takes the focus away from the page's
// fields, saves and validates the page's form, and starts saveFormData when it is
// valid. The pages drive the button state themselves.
void outerPageValidation(QWidget *page, PageFormContract &controller);

// An item of the searchable drop-downs.
struct SearchableDropDown {
    QString id;         // the item's identity: items with the same id are the same item
    QString searchKey;  // what the search looks in (the name in small letters)
    QString mainValue;  // the title in the field and in the list
    QString subtitle;   // the list row's second line; "" for none
};

// The selected item's view: its title, or an element of no size without an item.
QWidget *searchDropBuilder(QWidget *context, const std::optional<SearchableDropDown> &item);
bool searchCompare(const SearchableDropDown &a, const SearchableDropDown &b);
// No query lets every item pass; otherwise the search key must hold the query,
// small and capital letters alike.
bool searchFilter(const SearchableDropDown &item, const QString &query);
// The popup's row: title, subtitle when there is one; the selected row on white with
// a thin outline in the theme's primary colour.
QWidget *searchPopBuilder(QWidget *context, const SearchableDropDown &item, bool isSelected);

}  // namespace ferrowin

Q_DECLARE_METATYPE(ferrowin::SearchableDropDown)
