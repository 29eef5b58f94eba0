#pragma once
// Short names the C functions of the native boundary use: the stand-in that
// answers them, and the texts in and out.
#include "device/native/c_text.h"
#include "device/native/native_stand_in.h"

namespace device::stand_in_calls {

inline NativeStandIn& N() { return NativeStandIn::Shared(); }
inline constexpr auto S = FromCText;
inline constexpr auto Out = ToCText;

}  // namespace device::stand_in_calls
