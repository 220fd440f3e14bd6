#include "app/dataModels/member_media.h"

namespace ferrowin::models::member_media {

FERROWIN_RECORD_TABLE(MemberMedia, FERROWIN_MEMBER_MEDIA_FIELDS)

QList<MemberMedia> memberMediaFromJson(std::string_view json)
{
    return kit::listFromJson<MemberMedia>(json);
}

QList<MemberMedia> memberMediaFromJson(simdjson::dom::element docs)
{
    return kit::readList<MemberMedia>(docs);
}

}  // namespace ferrowin::models::member_media
