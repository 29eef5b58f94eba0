/*
 * Shows the outcome of an arena fight, and in a second popup the list of arena rewards. The result
 * popup's initialize stores the reply, fills both fighters, then picks the win or lose title and
 * lays out the awards; these later steps read the stored reply, mIsWin and _star, so their order
 * matters. On a defeat the popup also wires buttons that lead to ways of growing stronger. Leaving
 * by close, back key or one of those buttons posts FIGHT_END, while Replay starts the same report
 * again without posting it. The reward popup only builds one text from the language and award
 * tables.
 */
#include "pvp/arena/arena_result_popup.h"

#include <cstdio>

#include "battle_view/fight_data.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/pvp.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "prefab_kit/paper.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/pvp_widgets.h"
#include "pvp/result_frame.h"
#include "shop/module_shop.pb.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

// Null when the table or the row is missing, so callers check before they read the colour.
const HeroConfigData* HeroRow(int heroId) {
  auto* heroes = ConfigTable<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(heroId) : nullptr;
}

// The parent is set first because position and scale are local to it.
void Place(engine::Transform* t, engine::Transform* parent, engine::Vector3 pos, engine::Vector3 scale) {
  t->SetParent(parent);
  t->set_localPosition(pos);
  t->set_localScale(scale);
}

PlunderResultRoleInfo* BuildArenaRole(GameObject* parent, const char* name, float x) {
  GameObject* go = Child(name, parent, {x, 100, 0});
  auto* role = go->AddComponent<PlunderResultRoleInfo>();
  role->_roleIconRoot = Child("Icon", go, {0, 40, 0})->transform();
  role->_roleNameLabel = Label("Name", go, {0, -40, 0}, OneLine(220, 6, 24));
  role->_roleLevel = Label("Level", go, {0, -75, 0}, OneLine(220, 6, 20));
  role->_power = Label("Power", go, {0, -105, 0}, OneLine(220, 6, 20));
  return role;
}

GameObject* BuildResult() {
  GameObject* root = GameObject::Create("ArenaResultPopup");
  auto* popup = root->AddComponent<ArenaResultPopup>();
  const pvp::ResultFrame frame = pvp::BuildResultFrame(root, 700, 300, "WinLabel");
  GameObject* center = frame.center;
  popup->m_titleWin = frame.win;
  // LosePopup finds the title and tips by path, so the names LoseLable, TittleGo, Root, Title and
  // LoseTips must match the strings there, spelling included. If the title is not found, that
  // method returns before it wires the buttons.
  GameObject* lose = Child("LoseLable", center, {0, 300, 0});
  GameObject* loseTitle = Child("Root", Child("TittleGo", lose));
  prefab_kit::Sprite("Title", loseTitle, {0, 0, 0}, 300, 90, "txt_shibai", 4);
  Label("LoseTips", lose, {0, -70, 0}, OneLine(400, 6, 20));
  popup->m_titleLose = lose;
  // Hidden until SetFightResult picks a side. The three growth buttons are children of this
  // object, so they appear only on a defeat.
  lose->SetActive(false);
  popup->RoleInfo1 = BuildArenaRole(center, "RoleInfo1", -150);
  popup->RoleInfo2 = BuildArenaRole(center, "RoleInfo2", 150);
  Label("Vs", center, {0, 120, 0}, OneLine(60, 6, 30), "VS");
  GameObject* rank = Child("RankChange", center, {0, -60, 0});
  Label("Caption", rank, {-150, 0, 0}, OneLine(120, 6, 22), "Rank");
  popup->_before = Label("Before", rank, {-40, 0, 0}, OneLine(100, 6, 24));
  Label("Arrow", rank, {40, 0, 0}, OneLine(40, 6, 24), ">");
  popup->_now = Label("Now", rank, {120, 0, 0}, OneLine(100, 6, 24));
  popup->RankChange = rank;
  GameObject* count = Child("LoseCount", center, {0, -110, 0});
  Label("Count", count, {0, 0, 0}, OneLine(120, 6, 22));
  popup->LoseCount = count;
  GameObject* awards = Child("Awards", center, {0, -170, 0});
  popup->m_awardRoot = awards;
  GameObject* group = Child("AwardGroup", awards);
  auto* award = group->AddComponent<ArenaResultAward>();
  award->typeLable = Label("Type", group, {-60, 60, 0}, OneLine(140, 6, 20));
  award->countLable = Label("Count", group, {30, 60, 0}, OneLine(60, 6, 20));
  award->typeLable1 = Label("Type1", group, {90, 60, 0}, OneLine(80, 6, 20));
  GameObject* cardGo = Child("Card", group);
  auto* card = cardGo->AddComponent<ArenaResultMoneyAndHonour>();
  // Under the small card (92 high), clear of its picture.
  card->Count = Label("Count", cardGo, {0, -60, 0}, OneLine(100, 9, 18));
  award->m_item = card;
  popup->m_awardProto = award;
  popup->_btnReplay = Button("BtnReplay", center, {-120, -300, 0}, 160, 60, "btn_common", 4, "Replay", OneLine(140, 5, 22));
  popup->_btnClose = Button("BtnClose", center, {120, -300, 0}, 160, 60, "btn_common", 4, "OK", OneLine(140, 5, 22));
  popup->buttonChouKa = Button("BtnChouKa", lose, {-180, -200, 0}, 140, 60, "btn_common", 4, "Draw", OneLine(120, 5, 20));
  popup->buttonEnhance = Button("BtnEnhance", lose, {0, -200, 0}, 140, 60, "btn_common", 4, "Heroes", OneLine(120, 5, 20));
  popup->buttonEquip = Button("BtnEquip", lose, {180, -200, 0}, 140, 60, "btn_common", 4, "Upgrade", OneLine(120, 5, 20));
  return root;
}

const engine::Color kInkColor(0.24f, 0.15f, 0.08f, 1);

GameObject* BuildReward() {
  GameObject* root = GameObject::Create("ArenaRewardPopup");
  auto* popup = root->AddComponent<ArenaRewardPopup>();
  // It covers the screen below: its paper is the whole view.
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  prefab_kit::Sprite("Bg", center, {0, 0, 0}, 560, 640, "frame_common", 1);
  Label("Title", center, {0, 280, 0}, OneLine(400, 6, 28), "Arena rewards");
  // The award texts are written in black: they sit on a light sheet inside the frame, in ink.
  prefab_kit::Sheet(center, {0, -20, 0}, 510, 540, 2);
  popup->_arenaDesc = Label("Desc", center, {0, -20, 0}, {.width = 480, .fontSize = 20, .depth = 6});
  popup->_arenaDesc->set_color(kInkColor);
  popup->_btnClose = Button("BtnClose", center, {250, 290, 0}, 60, 60, "btn_close", 5);
  return root;
}

// The win flag in the message does not follow the fight's outcome: OnClickClose sends true even
// after a defeat, and LeaveForGrowth sends false. The delayed form uses the overload that takes a
// time, with 0.
void PostFightEnd(bool win, bool delayed) {
  auto b = std::make_shared<Bundle>();
  b->setValue("win", win);
  if (delayed)
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b, 0.0f);
  else
    MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b);
}

}  // namespace

// ---- Award cards and groups

std::string ArenaResultMoneyAndHonour::CountText(int n) {
  if (n < 10000) return std::to_string(n);
  // Cuts down to whole hundreds, so that formatting cannot round a count up: 19999 becomes 19900
  // and shows 1.99, not 2.00.
  const int e = (n / 100) * 100;
  const char* format = "%.1f";
  // Uses just as many decimals as the number needs. 12345 is cut to 12300, whose hundreds digit is
  // not zero, giving 1.23; 15000 keeps the default and gives 1.5; 20050 is cut to 20000 and gives
  // 2.
  if (e % 1000 >= 100)
    format = "%.2f";
  else if (e % 10000 < 1000)
    format = "%.0f";
  char text[32];
  std::snprintf(text, sizeof(text), format, static_cast<double>(e) / 10000.0);
  return std::string(text) + LanguageUtil::Get("Common_Ten_Thousand");
}

// The count is written before the card is checked, so it shows even when no card could be created.
void ArenaResultMoneyAndHonour::SetPropsInfo(const module_props::PBPropsInfo& prop) {
  CardBase* card = CardCreater::CreateCard(prop.props_id(), prop.props_info_id(), prop.props_type());
  if (Count) Count->set_text(LanguageUtil::Get("Common_Num", {CountText(prop.props_num())}));
  if (!card) return;
  Place(card->transform(), transform(), engine::Vector3::zero(), engine::Vector3::one());
  // Over the popup's ground, under the count.
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 2);
}

void ArenaResultAward::VisitRefs(engine::RefVisitor& v) {
  v.Visit(typeLable);
  v.Visit(m_item);
  v.Visit(countLable);
  v.Visit(typeLable1);
}

// Only types 2 and 3 have a title, spread over three labels: a phrase, the number and a closing
// word. Any other type leaves the labels as they were.
void ArenaResultAward::SetDropTitle(int type, int value) {
  if (type != 2 && type != 3) return;
  if (typeLable) typeLable->set_text(LanguageUtil::Get(type == 3 ? "Arena_end_Combo" : "Arena_obtain_Combo"));
  if (countLable) countLable->set_text(std::to_string(value));
  if (typeLable1) typeLable1->set_text(LanguageUtil::Get("Arena_Combo1"));
}

// Fills one award group: the title from the drop's type and value, then one card per prop, copied
// from m_item. The original card is hidden and serves only as the pattern, so an empty drop shows
// no cards.
void ArenaResultAward::SetArenaDrop(const module_arena::PBArenaDrop& drop) {
  SetDropTitle(drop.drop_type(), drop.value());
  if (!m_item) return;
  m_item->gameObject()->SetActive(false);
  const auto& props = drop.drop().props_list();
  const int n = props.size();
  for (int i = 0; i < n; ++i) {
    GameObject* go = engine::Instantiate(m_item->gameObject());
    go->set_name("Card" + std::to_string(i));
    go->SetActive(true);
    float x = 0;
    // A single card sits in the middle. From two on, even indexes go right and odd ones left, 100
    // apart: four cards land at 50, -50, 150 and -150.
    if (n >= 2) x = i % 2 == 0 ? static_cast<float>((i / 2) * 100 + 50) : -static_cast<float>((i / 2) * 100 + 50);
    Place(go->transform(), transform(), {x, 0, 0}, {0.8f, 0.8f, 1.0f});
    go->GetComponent<ArenaResultMoneyAndHonour>()->SetPropsInfo(props.Get(i));
  }
}

// ---- The result popup

ArenaResultPopup::ArenaResultPopup(const ArenaResultPopup& o)
    : PanelBase(o), m_titleWin(o.m_titleWin), m_titleLose(o.m_titleLose), m_awardRoot(o.m_awardRoot),
      m_awardProto(o.m_awardProto), _btnClose(o._btnClose), _btnReplay(o._btnReplay), _before(o._before),
      _now(o._now), buttonChouKa(o.buttonChouKa), buttonEnhance(o.buttonEnhance), buttonEquip(o.buttonEquip),
      LoseCount(o.LoseCount), RankChange(o.RankChange), RoleInfo1(o.RoleInfo1), RoleInfo2(o.RoleInfo2) {}

void ArenaResultPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildResult); }

void ArenaResultPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_titleWin, &m_titleLose, &m_awardRoot, &_btnClose, &_btnReplay, &buttonChouKa, &buttonEnhance,
                  &buttonEquip, &LoseCount, &RankChange})
    v.Visit(*r);
  v.Visit(m_awardProto);
  v.Visit(_before);
  v.Visit(_now);
  v.Visit(RoleInfo1);
  v.Visit(RoleInfo2);
}

// A face id belongs to either the role or the NPC numbering, so the kind must go with it. The
// lookup gives -1 when a row is missing.
int ArenaResultPopup::getId(bool isRole, int faceId) {
  return ArenaPanel::GetIdByFaceId(isRole ? module_define::E_ARENA_ROLE : module_define::E_ARENA_NPC, faceId);
}

void ArenaResultPopup::Start() {
  mTextureId = 2;
  PanelBase::Start();
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayMusic(std::string("stop"));
    audio->PlayOneShortSound("audio/sound/zd_shengli");
  }
  uikit::OnClick(_btnClose, this, &ArenaResultPopup::OnClickClose);
  uikit::OnClick(_btnReplay, this, &ArenaResultPopup::OnClickReplay);
}

// Works in a fixed order: the reply is stored first, then mIsWin is derived from it, and only then
// do the title and reward steps run, as they read both.
void ArenaResultPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) {
    engine::Debug::LogError("bundle is null.");
    return;
  }
  mFightResult = bundle->getValue<std::shared_ptr<module_arena::PBMsgArenaFightRes>>("res");
  // An empty reply stands in for a missing one, so the later steps can dereference it. It has rank
  // 0 and result 0, so it shows as a defeat without a rank row.
  if (!mFightResult) mFightResult = std::make_shared<module_arena::PBMsgArenaFightRes>();
  const module_arena::PBMsgArenaFightRes& res = *mFightResult;
  // Rank 0 means there is no change to show. Replays from the report list come this way, because
  // they never set cur_rank.
  if (res.cur_rank() != 0) {
    if (_before) _before->set_text(std::to_string(bundle->getValue<int>("playRank")));
    if (_now) _now->set_text(std::to_string(res.cur_rank()));
  } else {
    pvp::Show(RankChange, false);
  }
  // Keeps its own copy of the report for the Replay button.
  mFightEndReport = res.fight_report().report();
  mIsWin = res.fight_result() == 1;
  setRoleinfo(res);
  if (mIsWin) TriggerSender::SendTrigger(eGuideTrigger::arena_win);
  SetFightResult();
  // Award groups are for wins only; a drop that comes with a defeat is shown by LosePopup as a
  // plain count.
  ShowRewards(mIsWin && res.has_fight_drop());
}

// Puts the player on the left in RoleInfo1 and the opponent on the right in RoleInfo2, whichever
// of them attacked. The report itself is ordered by attacker (src) and defender (dec), so the two
// branches fill the sides crosswise.
void ArenaResultPopup::setRoleinfo(const module_arena::PBMsgArenaFightRes& res) {
  if (!RoleInfo1 || !RoleInfo2) return;
  const auto& report = res.fight_report().report();
  const auto& src = report.src_client();
  const auto& dec = report.dec_client();
  const HeroConfigData* srcHero = HeroRow(src.face_id());
  // The player is recognised as the attacker by role name. The hero row must exist too, since the
  // branch below reads its colour without a check; without a row the code takes the defender's
  // branch.
  const bool playerAttacked = srcHero != nullptr && src.name() == PlayerData::Instance().roleName;
  if (playerAttacked) {
    RoleInfo1->set_MColor(ConstDefine::GetColor(srcHero->color));
    RoleInfo1->set_RoleName(src.name());
    RoleInfo1->set_RoleLevel(src.level());
    RoleInfo1->set_Isdied(false);
    RoleInfo1->set_RoleIconId(ArenaPanel::GetIdByFaceId(module_define::E_ARENA_ROLE, src.face_id()));
    RoleInfo1->set_Power(src.power());
    // White and an empty name remain if the opponent's table rows are missing.
    engine::Color color = engine::Color::white();
    std::string name;
    if (dec.isplayer()) {
      name = dec.name();
      if (const HeroConfigData* hero = HeroRow(dec.face_id())) color = ConstDefine::GetColor(hero->color);
    } else {
      // An NPC opponent is looked up by the report's dec_id, not by face id. The row names the
      // team, and the first hero in its list gives the colour; an empty list keeps white.
      auto* npcs = ConfigTable<NPCConfig>();
      const NPCConfigData* team = npcs ? npcs->getNPCConfigData(report.dec_id()) : nullptr;
      if (team) {
        name = team->npcName();
        auto* npcHeroes = ConfigTable<NPCHeroConfig>();
        const NPCHeroConfigData* lead =
            npcHeroes && !team->npcHeroIds.empty() ? npcHeroes->getNPCHeroConfigData(team->npcHeroIds.front()) : nullptr;
        if (lead) color = ConstDefine::GetColor(lead->color);
      }
    }
    RoleInfo2->set_MColor(color);
    RoleInfo2->set_Power(dec.power());
    RoleInfo2->set_RoleName(name);
    RoleInfo2->set_RoleLevel(dec.level());
    RoleInfo2->set_IsNpc(!dec.isplayer());
    RoleInfo2->set_Isdied(true);
    RoleInfo2->set_RoleIconId(getId(dec.isplayer(), dec.face_id()));
    return;
  }
  // This branch is also reached without a hero row for the attacker, so the colour is set only if
  // there is one. The attacker's icon is looked up as a role, never as an NPC.
  if (srcHero) RoleInfo2->set_MColor(ConstDefine::GetColor(srcHero->color));
  RoleInfo2->set_RoleName(src.name());
  RoleInfo2->set_RoleLevel(src.level());
  RoleInfo2->set_Isdied(true);
  RoleInfo2->set_RoleIconId(ArenaPanel::GetIdByFaceId(module_define::E_ARENA_ROLE, src.face_id()));
  RoleInfo2->set_Power(src.power());
  if (const HeroConfigData* hero = HeroRow(dec.face_id())) RoleInfo1->set_MColor(ConstDefine::GetColor(hero->color));
  RoleInfo1->set_RoleName(dec.name());
  RoleInfo1->set_RoleLevel(dec.level());
  RoleInfo1->set_Isdied(false);
  RoleInfo1->set_Power(dec.power());
  RoleInfo1->set_RoleIconId(getId(dec.isplayer(), dec.face_id()));
}

void ArenaResultPopup::SetFightResult() {
  // Must be read before LosePopup runs, which picks its title and tips by it.
  _star = FightData::Instance().Star;
  if (mIsWin) {
    pvp::Show(m_titleWin, true);
    pvp::Show(m_titleLose, false);
    pvp::SpinGlow(m_titleWin.get());
    // The path relies on the name WinLabel given to BuildResultFrame. One star and three stars
    // have titles of their own; any other value gets the common one.
    if (engine::Transform* t = transform()->Find("Center/WinLabel/Sprite"))
      if (auto* sprite = t->gameObject()->GetComponent<uikit::UISprite>())
        sprite->set_spriteName(_star == 1 ? "txt_xiansheng" : _star == 3 ? "txt_wansheng" : "txt_shengli");
    return;
  }
  pvp::Show(m_titleWin, false);
  pvp::Show(m_titleLose, true);
  LosePopup();
}

void ArenaResultPopup::LosePopup() {
  pvp::SpinGlow(m_titleLose.get());
  const module_arena::PBMsgArenaFightRes& res = *mFightResult;
  // The checks run from the outside in, because element 0 of an empty repeated field must not be
  // read. Only the first prop of the first drop is counted: 50 pieces show as x50.
  if (res.has_fight_drop() && res.fight_drop().arena_drop_size() > 0 &&
      res.fight_drop().arena_drop(0).drop().props_list_size() > 0) {
    if (LoseCount)
      if (engine::Transform* c = LoseCount->transform()->Find("Count"))
        if (auto* label = c->gameObject()->GetComponent<uikit::UILabel>())
          label->set_text("x" + std::to_string(res.fight_drop().arena_drop(0).drop().props_list(0).props_num()));
  } else {
    pvp::Show(LoseCount, false);
  }
  // Indexed directly by star, so entry 0 is a filler that the range check keeps from being used.
  // Two stars give the same title as a value out of range.
  static const char* const kSprites[] = {"txt_shibai", "txt_xibai", "txt_shibai", "txt_wanbai"};
  const char* sprite = _star >= 1 && _star <= 3 ? kSprites[_star] : "txt_shibai";
  // Stars 1 to 3 map to the keys BattleLoseStar1 to BattleLoseStar3; other values clear the tips.
  const std::string tips = _star >= 1 && _star <= 3 ? LanguageUtil::Get("BattleLoseStar" + std::to_string(_star)) : "";
  engine::Transform* title = transform()->Find("Center/LoseLable/TittleGo/Root/Title");
  if (title == nullptr) return;
  if (auto* s = title->gameObject()->GetComponent<uikit::UISprite>()) s->set_spriteName(sprite);
  if (engine::Transform* t = transform()->Find("Center/LoseLable/LoseTips"))
    if (auto* label = t->gameObject()->GetComponent<uikit::UILabel>()) label->set_text(tips);
  // This names the object GameRequest returns by reference, not a local copy, so the click handler
  // that captures it still refers to that object after this method has returned.
  NetGameRequest& request = NetManager::Instance().GameRequest();
  uikit::OnClick(buttonChouKa, this, [&request](ArenaResultPopup* self) {
    self->LeaveForGrowth([&request] { request.shopGetInfo(module_shop::SHOP_TYPE_COMMON, 0); });
  });
  uikit::OnClick(buttonEnhance, this, [](ArenaResultPopup* self) {
    self->LeaveForGrowth([] { PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", nullptr); });
  });
  // Opens the same popup as the button before it, but with a tab value of 1 in the bundle.
  uikit::OnClick(buttonEquip, this, [](ArenaResultPopup* self) {
    self->LeaveForGrowth([] {
      auto b = std::make_shared<Bundle>();
      b->setValue("tab", 1);
      PanelManager::Instance().ShowPopup("panels/HeroTeamPopup", b);
    });
  });
}

// The destination is opened or requested first, then this popup is told to close with a time of
// 0.2, and FIGHT_END goes out last through the timed overload.
void ArenaResultPopup::LeaveForGrowth(std::function<void()> jump) {
  if (jump) jump();
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
  PostFightEnd(false, true);
}

// Makes one copy of the award group per drop, then spreads the copies in a second pass, because
// the positions depend on how many there are. With nothing to show, the whole award root is
// hidden.
void ArenaResultPopup::ShowRewards(bool flag) {
  if (!flag || !m_awardProto || !m_awardRoot) {
    pvp::Show(m_awardRoot, false);
    return;
  }
  // The prototype is switched on for copying and off again once copies exist. With no drops it is
  // left on, but hiding its parent root hides it as well.
  m_awardProto->gameObject()->SetActive(true);
  std::vector<GameObject*> copies;
  for (const auto& drop : mFightResult->fight_drop().arena_drop()) {
    GameObject* go = engine::Instantiate(m_awardProto->gameObject());
    go->set_name("Award" + std::to_string(copies.size()));
    go->GetComponent<ArenaResultAward>()->SetArenaDrop(drop);
    Place(go->transform(), m_awardRoot->transform(), engine::Vector3::zero(), engine::Vector3::one());
    copies.push_back(go);
  }
  if (copies.empty()) {
    pvp::Show(m_awardRoot, false);
    return;
  }
  m_awardProto->gameObject()->SetActive(false);
  // One x per copy, used by the same index in the loop below, so the count passed here must be the
  // number of copies.
  const std::vector<float> xs = PositionCalc::calcPositions(0, static_cast<int>(copies.size()), 280);
  for (size_t i = 0; i < copies.size(); ++i) {
    copies[i]->SetActive(true);
    copies[i]->transform()->set_localPosition({xs[i], 0, 0});
  }
}

void ArenaResultPopup::OnClickClose() {
  PostFightEnd(true, false);
  PanelManager::Instance().ClosePopup(gameObject());
}

// Passes the same reply along, so the result shown after the replay has the same outcome and
// awards. The fight is started before the popup closes, because the report is a member of this
// popup and is handed over by reference.
void ArenaResultPopup::OnClickReplay() {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", mFightResult);
  ArenaFight::StartFight(mFightEndReport, bundle);
  PanelManager::Instance().ClosePopup(gameObject());
}

// Goes through the close handler, so that the back key posts FIGHT_END just as the button does.
bool ArenaResultPopup::onBackKey() {
  OnClickClose();
  return true;
}

// ---- The reward popup

void ArenaRewardPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildReward); }

void ArenaRewardPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_arenaDesc);
  v.Visit(_btnClose);
}

void ArenaRewardPopup::Start() {
  uikit::OnClick(_btnClose, this,
                 [](ArenaRewardPopup* self) { PanelManager::Instance().ClosePopup(self->gameObject()); });
  PanelBase::Start();
}

// The bundle is not used: the text comes wholly from the tables, and only the general description
// remains when there are no award rows.
void ArenaRewardPopup::initialize(const BundlePtr&) {
  if (_arenaDesc) _arenaDesc->set_text(LanguageUtil::Get("Arena_Description") + GetTop5AwardsDesc());
}

std::string ArenaRewardPopup::GetTop5AwardsDesc() {
  auto* table = ConfigTable<ArenaAwardConfig>();
  const std::vector<ArenaAwardConfig::Data>* rows = table ? table->GetArenaTop5Awards() : nullptr;
  if (rows == nullptr) return {};
  std::string text;
  // The rank shown is the row's place in the list, counted from 1, not a value in the row.
  // Reordering the rows would change which rank each award is listed under.
  int number = 1;
  for (const auto& row : *rows) {
    text += LanguageUtil::Get("Arena_Rank", {LanguageUtil::getChineseNumber(number++)});
    // The tags colour only the award text; after [-] the next rank caption returns to the label's
    // own ink colour.
    text += " [000000]" + row.awardDecription + "[-]";
  }
  return text;
}

bool ArenaRewardPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
