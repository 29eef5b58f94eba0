/*
 * Turns raw chat data into what the chat screens can show: emoticon codes into prefab paths,
 * channel numbers into colours, and hyperlinks into text. The face lookups share one table that is
 * built on first use. For a hyperlink's text, the template row is found first, each parameter is
 * then resolved by its key, and the results fill the template by position. A tap takes a separate
 * path that checks the jump parameters and opens the palace with them in a bundle. Config tables
 * and rows are tested for null before use, and a missing one gives empty text or colour 0.
 */
#include "social/chat/chat_common.h"

#include <memory>

#include "bundle/bundle.h"
#include "chat/module_chat.pb.h"
#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/chat.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/npc.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "engine/debug.h"
#include "hud/hud_services.h"
#include "hyperlink/module_hyperlink.pb.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "utf16/utf16.h"
#include "widgets/colors/const_define.h"

namespace {

using Symbols = std::vector<std::pair<std::string, std::string>>;

Symbols& SymbolTable() {
  static Symbols table;
  return table;
}

using config_tables::Table;

}  // namespace

// ---- ChatCommon

std::string ChatCommon::FacePath(const char* prefix, int n) {
  return "face_Ani/face_" + std::string(prefix) + "_" + std::to_string(n);
}

void ChatCommon::AddSymbols() {
  Symbols& table = SymbolTable();
  // Clearing first lets this run again without doubling the entries. It also invalidates any
  // iterator into the table that mSymbols returned, so it must not be called while a caller loops
  // over it.
  table.clear();
  for (const auto& [set, count] : kFaceSets) {
    for (int n = 1; n <= count; ++n) {
      table.emplace_back("#" + std::string(set) + "_" + std::to_string(n) + "#", FacePath(set, n));
    }
  }
}

const std::vector<std::pair<std::string, std::string>>& ChatCommon::mSymbols() {
  if (SymbolTable().empty()) AddSymbols();
  return SymbolTable();
}

bool ChatCommon::CheckFace(std::string_view str) {
  // The whole string has to equal a code: "#wq_5#" is a face, while "hi #wq_5#" or an empty string
  // is not.
  for (const auto& [code, path] : mSymbols())
    if (code == str) return true;
  return false;
}

std::string ChatCommon::GetFace(std::string_view str) {
  if (str.empty()) return {};
  for (const auto& [code, path] : mSymbols())
    if (code == str) return path;
  return {};
}

std::string ChatCommon::getChannelColor(int32_t channel_type) {
  switch (channel_type) {
    case 1: return PublicColor;
    case 2: return GuildColor;
    case 3: return PrivateColor;
    case 4: return SystemColor;
    case 5: return LoudSpeakerColor;
    default: return DefaultColor;
  }
}

std::string ChatCommon::getMiniChatChannelColor(int32_t channel_type) {
  // The mini window differs only for the public channel, which is white there instead of orange.
  return channel_type == 1 ? DefaultColor : getChannelColor(channel_type);
}

std::string ChatCommon::getColorStr(const std::string& str, int32_t channel_type) {
  return textutil::Format("[{0}]{1}[-]", {getChannelColor(channel_type), str});
}

std::string ChatCommon::getMiniChatColorStr(const std::string& str, int32_t channel_type) {
  return textutil::Format("[{0}]{1}[-]", {getMiniChatChannelColor(channel_type), str});
}

std::string ChatCommon::getGovernmentClassName(const module_chat::PBChatContent2& data) {
  // The class name depends on gender, which the message does not carry itself; it is taken from
  // the config row of the speaker's main hero. An unknown hero is logged and gives an empty name.
  const int32_t heroId = data.role_display().main_hero_id();
  HeroConfig* heroes = Table<HeroConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(heroId) : nullptr;
  if (!hero) {
    engine::Debug::LogError("can not find this heroId " + std::to_string(heroId));
    return {};
  }
  return PlayerData::getGovernmentClassName(static_cast<Gender>(hero->gender), data.government_lvl());
}

std::string ChatCommon::CutText(std::string_view text, int maxUnits) { return utf16::Truncate(text, maxUnits); }

std::string ChatCommon::SystemContent(int32_t templateId) {
  const std::string key = "Chat_System_Content_Tpl" + std::to_string(templateId);
  if (LanguageUtil::Instance().ContainsKey(key)) return LanguageUtil::Get(key);
  return LanguageUtil::Get("Chat_System_Content_Tpl1");
}

// ---- HyperLinkCommon

std::string HyperLinkCommon::LinkText(const module_hyperlink::PBHyperLink& link) {
  HyperLinkConfig* links = Table<HyperLinkConfig>();
  const config::hyperlink_config* row = links ? links->GetLinkItem(link.tpl_id()) : nullptr;
  if (!row) return {};
  return textutil::Format(row->linkcotent(), ResolveHyperlinkData(link));
}

std::vector<std::string> HyperLinkCommon::ResolveHyperlinkData(const module_hyperlink::PBHyperLink& link) {
  std::vector<std::string> parts;
  parts.reserve(link.link_param_size());
  // A parameter that resolves to nothing still adds an empty string, so the later ones keep their
  // place: parameter 2 fills {2} even when parameter 1 names no row.
  for (const module_hyperlink::PBHyperLinkParam& param : link.link_param()) parts.push_back(ResolveLinkContentData(param));
  return parts;
}

std::string HyperLinkCommon::ResolveLinkContentData(const module_hyperlink::PBHyperLinkParam& param) {
  const std::string& value = param.value();
  // A value that is not a number names no row (the server sends numbers).
  const int32_t id = textutil::ParseInt32Or(value, 0);
  // The key decides how the value is read: 100 is literal text, 110 is text with a hero id, and
  // 200, 300 and 400 are ids of an item, a hero and an NPC.
  switch (param.key()) {
    case 100: return value;
    case 110: {
      // The value is "text;heroId": "Consort Shu;12" shows the name in the colour of hero 12.
      // Without an id, or with one that has no row, the colour stays 0.
      const std::vector<std::string> parts = textutil::Split(value, ';');
      int color = 0;
      if (parts.size() >= 2) {
        HeroConfig* heroes = Table<HeroConfig>();
        if (const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(textutil::ParseInt32Or(parts[1], 0)) : nullptr)
          color = hero->color;
      }
      return ConstDefine::GetColoredString(parts.empty() ? std::string() : parts[0], color);
    }
    case 200: {
      ItemConfig* items = Table<ItemConfig>();
      const ItemConfigData* item = items ? items->getItemConfigData(id) : nullptr;
      return item ? ConstDefine::GetColoredString(item->ItemName, item->ItemColor) : std::string();
    }
    case 300: {
      HeroConfig* heroes = Table<HeroConfig>();
      const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(id) : nullptr;
      return hero ? ConstDefine::GetColoredString(hero->heroName, hero->color) : std::string();
    }
    case 400: {
      NPCHeroConfig* npcs = Table<NPCHeroConfig>();
      const NPCHeroConfigData* npc = npcs ? npcs->getNPCHeroConfigData(id) : nullptr;
      return npc ? ConstDefine::GetColoredString(npc->npcName(), npc->color) : std::string();
    }
    default: return "\u2026" + param.ShortDebugString();
  }
}

void HyperLinkCommon::JumpLinkClick(const module_hyperlink::PBHyperLink& linkData) {
  // Links of other templates show their text but do nothing when tapped.
  if (linkData.tpl_id() == kPalaceLink) LinkFunction1011(linkData);
}

void HyperLinkCommon::LinkFunction1011(const module_hyperlink::PBHyperLink& linkData) {
  // Both parameters are checked before anything opens: the link id must parse as a 64-bit number
  // and the owner id as a 32-bit one. Each failure is logged and ends the tap, so the palace is
  // not entered with a half-filled bundle.
  if (linkData.jump_param_size() < 2) {
    engine::Debug::Log("Link Param Error");
    return;
  }
  const std::optional<int64_t> linkId = textutil::TryParseInt64(linkData.jump_param(0));
  if (!linkId) {
    engine::Debug::Log("LinkId Error : " + linkData.jump_param(0));
    return;
  }
  const std::optional<int32_t> ownerId = textutil::TryParseInt32(linkData.jump_param(1));
  if (!ownerId) {
    engine::Debug::Log("OwnerId Error : " + linkData.jump_param(1));
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("LinkData", std::make_shared<PalaceLinkData>(linkData.link_guid(), *linkId, *ownerId));
  HudServices::features().EnterPalace(3, bundle);
}
