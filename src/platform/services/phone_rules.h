#pragma once

#include <string>
#include <vector>

namespace ferrowin::services {

// The world's telephone numbering plans, kept in a library opened on first use.
class PhoneRules {
public:
    virtual ~PhoneRules() = default;
    // Two-letter codes of every region that has a plan.
    virtual std::vector<std::string> supportedRegions() const = 0;
    // The dial code of a region; 0 for a region without a plan.
    virtual int countryCodeForRegion(const std::string &region) const = 0;
    // The region and the national significant number of "+" followed by `digits`: the region
    // whose plan knows the number, or else the main region of its dial code. false when the
    // text reads as no number of any region.
    virtual bool splitInternational(const std::string &digits, std::string &region, std::string &national) const = 0;
    // Whether the national number is a valid mobile number of the region.
    virtual bool isMobileNumber(const std::string &national, const std::string &region) const = 0;
};

// The rules; when their library cannot be opened, rules that know no region (every number
// reads as invalid), after a warning.
const PhoneRules &phoneRules();

}  // namespace ferrowin::services

// The on-demand library's entry point.
extern "C" const ferrowin::services::PhoneRules *ferrowinPhoneRules();
