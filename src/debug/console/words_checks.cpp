// The words that check config rows and expressions, fill result screens with
// made-up data, start the test fights, and open the login, sort and stage
// screens with test callbacks.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/report/battle_type.h"
#include "battle/report/fight_report_provider.h"
#include "battle_view/fight_data.h"
#include "bundle/bundle.h"
#include "campaign/stage_unlock_popup.h"
#include "config/db_proto_manager.h"
#include "config/tables/equip.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/item_kind.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/story.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/textutil/cs_number.h"
#include "debug/console/debug_commands.h"
#include "debug/console/debug_hooks.h"
#include "debug/console/debug_numbers.h"
#include "debug/console/word_support.h"
#include "debug/tests/data_report.h"
#include "debug/tests/test_fight_provider.h"
#include "core/res.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/atomic_file.h"
#include "engine/graphics.h"
#include "engine/instantiate.h"
#include "engine/render_texture.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "equip/equip_config_data_tool.h"
#include "hero/hero_select_popup.h"
#include "player/model/gain_props_request.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "store/vip/vip_popup.h"
#include "tween/expr/polish.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_draw_call.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "widgets/render/render_texture_util.h"
#include "battle/module_battle.pb.h"
#include "config_rows/icon_preload_config.pb.h"
#include "config_rows/talk_node_config.pb.h"
#include "core/module_core.pb.h"
#include "fight/module_fight.pb.h"
#include "props/module_props.pb.h"
#include "ui/overlay/toasts.h"

// Built on the first call and shared from then on. The reference lets whoever installs a hook
// assign it here, and `relogin` below reads the same object.
DebugHooks& DebugHooks::Get() {
  static DebugHooks hooks;
  return hooks;
}

namespace {

using Args = std::vector<std::string>;
using debug_numbers::ReadInt;
using namespace debug_words;

// Both bounds included.
int Draw(int min, int max) { return engine::Random::Range(min, max + 1); }

// Builds one made-up battle result with fixed ids and random amounts. `battlewin` sends the whole
// message, while `battlesweep` keeps just its inner drop, so both screens show data of the same
// shape.
module_battle::PBMsgPassBattleDrop SampleDrop() {
  module_battle::PBMsgPassBattleDrop drop;
  drop.set_battle_id(2011);
  drop.set_star(3);
  module_battle::PBBattleDrop* battle = drop.mutable_battle_drop();
  auto* props = battle->mutable_drop_list();
  // Appends one prop to the drop's list. `infoId` picks which of the two id fields is written; the
  // other stays unset, so a reader has to look at the right one for the type.
  auto add = [props](int type, bool infoId, int id, int num) {
    module_props::PBPropsInfo* p = props->add_props_list();
    p->set_props_type(type);
    if (infoId)
      p->set_props_info_id(id);
    else
      p->set_props_id(id);
    p->set_props_num(num);
  };
  // The type 1 rows carry their id in `props_id`, the type 2 and 3 rows further down in
  // `props_info_id`. Draw includes both bounds, so this amount runs from 100 to 999.
  add(1, false, 14, Draw(100, 999));
  add(1, false, 2, Draw(1000, 9999));
  add(1, false, 4, Draw(10, 99));
  for (int id : {25005, 25104, 25303, 25604}) add(2, true, id, Draw(3, 19));
  for (int id : {11107, 11300, 11506, 12308, 12602}) add(3, true, id, Draw(3, 19));
  // Without a hero team the count is 0 and the loop is skipped: the drop still holds its props,
  // only the hero details are absent.
  const HeroTeam* team = PlayerData::Instance().heroTeam.get();
  const int heroes = team ? team->heros() : 0;
  for (int pos = 0; pos < heroes; ++pos) {
    // `mutable_drop_detail` creates the detail message on first use and returns the same one
    // afterwards, so every hero lands in one list.
    auto* hero = battle->mutable_drop_detail()->add_hero_detail();
    hero->set_team_pos(pos);
    hero->set_old_exp(Draw(1, 9));
    hero->set_new_exp(Draw(1, 19));
    // The old level is kept in a variable because the new one builds on it: an old level of 11
    // gives a new one from 11 to 13, never a lower one.
    const int old = Draw(3, 11);
    hero->set_old_lvl(old);
    hero->set_new_lvl(old + Draw(0, 2));
  }
  // Building a sample also writes the shared fight data, so this function is not free of side
  // effects: `battlesweep 5` runs this line five times.
  FightData::Instance().SetStar(true, 0, 0);
  return drop;
}

// A test fight ends on the client alone: without a type the fight start would
// take it for a stage fight and send the server a result for a battle it never
// handed out.
void StartTestFight(const std::shared_ptr<IFightReportProvider>& report) {
  // The parameter type makes the bag hold a pointer to the provider interface, whichever concrete
  // provider the caller passed in.
  BundlePtr b = Bag();
  b->setValue("report", report);
  // Stored as a plain 32-bit integer, not as the enum, so a typed read of `fightType` has to ask
  // for that integer type.
  b->setValue("fightType", static_cast<int32_t>(fight::BattleType::ServerFight));
  Post(MsgID::FIGHT_START, b);
}

// Prepares the report before the fight is posted, so the provider is filled by the time anyone
// receives it. `testskill` passes the typed number; `fight` and `testfight` pass 0.
void TestSkill(int skill) {
  auto test = std::make_shared<DataTest>();
  test->playTest(skill);
  StartTestFight(test);
}

// Turns the sort type the popup hands back into text for `sorttest`. There is no default case, so
// compilers that check enum switches can point out an enumerator added later.
const char* SortTypeName(HeroSortType t) {
  switch (t) {
    case HeroSortType::None: return "None";
    case HeroSortType::Default: return "Default";
    case HeroSortType::Cost: return "Cost";
    case HeroSortType::Protect: return "Protect";
    case HeroSortType::Level: return "Level";
    case HeroSortType::Attack: return "Attack";
    case HeroSortType::Defence: return "Defence";
    case HeroSortType::HP: return "HP";
    case HeroSortType::Upgrade: return "Upgrade";
    case HeroSortType::TimeGot: return "TimeGot";
    case HeroSortType::Aptitude: return "Aptitude";
  }
  // Reached when the value matches no enumerator, which can happen because `sorttest` casts the
  // typed number without a range check.
  return "?";
}

// Returns a string by value, unlike the two sort helpers, because the default case builds its
// text: a type without a case here is printed as its number. `gettype` prints the result.
std::string OtherTypeName(OtherType t) {
  switch (t) {
    case OtherType::None: return "None";
    case OtherType::Default: return "Default";
    case OtherType::Consume: return "Consume";
    case OtherType::Plunder: return "Plunder";
    case OtherType::ShopRefresh: return "ShopRefresh";
    case OtherType::Recruit: return "Recruit";
    case OtherType::EvolutionPill: return "EvolutionPill";
    case OtherType::SweepPapaer: return "SweepPapaer";
    case OtherType::QingAnSpecil: return "QingAnSpecil";
    case OtherType::FaceTicket: return "FaceTicket";
    case OtherType::FaceTicketFrag: return "FaceTicketFrag";
    case OtherType::TurnCardFlow: return "TurnCardFlow";
    case OtherType::ExpPill: return "ExpPill";
    case OtherType::Box: return "Box";
    case OtherType::Xinji: return "Xinji";
    case OtherType::JingL: return "JingL";
    case OtherType::ForbiddenCity: return "ForbiddenCity";
    case OtherType::KungfuShop: return "KungfuShop";
    case OtherType::ArenaShop: return "ArenaShop";
    case OtherType::GuildShop: return "GuildShop";
    case OtherType::LoudSpeaker: return "LoudSpeaker";
    case OtherType::Qinpu: return "Qinpu";
    case OtherType::RedBag: return "RedBag";
    default: return std::to_string(static_cast<int>(t));
  }
}

// Same pattern as SortTypeName: literals for the known orders and a question mark for a value
// outside the enum.
const char* SortOrderName(HeroSortOrder o) {
  switch (o) {
    case HeroSortOrder::None: return "None";
    case HeroSortOrder::Increase: return "Increase";
    case HeroSortOrder::Decrease: return "Decrease";
  }
  return "?";
}

// Writes one line per attribute as "type, value", at error level. An empty list writes nothing at
// all, so silence after `equip_a` or `equip_refine` means no attributes came back.
void LogAttrs(const std::vector<AttrPair>& list) {
  for (const AttrPair& a : list) engine::Debug::LogError(std::to_string(a.type) + ", " + std::to_string(a.value));
}

// A name that stays a single file in the folder it is joined to.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 matters: without it the string would end at the NUL and only the two
  // slashes would be searched for. Both slash kinds are refused on every platform.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Splits one argument at its commas and reads the first `need` numbers; whatever follows them is
// ignored. With `need` 2, "3,5,7" gives 3 and 5, while "3" throws.
std::vector<int> CommaInts(const std::string& text, size_t need) {
  std::vector<int> out;
  size_t start = 0;
  while (out.size() < need) {
    const size_t comma = text.find(',', start);
    if (comma == std::string::npos && start > text.size()) break;
    // The last piece has no comma after it and runs to the end of the text. A trailing comma still
    // yields a piece: "3," with `need` 2 passes "3" and then an empty text to ReadInt.
    out.push_back(ReadInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Callers index the result up to `need` - 1 without checking, so a short list has to stop here
  // and not be returned.
  if (out.size() < need) throw std::invalid_argument("\"" + text + "\" holds fewer than " + std::to_string(need) + " numbers");
  return out;
}

// Each row gives the word, the number of arguments it takes and its handler. Handlers index `a` up
// to that number without checking, so the number must be raised together with any new `a[n]`.
const DebugWord kCheckWords[] = {
    // Config checks.
    {"series_heros", 1,
     [](DebugCommands&, const Args& a) {
       const int series = ReadInt(a[0]);
       auto heroes = Table<HeroConfig>().getHerosDataBySeriesId(series);
       // An unknown series stops the word with a message that names the number, so a typo is told
       // apart from a series that has no heroes.
       if (!heroes) throw std::runtime_error("no hero series " + std::to_string(series));
       for (const HeroConfigData* h : *heroes)
         engine::Debug::LogError(h->heroName + ", " + std::to_string(h->evolution) + ", " + std::to_string(h->talentId));
     }},
    {"icon_preload_config", 0,
     [](DebugCommands&, const Args&) {
       auto rows = DBProtoManager::Instance().GetAllItem<config::DBIconPath>(ConfigFile::icon_preload_config);
       // A failed read and an empty table differ: the first throws here, the second passes and
       // logs nothing.
       if (!rows) throw std::runtime_error("icon_preload_config cannot be read");
       for (const config::DBIconPath& row : *rows) engine::Debug::LogError(row.iconres());
     }},
    {"equip_a", 1,
     [](DebugCommands&, const Args& a) {
       // Three numbers travel in a single argument, joined by commas: `equip_a 5,10,3` passes 5,
       // 10 and 3 in that order.
       const std::vector<int> v = CommaInts(a[0], 3);
       LogAttrs(EquipConfigDataTool::Instance().GetAllAttrList(v[0], v[1], v[2]));
     }},
    {"equip_refine", 1,
     [](DebugCommands&, const Args& a) {
       // The same joined form with two numbers, so `equip_refine 5,10` passes 5 and 10.
       const std::vector<int> v = CommaInts(a[0], 2);
       LogAttrs(EquipConfigDataTool::Instance().GetRefineAttrList(v[0], v[1]));
     }},
    {"gettype", 1,
     [](DebugCommands&, const Args& a) {
       const int id = ReadInt(a[0]);
       // The other-item row is required because the type comes from it. The item row below only
       // supplies the name, and a missing one leaves the name blank.
       OtherConfigData* other = Table<OtherConfig>().getOtherData(id);
       if (!other) throw std::runtime_error("no other-item row " + std::to_string(id));
       const ItemConfigData* item = Table<ItemConfig>().getItemConfigData(id);
       engine::Debug::Log("Name : " + (item ? item->ItemName : std::string()) + "---Type : " +
                          OtherTypeName(other->otherType));
     }},
    // Expression checks: each catches its own failures.
    {"calc", 1,
     [](DebugCommands&, const Args& a) {
       // Building the expression and calculating it both sit inside the try, so a text that fails
       // in either step ends as one warning with the statement in it.
       try {
         const float value = Polish(a[0]).calculate({});
         engine::Debug::Log("calc : " + a[0] + " = " + textutil::FormatSingle(value));
       } catch (const std::exception&) {
         engine::Debug::LogWarning("statement error : " + a[0]);
       }
     }},
    {"condition", 1,
     [](DebugCommands&, const Args& a) {
       // Works like `calc`, but through PolishCondition, and prints the outcome as True or False.
       try {
         const bool value = PolishCondition(a[0]).checkCondition({});
         engine::Debug::Log("condition : " + a[0] + " : " + (value ? "True" : "False"));
       } catch (const std::exception&) {
         engine::Debug::LogWarning("condition statement error : " + a[0]);
       }
     }},
    {"properity", 1,
     [](DebugCommands&, const Args& a) {
       // Reading the number and fetching the table are inside the try as well, so a missing table
       // also ends up as the warning. An id without a row logs nothing.
       try {
         if (const ProperityConfigData* p = Table<ProperityConfig>().getProperity(ReadInt(a[0])))
           engine::Debug::Log("ProperityId:" + std::to_string(p->properityId) + ", ProperityName : " + p->properityName);
       } catch (const std::exception&) {
         engine::Debug::LogWarning("statement error : " + a[0]);
       }
     }},
    // Story checks.
    {"stest", 1,
     [](DebugCommands&, const Args& a) {
       const int id = ReadInt(a[0]);
       const StoryData* story = Table<StoryConfig>().GetTalkById(id);
       // An unknown talk id is reported in the log and the word ends normally, without opening the
       // popup.
       if (!story) {
         engine::Debug::LogError("Can not find the TalkId : " + std::to_string(id));
         return;
       }
       // The popup reads a shared story, as the story manager hands it.
       Popup("panels/NpcTalkPopup", With("story", std::make_shared<StoryData>(*story)));
     }},
    {"testtalk", 0,
     [](DebugCommands&, const Args&) {
       const std::vector<StoryData>& stories = Table<StoryConfig>().getAllStoryData();
       // Stops early so that the closing "check complete" line is never printed for a table that
       // had nothing to check.
       if (stories.empty()) {
         engine::Debug::LogError(" the story_config list is null");
         return;
       }
       // Background names already looked up. Each missing file is therefore reported once, with
       // the first talk node that uses it, however many nodes share it.
       std::vector<std::string> seen;
       HeroResConfig& res = Table<HeroResConfig>();
       const std::string folder = engine::Application::streamingAssetsPath();
       for (const StoryData& story : stories) {
         for (const config::DBTalkNode& node : Table<TalkNodeConfig>().GetTalkNodes(story.nodes)) {
           const std::string where = "  talkId :" + std::to_string(story.talkId) +
                                     " talkNodeId : " + std::to_string(node.talknodeid());
           // An id of 0 is skipped and not looked up; any other id must have a row in the hero
           // resource table.
           if (node.resid1() != 0 && !res.getHeroResConfigData(node.resid1()))
             engine::Debug::LogError("Please check talk_node_config resID1 : " + std::to_string(node.resid1()) + where);
           if (node.resid2() != 0 && !res.getHeroResConfigData(node.resid2()))
             engine::Debug::LogError("Please check talk_node_config resID2 : " + std::to_string(node.resid2()) + where);
           const std::string& bg = node.talkbgres();
           // This `continue` drops the rest of the node, so checks that must run for every node
           // belong above it, as the two resource ids do.
           if (std::find(seen.begin(), seen.end(), bg) != seen.end()) continue;
           seen.push_back(bg);
           if (!std::filesystem::exists(folder + "/" + bg))
             engine::Debug::LogError("please check talk_node_config talkbgres : " + bg + "  talkid :" +
                                     std::to_string(story.talkId) + " talknodeid : " + std::to_string(node.talknodeid()));
         }
       }
       // Written at error level like the findings, so it shows wherever they do. If it is the only
       // line, no node had a finding.
       engine::Debug::LogError(" check complete ");
     }},
    // Sample data screens.
    {"vipbuy", 1,
     [](DebugCommands&, const Args& a) {
       module_core::PBMsgVipBuyInfoRes res;
       res.set_buy_type(ReadInt(a[0]));
       res.set_cur_buy_num(Draw(1, 4));
       res.set_next_vip_lvl(Draw(20, 29));
       // Derived from the number drawn above, so the next maximum is always above the current
       // count: 3 bought gives 13.
       res.set_next_vip_max_buy_num(res.cur_buy_num() + 10);
       VipBuyInfoPopup::Show(res);
     }},
    {"gainProp", 1,
     [](DebugCommands&, const Args& a) {
       std::vector<module_props::PBPropsInfo> props;
       // `gainProp 3` makes three rows with the same ids and separate random amounts. With 0 or a
       // negative number the loop never runs and the popup opens with an empty list.
       for (int i = 0, n = ReadInt(a[0]); i < n; ++i) {
         // The reference is good only until the next `emplace_back`, which may move the rows, so
         // it is used within one turn of the loop.
         module_props::PBPropsInfo& p = props.emplace_back();
         p.set_props_id(114021);
         p.set_props_info_id(11402);
         p.set_props_num(Draw(1, 99));
         p.set_props_type(5);
       }
       Popup(GainPropsRequest::kPath, GainPropsRequest{.props = std::move(props)}.ToBundle());
     }},
    {"battlewin", 0,
     [](DebugCommands&, const Args&) {
       Popup("panels/BattleWinPopup",
             With("drop", std::make_shared<module_battle::PBMsgPassBattleDrop>(SampleDrop())));
     }},
    {"battlesweep", 1,
     [](DebugCommands&, const Args& a) {
       std::vector<module_battle::PBBattleDrop> drops;
       // Each turn builds a fresh sample and copies its inner drop out of the temporary message,
       // so the amounts differ from sweep to sweep. A count of 0 or less gives an empty list.
       for (int i = 0, n = ReadInt(a[0]); i < n; ++i) drops.push_back(SampleDrop().battle_drop());
       BundlePtr b = Bag();
       // Set separately because the inner drops do not carry the battle id; the number matches the
       // one in SampleDrop.
       b->setValue("battle_id", 2011);
       b->setValue("drops", std::move(drops));
       Popup("panels/BattleSweepResultPopup", b);
     }},
    // Test fights, started through the fight start like any other.
    {"testskill", 1, [](DebugCommands&, const Args& a) { TestSkill(ReadInt(a[0])); }},
    {"fight", 0, [](DebugCommands&, const Args&) { TestSkill(0); }},
    {"testfight", 0, [](DebugCommands&, const Args&) { TestSkill(0); }},
    {"testReport", 0,
     [](DebugCommands&, const Args&) {
       auto provider = std::make_shared<FightReportProvider>(TestFight::MakePB(), std::nullopt);
       // The map is set before the fight is posted, so whoever receives the provider already finds
       // it there.
       provider->setMapId(11);
       StartTestFight(provider);
     }},
    // Rendering tools.
    {"fonttexture", 1,
     [](DebugCommands&, const Args& a) {
       // The name becomes a file in the documents folder: nothing that reaches another folder.
       if (!IsPlainFileName(a[0])) {
         // Reported both in the log and as a toast, and nothing has been created yet at this
         // point.
         engine::Debug::LogError("fonttexture: \"" + a[0] + "\" is not a plain file name");
         ToastText("not a file name: " + a[0], ToastStay::Medium);
         return;
       }
       std::vector<engine::Font*> fonts;
       for (uikit::UILabel* label : engine::FindObjectsOfType<uikit::UILabel>()) {
         engine::Font* font = label->activeFont();
         // Only dynamic fonts that have both a material and a texture can be exported; labels with
         // any other font are passed over.
         if (!font || !font->dynamic || !font->material() || !font->texture()) continue;
         // Many labels share a font, so each font is kept once and gives one file.
         if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
       }
       if (fonts.empty()) {
         ToastText("no font found", ToastStay::Medium);
         return;
       }
       // Counts from 1 because the number ends up in the file name: `fonttexture abc` with two
       // fonts writes abc_1.png and abc_2.png.
       for (size_t k = 1; k <= fonts.size(); ++k) {
         engine::Texture2D* glyphs = fonts[k - 1]->texture();
         // Same size as the glyph texture, so the blit below copies it without scaling.
         engine::RenderTexture* rt = engine::RenderTexture::Create(glyphs->width(), glyphs->height(), 0);
         rt->set_name("render texture.....");
         engine::Graphics::Blit(glyphs, rt);
         // The pixels are read back from the render texture, not from the glyph texture itself, so
         // the blit has to come first.
         engine::Texture2D* copy = RenderTextureUtil::GetRenderTexturePixels(rt);
         copy->Apply();
         const std::string path =
             engine::Application::persistentDataPath() + "/" + a[0] + "_" + std::to_string(k) + ".png";
         // A failed write ends the word at this font. Files written for earlier fonts stay, and
         // their success toasts have already been requested.
         if (!engine::WriteFileAtomically(path, copy->EncodeToPNG()))
           throw std::runtime_error("cannot write " + path);
         ToastText("Success!\n" + path, ToastStay::Medium);
       }
     }},
    {"uidrawcall", 0,
     [](DebugCommands&, const Args&) {
       // Draw calls of active panels first (warnings), then those of inactive ones (errors).
       for (bool active : {true, false}) {
         for (uikit::UIPanel* panel : uikit::UIPanel::list()) {
           // The panel list is walked twice and this line picks the half for the current pass, so
           // each panel is printed in the pass that matches its state.
           if (panel->isActiveAndEnabled() != active) continue;
           for (const auto& dc : panel->drawCalls()) {
             // A draw call may have no texture; it is still listed, with "no texture" in place of
             // the name.
             const std::string line = "render queue : " + std::to_string(dc->renderQueue) + "    " +
                                      panel->gameObject()->name() + "    " +
                                      (dc->mainTexture ? dc->mainTexture->name() : std::string("no texture"));
             if (active)
               engine::Debug::LogWarning(line);
             else
               engine::Debug::LogError(line);
           }
         }
       }
     }},
    // Tools.
    {"tracemsgmgr", 0, [](DebugCommands&, const Args&) { MsgManager::Instance().traceAll(); }},
    {"resload", 1,
     [](DebugCommands&, const Args& a) {
       // The callback captures nothing, so it does not depend on the argument list still existing
       // when it runs. A null prefab is ignored without a message.
       Res::Load<engine::GameObject>(a[0], [](engine::GameObject* prefab) {
         if (prefab) engine::Instantiate(prefab);
       });
     }},
    {"resunload", 0, [](DebugCommands&, const Args&) { engine::Resources::UnloadUnusedAssets(); }},
    // Login, sort and stage screens.
    {"relogin", 0,
     [](DebugCommands&, const Args&) {
       auto alert = std::make_shared<AlertData>("111", "1111", false);
       alert->alertMode = AlertMode::none;
       // The handler takes an int it does not use; the 0 passed after the lambda is that value.
       alert->setOKHandler<int>(
           [](int) {
             // The hook is looked up when the player confirms, not when the word is typed, so one
             // installed while the alert is open still counts.
             if (DebugHooks::Get().relogin)
               DebugHooks::Get().relogin();
             else
               engine::Debug::LogWarning("relogin: the log-out is not installed");
           },
           0);
       PanelManager::Instance().ShowAlert(alert);
     }},
    {"wp8login", 0,
     [](DebugCommands&, const Args&) {
       // The token is never written to the log.
       Popup("panels/WP8UserLoginPopup",
             With("on_finish", std::function<void(const std::string&, const std::string&)>(
                                   [](const std::string& userId, const std::string&) {
                                     engine::Debug::Log("login wp8 finished   " + userId);
                                   })));
     }},
    {"sorttest", 1,
     [](DebugCommands&, const Args& a) {
       BundlePtr b = Bag();
       // Wrapped in the popup's own delegate type, so the bag holds that type and not the lambda's
       // unnamed one. Every choice made is printed as type and order.
       b->setValue("on_sort", HeroSortPopup::HeroSortDelegate([](HeroSortType type, HeroSortOrder order) {
                     engine::Debug::LogError(std::string(SortTypeName(type)) + ", " + SortOrderName(order));
                   }));
       // Any number is accepted here, even one that is no sort type; SortTypeName copes with such
       // a value if it comes back.
       b->setValue("sort_by", static_cast<HeroSortType>(ReadInt(a[0])));
       b->setValue("sort_order", HeroSortOrder::Decrease);
       Popup(HeroSortPopup::kPath, b);
     }},
    {"newstage", 0,
     [](DebugCommands&, const Args&) {
       BundlePtr b = Bag();
       b->setValue("star_award", false);
       // A callback that does nothing, not an empty std::function, whose call would throw.
       b->setValue("on_back", std::function<void()>([] {}));
       Popup(StageUnlockPopup::kPath, b);
     }},
    {"alert", 1,
     [](DebugCommands&, const Args& a) {
       // The argument is a language key, not the text itself; the alert shows what the language
       // table returns for it.
       auto alert = std::make_shared<AlertData>("", LanguageUtil::Get(a[0]), true);
       alert->alertMode = AlertMode::quene;
       // Picks one of two label keys at random, about half the time each, so repeating the word
       // shows both button texts.
       alert->labelOK = LanguageUtil::Get(engine::Random::value() > 0.5f ? "Common_OK" : "BattleInfo_EnemyLabel");
       PanelManager::Instance().ShowAlert(alert);
     }},
    // A developer's sample report, converted from its JSON and played.
    {"samplereport", 0,
     [](DebugCommands&, const Args&) {
       // Always asks for report id 0. The converted report is loaded into the provider before the
       // fight is posted, the same order as in TestSkill.
       auto test = std::make_shared<DataTest>();
       test->playReport(DataReport().GetPBFightByReportId(0));
       StartTestFight(test);
     }},
};

}  // namespace

// The span points into the static table above, so nothing is copied and it stays valid for the
// whole run. Rows added to the table are picked up without changes here.
std::span<const DebugWord> CheckSampleTestWords() { return kCheckWords; }
