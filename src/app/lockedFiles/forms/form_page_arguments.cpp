/*
 * Turns the generic form page's arguments into a route's argument map and back again, under fixed
 * keys. toArguments stores each value with its own Qt type. read accepts a map only when every
 * required key holds exactly that type, so a map built by toArguments always reads back whole.
 * read returns nothing rather than a partly filled value.
 */
#include "app/lockedFiles/forms/form_page_arguments.h"

namespace ferrowin {
namespace {

// toArguments and read both go through these constants, so renaming a key here changes it for both
// sides at once.
const QString kParentCallback = QStringLiteral("parentCallback");
const QString kCallBack = QStringLiteral("callBack");
const QString kFormTitle = QStringLiteral("formTitle");
const QString kFormMode = QStringLiteral("formMode");
const QString kFormFields = QStringLiteral("formFields");
const QString kSaveButtonTrigger = QStringLiteral("saveButtonTrigger");
const QString kShowDelete = QStringLiteral("showDelete");
const QString kFetchTab = QStringLiteral("fetchTab");
const QString kFormEditReference = QStringLiteral("formEditReference");
const QString kAutoHideMenu = QStringLiteral("autoHideMenu");
const QString kAfterDelete = QStringLiteral("afterDelete");

template <typename T>
std::optional<T> typed(const nav::RouteArguments &arguments, const QString &key)
{
    const auto it = arguments.find(key);
    // The stored type must be T itself, not a type that converts to it: a showDelete stored as the
    // int 1 fails typed<bool>, and read then rejects the whole map.
    if (it == arguments.end() || it->metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return it->template value<T>();
}

// Texts whose text form is used: any value that reads as text.
std::optional<QString> textForm(const nav::RouteArguments &arguments, const QString &key)
{
    const auto it = arguments.find(key);
    // This check is looser than typed: any value Qt can turn into text passes, so a formTitle
    // given as the number 5 reads as "5".
    if (it == arguments.end() || !it->canConvert<QString>())
        return std::nullopt;
    return it->toString();
}

}  // namespace

nav::RouteArguments FormPageArguments::toArguments() const
{
    nav::RouteArguments arguments;
    // An unset parentCallback is left out of the map, so read keeps it unset.
    if (parentCallback)
        arguments.insert(kParentCallback, *parentCallback);
    arguments.insert(kCallBack, callBack);
    arguments.insert(kFormTitle, formTitle);
    arguments.insert(kFormMode, QVariant::fromValue(formMode));
    arguments.insert(kFormFields, QVariant::fromValue(formFields));
    arguments.insert(kSaveButtonTrigger, QVariant::fromValue(saveButtonTrigger));
    arguments.insert(kShowDelete, showDelete);
    arguments.insert(kFetchTab, QVariant::fromValue(fetchTab));
    arguments.insert(kFormEditReference, formEditReference);
    // Always written, even when false, although read treats this key as optional.
    arguments.insert(kAutoHideMenu, autoHideMenu);
    // An empty function is left out, like an unset parentCallback; read then keeps afterDelete
    // empty.
    if (afterDelete)
        arguments.insert(kAfterDelete, QVariant::fromValue(afterDelete));
    return arguments;
}

std::optional<FormPageArguments> FormPageArguments::read(const nav::RouteArguments &arguments)
{
    FormPageArguments read;
    const auto callBack = typed<QString>(arguments, kCallBack);
    const auto formTitle = textForm(arguments, kFormTitle);
    const auto formMode = typed<FormMode>(arguments, kFormMode);
    const auto formFields = typed<FormCellsBuilder>(arguments, kFormFields);
    const auto trigger = typed<FormAction>(arguments, kSaveButtonTrigger);
    const auto showDelete = typed<bool>(arguments, kShowDelete);
    const auto fetchTab = typed<nlohmann::ordered_json>(arguments, kFetchTab);
    const auto editReference = typed<QString>(arguments, kFormEditReference);
    // Beyond its type, each function value must hold a callable, and fetchTab must be a JSON
    // object. An empty builder or an empty trigger rejects the whole map.
    if (!callBack || !formTitle || !formMode || !formFields || !*formFields || !trigger || !*trigger || !showDelete
        || !fetchTab || !fetchTab->is_object() || !editReference)
        return std::nullopt;
    // For the optional keys, an absent key leaves the default. A key that is present but holds the
    // wrong type rejects the map, as a required key would.
    if (arguments.contains(kParentCallback)) {
        const auto parentCallback = typed<QVariantMap>(arguments, kParentCallback);
        if (!parentCallback)
            return std::nullopt;
        read.parentCallback = *parentCallback;
    }
    if (arguments.contains(kAutoHideMenu)) {
        const auto autoHideMenu = typed<bool>(arguments, kAutoHideMenu);
        if (!autoHideMenu)
            return std::nullopt;
        read.autoHideMenu = *autoHideMenu;
    }
    if (arguments.contains(kAfterDelete)) {
        const auto afterDelete = typed<FormAction>(arguments, kAfterDelete);
        if (!afterDelete)
            return std::nullopt;
        read.afterDelete = *afterDelete;
    }
    // The fields are filled only after every check has passed.
    read.callBack = *callBack;
    read.formTitle = *formTitle;
    read.formMode = *formMode;
    read.formFields = *formFields;
    read.saveButtonTrigger = *trigger;
    read.showDelete = *showDelete;
    read.fetchTab = *fetchTab;
    read.formEditReference = *editReference;
    return read;
}

}  // namespace ferrowin
