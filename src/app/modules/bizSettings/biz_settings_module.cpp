#include "app/modules/bizSettings/biz_settings_module.h"

#include "app/modules/bizSettings/bindings/biz_settings_binding.h"
#include "app/modules/bizSettings/views/biz_settings_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerBizSettingsModule(ScreenRegistry &registry)
{
    registry.addShellPage(
        {.name = Routes::BIZ_SETTINGS,
         .page = nav::controllerPage<bizSettings::BizSettingsView, bizSettings::BizSettingsController>(),
         .binding = std::make_shared<bizSettings::BizSettingsBinding>()},
        MenuEntry::inGroup(QStringLiteral("master"), QStringLiteral("bizSettings"), QStringLiteral("Settings"),
                           theme::icons::settings()));
    // The business record's mail password and messaging credentials are secrets, and every
    // read of the record carries them.
    registry.addSensitiveKeys({"mailPass", "appId", "appAuthId"});
}

}  // namespace ferrowin
