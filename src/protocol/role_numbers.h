#pragma once
// The role-number rule: how a role-number record from the server (the whole record in
// the role-base reply, only the changed numbers in a numbers push) updates the record
// the client holds.
#include "core/module_core.pb.h"

namespace protocol {

// The held record after `update`:
// - a number replaces the held one when it is 0 or more (the -1 default and any other
//   negative value keep the old one); `power` only when it is 1 or more, `cur_face_id`
//   only when it is not 0;
// - a present energy, endurance or action-energy record is applied number by number
//   with the same rule; an absent one changes nothing;
// - a present guild record replaces the held one whole;
// - `arena_token` and `attractive_upgrade` are never applied.
module_core::PBRoleNumericalValue ApplyRoleNumbers(const module_core::PBRoleNumericalValue& held,
                                                   const module_core::PBRoleNumericalValue& update);

}  // namespace protocol
