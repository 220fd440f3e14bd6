#pragma once

#include "app/lockedFiles/forms/form_mode.h"
#include "platform/navigation/navigator.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace ferrowin {

namespace ui {
class GridCell;
}

// Builds the cells of a form (each field with its name, initial value and checks) when
// the form page shows them; the page owns what it builds. A builder instead of ready
// widgets: nothing is left without an owner when the page never opens.
using FormCellsBuilder = std::function<std::vector<ui::GridCell *>()>;
// An action of the form page: the save trigger.
using FormAction = std::function<void()>;

// What the owner of a record hands the generic form page.
struct FormPageArguments {
    // The return route's arguments; the member sub-pages give {"parentBase",
    // "parentTab", "useProfileData"}. Without it, the "?tab=" of callBack gives them.
    std::optional<QVariantMap> parentCallback;
    // The route to return to after a delete and on the back arrow, optionally followed
    // by "?tab=" and the tab's index.
    QString callBack;
    QString formTitle;  // the record kind: "Staff Info", "Access Level", ...
    FormMode formMode = FormMode::New;
    FormCellsBuilder formFields;
    // Run by the save button; as a rule innerPageValidation for the owner's tab.
    FormAction saveButtonTrigger;
    bool showDelete = false;  // offers "Delete Data" for an existing record
    // The owner list's request body (at least its "useModel"): the base of a delete.
    nlohmann::ordered_json fetchTab = nlohmann::ordered_json::object();
    QString formEditReference;  // the record's "_id"; "0" or "" for a new record
    bool autoHideMenu = false;  // hide the desktop side bar while the page is open
    // Run once the server has taken a delete, whether or not the page is still open: the
    // owner refills what still holds the deleted record (the master lists). Optional.
    FormAction afterDelete;

    // The route arguments under the keys "parentCallback" (when given), "callBack",
    // "formTitle", "formMode", "formFields", "saveButtonTrigger", "showDelete",
    // "fetchTab", "formEditReference", "autoHideMenu" and (when given) "afterDelete".
    nav::RouteArguments toArguments() const;
    // Nothing when a required key is missing or holds a value of another kind.
    static std::optional<FormPageArguments> read(const nav::RouteArguments &arguments);
};

}  // namespace ferrowin

Q_DECLARE_METATYPE(ferrowin::FormCellsBuilder)
Q_DECLARE_METATYPE(ferrowin::FormAction)
Q_DECLARE_METATYPE(nlohmann::ordered_json)
