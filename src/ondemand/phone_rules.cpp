// The telephone numbering plans, on demand: libphonenumber with its protocol buffers and
// string libraries is the largest set of libraries the program uses.

#include "platform/services/phone_rules.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>

namespace {

using i18n::phonenumbers::PhoneNumberUtil;

// Holds no state of its own; every call goes to the shared PhoneNumberUtil instance.
class LibPhoneNumberRules final : public ferrowin::services::PhoneRules {
public:
    std::vector<std::string> supportedRegions() const override
    {
        std::set<std::string> regions;
        util().GetSupportedRegions(&regions);
        // The set gives the region codes sorted and without duplicates, and the vector keeps that
        // order.
        return {regions.begin(), regions.end()};
    }

    int countryCodeForRegion(const std::string &region) const override
    {
        return util().GetCountryCodeForRegion(region);
    }

    bool splitInternational(const std::string &digits, std::string &region, std::string &national) const override
    {
        i18n::phonenumbers::PhoneNumber parsed;
        // The digits carry no plus sign; prefixing one and passing the unknown region "ZZ" makes
        // the parser take the country calling code from the leading digits.
        if (util().Parse("+" + digits, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
            return false;
        region.clear();
        util().GetRegionCodeForNumber(parsed, &region);
        // A number that no region's plan knows still belongs to its dial code's main region.
        if (region.empty() || region == "ZZ")
            util().GetRegionCodeForCountryCode(parsed.country_code(), &region);
        // Fails when even the dial code maps to no region.
        if (region.empty() || region == "ZZ")
            return false;
        national.clear();
        util().GetNationalSignificantNumber(parsed, &national);
        return true;
    }

    bool isMobileNumber(const std::string &national, const std::string &region) const override
    {
        i18n::phonenumbers::PhoneNumber parsed;
        // The national digits are read in the given region's plan, and a number valid only in some
        // other region is refused.
        if (util().Parse(national, region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
            return false;
        if (!util().IsValidNumberForRegion(parsed, region))
            return false;
        const PhoneNumberUtil::PhoneNumberType type = util().GetNumberType(parsed);
        // A number whose plan cannot tell fixed lines from mobiles also counts as mobile.
        return type == PhoneNumberUtil::MOBILE || type == PhoneNumberUtil::FIXED_LINE_OR_MOBILE;
    }

private:
    // The instance belongs to the library and is never deleted here.
    static PhoneNumberUtil &util() { return *PhoneNumberUtil::GetInstance(); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const ferrowin::services::PhoneRules *ferrowinPhoneRules()
{
    // Built once, on the first call; the returned pointer stays valid for the rest of the program.
    static const LibPhoneNumberRules rules;
    return &rules;
}
