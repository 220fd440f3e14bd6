/*
 * Scans the client's source tree for quoted includes of app/ or platform/ headers and reports each
 * one that breaks the layer order. placeOf maps a path relative to the source root to a Layer and,
 * in the screens layer, to a module folder. includeViolations reads every .h and .cpp file line by
 * line and matches the include lines. It passes the including file's place and the header's place
 * to rule, which returns an empty string when the include is allowed and the reason when it is
 * not. The report is sorted, so its order does not depend on the order in which the directory is
 * walked.
 */
#include "include_rules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace test::layers {
namespace {

const QString kModules = QStringLiteral("app/modules/");

// The module's registration header: app/modules/<module>/<module_name>_module.h, the one
// file of a module that the list of registrations may name.
bool isRegistrationHeader(const QString &path)
{
    // Only one folder level may sit between app/modules/ and the header, so
    // app/modules/signUp/sign_up_module.h matches and app/modules/auth/views/login_view.h does
    // not.
    static const QRegularExpression form(QStringLiteral(R"(^app/modules/[A-Za-z]+/[a-z_]+_module\.h$)"));
    return form.match(path).hasMatch();
}

// A screen's view: a file of a views/ or widgets/ folder, or a "*_view" file (the shared
// screens' views in the state layer).
bool isView(const QString &file)
{
    // Either a views/ or widgets/ folder at any depth under app/, or any file ending in _view.h or
    // _view.cpp. For example, app/dynamicFiles/status_list_view.cpp matches through the second
    // form even though it is in the state layer.
    static const QRegularExpression view(QStringLiteral(R"(^app/(.+/)?(views|widgets)/|_view\.(h|cpp)$)"));
    return view.match(file).hasMatch();
}

// The application state (GlobalController) and the controllers' hold on it. A view reaches
// the state only through what its controller offers it.
bool isApplicationState(const QString &header)
{
    // Matched by exact path, so another header of app/dynamicFiles, such as account/auth_frame.h,
    // is not treated as the application state.
    static const QStringList headers = {QStringLiteral("app/dynamicFiles/global_controller.h"),
                                        QStringLiteral("app/dynamicFiles/handed_state.h"),
                                        QStringLiteral("app/dynamicFiles/state_bindings.h")};
    return headers.contains(header);
}

// The checks run in order and the first reason found wins. An empty string means the include is
// allowed.
QString rule(const QString &file, const Place &from, const QString &header, const Place &to)
{
    // None is the last value of Layer, so without this check an include of an unplaced header
    // would be reported as pointing upward.
    if (to.layer == Layer::None)
        return QStringLiteral("it belongs to no layer");
    if (from.layer == Layer::None)
        return QStringLiteral("the including file belongs to no layer");
    // platform/ and app/settings are both Base, so comparing layers alone cannot catch
    // platform/ui/drawer.cpp including app/settings/build_settings.h.
    if (file.startsWith(QStringLiteral("platform/")) && !header.startsWith(QStringLiteral("platform/")))
        return QStringLiteral("the platform knows nothing of the application");
    if (to.layer > from.layer)
        return QStringLiteral("it points upward");
    // This check is reached only after the upward check has passed. For example, a module's view
    // including global_controller.h (State, below Screens) gets past the layer comparison and is
    // caught here.
    if (isView(file) && isApplicationState(header))
        return QStringLiteral("a view reaches the application state only through its controller");
    // Includes that are not between two screens files are allowed here, as are those within one
    // module folder. Two files beside the modules both have an empty module and also pass.
    if (from.layer != Layer::Screens || to.layer != Layer::Screens || from.module == to.module)
        return {};
    if (from.module.isEmpty() && isRegistrationHeader(header))
        return {};
    // For example, app/modules/auth/auth_module.cpp including app/modules/app_modules.h has
    // from.module "auth" and to.module "", so it gets the second message.
    return from.module.isEmpty() ? QStringLiteral("only a module's registration header is open to the list")
                                 : QStringLiteral("a module includes only its own folder of the screens");
}

}  // namespace

// The framework pattern is tried before the state pattern because app/routes/app_routes.h matches
// both; it must land in Framework and the other route files in State. A path matched by nothing
// returns the default Place, with layer None.
Place placeOf(const QString &path)
{
    static const QRegularExpression base(QStringLiteral(R"(^(platform|app/(settings|dataModels|stores))/)"));
    static const QRegularExpression theme(QStringLiteral(R"(^app/(theme|assets)/)"));
    static const QRegularExpression framework(QStringLiteral(R"(^app/(lockedFiles/|routes/app_routes\.(h|cpp)$))"));
    static const QRegularExpression state(QStringLiteral(R"(^app/(dynamicFiles|routes)/)"));
    if (path == u"main.cpp")
        return {Layer::Program, {}};
    if (base.match(path).hasMatch())
        return {Layer::Base, {}};
    if (theme.match(path).hasMatch())
        return {Layer::Theme, {}};
    if (framework.match(path).hasMatch())
        return {Layer::Framework, {}};
    if (state.match(path).hasMatch())
        return {Layer::State, {}};
    if (path.startsWith(kModules)) {
        const QString inside = path.mid(kModules.size());
        const qsizetype slash = inside.indexOf(u'/');
        // The module is the first folder after app/modules/. For example, "signUp/views/x.cpp" has
        // its slash at 6, giving "signUp". A file directly in app/modules/ has no slash and gets
        // an empty module.
        return {Layer::Screens, slash < 0 ? QString() : inside.left(slash)};
    }
    return {};
}

QStringList includeViolations(const QString &sourceRoot)
{
    // Only whitespace may come before the #, so "// #include" lines are skipped. Angle-bracket
    // includes and quoted headers outside app/ and platform/ never match either. Capture 1 is the
    // header path.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"((app|platform)/[^"]+)")re"));
    const QDir root(sourceRoot);
    QStringList violations;
    QDirIterator files(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString file = root.relativeFilePath(path);
        // Other files below the root are skipped, and main.cpp counts only at the root.
        if (!file.startsWith(QStringLiteral("app/")) && !file.startsWith(QStringLiteral("platform/"))
            && file != u"main.cpp")
            continue;
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            // An unreadable file is reported rather than skipped, so it cannot pass unchecked.
            violations.append(file + QStringLiteral(": cannot be read"));
            continue;
        }
        const Place from = placeOf(file);
        // The counter is incremented before matching, so the first line of the file is numbered 1
        // in the report.
        int number = 0;
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine());
            ++number;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            const QString header = match.captured(1);
            const QString why = rule(file, from, header, placeOf(header));
            if (!why.isEmpty())
                violations.append(QStringLiteral("%1:%2: includes \"%3\": %4").arg(file).arg(number).arg(header, why));
        }
    }
    violations.sort();
    return violations;
}

}  // namespace test::layers
