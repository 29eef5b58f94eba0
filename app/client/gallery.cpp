#include "gallery.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <google/protobuf/text_format.h>

#include "autoplay.h"
#include "charge/module_charge.pb.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/tables/story.h"
#include "config_rows/guild_boss_award_config.pb.h"
#include "config_rows/item_config.pb.h"
#include "config_rows/opera_config.pb.h"
#include "config_rows/token_define_config.pb.h"
#include "config/tables/stage_battle.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "drop/module_drop.pb.h"
#include "engine/debug.h"
#include "engine/resources.h"
#include "equip/equip_jing_lian.h"
#include "guild/boss/guild_boss_extras.h"
#include "guild/manage/guild_applicant_manage_popup.h"
#include "guild/manage/guild_manage_popups.h"
#include "guild/manage/guild_notice_popup.h"
#include "guild/module_guild.pb.h"
#include "guqin/module_guqin.pb.h"
#include "hero/hero_select_popup.h"
#include "hero/token_popup.h"
#include "guide/story/npc_talk_popup.h"
#include "guide/story/opera_popup.h"
#include "hud/notice_board_popup.h"
#include "inventory/award_select_popup.h"
#include "inventory/sell_popup.h"
#include "jewel/module_jewel.pb.h"
#include "login/bridge/wp8_user_protocol_popup.h"
#include "handlers/guild_receive.h"
#include "handlers/pvp_receive.h"
#include "palace/module_palace.pb.h"
#include "palace/palace_fight.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "plunder/module_plunder.pb.h"
#include "pvp/plunder/plunder_info_popups.h"
#include "props/module_props.pb.h"
#include "shop/module_shop.pb.h"
#include "startup/main.h"
#include "ui/overlay/alert.h"
#include "ui/overlay/broadcast_base.h"
#include "ui/overlay/toast.h"
#include "ui/panel_base.h"

namespace client {

const std::vector<GalleryLeftOut>& GalleryLeftOutScreens() {
  constexpr const char* kPart = "a part another screen builds in: no panel of its own";
  constexpr const char* kAlert = "an alert the alert manager shows on its own canvas, no popup";
  constexpr const char* kBanner = "a banner the broadcast manager runs over every screen, no popup";
  using enum GalleryLeftOutKind;
  static const std::vector<GalleryLeftOut> kLeftOut = {
      {"panels/AlertCommon", Overlay, kAlert},
      {"panels/AlertDialog", Overlay, kAlert},
      {"panels/MilitaryAlert", Overlay, kAlert},
      {"panels/ToastCommon", Overlay, "the toast manager's template, no popup"},
      {"panels/BroadcastCommon", Overlay, kBanner},
      {"panels/BroadcastTransparent", Overlay, kBanner},
      {"panels/GMBroadcastTransparent", Overlay, kBanner},
      {"panels/LoudSpeakerBroadcastTransparent", Overlay, kBanner},
      {"panels/BaseUIPanel", Page, "the HUD, which the town's page carries on every town road", "panels/MainMenuPanel"},
      {"panels/VieRolePanel", Page, "a page the login changes to for a reserved role, which the reserved road reaches"},
      {"panels/activeBattle/ActiveWhereGoMap", Page, "a page the activity battle popup builds in, which the trip road opens",
       "panels/ActiveBattlePanel"},
      {"panels/AttrChangeCommon", Part, kPart},
      {"panels/BuZhenView", Part, kPart},
      {"panels/HeroTeamPopup/Tab1Infos", Part, kPart},
      {"panels/HeroTeamPopup/Tab2Upgrade", Part, kPart},
      {"panels/HeroTeamPopup/Tab3Equip", Part, kPart},
      {"panels/HeroTeamPopup/Tab4Jewel", Part, kPart},
      {"panels/HeroTeamPopup/Tab5Xinji", Part, kPart},
      {"panels/HeroTeamPopup/Tab6Evolution", Part, kPart},
      {"panels/ItemTipsNode", Part, kPart},
      {"panels/JoinAndResonateCommon", Part, kPart},
      {"panels/Menu3D", Part, kPart},
      {"panels/NewMoneyBar", Part, kPart},
      {"panels/activeBattle/ActiveCoolPlatform", Part, kPart},
      {"panels/activeBattle/ActiveTemplateList", Part, kPart},
      {"panels/award/ActiveChrismasTree", Part, kPart},
      {"panels/award/ActiveFairTemple", Part, kPart},
      {"panels/award/ActiveLuckyWheel", Part, kPart},
      {"panels/award/ActiveNewHandGift", Part, kPart},
      {"panels/award/ActiveYXLantern", Part, kPart},
      {"panels/award/AwardSignInGift", Part, kPart},
      {"panels/award/AwardTemplateChargeActive", Part, kPart},
      {"panels/award/AwardTemplateConsumeActive", Part, kPart},
      {"panels/award/AwardTemplateExchange", Part, kPart},
      {"panels/award/AwardTemplateGrow", Part, kPart},
      {"panels/award/AwardTemplateKitchen", Part, kPart},
      {"panels/award/AwardTemplateLevel", Part, kPart},
      {"panels/award/AwardTemplateMonthCard", Part, kPart},
      {"panels/award/AwardTemplateRankActive", Part, kPart},
      {"panels/frame_tpl/RectFrame", Part, kPart},
      {"panels/frame_tpl/ScrollFrame", Part, kPart},
      {"panels/guide_prefab/GuideJumpView", Part, kPart},
      {"panels/guide_prefab/GuideView", Part, kPart},
      {"panels/guild/GuildShopPage", Part, "a page of the guild's own shop that no screen carries and nothing opens (the guild's shop "
       "button opens the shared shop popup): no panel of its own"},
  };
  return kLeftOut;
}

std::string GalleryLeftOutFault(const GalleryLeftOut& out) {
  const std::string path = out.path;
  if (!engine::Resources::HasPrefab(path)) return path + " is left out but registered nowhere";
  if (std::string_view(out.why).empty()) return path + " is left out with no reason";
  const auto* prefab = engine::Resources::Load<engine::GameObject>(path);
  if (!prefab) return path + " builds nothing";
  switch (out.kind) {
    case GalleryLeftOutKind::Part:
      if (prefab->GetComponent<PanelBase>()) return path + " is left out as a part but is a popup";
      return {};
    case GalleryLeftOutKind::Page: {
      if (std::ranges::find(ScenePages(), path) != ScenePages().end()) return {};
      if (!out.builtIn) return path + " is left out as a page but is none the game changes to, nor built into a screen";
      const std::string in = out.builtIn;
      const auto* screen = engine::Resources::HasPrefab(in) ? engine::Resources::Load<engine::GameObject>(in) : nullptr;
      if (in == path || !screen || !screen->GetComponent<PanelBase>())
        return path + " is left out as a page built into " + in + ", which is no registered screen";
      return {};
    }
    case GalleryLeftOutKind::Overlay:
      // The alert manager shows alerts (the trial's is the common alert renamed), the toast
      // manager its template, the broadcast managers their banners.
      if (prefab->GetComponent<AlertBase>() || prefab->GetComponent<AlertDialog>() ||
          prefab->GetComponent<ToastTemplate>() || prefab->GetComponent<BroadcastBase>())
        return {};
      return path + " is left out as an overlay but is nothing a manager shows";
  }
  return path + " is left out under no known kind";
}

std::vector<std::string> GalleryScreens(const std::set<std::string>& reached) {
  // Start-up's screens alone: the registry made again from its registrations, so that a screen
  // a test or a tool registered of its own is none of the game's.
  engine::Resources::ClearRegistry();
  Main::InstallServices();
  std::vector<std::string> screens = engine::Resources::PrefabPathsUnder("panels/");
  const std::vector<GalleryLeftOut>& out = GalleryLeftOutScreens();
  std::erase_if(screens, [&](const std::string& path) {
    return reached.contains(path) ||
           std::any_of(out.begin(), out.end(), [&path](const GalleryLeftOut& l) { return path == l.path; });
  });
  return screens;
}

const std::vector<std::string>& GalleryLoginPopups() {
  static const std::vector<std::string> kPopups = {"panels/PromotionPopup"};
  return kPopups;
}

std::string GalleryLoginSteps() {
  std::string steps;
  for (const std::string& path : GalleryLoginPopups())
    steps += "wait popup " + path + " within 10\nwait 1.5\nclose all within 10\n";
  return steps;
}

std::string GallerySteps(const std::vector<std::string>& screens) {
  std::string steps;
  for (const std::string& path : screens) {
    // The mark first: the pictures of the screen settled, and the looks' findings, carry its name.
    steps += "snapshot gallery-" + path.substr(path.rfind('/') + 1) + "\n";
    steps += "open " + path + " within 10\n";
    // Closed once at rest and judged so, however long it plays in: one never at rest fails here.
    steps += "wait settled within " + std::to_string(static_cast<int>(kGallerySettleSeconds)) + "\n";
    steps += "close all within 10\n";
  }
  return steps;
}

namespace {

// A message as the server sends it, in the text form of the server scripts (data/gameserver/).
template <class T>
std::shared_ptr<T> Sent(std::string_view text) {
  auto message = std::make_shared<T>();
  if (!google::protobuf::TextFormat::ParseFromString(std::string(text), message.get()))
    engine::Debug::LogError("gallery: a " + message->GetTypeName() + " that does not read: " + std::string(text));
  return message;
}

// The first row of a shipped table (a default row when it has none).
template <class T>
T FirstRow(ConfigFile file) {
  std::optional<std::vector<T>> rows = DBProtoManager::Instance().GetAllItem<T>(file);
  return rows && !rows->empty() ? rows->front() : T{};
}

BundlePtr Bag() { return std::make_shared<Bundle>(); }

// A bundle holding one message as the server sends it, under `key`.
template <class T>
BundlePtr Holding(const char* key, std::string_view text) {
  BundlePtr b = Bag();
  b->setValue(key, Sent<T>(text));
  return b;
}

// The role's guild as the guild road's server sends it: the role leads it, two ladies are members.
std::shared_ptr<module_guild::PBGuildBriefInfo> RoleGuild() {
  return Sent<module_guild::PBGuildBriefInfo>(
      "guild_id: 31 guild_name: \"Jade Hall\" member_num: 3 guild_level: 2 cur_guild_exp: 1500 "
      "guild_brief: \"Founded today\" guild_power: 24500 need_role_power: 120000 apply_type: 1");
}

std::shared_ptr<module_guild::PBGuildMemberList> RoleGuildMembers() {
  const PlayerData& role = PlayerData::Instance();
  return Sent<module_guild::PBGuildMemberList>(
      "memeber_list { contribution: 120 guild_position: 1 role_display { role_id: " + std::to_string(role.roleId) +
      " role_lvl: 36 role_name: \"" + role.roleName +
      "\" face_id: 10001 power: 14700 } } "
      "memeber_list { contribution: 40 guild_position: 3 role_display { role_id: 20011 role_lvl: 30 role_name: "
      "\"Lady Shu\" face_id: 10002 power: 6100 } } "
      "memeber_list { contribution: 60 guild_position: 2 role_display { role_id: 20012 role_lvl: 33 role_name: "
      "\"Lady Qin\" face_id: 10003 power: 8300 } }");
}

// A trial's spoils: plunder tokens and silver.
std::vector<module_props::PBPropsInfo> TrialSpoils() {
  std::vector<module_props::PBPropsInfo> spoils;
  for (const char* text : {"props_type: 2 props_id: 21706 props_info_id: 21706 props_num: 2",
                           "props_type: 1 props_id: 2 props_info_id: 2 props_num: 5000"})
    spoils.push_back(*Sent<module_props::PBPropsInfo>(text));
  return spoils;
}

using BundleMaker = std::function<BundlePtr()>;

// Each screen's bundle as its opener makes it (the opener named above each).
const std::vector<std::pair<std::string_view, BundleMaker>>& Makers() {
  static const std::vector<std::pair<std::string_view, BundleMaker>> kMakers = {
      // A login award that was a hero choice (the activity handler): the hero as the drop names it.
      {"panels/partner/AwardHeroPopup",
       [] {
         const auto hero = Sent<module_drop::PBDropList>(
             "props_list { props_type: 4 props_id: 10004 props_info_id: 10004 props_num: 1 }");
         return HeroAwardBundle(*hero, hero.get());
       }},
      // A VIP level's award of a choice (the VIP screen): one hero of three to take.
      {"panels/partner/AwardSelectPopup",
       [] {
         return AwardSelectPopup::ChoiceBundle(Sent<module_drop::PBMultiDropList>(
                                                   "drop_list { drop_list { props_list { props_type: 4 props_id: 10004 "
                                                   "props_info_id: 10004 props_num: 1 } } } "
                                                   "drop_list { drop_list { props_list { props_type: 4 props_id: 10005 "
                                                   "props_info_id: 10005 props_num: 1 } } } "
                                                   "drop_list { drop_list { props_list { props_type: 4 props_id: 10006 "
                                                   "props_info_id: 10006 props_num: 1 } } }"),
                                               [](int) {});
       }},
      // A recharge activity as the server describes it: a threshold claimed, one to claim and one
      // not yet reached, each with its reward.
      {"panels/ChargeActivePopup",
       [] {
         return Holding<module_charge::PBActivityChargeInfo>("info",
                                 "charge_id: 7 "
                                 "charge_items { diamond_amount: 60 charge_type: 1 award_status: 2 item_id: \"60\" "
                                 "award_list { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 5000 } } } "
                                 "charge_items { diamond_amount: 300 charge_type: 1 award_status: 1 item_id: \"300\" "
                                 "award_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } "
                                 "props_list { props_type: 1 props_id: 3 props_info_id: 3 props_num: 100 } } } "
                                 "charge_items { diamond_amount: 1000 charge_type: 2 award_status: 0 item_id: \"1000\" "
                                 "award_list { props_list { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 5 } } }");
       }},
      // An item card's detail (the item cards): the shipped item table's first item, three of it.
      {"panels/CheckDetailPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("itemId", static_cast<int>(FirstRow<config::item_config>(ConfigFile::item_config).itemid()));
         b->setValue("type", 2);
         b->setValue("number", 3);
         return b;
       }},
      // The team's equipment of its first place; a hero gained: the role's first.
      {"panels/EquipTeamPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("teamPos", 0);
         return b;
       }},
      {"panels/GainHeroPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("heroPos", 1);
         return b;
       }},
      // The trial's cure bought with gold (the trial's handler, from the server's numbers).
      {"panels/MilitaryBuyPopup", [] { return PvpReceive::MilitaryBuyBundle(1, 5, 20, 3, 0, 0); }},
      // The trial's gift: two of the shipped items, on the third try.
      {"panels/MilitaryGiftPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("itemid", TrialSpoils());
         b->setValue("times", 3);
         return b;
       }},
      // A story as the story manager hands it: the shipped talk table's first.
      {"panels/NpcTalkPopup",
       []() -> BundlePtr {
         StoryConfig* stories = ProtoManager::Instance().getProto<StoryConfig>();
         if (!stories || stories->getAllStoryData().empty()) return nullptr;
         return NpcTalkPopup::StoryBundle(stories->getAllStoryData().front());
       }},
      // An opera as a fight's story plays it: the shipped opera table's first, not quitting by
      // itself, the fight told when it ends.
      {"panels/OperaPopup",
       [] {
         return OperaPopup::OperaBundle(FirstRow<config::opera_config>(ConfigFile::opera_config).operaid(), false,
                                        [] {});
       }},
      // The plunder's truce (the plunder screen): the truce banner as the plunder's server offers it.
      {"panels/PlunderAvoidPopup",
       [] {
         return PlunderAvoidPopup::GoodsBundle(*Sent<module_shop::PBShopGoodsInfo>(
             "goods_id: 9 goods_props { props_type: 2 props_id: 20804 props_info_id: 20804 "
             "props_num: 1 } goods_consume { props_list { props_type: 1 props_id: 3 "
             "props_info_id: 3 props_num: 50 } } goods_num_limit: 5"));
       }},
      // Plunder tokens on sale (the plunder's handler).
      {"panels/PlunderBuyTokenPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("Res", Sent<module_plunder::PBMsgPlunderTokenGoodsInfoRes>(
                                "shop_goods { goods_id: 8 goods_props { props_type: 2 props_id: 21706 "
                                "props_info_id: 21706 props_num: 5 } goods_consume { props_list { props_type: 1 "
                                "props_id: 3 props_info_id: 3 props_num: 40 } } goods_num_limit: 10 }"));
         return b;
       }},
      // A keepsake's detail (the plunder's wheel): the shipped token table's first, at level 1.
      {"panels/PlunderDetailPopup",
       [] {
         return PlunderDetailPopup::TokenBundle(
             static_cast<int>(FirstRow<config::token_define_config>(ConfigFile::token_define_config).tokenid()), 1);
       }},
      // A fragment held (the plunder's wheel): the moon mirror's first, two of it.
      {"panels/PlunderFragmentDetailPopup", [] { return PlunderFragmentDetailPopup::HeldBundle(41011, 2); }},
      // Five plunders at once (the plunder's handler): two won, three lost.
      {"panels/PlunderMultiResultPopup",
       [] {
         BundlePtr b = Bag();
         std::string text = "plunder_frag_id: 41013";
         for (const char* result : {"EM_FAILED", "EM_FAILED", "EM_SUCCESS", "EM_FAILED", "EM_SUCCESS"})
           text += std::string(" results { plunder_result: ") + result +
                   " challenge_award { props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 800 } } "
                   "cards_turn_over { props_type: 2 props_id: 21706 props_info_id: 21706 props_num: 1 } }";
         b->setValue("Res", Sent<module_plunder::PBPlunderChallengeX5Res>(text));
         return b;
       }},
      // The guqin's attributes (the score screen): Flowing Water's two paragraphs, as the trip's server sends them.
      {"panels/QinpuAttrsPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("list", std::vector<module_guqin::PBPoem>{*Sent<module_guqin::PBPoem>(
                                 "poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 2 } "
                                 "paragraphs { paragraph_id: 2 paragraph_level: 1 }")});
         return b;
       }},
      // Where to get a guqin item (the score screen): the score of High Mountain.
      {"panels/QinpuJumpPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("itemId", 23002);
         return b;
       }},
      // A purchase the VIP level limits (the VIP handler): stamina, two bought of four.
      {"panels/VipBuyInfoPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("res", Sent<module_core::PBMsgVipBuyInfoRes>(
                                "buy_type: 1 consume { props_list { props_type: 1 props_id: 3 props_info_id: 3 "
                                "props_num: 50 } } drop { props_list { props_type: 1 props_id: 6 props_info_id: 6 "
                                "props_num: 60 } } cur_buy_num: 2 max_buy_num: 4 next_vip_lvl: 4 "
                                "next_vip_max_buy_num: 6"));
         return b;
       }},
      // The own-account login, as the console opens it.
      {"panels/WP8UserLoginPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("on_finish", std::function<void(const std::string&, const std::string&)>(
                                      [](const std::string&, const std::string&) {}));
         return b;
       }},
      // The own-account login's agreement, as its register opens it.
      {"panels/WP8UserProtocolPopup", [] { return WP8UserProtocolPopup::AnswerBundle([](bool) {}); }},
      // A trip stage's introduction (opened with its battle alone): the trip's tea house.
      {"panels/activeBattle/FightIntroPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("battleId", 240102);
         return b;
       }},
      // The gem shop as gem compose's shop button gets it (the equipment's handler): the common
      // shop's two gems, one bought with gold, one the next VIP level unlocks.
      {"panels/JewelShopPopup",
       [] {
         return Holding<module_jewel::PBMsgJewelShopRes>("res",
                                "jewel_list { shop_jewel { jewel_props { props_type: 2 props_id: 14001 props_info_id: 14001 "
                                "props_num: 1 props_param1: 1 } jewel_consume { props_list { props_type: 1 props_id: 3 "
                                "props_info_id: 3 props_num: 40 } } jewel_unlock: 1 jewel_buy_num: 0 jewel_num_limit: 99 } "
                                "shop_jewel { jewel_props { props_type: 2 props_id: 14003 props_info_id: 14003 props_num: 1 "
                                "props_param1: 1 } jewel_consume { props_list { props_type: 1 props_id: 3 props_info_id: 3 "
                                "props_num: 40 } } jewel_unlock: 0 jewel_buy_num: 0 jewel_num_limit: 0 next_vip_lvl: 3 } }");
       }},
      // A lantern locked by its level (the lanterns): the first shipped stage above the role's level.
      {"panels/UnlockLeveAlertPopup",
       [] {
         const int role = PlayerData::Instance().level;
         int level = role + 1;
         StageConfig* stages = ProtoManager::Instance().getProto<StageConfig>();
         for (int type = static_cast<int>(BattleType::Normal); stages && level == role + 1 &&
                                                               type <= static_cast<int>(BattleType::WhereGo);
              ++type)
           for (const StageConfigData* row : stages->getStagesByType(type))
             if (row && row->unlockLevel > role) {
               level = row->unlockLevel;
               break;
             }
         BundlePtr b = Bag();
         b->setValue("UnlockLevel", level);
         return b;
       }},
      // The keepsakes' upgrade, its first slot's plus: none of the role's four spare keepsakes chosen yet.
      {"panels/TokenSelectPopup",
       [] { return TokenSelectPopup::SelectBundle({}, 0, [](std::vector<int>, int) {}); }},
      // The resonance of the team's first place (the team's equipment), where Lady Mei wears all four pieces.
      {"panels/EquipResonatePopup", [] { return EquipResonatePopup::TeamBundle(0); }},
      // A notice of the court, long enough to scroll, under its title.
      {"panels/NoticeBoardPopup",
       [] {
         return NoticeBoardPopup::NoticeBundle(
             "The spring banquet starts at noon. Every consort is asked to the lotus pond, where the "
             "imperial kitchen serves the season's first tea.\nThe rank edicts are read at dusk in the "
             "great hall; those promoted receive their salary the next morning.\nThe palace gates close "
             "at the third watch.",
             LanguageUtil::Get("LoginNotice"));
       }},
      // A purchase paid in gold, which no screen opens: its price, its notice, buying and the
      // recharge both offered.
      {"panels/BuyAndPayMoneryPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("showBuy", true);
         b->setValue("showPay", true);
         b->setValue("notify", LanguageUtil::Get("Bag_BuyTip", std::vector<std::string>{"40", "5"}));
         b->setValue("consume", 40);
         return b;
       }},
      // The plunder's two-button alert, which no plunder screen opens: its text and what its
      // confirm does, its buttons' own captions.
      {"panels/PlunderAlertPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("Content", LanguageUtil::Get("Plunder_WithoutFragment", std::vector<std::string>{"Moon mirror"}));
         b->setValue("Callback", std::function<void()>([] {}));
         return b;
       }},
      // A stage newly opened, as the console's newstage opens it: no star award, stay or go on.
      {"panels/StageUnlockPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("star_award", false);
         b->setValue("on_back", std::function<void()>([] {}));
         return b;
       }},
      // The trip's jigsaw: the eight pieces the trip's server holds for the role.
      {"panels/activeBattle/PinTuPopup",
       [] {
         BundlePtr b = Bag();
         std::string text;
         for (int i = 1; i <= 8; ++i)
           text += "props_list { props_type: 2 props_id: 2500" + std::to_string(i) + " props_info_id: 2500" +
                   std::to_string(i) + " props_num: " + std::to_string(i % 3 == 1 ? 2 : 1) + " } ";
         b->setValue("frag", Sent<module_drop::PBDropList>(text));
         return b;
       }},
      // A choice of one hero among the role's, as a hero's slot asks it: none of them barred.
      {"panels/HeroSelectPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("selectCount", 1);
         b->setValue("CallBack", HeroSelectPopup::CallBack([](const std::vector<int>&) {}));
         b->setValue("UnSelectCount", HeroSelectPopup::CallBack([](const std::vector<int>&) {}));
         b->setValue("NotOptional", std::vector<int>{});
         return b;
       }},
      // The hero choice's sort button: the role's own order.
      {"panels/HeroSortPopup", [] { return HeroSortPopup::OrderBundle([](HeroSortType, HeroSortOrder) {}); }},
      // The trial's box of five trials, to be taken: its spoils, two of the shipped items.
      {"panels/CheckGiftPopup",
       [] {
         BundlePtr b = Bag();
         b->setValue("title", LanguageUtil::Get("Military_Gift", std::vector<std::string>{"5"}));
         b->setValue("talk", LanguageUtil::Get("Military_CheckTalk"));
         b->setValue("status", 1);
         b->setValue("props", TrialSpoils());
         b->setValue("callback", std::function<void()>([] {}));
         return b;
       }},
      // The guild boss's preview (the boss screen's preview button).
      {"panels/guild/GuildBossPreviewPopup", [] { return GuildBossPreviewPopup::PreviewBundle(); }},
      // The guild's pages, for the role leading its guild (the guild screen).
      {"panels/guild/GuildApplicantManagePopup",
       [] {
         return GuildApplicantManagePopup::ApplicantsBundle(
             Sent<module_guild::PBMsgGetGuildApplicationRes>(
                 "application_list { application_list { role_id: 20021 role_level: 31 role_name: "
                 "\"Lady Yun\" role_display { role_id: 20021 face_id: 10002 } power: 7200 vip_lvl: 2 } "
                 "application_list { role_id: 20022 role_level: 28 role_name: \"Lady Hua\" "
                 "role_display { role_id: 20022 face_id: 10003 } power: 5400 } }"),
             3, 2);
       }},
      {"panels/guild/GuildApplyLimitPopup", [] { return GuildApplyLimitPopup::BriefBundle(RoleGuild()); }},
      // A member's title button (the member screen's row menu).
      {"panels/guild/GuildAppointPopup",
       [] {
         return GuildAppointPopup::TitleBundle(*Sent<module_guild::PBGuildMember>(
             "guild_title: 3 role_display { role_id: 20011 role_name: \"Lady Shu\" }"));
       }},
      {"panels/guild/GuildBossAwardPopup",
       [] {
         return GuildReceive::BossBoxesBundle(Sent<module_guild::PBMsgGuildBossBoxListRes>(
             "box_list { boss_box { turn_back: 1 box_id: 1 role_name: \"Lady Shu\" drop_list { "
             "props_list { props_type: 1 props_id: 2 props_info_id: 2 props_num: 10000 } } } "
             "boss_box { turn_back: 0 box_id: 2 } boss_box { turn_back: 0 box_id: 3 } } "
             "left_open_box_num: 1 boss_id: 1"));
       }},
      // The guild boss's awards (the boss screen): every row of the shipped award table.
      {"panels/guild/GuildBossAwardPreviewPopup",
       [] {
         std::vector<int> ids;
         for (const auto& row : DBProtoManager::Instance()
                                    .GetAllItem<config::guild_boss_award_config>(ConfigFile::guild_boss_award_config)
                                    .value_or(std::vector<config::guild_boss_award_config>{}))
           ids.push_back(row.awardid());
         return GuildBossAwardPreviewPopup::AwardsBundle(std::move(ids));
       }},
      {"panels/guild/GuildLogPopup",
       [] {
         return GuildReceive::LogBundle(Sent<module_guild::PBMsgGetGuildLogRes>(
             "log_list { log_list { role_name1: \"Lady Shu\" log_type: 2 log_time: 1798200000 } "
             "log_list { role_name1: \"Lady Qin\" log_type: 1 log_time: 1798300000 props_list { props_list { "
             "props_type: 1 props_id: 2 props_num: 500 } } } }"));
       }},
      {"panels/guild/GuildMemberManagePopup",
       [] { return GuildMemberManagePopup::MembersBundle(RoleGuildMembers(), RoleGuild()); }},
      {"panels/guild/GuildModifyNoticePopup", [] { return GuildModifyNoticePopup::BriefBundle(RoleGuild()); }},
      // The bag's first tab's sellable items, as its sell button hands them.
      {SellPopup::kPath,
       [] {
         std::vector<module_props::PBPropsGrid2> list;
         SellPopup::CheckSellItem(0, list);
         return SellPopup::ListBundle(0, list);
       }},
      // The offer to plunder the player herself, as a revenge's palaces make it (no countdown running).
      {"panels/palace/PalacePlunderPlayerPopup",
       [] { return PalaceCfmPlunderPlayer::TargetBundle(module_palace::E_PALACE_TARGET_TYPE_REVENGE, {}); }},
  };
  return kMakers;
}

}  // namespace

const std::vector<GalleryOptionalKey>& GalleryOptionalKeys() {
  static const std::vector<GalleryOptionalKey> kOptional = {
      {"panels/CheckGiftPopup", "ok", "the confirm button keeps its own caption (Take) unless its opener names another"},
      {"panels/HeroSelectPopup", "Optional",
       "an opener lists the heroes allowed (Optional) or those barred (NotOptional): a hero's slot bars"},
      {"panels/PlunderAlertPopup", "LeftButtonLabel", "the left button says Cancel unless its opener names another"},
      {"panels/PlunderAlertPopup", "RightButtonLabel", "the right button says OK unless its opener names another"},
      {"panels/palace/PalacePlunderPlayerPopup", "CD",
       "its opener hands the countdown only while one runs: without it the popup shows no wait"},
  };
  return kOptional;
}

namespace {
const BundleMaker* MakerOf(const std::string& path) {
  const auto& makers = Makers();
  auto it = std::find_if(makers.begin(), makers.end(), [&path](const auto& m) { return m.first == path; });
  return it == makers.end() ? nullptr : &it->second;
}
}  // namespace

BundlePtr GalleryBundle(const std::string& path) {
  const BundleMaker* maker = MakerOf(path);
  // (an empty one where no maker is: a key such a screen reads is one its opener gives and the gallery misses)
  BundlePtr bundle = maker ? (*maker)() : Bag();
  // A key the screen reads or asks after that its bundle lacks, or holds as another type, is a
  // default or a part left empty without a word: the gallery says so, once a key, and its road fails on the error. A
  // key the screen does without by its opener's way is named optional.
  if (bundle)
    bundle->setMissedReadHook([path, told = std::make_shared<std::set<std::string>>()](std::string_view key,
                                                                                       Bundle::Missed how) {
      const auto& optional = GalleryOptionalKeys();
      if (std::any_of(optional.begin(), optional.end(),
                      [&](const GalleryOptionalKey& o) { return o.path == path && o.key == key; }))
        return;
      if (told->insert(std::string(key)).second)
        engine::Debug::LogError("gallery: " + path + (how == Bundle::Missed::Asked ? " asked after \"" : " read \"") +
                                std::string(key) +
                                (how == Bundle::Missed::Mistyped ? "\" as another type than its bundle holds"
                                                                 : "\", which its bundle lacks"));
    });
  return bundle;
}

bool GalleryHasBundle(const std::string& path) { return MakerOf(path) != nullptr; }

}  // namespace client
