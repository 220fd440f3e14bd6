/*
 * Registers the media sub-page. The registration pairs MemberMediaView with MemberMediaController
 * under the MEMBER_MEDIA route and a lazy binding. It also adds a "Media" member action with the
 * photo-album icon.
 */
#include "app/modules/memberMedia/member_media_module.h"

#include "app/modules/memberMedia/bindings/member_media_binding.h"
#include "app/modules/memberMedia/views/member_media_view.h"
#include "app/routes/app_routes.h"
#include "app/routes/screen_registry.h"
#include "app/theme/icon_catalogue.h"

namespace ferrowin {

void registerMemberMediaModule(ScreenRegistry &registry)
{
    registry.addMemberPage(
        {.name = Routes::MEMBER_MEDIA,
         .page = nav::controllerPage<memberMedia::MemberMediaView, memberMedia::MemberMediaController>(),
         .binding = std::make_shared<memberMedia::MemberMediaBinding>()},
        MemberAction{QStringLiteral("Media"), theme::icons::photoAlbum()});
}

}  // namespace ferrowin
