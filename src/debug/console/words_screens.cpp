// The words that drive the client's own features: the log's state, screens
// opened with prepared bags, bus events, requests, client switches, widgets,
// and a few words kept for old scripts that change nothing a player sees.
#include <string>
#include <vector>

#include "battle_view/battle3d_root.h"
#include "battle_view/fight.h"
#include "config/tables/chat.h"
#include "core/msg_id.h"
#include "debug/console/debug_commands.h"
#include "debug/console/debug_numbers.h"
#include "debug/console/log_trace.h"
#include "debug/console/word_support.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "guide/story/opera_popup.h"
#include "guide/story/story_manager.h"
#include "hud/jump_to_module_class.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/time_scale_manager.h"
#include "widgets/enricher/game_string_enricher.h"
#include "ui/overlay/toasts.h"

namespace {

using Args = std::vector<std::string>;
using debug_numbers::ReadFloat;
using debug_numbers::ReadInt;
using debug_numbers::ReadIntOr0;
using namespace debug_words;

using net_access::Request;

// Words that open a screen without a bag.
#define POPUP_WORD(word, path) {word, 0, [](DebugCommands&, const Args&) { Popup(path); }}
// Differs from POPUP_WORD only in the call: Panel ends in the manager's ChangePanel, Popup in its
// ShowPopup. The path has to be a constant, because the lambda captures nothing.
#define PANEL_WORD(word, path) {word, 0, [](DebugCommands&, const Args&) { Panel(path); }}
// Posts the event without a bag, so receivers get a null bundle. An event whose receivers need
// values has to be written out, as `heroup` is.
#define EVENT_WORD(word, id) {word, 0, [](DebugCommands&, const Args&) { Post(id); }}
// The word stays in the table with its argument count `n`, but its handler has an empty body, so
// the arguments are not even read.
#define QUIET_WORD(word, n) {word, n, [](DebugCommands&, const Args&) {}}

// `log` and `broadcast` each appear twice with different argument counts, so a word is identified
// by its name and count together. As in the other table, handlers rely on that count when they
// index `a`.
const DebugWord kScreenWords[] = {
    // The on-screen log.
    {"log", 0, [](DebugCommands&, const Args&) { LogTrace::show_log = !LogTrace::show_log; }},
    {"log", 1,
     [](DebugCommands&, const Args& a) {
       // With an argument the list is always shown, never toggled: `log 1` shows it with stack
       // traces, `log 0` without them. The form without an argument leaves the stack switch alone.
       LogTrace::show_log = true;
       LogTrace::show_stack = ReadIntOr0(a[0]) > 0;
     }},
    {"maxlogs", 1,
     [](DebugCommands&, const Args& a) {
       const int p = ReadIntOr0(a[0]);
       // Only a positive limit is taken; 0 or a negative number leaves the current one in place,
       // so the log can't be set to keep nothing.
       if (p > 0) LogTrace::max_logs = p;
     }},
    // Screens without parameters.
    PANEL_WORD("mainmenu", "panels/MainMenuPanel"),
    PANEL_WORD("melt", "panels/SmithyPanel"),
    PANEL_WORD("guildpanel", "panels/guild/GuildPanel"),
    {"guild", 0,
     [](DebugCommands&, const Args&) {
       // Chooses the screen by membership: the guild's own panel for a member, the search popup
       // for anyone else. `guildpanel` and `guildseek` open the two without asking.
       if (PlayerData::Instance().InGuild())
         Panel("panels/guild/GuildPanel");
       else
         Popup("panels/guild/GuildSeekPopup");
     }},
    POPUP_WORD("guildseek", "panels/guild/GuildSeekPopup"),
    POPUP_WORD("guildmn", "panels/guild/GuildModifyNoticePopup"),
    POPUP_WORD("guildlog", "panels/guild/GuildLogPopup"),
    POPUP_WORD("addfriend", "panels/friends/AddFriend"),
    POPUP_WORD("activebattle", "panels/ActiveBattlePopup"),
    POPUP_WORD("buzhen", "panels/BuZhenPopup"),
    POPUP_WORD("mail", "panels/MailPopup"),
    POPUP_WORD("onmail", "panels/MailPopup"),
    POPUP_WORD("plunder", "panels/PlunderPopup"),
    POPUP_WORD("plundertarget", "panels/PlunderTargetSelectPopup"),
    POPUP_WORD("award", "panels/AwardPopup"),
    POPUP_WORD("face", "panels/FaceChangePopup"),
    POPUP_WORD("government", "panels/GovernmentPopup"),
    POPUP_WORD("gu", "panels/GovernmentUpPopup"),
    POPUP_WORD("heroteam", "panels/HeroTeamPopup"),
    POPUP_WORD("pack", "panels/PackPopup"),
    POPUP_WORD("xinji", "panels/XinjiPopup"),
    POPUP_WORD("jewel", "panels/JewelComposePopup"),
    POPUP_WORD("service", "panels/EServicePopup"),
    POPUP_WORD("support", "panels/HeroSupportPopup"),
    POPUP_WORD("petdetail", "panels/PetDetailPopup"),
    {"comic", 0, [](DebugCommands&, const Args&) { Popup("panels/StoryComicPopup", With("triggerId", 1)); }},
    {"heroEvo", 0,
     [](DebugCommands&, const Args&) { Popup("panels/HeroEvolutionPopup", With("teamPos", 0)); }},
    {"HeroU", 0, [](DebugCommands&, const Args&) { Popup("panels/HeroUpPopup", With("teamPos", 1)); }},
    // Screens with parameters.
    {"cstg", 1,
     [](DebugCommands&, const Args& a) {
       // The general form of `comic`, which always uses trigger 1: `cstg 1` opens the same screen
       // with the same bag.
       Popup("panels/StoryComicPopup", With("triggerId", ReadInt(a[0])));
     }},
    {"qinpu", 1,
     [](DebugCommands&, const Args& a) {
       Popup("panels/QinpuContentPopup", With("qinquId", ReadIntOr0(a[0])));
     }},
    {"itemcollect", 2,
     [](DebugCommands&, const Args& a) {
       // With fills a bag with a single value, so words that pass two or more build the bag
       // themselves.
       BundlePtr b = Bag();
       b->setValue("item_id", ReadInt(a[0]));
       b->setValue("max", ReadInt(a[1]));
       Popup("panels/ItemCollectPopup", b);
     }},
    {"tasks", 1,
     [](DebugCommands&, const Args& a) {
       // The task popup's tabs: 2 the daily tasks, 1 the main ones.
       Popup("panels/TaskPopup", With("tabIndex", a[0] == "d" ? 2 : 1));
     }},
    {"resonate", 1,
     [](DebugCommands&, const Args& a) {
       // The popup reads the team position and finds the hero there itself.
       Popup("panels/EquipResonatePopup", With("teamPos", ReadInt(a[0])));
     }},
    {"wearequip", 2,
     [](DebugCommands&, const Args& a) {
       // `wearequip 0 2` asks for index 2 of the hero at team position 0. No `type` is put in the
       // bag here, unlike in `weartoken`.
       BundlePtr b = Bag();
       b->setValue("teamPos", ReadInt(a[0]));
       b->setValue("index", ReadInt(a[1]));
       Popup("panels/EquipChangePopup", b);
     }},
    {"weartoken", 2,
     [](DebugCommands&, const Args& a) {
       // Opens the same popup as `wearequip`, but the position goes under `heroPos` instead of
       // `teamPos`, and a type is added. The two keys are not interchangeable between these words.
       BundlePtr b = Bag();
       b->setValue("heroPos", ReadInt(a[0]));
       b->setValue("index", ReadInt(a[1]));
       b->setValue("type", 2);  // the token bag
       Popup("panels/EquipChangePopup", b);
     }},
    // Toasts, broadcasts and module jumps.
    {"toast", 1, [](DebugCommands&, const Args& a) { ToastText(a[0]); }},
    {"broadcast", 1, [](DebugCommands&, const Args& a) { PanelManager::Instance().ShowBroadcast(a[0]); }},
    {"broadcast", 2,
     [](DebugCommands&, const Args& a) { PanelManager::Instance().ShowBroadcast(a[0], ReadFloat(a[1])); }},
    {"broadcastid", 1,
     [](DebugCommands&, const Args& a) {
       const int id = ReadInt(a[0]);
       // Returns a pointer that is null for an unknown id, so it is tested before the text is
       // used.
       const std::string* text = Table<BroadcastConfig>().getBroadcastContent(id);
       if (!text) throw std::runtime_error("no broadcast " + std::to_string(id));
       // The configured text goes through the enricher first; the plain `broadcast` word hands its
       // argument over unchanged.
       PanelManager::Instance().ShowBroadcast(GameStringEnricher::EnrichString(*text));
     }},
    {"jump", 1, [](DebugCommands&, const Args& a) { JumpToModuleClass::JumpTo(a[0], Bag()); }},
    // Bus events.
    EVENT_WORD("applicationpause", MsgID::ON_APPLICATION_PAUSE),
    EVENT_WORD("applicationresume", MsgID::ON_APPLICATION_RESUME),
    {"baseuitest", 1,
     [](DebugCommands&, const Args& a) {
       // 0 and 1 bring the top bar in and out, 2 and 3 the bottom one. Any other number posts
       // nothing.
       switch (ReadInt(a[0])) {
         case 0: Post(MsgID::BASE_UI_TOP_ENTER); break;
         case 1: Post(MsgID::BASE_UI_TOP_EXIT); break;
         case 2: Post(MsgID::BASE_UI_BOTTOM_ENTER); break;
         case 3: Post(MsgID::BASE_UI_BOTTOM_EXIT); break;
         default: break;
       }
     }},
    EVENT_WORD("refreshteam", MsgID::REFRESH_HERO_TEAM),
    {"heroup", 1,
     [](DebugCommands&, const Args& a) {
       // Posts the upgrade event for the hero at the given position, always with `IsCirt` false.
       // It only imitates the event: no upgrade request is sent from here.
       BundlePtr b = Bag();
       b->setValue("HeroPos", ReadInt(a[0]));
       b->setValue("IsCirt", false);
       Post(MsgID::HERO_UPGRADE_POPUP_UP, b);
     }},
    EVENT_WORD("buymc", MsgID::CHARGE_MONTH_CARD_SUCCESS),
    EVENT_WORD("guideNext", MsgID::GUIDE_NEXT),
    // Requests to the game server.
    {"friend", 0, [](DebugCommands&, const Args&) { Request().FriendsReq(); }},
    {"fight_req", 1, [](DebugCommands&, const Args& a) { Request().EnterBattle(ReadInt(a[0])); }},
    {"evolution", 1, [](DebugCommands&, const Args& a) { Request().HeroEvolutionInfo(ReadInt(a[0])); }},
    {"arenaShop", 0, [](DebugCommands&, const Args&) { Request().ArenaShopGoodsReq(); }},
    {"firstbattle", 0, [](DebugCommands&, const Args&) { Request().ReqFirstBattle(); }},
    {"charge", 0, [](DebugCommands&, const Args&) { Request().EnterChargePage(); }},
    {"military", 0, [](DebugCommands&, const Args&) { Request().enterKungfu(); }},
    {"ab", 1, [](DebugCommands&, const Args& a) { Request().ActiveEnterPanel(ReadInt(a[0])); }},
    {"kitchen", 0, [](DebugCommands&, const Args&) { Request().GetKitchenInfo(); }},
    {"rankpanel", 0, [](DebugCommands&, const Args&) { Request().onEnterRank(1); }},
    {"guildrank", 0, [](DebugCommands&, const Args&) { Request().GuildDamageRankReq(); }},
    // Client switches, battle and story.
    {"isVipOpen", 1, [](DebugCommands&, const Args& a) { PlayerData::Instance().isVipOpen = ReadInt(a[0]) > 0; }},
    {"isChargeOpen", 1, [](DebugCommands&, const Args& a) { PlayerData::Instance().isChargeOpen = ReadInt(a[0]) > 0; }},
    {"fightspeed", 2,
     [](DebugCommands&, const Args& a) {
       // The battle screen's default speed is fixed; the word sets the running fight's speed.
       TimeScaleManager::ChangeFightSpeed(ReadFloat(a[0]));
       (void)ReadFloat(a[1]);
     }},
    {"skipfight", 0,
     [](DebugCommands&, const Args&) {
       // Does nothing when no battle root exists or when its object has no Fight component, so the
       // word can be typed outside a battle.
       if (Battle3DRoot* root = Battle3DRoot::Instance())
         if (Fight* fight = root->gameObject()->GetComponent<Fight>()) fight->setSkipFight(true);
     }},
    {"story", 2,
     [](DebugCommands&, const Args& a) {
       // `story 2 15` builds a trigger of type 2 with value 15. The type is cast without a range
       // check, and whether a story starts is left to the manager.
       StoryTrigger trigger;
       trigger.triggerType = static_cast<eStoryTrigger>(ReadInt(a[0]));
       trigger.triggerValue = ReadInt(a[1]);
       StoryManager::Instance().TryToTrigger(trigger);
     }},
    {"clearstory", 0,
     [](DebugCommands&, const Args&) {
       // The stored list is emptied before InitRecord runs, so the manager sets itself up from the
       // empty record and not from the old one.
       PlayerData::Instance().clientData.mutable_story_record()->clear_story_list();
       StoryManager::Instance().InitRecord();
     }},
    {"opera", 1, [](DebugCommands&, const Args& a) { OperaPopup::ShowOpera(ReadInt(a[0]), false, nullptr); }},
    // Widgets, free at the scene root.
    {"createitemcard", 2,
     [](DebugCommands&, const Args& a) {
       // The size is the second argument and the id the first. Both are read before the card is
       // created, so a number that can't be read leaves no half-set card in the scene.
       const int size = ReadInt(a[1]);
       const int id = ReadInt(a[0]);
       // Size 0 gives the small card and every other number the large one.
       ItemCard* card = ItemCard::createItemCard(size == 0 ? ItemCard::CardSize::Small : ItemCard::CardSize::Large);
       if (!card) throw std::runtime_error("no item card prefab");
       // A negative id is not an item: it is taken as the value of an EmptyType and shown as that
       // kind of empty card. 0 and above go in as item ids.
       if (id < 0)
         card->set_Empty(static_cast<ItemCard::EmptyType>(id));
       else
         card->set_ItemId(id);
     }},
    {"createherocard", 1,
     [](DebugCommands&, const Args& a) {
       // Despite its name this number selects the card size: 1 is Embattle, 2 is Large and
       // anything else Small. The hero shown is always the same one, set below.
       const int id = ReadInt(a[0]);
       HeroCard* card = HeroCard::createHeroCard(id == 1   ? HeroCard::CardSize::Embattle
                                                 : id == 2 ? HeroCard::CardSize::Large
                                                           : HeroCard::CardSize::Small);
       // Creation can return null, so this test has to stay ahead of the first use of the card.
       if (!card) throw std::runtime_error("no hero card prefab");
       card->set_heroId(10031);
     }},
    // Kept for old scripts: accepted, and nothing a player sees changes.
    QUIET_WORD("hdt", 1),
    QUIET_WORD("glyph", 0),
    QUIET_WORD("guide", 1),
    QUIET_WORD("guidetrigger", 2),
    QUIET_WORD("stopguide", 1),
    {"equipdetail", 1,
     [](DebugCommands&, const Args& a) {
       // The bag has no screen to go to.
       Bag()->setValue("Materil", a[0].empty() ? 0 : 1);
     }},
    {"removeheroatsquare", 1,
     [](DebugCommands&, const Args& a) {
       // Takes nobody off the square: it validates its input and at most logs a warning.
       const int square = ReadInt(a[0]);
       const HeroTeam* team = PlayerData::Instance().heroTeam.get();
       // Without a team there is nothing to look up, so the word stops here before the pointer is
       // used.
       if (!team) throw std::runtime_error("no hero team");
       // Valid squares run from 0 to `team_heros` - 1. The check comes before the lookup below,
       // which gets only an index in that range.
       if (square < 0 || square >= HeroTeam::team_heros) throw std::out_of_range("no square " + std::to_string(square));
       // Team index 0 is the leader. The square is compared through hero positions, so the leader
       // is recognised on whichever square he stands.
       if (team->getHeroPosAtSquareIndex(square) == team->getHeroPosAtTeamIndex(0))
         engine::Debug::LogWarning("cannot remove team leader");
     }},
};

#undef POPUP_WORD
#undef PANEL_WORD
#undef EVENT_WORD
#undef QUIET_WORD

}  // namespace

// A view of the static table, valid for the whole run; the rows themselves stay private to this
// file.
std::span<const DebugWord> ScreenEventRequestWords() { return kScreenWords; }
