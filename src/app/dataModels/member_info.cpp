/*
 * Expands the MemberInfo field table from the header's key list.
 */
#include "app/dataModels/member_info.h"

namespace ferrowin::models::member_info {

FERROWIN_RECORD_TABLE(MemberInfo, FERROWIN_MEMBER_INFO_FIELDS)

}  // namespace ferrowin::models::member_info
