#pragma once

#include <QString>
#include <QStringList>

namespace test::layers {

// The client's layers, lowest first. A file may include its own layer and those below it;
// a screen's module includes only its own folder of the screens layer.
enum class Layer {
    Base,       // app/settings, app/dataModels, app/stores, platform/
    Theme,      // app/theme, app/assets
    Framework,  // app/lockedFiles and the route names (app/routes/app_routes.*)
    State,      // app/dynamicFiles and the rest of app/routes
    Screens,    // app/modules
    Program,    // main.cpp
    None,       // a path of app/ that no layer holds
};

struct Place {
    Layer layer = Layer::None;
    // In the screens layer: the module's folder, "" for the files beside the modules
    // (the list of their registrations).
    QString module;
};

// Where a path relative to src/ ("app/lockedFiles/widgets/banners.h") lies.
Place placeOf(const QString &path);

// Every "#include" of the client's own headers in the files below `sourceRoot` (src/) that
// breaks the layer order, one line each: "file:line: includes "header": why".
QStringList includeViolations(const QString &sourceRoot);

}  // namespace test::layers
