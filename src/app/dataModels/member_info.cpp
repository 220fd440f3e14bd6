#include "app/dataModels/member_info.h"

namespace ferrowin::models::member_info {

FERROWIN_RECORD_TABLE(MemberInfo, FERROWIN_MEMBER_INFO_FIELDS)

QList<MemberInfo> memberInfoFromJson(std::string_view json)
{
    return kit::listFromJson<MemberInfo>(json);
}

QList<MemberInfo> memberInfoFromJson(simdjson::dom::element docs)
{
    return kit::readList<MemberInfo>(docs);
}

}  // namespace ferrowin::models::member_info
