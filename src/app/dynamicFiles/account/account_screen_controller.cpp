#include "app/dynamicFiles/account/account_screen_controller.h"

#include "app/dynamicFiles/account/stopped_save.h"
#include "app/dynamicFiles/global_controller.h"
#include "app/lockedFiles/forms/button_state.h"
#include "app/lockedFiles/navigation/app_navigation.h"
#include "app/lockedFiles/server/api_service.h"
#include "app/lockedFiles/server/json_reply.h"
#include "app/lockedFiles/widgets/banners.h"
#include "app/routes/app_routes.h"
#include "platform/json/json_text.h"
#include "platform/services/crash_reporter.h"
#include "platform/state/registry.h"

namespace ferrowin {
namespace {

using auth::StoppedSave;

// POST to an account endpoint, without the token. Not on the reload-on-failure road: a
// restart would lead through the splash to the walkthrough and lose what was typed and
// the flow's staff id, so a failure shows its banner and keeps the screen.
QCoro::Task<ApiReply> postAccountRequest(QString endpoint, nlohmann::ordered_json body)
{
    co_return co_await BasicApiProvider::instance().jsonApi(std::move(endpoint), HttpVerb::Post, std::move(body),
                                                            {.useToken = false, .reloadOnFail = false});
}

QString staffIdOf(const JsonReply &reply)
{
    simdjson::dom::element id;
    if (reply.data().at_key("_id").get(id) != simdjson::SUCCESS)
        throw JsonError("the reply's \"data\" has no \"_id\"");
    return jsonElementText(id);
}

GlobalController &global()
{
    return state::Registry::instance().get<GlobalController>();
}

}  // namespace

void AccountScreenController::onClose()
{
    prepareButtonState(ButtonState::Idle);
}

void AccountScreenController::writeMasterContact(nlohmann::ordered_json &body, const ui::PhoneNumber &number)
{
    body["countryCode"] = ui::dialCodeOf(number.isoCode);
    body["regContact"] = number.nationalNumber;
}

nlohmann::ordered_json AccountScreenController::codeRequestBody(nlohmann::ordered_json leading,
                                                                const nlohmann::ordered_json &formValues,
                                                                const QVariantMap &routeArguments)
{
    for (const auto &[key, value] : formValues.items())
        leading[key] = value;
    for (const char *key : {"countryCode", "regContact", "otp"})
        leading[key] = routeArguments.value(QString::fromLatin1(key)).toString();
    return leading;
}

QCoro::Task<> AccountScreenController::requestCode(QString endpoint, nlohmann::ordered_json body,
                                                   ui::PhoneNumber master, QString bannerText, QString nextRoute)
{
    const async::Lifeline life(this);
    prepareButtonState(ButtonState::Loading);
    try {
        if (!ui::isValidMobileNumber(master)) {
            myMaterialBanner(bannerText, BannerType::Error);
            throw StoppedSave("not a mobile number");
        }
        const ApiReply reply = co_await postAccountRequest(std::move(endpoint), std::move(body));
        if (isLeft(life))
            co_return;
        QString staffId;
        try {
            staffId = staffIdOf(*reply);
        } catch (const JsonError &error) {
            // The server took the number but named no staff record to go on with: the
            // next screen could not send the code, so this is a failure, not a success.
            myMaterialBanner(QStringLiteral("Something Went Wrong"), BannerType::Error);
            services::CrashReporter::instance().captureException(error, QStringLiteral("code request"));
            throw;
        }
        prepareButtonState(ButtonState::Success);
        global().staffId = staffId;
        replaceRoute(nextRoute, {{QStringLiteral("countryCode"), ui::dialCodeOf(master.isoCode)},
                                 {QStringLiteral("regContact"), master.nationalNumber}});
    } catch (const std::exception &) {
        // The check or the failure road has said what went wrong; the entries stay.
        if (!isLeft(life))
            apiFailButtonWork();
    }
}

QCoro::Task<> AccountScreenController::sendWithCode(QString endpoint, nlohmann::ordered_json leading,
                                                    const forms::FormKey &formKey, QVariantMap routeArguments)
{
    const async::Lifeline life(this);
    prepareButtonState(ButtonState::Loading);
    try {
        const forms::Form *form = formKey.currentForm();
        nlohmann::ordered_json body = codeRequestBody(
            std::move(leading), form ? form->values().toJson() : nlohmann::ordered_json::object(), routeArguments);
        const ApiReply reply = co_await postAccountRequest(std::move(endpoint), std::move(body));
        if (isLeft(life))
            co_return;
        prepareButtonState(ButtonState::Success);
        myMaterialBanner(*reply, QStringLiteral("success"));
        global().staffId.clear();
        replaceRoute(Routes::LOGIN);
    } catch (const std::exception &) {
        // The failure road has shown why ("Incorrect Code" for a refused code); the form
        // and the staff id stay, so the user can correct it and send again.
        if (!isLeft(life))
            apiFailButtonWork();
    }
}

}  // namespace ferrowin
