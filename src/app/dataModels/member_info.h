/*
 * Builds the member record from a four-key head (_id, memberContact, status, createdAt) followed
 * by the shared tail list. Each F entry pairs a member name, a JSON key and a kind. Only
 * memberAnniversary and memberEnquiryFollowUpDate are wrapped in Nullable, only memberPassword in
 * Secret, and memberDocuments is a kind::List with no element type. MemberInfo and member_info.cpp
 * both expand FERROWIN_MEMBER_INFO_FIELDS, so a key added to either part reaches both.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::member_info {

// clang-format off
// Keys 5 to 32 of the member record. The status-list row and the member snapshots of
// attendance and payments carry them too; sharing the list keeps them in step, so that
// each of them also reads as a MemberInfo.
#define FERROWIN_MEMBER_INFO_TAIL_FIELDS(F)                               \
    F(isNotInterested, "isNotInterested", kind::Boolean)                  \
    F(memberAdditionalContact, "memberAdditionalContact", kind::Text)     \
    F(memberAddress, "memberAddress", kind::Text)                         \
    F(memberAnniversary, "memberAnniversary", kind::Nullable<kind::DateTime>) \
    F(memberBiometricCode, "memberBiometricCode", kind::Text)             \
    F(memberBloodGp, "memberBloodGp", kind::Text)                         \
    F(countryCode, "countryCode", kind::Text)                             \
    F(memberDob, "memberDob", kind::DateTime)                             \
    F(memberDocuments, "memberDocuments", kind::List)                     \
    F(memberEmail, "memberEmail", kind::Text)                             \
    F(memberEnquiryFollowUp, "memberEnquiryFollowUp", kind::Boolean)      \
    F(memberEnquiryFollowUpDate, "memberEnquiryFollowUpDate", kind::Nullable<kind::DateTime>) \
    F(memberEnquiryPackage, "memberEnquiryPackage", kind::Text)           \
    F(memberEnquiryResponse, "memberEnquiryResponse", kind::Text)         \
    F(memberEntryDate, "memberEntryDate", kind::DateTime)                 \
    F(memberFavourName, "memberFavourName", kind::Text)                   \
    F(memberFavourOf, "memberFavourOf", kind::Text)                       \
    F(memberMarital, "memberMarital", kind::Text)                         \
    F(memberName, "memberName", kind::Text)                               \
    F(memberNo, "memberNo", kind::Integer)                                \
    F(memberOccupation, "memberOccupation", kind::Text)                   \
    F(memberPassword, "memberPassword", kind::Secret<kind::Text>)         \
    F(memberPurpose, "memberPurpose", kind::Text)                         \
    F(memberQuery, "memberQuery", kind::Text)                             \
    F(memberReferredBy, "memberReferredBy", kind::Text)                   \
    F(profileImage, "profileImage", kind::Text)                           \
    F(regNo, "regNo", kind::Text)                                         \
    F(updatedAt, "updatedAt", kind::DateTime)

// The head comes first, so the tail always starts at the fifth key. MemberAndSubscriptions places
// anniversaryWished and birthdayWished between status and createdAt but keeps the same tail
// members after them.
#define FERROWIN_MEMBER_INFO_FIELDS(F)                  \
    F(id, "_id", kind::Text)                            \
    F(memberContact, "memberContact", kind::Text)       \
    F(status, "status", kind::Integer)                  \
    F(createdAt, "createdAt", kind::DateTime)           \
    FERROWIN_MEMBER_INFO_TAIL_FIELDS(F)
// clang-format on

// A member (status 1) or an enquiry (status 2).
class MemberInfo final : public Record {
    // The Integer kind places no limit on status; nothing here restricts it to the two values
    // named above.
    FERROWIN_RECORD(MemberInfo, FERROWIN_MEMBER_INFO_FIELDS)
};

inline constexpr kit::ListConverter<MemberInfo> memberInfoFromJson{};

}  // namespace ferrowin::models::member_info
