/*
 * Expands the MemberMedia field table from the header's key list.
 */
#include "app/dataModels/member_media.h"

namespace ferrowin::models::member_media {

FERROWIN_RECORD_TABLE(MemberMedia, FERROWIN_MEMBER_MEDIA_FIELDS)

}  // namespace ferrowin::models::member_media
