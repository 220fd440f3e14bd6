/*
 * Lists the keys of a member's stored media entry and binds them to MemberMedia. memberId links
 * the entry to a member; mediaDate, createdAt and updatedAt are DateTime; profileImage, remarks
 * and entryType are Text; status is Integer. The same list feeds the table in member_media.cpp.
 */
#pragma once

#include "app/dataModels/record_kit.h"

namespace ferrowin::models::member_media {

// clang-format off
#define FERROWIN_MEMBER_MEDIA_FIELDS(F)               \
    F(id, "_id", kind::Text)                          \
    F(memberId, "memberId", kind::Text)               \
    F(mediaDate, "mediaDate", kind::DateTime)         \
    F(profileImage, "profileImage", kind::Text)       \
    F(remarks, "remarks", kind::Text)                 \
    F(entryType, "entryType", kind::Text)             \
    F(status, "status", kind::Integer)                \
    F(createdAt, "createdAt", kind::DateTime)         \
    F(updatedAt, "updatedAt", kind::DateTime)
// clang-format on

// A stored photo or document of a member.
class MemberMedia final : public Record {
    FERROWIN_RECORD(MemberMedia, FERROWIN_MEMBER_MEDIA_FIELDS)
};

inline constexpr kit::ListConverter<MemberMedia> memberMediaFromJson{};

}  // namespace ferrowin::models::member_media
