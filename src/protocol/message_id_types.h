#pragma once
// Which message type travels under which message id, as the id tables name them.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace protocol {

struct MsgIdType {
  uint16_t id;
  std::string_view type;  // full name, e.g. "module_core.PBMsgLoginInfoReq"; empty: nothing travels
};

// The ids of module_core (with the fight messages that use its ids), module_find_emperor,
// module_friend, module_government, module_guild, module_guqin and module_harem.
std::span<const MsgIdType> CoreAndSocialMsgIdTypes();

// The ids of the activity, activity battle, campaign, arena, auction, charge, portrait, chat,
// christmas-tree and consume-rank modules.
std::span<const MsgIdType> ActivityCampaignTradeMsgIdTypes();

// The ids of module_hero (equipment and props included), module_xinji, module_pet,
// module_hyperlink, module_shop, module_palace, module_plunder, module_task, module_rank,
// module_red_packet, module_invitecode, module_qing_liang_tai, module_imperial_exam, module_mail,
// module_props, module_kungfuexam and module_jewel, typed and untyped.
std::span<const MsgIdType> HeroShopPalaceMsgIdTypes();

// Every id-to-type table the generated lookup uses; a table for further modules is added here.
std::vector<std::span<const MsgIdType>> KnownMsgIdTypeTables();

}  // namespace protocol
