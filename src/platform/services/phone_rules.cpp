/*
 * Supplies the phone numbering rules from the on-demand phone_rules library, falling back to rules
 * that know no region.
 */
#include "platform/services/phone_rules.h"

#include "platform/services/on_demand.h"

namespace ferrowin::services {
namespace {

class NoPhoneRules final : public PhoneRules {
public:
    std::vector<std::string> supportedRegions() const override { return {}; }
    int countryCodeForRegion(const std::string &) const override { return 0; }
    bool splitInternational(const std::string &, std::string &, std::string &) const override { return false; }
    bool isMobileNumber(const std::string &, const std::string &) const override { return false; }
};

}  // namespace

const PhoneRules &phoneRules()
{
    // The lookup runs once, on the first call, as a function static; a failed load is never
    // retried, and an entry that returns nullptr also yields the empty rules.
    static const PhoneRules *rules = [] {
        auto *entry = onDemandFunction<decltype(ferrowinPhoneRules)>("phone_rules", "ferrowinPhoneRules");
        const PhoneRules *loaded = entry ? entry() : nullptr;
        static const NoPhoneRules none;
        return loaded ? loaded : static_cast<const PhoneRules *>(&none);
    }();
    return *rules;
}

}  // namespace ferrowin::services
