/*
 * Runs the two-tab master list screen for gym packages (tab 0) and payment methods (tab 1). onInit
 * sets titles, decoders and list requests; onReady resets and fetches tab 0 and starts tab 1's
 * fetch. The package list is filtered by the duration unit held in the global controller, so
 * changing the unit retitles and refetches tab 0. Each tab has its own row builder, its own form
 * built lazily around the stored record, and a save path through saveTab. Saves and deletes start
 * a refill of the global master lists that nothing awaits.
 */
#include "app/modules/packPayments/controllers/pack_payments_controller.h"

#include "app/lockedFiles/media/media_path.h"
#include "app/dataModels/gym_packages.h"
#include "app/dataModels/payment_methods.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/server/api_utils.h"
#include "app/lockedFiles/widgets/common_widgets.h"
#include "app/lockedFiles/forms/form_page_arguments.h"
#include "app/lockedFiles/media/image_upload.h"
#include "app/lockedFiles/values/money.h"
#include "app/lockedFiles/forms/record_form.h"
#include "app/modules/packPayments/views/pack_payments_rows.h"
#include "app/routes/app_routes.h"
#include "platform/forms/fields.h"
#include "platform/json/json_text.h"
#include "platform/state/async.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace ferrowin::packPayments {
namespace {

using Json = nlohmann::ordered_json;
using models::gym_packages::GymPackages;
using models::payment_methods::PaymentMethods;

// Both record forms open on this one route, the dashboard's common area.
const QString kFormPage = Routes::DASHBOARD + Routes::COMMON_AREA;

forms::TextField *textField(const QString &name, const QString &caption, QList<forms::Validator> validators,
                            const QString &value)
{
    auto *field = new forms::TextField(name, caption, std::move(validators));
    // The object name equals the field name.
    field->setObjectName(name);
    field->setValue(value);
    return field;
}

// What the user types or pastes keeps its digits only; the stored value it starts with
// stays as given (a price of 1500 shows "1500.0") until it is edited.
forms::TextField *digitsField(const QString &name, const QString &caption, const QString &value)
{
    forms::TextField *field = textField(name, caption, {forms::validators::numeric()}, value);
    QLineEdit *edit = field->lineEdit();
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // Every user edit keeps only its digits and moves the cursor back one for each character
    // dropped before it. For example, "12a3" with the cursor at 3 (after "a") becomes "123" with
    // the cursor at 2.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
        QString digits;
        int cursor = edit->cursorPosition();
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (typed[i] >= u'0' && typed[i] <= u'9')
                digits.append(typed[i]);
            else if (i < edit->cursorPosition())
                --cursor;
        }
        // The text is rewritten only when something was dropped. setText does not emit textEdited,
        // so the handler does not re-enter.
        if (digits != typed) {
            edit->setText(digits);
            edit->setCursorPosition(cursor);
        }
    });
    return field;
}

forms::DropDownField *dropDownField(const QString &name, const QString &caption,
                                    const QList<forms::DropDownField::Item> &items, const QVariant &value)
{
    // Every drop-down built here is required.
    auto *field = new forms::DropDownField(name, caption, {forms::validators::required()});
    field->setObjectName(name);
    field->setItems(items);
    field->setValue(value);
    return field;
}

// The refill of the master lists after a package or payment method changed on the
// server; not awaited by the screen, and run also when the screen has gone meanwhile.
FormAction masterListsRefill(GlobalController &global)
{
    // The capture is a QPointer to the global controller, not the screen, so the refill still runs
    // after the screen is gone and does nothing if the global controller is gone. The fetch is
    // spawned and not awaited.
    return [shared = QPointer<GlobalController>(&global)] {
        if (shared)
            async::spawn(shared->fetchRecords());
    };
}

}  // namespace

PackPaymentsController::PackPaymentsController(GlobalController &global, QObject *parent)
    : state::Controller(parent), HandedState(global), callBack(Routes::DASHBOARD + Routes::PACK_PAYMENTS)
{
    // totalTabs is set here so onInit can pass it when it picks the tab from the page arguments.
    totalTabs = 2;
}

void PackPaymentsController::onInit()
{
    // The tab to show is chosen from the page arguments before the titles and requests are set.
    selectTabFromArguments(selectedTab, arguments(), totalTabs);
    tab1Title.set(QStringLiteral("Packages"));
    tab2Title.set(QStringLiteral("Payment Methods"));
    tab1DataModel = listDecoder(models::gym_packages::gymPackagesFromJson);
    tab2DataModel = listDecoder(models::payment_methods::paymentMethodsFromJson);
    fetchTab1 = listRequest("GymPackage", "packageName", kPackagesPageSize, "Pack Info");
    fetchTab2 = listRequest("PaymentMethod", "methodName", kMethodsPageSize, "Payment Method");
}

void PackPaymentsController::onReady()
{
    // filterHelper resets and fetches tab 0 with the current unit; tab 1's fetch is spawned
    // alongside and not awaited.
    filterHelper();
    async::spawn(fetchDataTab2());
}

void PackPaymentsController::filterHelper()
{
    const QString unit = global().durationUnitFilter.get();
    // For example, the unit "Month" gives the title "Packages @ Month".
    tab1Title.set(QStringLiteral("Packages @ ") + unit);
    resetThenFetchNewData(*this, 0);
}

const state::Observable<QString> &PackPaymentsController::chosenDurationUnit() const
{
    return global().durationUnitFilter;
}

void PackPaymentsController::chooseDurationUnit(const QString &unit)
{
    // An empty choice falls back to the first entry of kDurationUnits; the title and tab 0 then
    // refresh.
    global().durationUnitFilter.set(unit.isEmpty() ? kDurationUnits[0] : unit);
    filterHelper();
}

QCoro::Task<> PackPaymentsController::fetchDataTab1()
{
    const QString unit = global().durationUnitFilter.get();
    Json conditions = Json::array();
    // An empty unit adds no unit condition; search text adds an any-of match on name or details,
    // and a status of 1 is always required.
    if (!unit.isEmpty())
        conditions.push_back({{"packageDurationUnit", unit}});
    if (!tab1SearchText.isEmpty())
        conditions.push_back(searchAnyOf(tab1SearchText, {"packageName", "packageDetails"}));
    conditions.push_back({{"status", 1}});
    co_await fetchListPage(*this, 0, std::move(conditions), kPackagesPageSize);
}

QCoro::Task<> PackPaymentsController::fetchDataTab2()
{
    Json search;
    if (!tab2SearchText.isEmpty())
        search = searchAnyOf(tab2SearchText, {"methodName", "remarks"});
    // With no search text the search Json stays null before liveRecordConditions wraps it.
    co_await fetchListPage(*this, 1, liveRecordConditions(std::move(search)), kMethodsPageSize);
}

QWidget *PackPaymentsController::tab1builder(QWidget *context, int index)
{
    // Tab 0's rows are PackPaymentsTab1Display over GymPackages records.
    return recordRowOrProgress<PackPaymentsTab1Display, GymPackages>(*this, 0, context, index);
}

QWidget *PackPaymentsController::tab2builder(QWidget *context, int index)
{
    return recordRowOrProgress<PackPaymentsTab2Display, PaymentMethods>(*this, 1, context, index);
}

void PackPaymentsController::myFormTab1(FormMode formMode, const QString &editReference)
{
    // The image slot is cleared before anything else, so an earlier form's picture does not carry
    // into this one.
    ImageUploader::removeImage(*this, kFirstImageSlot);
    std::shared_ptr<const GymPackages> stored;
    // For an edit, findFormRecord fills stored; a false return ends here without opening the form.
    if (!findFormRecord(tab1Data.get(), formMode, editReference, "package", stored))
        return;

    FormPageArguments arguments = tabFormArguments(*this, 0, callBack, formMode);
    // formFields may run later, so it holds a guarded pointer and returns no cells if the
    // controller is gone.
    const QPointer<PackPaymentsController> self(this);
    arguments.formFields = [self, stored] {
        std::vector<ui::GridCell *> cells;
        if (!self)
            return cells;
        // The picture slot is the form's first cell.
        cells.push_back(new OnePart(new ImageSlotArea(*self, self, kFirstImageSlot, kProfilePictureFolder)));

        forms::TextField *name = textField(QStringLiteral("packageName"), QStringLiteral("Package Name"),
                                           {forms::validators::required()}, stored ? stored->packageName() : QString());
        name->lineEdit()->setPlaceholderText(QStringLiteral("Trial Pack/Basic Pack"));
        cells.push_back(new TwoPart(name));
        cells.push_back(new TwoPart(textField(QStringLiteral("packageDetails"), QStringLiteral("Package Details"), {},
                                              stored ? stored->packageDetails() : QString())));
        QList<forms::DropDownField::Item> units;
        for (const QString &unit : kDurationUnits)
            units.append({unit, unit});
        cells.push_back(
            new TwoPart(dropDownField(QStringLiteral("packageDurationUnit"), QStringLiteral("Package Duration Unit"),
                                      units, stored ? QVariant(stored->packageDurationUnit()) : QVariant())));
        cells.push_back(new TwoPart(digitsField(QStringLiteral("packageDuration"), QStringLiteral("Package Duration"),
                                                stored ? QString::number(stored->packageDuration()) : QString())));
        cells.push_back(new TwoPart(digitsField(QStringLiteral("packagePrice"), QStringLiteral("Package Price"),
                                                stored ? wholeAmountFieldText(stored->packagePrice()) : QString())));
        // The stored GST value is one of the codes "NA", "IN" or "EX" listed here.
        cells.push_back(new TwoPart(dropDownField(QStringLiteral("packageGst"), QStringLiteral("Select GST%"),
                                                  {{QStringLiteral("NA"), QStringLiteral("Not Applicable")},
                                                   {QStringLiteral("IN"), QStringLiteral("Price Including 18%")},
                                                   {QStringLiteral("EX"), QStringLiteral("Price Excluding 18%")}},
                                                  stored ? QVariant(stored->packageGst()) : QVariant())));
        cells.push_back(new OnePart(
            textField(QStringLiteral("hsn"), QStringLiteral("HSN"), {}, stored ? stored->hsn() : QString())));
        return cells;
    };
    arguments.afterDelete = masterListsRefill(global());
    openTabRecordForm(*this, this, 0, formMode, editReference, kFormPage, std::move(arguments),
                      stored ? stored->profileImage() : QString());
}

void PackPaymentsController::myFormTab2(FormMode formMode, const QString &editReference)
{
    std::shared_ptr<const PaymentMethods> stored;
    if (!findFormRecord(tab2Data.get(), formMode, editReference, "payment method", stored))
        return;

    FormPageArguments arguments = tabFormArguments(*this, 1, callBack, formMode);
    // This form needs nothing from the controller, so only the stored record is captured.
    arguments.formFields = [stored] {
        forms::TextField *name = textField(QStringLiteral("methodName"), QStringLiteral("Payment Method"),
                                           {forms::validators::required()}, stored ? stored->methodName() : QString());
        name->lineEdit()->setPlaceholderText(QStringLiteral("Cash/Paytm/Bank"));
        return std::vector<ui::GridCell *>{new OnePart(name),
                                           new OnePart(textField(QStringLiteral("remarks"), QStringLiteral("Remarks"),
                                                                 {}, stored ? stored->remarks() : QString()))};
    };
    arguments.afterDelete = masterListsRefill(global());
    // Unlike the package form, no profile image is passed.
    openTabRecordForm(*this, this, 1, formMode, editReference, kFormPage, std::move(arguments));
}

QCoro::Task<> PackPaymentsController::saveFormData1()
{
    // Tab 0 sends the picture name together with the form values; a nullopt ends the save with no
    // request.
    std::optional<Json> useData = pictureAndFormValues(firstImageName);
    if (!useData)
        co_return;
    co_await saveTab(0, std::move(*useData));
}

QCoro::Task<> PackPaymentsController::saveFormData2()
{
    // A nullopt from the form values ends the save with no request.
    std::optional<Json> useData = submittedFormValues();
    if (!useData)
        co_return;
    co_await saveTab(1, std::move(*useData));
}

QCoro::Task<> PackPaymentsController::saveTab(int tab, Json useData)
{
    // The refill is made before the await, and it runs only when saveRecord reports success.
    const FormAction refill = masterListsRefill(global());
    const bool saved = co_await saveRecord(*this, this, tab, callBack, std::move(useData));
    if (saved)
        refill();
}

}  // namespace ferrowin::packPayments
