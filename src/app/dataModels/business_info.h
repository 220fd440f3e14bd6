/*
 * Defines the business profile as one field list, where each F entry gives a member name, the JSON
 * key it is read from, and its kind. The list is expanded twice: by FERROWIN_RECORD inside
 * BusinessInfo and by FERROWIN_RECORD_TABLE in business_info.cpp, so an entry added or changed
 * here reaches both. Only id has a key that differs from its member name, "_id"; every other key
 * matches its member. Most entries are Text; the flags are Boolean, regFee, smsLimit and status
 * are Integer, walletAmount is Real, the two timestamps are DateTime, and three text fields are
 * wrapped in Secret.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::business_info {

// clang-format off
#define FERROWIN_BUSINESS_INFO_FIELDS(F)                                  \
    F(id, "_id", kind::Text)                                              \
    F(countryCode, "countryCode", kind::Text)                             \
    F(businessName, "businessName", kind::Text)                           \
    F(businessTagline, "businessTagline", kind::Text)                     \
    F(businessContact, "businessContact", kind::Text)                     \
    F(businessAdditionalContact, "businessAdditionalContact", kind::Text) \
    F(businessWebsite, "businessWebsite", kind::Text)                     \
    F(businessEmail, "businessEmail", kind::Text)                         \
    F(ownerName, "ownerName", kind::Text)                                 \
    F(address, "address", kind::Text)                                     \
    F(city, "city", kind::Text)                                           \
    F(state, "state", kind::Text)                                         \
    F(country, "country", kind::Text)                                     \
    F(pinCode, "pinCode", kind::Text)                                     \
    F(mapLocation, "mapLocation", kind::Text)                             \
    F(twitterBusiness, "twitterBusiness", kind::Text)                     \
    F(facebookBusiness, "facebookBusiness", kind::Text)                   \
    F(instagramBusiness, "instagramBusiness", kind::Text)                 \
    F(whatsappBusiness, "whatsappBusiness", kind::Text)                   \
    F(profileImage, "profileImage", kind::Text)                           \
    F(businessGst, "businessGst", kind::Text)                             \
    F(invoiceWishes, "invoiceWishes", kind::Text)                         \
    F(termsConditions, "termsConditions", kind::Text)                     \
    F(regFee, "regFee", kind::Integer)                                    \
    F(regPrefix, "regPrefix", kind::Text)                                 \
    F(bankName, "bankName", kind::Text)                                   \
    F(bankBranchName, "bankBranchName", kind::Text)                       \
    F(bankType, "bankType", kind::Text)                                   \
    F(bankHolder, "bankHolder", kind::Text)                               \
    F(bankNumber, "bankNumber", kind::Text)                               \
    F(bankIfsc, "bankIfsc", kind::Text)                                   \
    F(printLogo, "printLogo", kind::Boolean)                              \
    F(printBankDetails, "printBankDetails", kind::Boolean)                \
    F(smsOnSubscription, "smsOnSubscription", kind::Boolean)              \
    F(smsOnBirthday, "smsOnBirthday", kind::Boolean)                      \
    F(smsOnAnniversary, "smsOnAnniversary", kind::Boolean)                \
    F(smsOnExpiring, "smsOnExpiring", kind::Boolean)                      \
    F(smsOnExpired, "smsOnExpired", kind::Boolean)                        \
    F(emailOnLogin, "emailOnLogin", kind::Boolean)                        \
    F(mailUser, "mailUser", kind::Text)                                   \
    F(mailPass, "mailPass", kind::Secret<kind::Text>)                     \
    F(appId, "appId", kind::Secret<kind::Text>)                           \
    F(appAuthId, "appAuthId", kind::Secret<kind::Text>)                   \
    F(smsSenderId, "smsSenderId", kind::Text)                             \
    F(smsLimit, "smsLimit", kind::Integer)                                \
    F(walletAmount, "walletAmount", kind::Real)                           \
    F(softVersion, "softVersion", kind::Text)                             \
    F(status, "status", kind::Integer)                                    \
    F(createdAt, "createdAt", kind::DateTime)                             \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

// The club's business profile and settings. The mail password and the messaging
// service's credentials are carried for the server's sake and kept out of the log form.
class BusinessInfo final : public Record {
    // Takes the same FERROWIN_BUSINESS_INFO_FIELDS list that business_info.cpp hands to
    // FERROWIN_RECORD_TABLE, so the class and its table are built from one definition and cannot
    // drift apart in keys or kinds.
    FERROWIN_RECORD(BusinessInfo, FERROWIN_BUSINESS_INFO_FIELDS)
};

// An ObjectConverter, where accessControlsFromJson and attendanceFromJson are ListConverters;
// being an inline constexpr variable, it is one object built at compile time that every file
// including this header refers to.
inline constexpr kit::ObjectConverter<BusinessInfo> businessInfoFromJson{};

}  // namespace ferrowin::models::business_info
