#include "platform/services/on_demand.h"
#include "platform/services/phone_rules.h"

#include <gtest/gtest.h>

using namespace ferrowin::services;

TEST(OnDemandLibraries, AreFoundBesideTheExecutableAndTellWhyWhenNot)
{
    QString failure;
    EXPECT_NE(onDemandEntry("phone_rules", "ferrowinPhoneRules", &failure), nullptr) << failure.toStdString();

    failure.clear();
    EXPECT_EQ(onDemandEntry("no_such_part", "ferrowinPhoneRules", &failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());

    failure.clear();
    EXPECT_EQ(onDemandEntry("phone_rules", "noSuchEntry", &failure), nullptr);
    EXPECT_FALSE(failure.isEmpty());
}

TEST(OnDemandLibraries, PhoneRulesComeFromTheirLibrary)
{
    const PhoneRules &rules = phoneRules();
    EXPECT_GT(rules.supportedRegions().size(), 200u);
    EXPECT_EQ(rules.countryCodeForRegion("IN"), 91);
    std::string region, national;
    ASSERT_TRUE(rules.splitInternational("919876543210", region, national));
    EXPECT_EQ(region, "IN");
    EXPECT_EQ(national, "9876543210");
    EXPECT_TRUE(rules.isMobileNumber(national, region));
}
