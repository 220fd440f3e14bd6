#pragma once

#include "app/modules/memberMedia/controllers/member_media_controller.h"
#include "platform/navigation/lazy_binding.h"

namespace ferrowin::memberMedia {

// The page's controller is made when its page first asks for it.
using MemberMediaBinding = nav::LazyBinding<MemberMediaController>;

}  // namespace ferrowin::memberMedia
