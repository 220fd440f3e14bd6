#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace ferrowin {

// A rights map of an access level ("pageControls", "activityControls"): a key it does not
// hold allows. Values other than true refuse, so a level written wrongly never opens
// more than it says.
bool accessMapAllows(const nlohmann::ordered_json &controls, const QString &key);

}  // namespace ferrowin
