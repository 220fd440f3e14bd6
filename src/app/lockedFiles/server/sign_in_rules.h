#pragma once

namespace ferrowin {

// The shortest staff contact (the user name of a sign-in) that the sign-in screen
// accepts: a login must never be made with one that can never sign in.
inline constexpr int kStaffContactMinimumDigits = 6;

}  // namespace ferrowin
