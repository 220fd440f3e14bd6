/*
 * Checks the layer rules two ways. The client's real source tree must produce no violations at
 * all. A table of single includes is also tested: each one is planted alone in a fresh temporary
 * tree, and the exact message includeViolations returns for it is compared with the expected
 * verdict. Each planted file also holds a commented-out include and an angle-bracket include ahead
 * of the planted line. The expected line number 5 therefore also proves that those two lines are
 * not taken as includes.
 */
#include "include_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using test::layers::includeViolations;

// The client's own sources break no rule.
TEST(IncludeRules, TheClientsIncludesKeepTheLayerOrder)
{
    const QStringList violations = includeViolations(QStringLiteral(FERROWIN_CLIENT_SOURCE_DIR));
    // On failure every violation is printed on its own line, in the checker's "file:line: includes
    // ...: why" form.
    EXPECT_TRUE(violations.isEmpty()) << violations.join(u'\n').toStdString();
}

struct PlantedInclude {
    const char *file;     // relative to src/
    const char *header;   // what it includes
    // A null verdict means the checker must report nothing for this include.
    const char *verdict;  // the reason reported, or nullptr when it is allowed
};

// One include planted in an otherwise empty tree; the checker reports it, or says nothing.
TEST(IncludeRules, EachPlantedIncludeIsJudgedByItsLayers)
{
    // Some verdicts follow from the rule order in placeOf. app/routes/app_routes.h is Framework
    // while the rest of app/routes is State, so its include of screen_registry.h points upward.
    // The sign-up view may include account/auth_frame.h because only three exact headers count as
    // the state. app/widgets/ is under app/ but in no layer.
    const std::vector<PlantedInclude> cases = {
        // Downward and sideways within a layer.
        {"app/theme/theme_service.cpp", "app/stores/storage_helper.h", nullptr},
        {"app/lockedFiles/widgets/banners.cpp", "app/theme/theme_service.h", nullptr},
        {"app/lockedFiles/members/member_sub_page.cpp", "app/routes/app_routes.h", nullptr},
        {"app/routes/app_pages.cpp", "app/lockedFiles/navigation/app_navigation.h", nullptr},
        {"app/dynamicFiles/menu_access.cpp", "app/routes/screen_registry.h", nullptr},
        {"app/modules/signUp/views/sign_up_view.cpp", "app/modules/signUp/controllers/sign_up_controller.h", nullptr},
        {"app/modules/signUp/views/sign_up_view.cpp", "app/dynamicFiles/account/auth_frame.h", nullptr},
        {"app/modules/app_modules.cpp", "app/modules/auth/auth_module.h", nullptr},
        {"main.cpp", "app/modules/app_modules.h", nullptr},
        {"platform/ui/drawer.cpp", "platform/ui/glyph.h", nullptr},
        // Upward.
        {"app/dataModels/purpose.h", "app/theme/app_theme.h", "it points upward"},
        {"app/stores/storage_helper.cpp", "app/lockedFiles/widgets/banners.h", "it points upward"},
        {"app/theme/start_pages.cpp", "app/lockedFiles/widgets/common_widgets.h", "it points upward"},
        {"app/lockedFiles/server/api_utils.cpp", "app/routes/app_pages.h", "it points upward"},
        {"app/routes/app_routes.h", "app/routes/screen_registry.h", "it points upward"},
        {"app/routes/app_pages.cpp", "app/modules/auth/auth_module.h", "it points upward"},
        {"app/dynamicFiles/main_window.cpp", "app/modules/app_modules.h", "it points upward"},
        {"platform/ui/drawer.cpp", "app/settings/build_settings.h", "the platform knows nothing of the application"},
        // Into another module.
        {"app/modules/signUp/views/sign_up_view.cpp", "app/modules/auth/views/auth_frame.h",
         "a module includes only its own folder of the screens"},
        {"app/modules/signUp/sign_up_module.h", "app/modules/auth/auth_module.h",
         "a module includes only its own folder of the screens"},
        {"app/modules/auth/auth_module.cpp", "app/modules/app_modules.h",
         "a module includes only its own folder of the screens"},
        {"app/modules/app_modules.cpp", "app/modules/auth/views/login_view.h",
         "only a module's registration header is open to the list"},
        // A view and the application state: only through its controller.
        {"app/modules/attendance/views/attendance_view.cpp", "app/dynamicFiles/global_controller.h",
         "a view reaches the application state only through its controller"},
        {"app/modules/packPayments/views/pack_payments_view.h", "app/dynamicFiles/handed_state.h",
         "a view reaches the application state only through its controller"},
        {"app/modules/auth/signUp/views/sign_up_form_view.cpp", "app/dynamicFiles/state_bindings.h",
         "a view reaches the application state only through its controller"},
        {"app/modules/dashboard/widgets/side_bar_options_list.cpp", "app/dynamicFiles/global_controller.h",
         "a view reaches the application state only through its controller"},
        {"app/dynamicFiles/status_list_view.cpp", "app/dynamicFiles/global_controller.h",
         "a view reaches the application state only through its controller"},
        {"app/modules/attendance/controllers/attendance_controller.cpp", "app/dynamicFiles/global_controller.h",
         nullptr},
        {"app/modules/attendance/bindings/attendance_binding.h", "app/dynamicFiles/state_bindings.h", nullptr},
        {"app/dynamicFiles/status_lists.cpp", "app/dynamicFiles/global_controller.h", nullptr},
        {"app/modules/activeExpiring/views/active_expiring_view.cpp", "app/dynamicFiles/status_list_view.h", nullptr},
        // Outside every layer.
        {"app/lockedFiles/lists/list_tile.cpp", "app/widgets/tile.h", "it belongs to no layer"},
        {"app/widgets/tile.cpp", "app/lockedFiles/lists/list_tile.h", "the including file belongs to no layer"},
    };
    for (const PlantedInclude &planted : cases) {
        SCOPED_TRACE(std::string(planted.file) + " -> " + planted.header);
        // Each case gets its own temporary tree, removed at the end of the iteration, so one
        // planted file at most produces one report.
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        const QString path = tree.filePath(QString::fromUtf8(planted.file));
        // Creates the case's folders, such as app/modules/signUp/views, before the file is
        // written.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#pragma once\n\n// #include \"app/modules/print/print_module.h\"\n#include <QString>\n"
                              "  #  include \"")
                   + planted.header + "\"\n");
        file.close();
        const QStringList expected =
            planted.verdict ? QStringList{QStringLiteral("%1:5: includes \"%2\": %3")
                                              .arg(QString::fromUtf8(planted.file), QString::fromUtf8(planted.header),
                                                   QString::fromUtf8(planted.verdict))}
                            : QStringList{};
        // The whole list is compared, so any extra or missing report fails the case.
        EXPECT_EQ(includeViolations(tree.path()), expected);
    }
}

}  // namespace
