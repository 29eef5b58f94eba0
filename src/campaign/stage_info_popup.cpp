/*
 * Builds the stage popup's object tree in code and runs the popup on it: picture, enemies, drops,
 * stars and costs of one battle, with buttons that fight, sweep or reset. RegisterPrefab ties the
 * builder to its path, Start wires clicks and messages, and initialize fills everything from a
 * bundle. Messages return through HandleMessage, which frees the fight button or stores a newer
 * battle record and runs InitData again. The button rules read mBattleInfoData, mBattleType and
 * mLeftTimes, so these must be set before InitData or SetButtons runs.
 */
#include "campaign/stage_info_popup.h"

#include <algorithm>
#include <cstdlib>

#include "battle_view/fight_entry.h"
#include "campaign/gate_items.h"
#include "campaign/prefab_parts.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_manager.h"
#include "hud/screen_opener.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/model/player_energy_data.h"
#include "player/model/player_fb_data.h"
#include "player/palace/where_go_info.h"
#include "prefab_kit/prefab_kit.h"
#include "tween/audio/audio_manager.h"
#include "ui/data_textures/data_textures.h"
#include "ui/overlay/item_tips.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/jigsaw/irregular_frag.h"
#include "widgets/richtext/ui_rich_label.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Cards start above the popup's own art, which uses depths 2 to 4.
constexpr int kCardDepth = 5;
// Marks an enemy in CreateItem. Drop types from the config travel through the same parameter, so
// none of them may be -1.
constexpr int kEnemyType = -1;
// The two battles for which OnActive plays a sound of their own, paired with the two sound ids
// below.
constexpr int kStoryBattleA = 30391;
constexpr int kStoryBattleB = 30701;
constexpr int kStoryBattleASound = 3007;
constexpr int kStoryBattleBSound = 1016;
constexpr float kFadeSeconds = 0.3f;

using campaign_parts::Guiding;

// An unset reference is skipped, so callers can pass optional parts without a check.
void SetShown(const engine::Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Reads the object's own flag, not its parents', so the answer holds even while the whole popup is
// inactive.
bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::Overflow;
using prefab_kit::Sprite;

// The popup's buttons: 150 x 60 with a 22-point caption.
GameObject* Button(const char* name, GameObject* parent, Vector3 pos, const char* caption, int depth = 3) {
  return prefab_kit::Button(name, parent, pos, 150, 60, "btn_common", depth, caption,
                            {.width = 140, .fontSize = 22, .overflow = Overflow::ShrinkContent});
}

// The loader component sits on the same object as the texture, which is how LoadStageImage later
// finds the UITexture to fade.
UITextureSpecify* Picture(const char* name, GameObject* parent, Vector3 pos, int w, int h, int depth) {
  return prefab_kit::Texture(name, parent, pos, w, h, depth)->gameObject()->AddComponent<UITextureSpecify>();
}

// Some names here are looked up later and must stay as they are: Start finds "Center", and
// InitLabel finds "TiLiCost1" and "TiLiCost" below the cost object.
GameObject* BuildStageInfoPopup() {
  // Built ahead of its first showing (the map builds it while the player looks): the fight's
  // way in glows on its first frame, from the effects' atlas read meanwhile.
  FightEntry::ReadArtAhead();
  GameObject* root = GameObject::Create("GateInfoPopup");
  auto* popup = root->AddComponent<GateInfoPopup>();
  popup->mStyle = PopupStyle::Normal;
  GameObject* center = Child("Center", root);
  GameObject* body = Child("Body", center);
  // The stage's ground lies on the frame's ground, inside its edges; the stage's picture and
  // what stands on it (the talk, the stars, the formation button) over that.
  popup->stageBg = Picture("StageBg", body, {0, 120, 0}, 480, 300, 2);
  popup->stageImage = Picture("StageImage", body, {0, 120, 0}, 300, 300, 3);
  popup->mRightPowerLabel =
      // Over the top of the stage's picture, within both its edges and its ground's.
      Label("RightPower", body, {0, 250, 0}, {.width = 200, .fontSize = 20, .overflow = Overflow::ShrinkContent});
  GameObject* talk = Child("TalkPop", body, {-120, 60, 0});
  popup->mTalkPop = talk;
  // The bubble holds three lines of talk; its text shrinks to stay inside it.
  constexpr int w = GateInfoPopup::kTalkWidth, h = GateInfoPopup::kTalkHeight, m = GateInfoPopup::kTalkMargin;
  // The text area below is smaller than the bubble by the margin on each side, hence the 2 * m.
  Sprite("Bubble", talk, {0, 0, 0}, w, h, "talk_bubble", 4);
  popup->mBattleContentLabel =
      Label("Talk", talk, {0, 0, 0}, {.width = w - 2 * m, .height = h - 2 * m, .fontSize = 18, .overflow = Overflow::ShrinkContent});
  GameObject* stars = Child("Stars", body, {180, 20, 0});
  popup->mStarsGo = stars;
  // Places the stars at x -30, 0 and 30. Their order in mStars is the order in which SetStar
  // lights them.
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Star" + std::to_string(i);
    popup->mStars.emplace_back(
        Sprite(name.c_str(), stars, {static_cast<float>(-30 + 30 * i), 0, 0}, 26, 26, "star_full", 4));
  }
  Label("EnemyTitle", body, {-200, -20, 0}, {.width = 100, .fontSize = 20, .overflow = Overflow::ShrinkContent})
      ->set_text("");
  popup->mEnemyItemRootTrans = Child("Enemies", body, {-150, -60, 0})->transform();
  popup->mDropItemRootTrans = Child("Drops", body, {-150, -160, 0})->transform();
  // One slot serves as the template for both enemies and drops; CreateItem clones it, and Start
  // takes the slot spacing from its collider.
  GameObject* slot = prefab_kit::Tappable(Child("GateInfoItem", body), 100, 100);
  auto* item = slot->AddComponent<GateInfoItem>();
  // The boss's mark sits on the corner of its card (the card's parts take kCardDepth and up).
  item->_boss = Sprite("Boss", slot, {30, 30, 0}, 40, 24, "tag_boss", kCardDepth + 5)->gameObject();
  // The template itself stays hidden, so each clone has to be switched on.
  slot->SetActive(false);
  popup->mDropItem = slot;
  popup->mEliteTimeLabel =
      Label("EliteTime", body, {150, -230, 0}, {.width = 200, .fontSize = 20, .overflow = Overflow::ShrinkContent});
  popup->_consume = Child("Consume", body, {-100, -230, 0})->AddComponent<UIRichLabel>();
  GameObject* sweepView = Child("SweepView", body, {-200, -270, 0});
  popup->mSweepViewGo = sweepView;
  Sprite("Ticket", sweepView, {0, 0, 0}, 30, 30, "icon_sweep_ticket", 3);
  popup->mSweepCardNum =
      Label("TicketNum", sweepView, {50, 0, 0},
            {.width = 80, .fontSize = 20, .overflow = Overflow::ShrinkContent, .ring = prefab_kit::Ring::Light});
  popup->mSweepEliteLabel =
      Label("SweepElite", sweepView, {0, -30, 0}, {.width = 150, .fontSize = 18, .overflow = Overflow::ShrinkContent});
  GameObject* buttons = Child("Buttons", body, {0, -330, 0});
  popup->mBtnSweep = Button("BtnSweep", buttons, {-170, 0, 0}, "Sweep");
  // Shares its place with the sweep button. SetButtons never leaves both showing.
  popup->mBtnEliteResetTimes = Button("BtnEliteReset", buttons, {-170, 0, 0}, "Reset");
  popup->mBtnSweep10 = Button("BtnSweep10", buttons, {0, 0, 0}, "Sweep x10");
  popup->mBtnStartFight = Button("BtnStartFight", buttons, {170, 0, 0}, "Fight");
  // Shares its place with the sweep x10 button: this one shows for activities only, and an
  // activity can't be swept.
  popup->mBtnActive = Button("BtnActive", buttons, {0, 0, 0}, "Start");
  // 25 right of the fight button and 50 above it. SetButtons uses the same offsets when it moves
  // the two, so change them together.
  GameObject* cost = Child("TiLiCost", buttons, {195, 50, 0});
  popup->mTiLiCost = cost;
  Label("TiLiCost", cost, {-40, 0, 0}, {.width = 80, .fontSize = 18, .overflow = Overflow::ShrinkContent});
  // The counts are written in dark ink ("[170000]x"): a light ring sets them off the frame.
  Label("TiLiCost1", cost, {30, 0, 0},
        {.width = 60, .fontSize = 18, .overflow = Overflow::ShrinkContent, .ring = prefab_kit::Ring::Light});
  GameObject* formation = prefab_kit::Tappable(Child("BuZhenRoot", body, {-165, 250, 0}), 120, 120);
  // An area of its own above the frame's body, which lies under it and would take its taps.
  auto* formationArea = formation->AddComponent<uikit::UIWidget>();
  formationArea->SetDimensions(120, 120);
  formationArea->set_depth(3);
  popup->buzhenRoot = formation->transform();
  popup->mBuzhenBtn = Button("BtnBuZhen", body, {-165, 170, 0}, "Formation", 4);
  popup->mFrag = jigsaw_prefab::Build(body, "Frag", {90, 180, 0}, 4);
  return root;
}

}  // namespace

void GateInfoItem::setData(bool boss) {
  if (_boss) _boss->SetActive(boss);
}

// Copies the references wired by the builder and nothing about a battle: record, slots, fight
// callback, pending flag and effects start afresh. A newly wired part has to be added both here
// and in VisitRefs, which list the same members.
GateInfoPopup::GateInfoPopup(const GateInfoPopup& o)
    : PanelBase(o), IMsgHandler(o),
      buzhenRoot(o.buzhenRoot),
      stageImage(o.stageImage),
      stageBg(o.stageBg),
      mBattleContentLabel(o.mBattleContentLabel),
      mSweepCardNum(o.mSweepCardNum),
      mStars(o.mStars),
      mDropItemRootTrans(o.mDropItemRootTrans),
      mEnemyItemRootTrans(o.mEnemyItemRootTrans),
      mDropItem(o.mDropItem),
      mBtnSweep(o.mBtnSweep),
      mBtnSweep10(o.mBtnSweep10),
      mBtnActive(o.mBtnActive),
      mBtnStartFight(o.mBtnStartFight),
      mBtnEliteResetTimes(o.mBtnEliteResetTimes),
      mSweepViewGo(o.mSweepViewGo),
      mEliteTimeLabel(o.mEliteTimeLabel),
      mSweepEliteLabel(o.mSweepEliteLabel),
      mStarsGo(o.mStarsGo),
      mTiLiCost(o.mTiLiCost),
      mBuzhenBtn(o.mBuzhenBtn),
      mRightPowerLabel(o.mRightPowerLabel),
      _consume(o._consume),
      mTalkPop(o.mTalkPop),
      mFrag(o.mFrag) {}

// Start hands the message manager a bare pointer, so the popup must leave its lists even if
// OnDestroy was not called.
GateInfoPopup::~GateInfoPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void GateInfoPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildStageInfoPopup); }

void GateInfoPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buzhenRoot);
  v.Visit(stageImage);
  v.Visit(stageBg);
  v.Visit(mBattleContentLabel);
  v.Visit(mSweepCardNum);
  for (auto& s : mStars) v.Visit(s);
  v.Visit(mDropItemRootTrans);
  v.Visit(mEnemyItemRootTrans);
  v.Visit(mDropItem);
  v.Visit(mBtnSweep);
  v.Visit(mBtnSweep10);
  v.Visit(mBtnActive);
  v.Visit(mBtnStartFight);
  v.Visit(mBtnEliteResetTimes);
  v.Visit(mSweepViewGo);
  v.Visit(mEliteTimeLabel);
  v.Visit(mSweepEliteLabel);
  v.Visit(mStarsGo);
  v.Visit(mTiLiCost);
  v.Visit(mBuzhenBtn);
  v.Visit(mRightPowerLabel);
  v.Visit(_consume);
  v.Visit(mTalkPop);
  v.Visit(mFrag);
}

void GateInfoPopup::Start() {
  uikit::OnClick(mBuzhenBtn.get(), this, &GateInfoPopup::OnBuZhen);
  uikit::OnClick(mBtnSweep.get(), this, &GateInfoPopup::OnSweep);
  uikit::OnClick(mBtnSweep10.get(), this, &GateInfoPopup::OnSweep10);
  uikit::OnClick(mBtnActive.get(), this, &GateInfoPopup::OnActive);
  uikit::OnClick(mBtnStartFight.get(), this, &GateInfoPopup::OnBattle);
  // mBattleId is read at the tap, not when the handler is wired, because initialize can point the
  // popup at another battle.
  uikit::OnClick(mBtnEliteResetTimes.get(), this, [](GateInfoPopup* self) {
    NetManager::Instance().GameRequest().GetVipBuyInfo(
        static_cast<module_define::eVipPrivilegeKinds>(kEliteResetBuyType), self->mBattleId);
  });
  if (buzhenRoot)
    uikit::UIEventListener::Get(buzhenRoot->gameObject())->onClick = engine::Bind(this, &GateInfoPopup::OnBuZhen);
  // Each id registered here is handled in HandleMessage; the removal in OnDestroy and in the
  // destructor names only the handler, so a new id needs no change there.
  for (int id : {MsgID::PACK_UPDATE, MsgID::UPDATE_HERO_TEAM, MsgID::UPDATE_GATE_INFO, MsgID::BATTLE_NO_ELITE_TIMES,
                 MsgID::REFRESH_GATEINFO_SELF, MsgID::FIGHT_START, MsgID::BATTLE_RESULT_RETURNED,
                 MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
  // Without the "Center" child there is no frame, and so no title and no close button; InitLabel
  // checks mScrollFrame for that reason.
  if (engine::Transform* center = transform()->Find("Center")) {
    mScrollFrame = ScrollFrame::Create(center);
    if (mScrollFrame) {
      mScrollFrame->OnButtonCloseClick(engine::Bind(this, &GateInfoPopup::onBackKey));
      // The stage's picture, enemies, drops and fight button run taller than the
      // template's frame: the frame holds them all.
      mScrollFrame->ResizeHeight(kFrameHeight);
      // Half the frame's height puts the button level with the top edge, so it follows a change of
      // kFrameHeight.
      if (mScrollFrame->m_btnClose)
        mScrollFrame->m_btnClose->transform()->set_localPosition({250, kFrameHeight * 0.5f, 0});
    }
  }
  // This width times kSlotScale is the distance between slots. Without a collider the member keeps
  // its initial value.
  if (mDropItem)
    if (auto* box = mDropItem->GetComponent<engine::BoxCollider>()) mItemSize = box->size;
  if (mFrag) mFrag->gameObject()->SetActive(false);
  PanelBase::Start();
}

void GateInfoPopup::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

// Serves the back key, the frame's close button, and HandleMessage when an activity fight starts.
bool GateInfoPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// Only coming into view has an effect: the stage picture loads again and fades in. Hiding does
// nothing here.
void GateInfoPopup::SetPanelVisiableByScale(bool value) {
  if (value) LoadStageImage();
}

// _lastStageImage stays empty until the ground picture has loaded for the first time, so an
// earlier call returns without loading.
void GateInfoPopup::LoadStageImage() {
  if (!stageImage || _lastStageImage.empty()) return;
  // The callback holds the image rather than the popup and tests it first, because the load can
  // finish after the objects are gone.
  engine::Ref<UITextureSpecify> image(stageImage.get());
  stageImage->onFinish = [image](UITextureSpecify*) {
    if (!image) return;
    image->onFinish = nullptr;
    // Made transparent before the tween starts, so the picture doesn't flash at full strength.
    if (auto* tex = image->GetComponent<uikit::UITexture>()) tex->set_alpha(0);
    uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(image->gameObject(), kFadeSeconds, 1.0f);
    // Begin is given only the end value, so the start of the fade is set by hand.
    if (fade) fade->from = 0;
  };
  // Called after onFinish is set, so a load that finishes at once is not missed.
  stageImage->loadImage(_lastStageImage);
}

// Takes either a full record under "battle" or loose values led by "BattleId"; the record wins if
// both are present. A null bundle changes nothing. A battle without a config row only hides the
// power label and logs, and one without an art row stops before slots, labels and buttons are
// filled.
void GateInfoPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  if (bundle->contains("battle")) {
    if (auto battle = bundle->getValue<std::shared_ptr<module_battle::PBBattleInfo>>("battle")) {
      // Copied out of the shared pointer, so the popup's record doesn't change when the sender
      // alters its own.
      mBattleInfoData = *battle;
      mBattleId = battle->id();
      mLeftTimes = battle->left_num();
      mBaseTimes = battle->basic_num();
    }
  } else if (bundle->contains("BattleId")) {
    // The loose form carries no record and leaves mBattleInfoData alone; with none held,
    // SetButtons counts 0 stars.
    mBattleId = bundle->getValue<int>("BattleId");
    if (bundle->contains("BattleNum")) mLeftTimes = bundle->getValue<int>("BattleNum");
    if (bundle->contains("BattleBaseNum")) mBaseTimes = bundle->getValue<int>("BattleBaseNum");
    if (bundle->contains("BattleConsume"))
      if (auto consume = bundle->getValue<std::shared_ptr<module_props::PBPropsInfo>>("BattleConsume"))
        mBattleConsume = *consume;
  }
  // When given, this replaces the enter request that OnActive would send.
  if (bundle->contains("fightCall")) mFightCall = bundle->getValue<FightCall>("fightCall");
  // A type in the bundle wins. Otherwise it is derived from the battle id, and anything other than
  // Elite becomes Normal, so Activity can only come from the bundle.
  if (bundle->contains("BattleType")) {
    mBattleType = static_cast<BattleType>(bundle->getValue<int>("BattleType"));
  } else {
    mBattleType = PlayerFbData::getBattleTypeByBattleId(mBattleId) == BattleType::Elite ? BattleType::Elite
                                                                                        : BattleType::Normal;
  }

  BattleConfig* battles = ConfigTable<BattleConfig>();
  const BattleConfigData* row = battles ? battles->getBattleConfigData(mBattleId) : nullptr;
  // Set before the early return, so the label doesn't keep showing the power of a previous battle.
  if (mRightPowerLabel) mRightPowerLabel->gameObject()->SetActive(row != nullptr);
  if (row == nullptr) {
    engine::Debug::LogError("no battle config row for battle " + std::to_string(mBattleId));
    return;
  }
  if (mRightPowerLabel) mRightPowerLabel->set_text(LanguageUtil::Get("RightPower", {row->rightPower}));
  HeroResConfig* res = ConfigTable<HeroResConfig>();
  const HeroResConfigData* art = res ? res->getHeroResConfigData(row->imageResId) : nullptr;
  if (art == nullptr) return;

  // A copy that the callback below can carry, since it may run after this method has returned.
  const std::string picture = art->battleImage;
  // The ground loads first and its callback starts the stage picture, so the picture never fades
  // in over an empty ground.
  if (stageBg) {
    engine::Ref<GateInfoPopup> self(this);
    stageBg->onFinish = [self, picture](UITextureSpecify* bg) {
      // the loader is unhooked even when the popup is gone
      bg->onFinish = nullptr;
      if (!self) return;
      self->_lastStageImage = picture;
      self->LoadStageImage();
    };
    stageBg->loadImage(row->gateBg.empty() ? std::string(kDefaultBackground) : row->gateBg);
  }
  if (stageImage) {
    // The config shifts the picture sideways only; the height given by the builder is kept.
    Vector3 p = stageImage->transform()->localPosition();
    stageImage->transform()->set_localPosition(Vector3(row->imageOffset, p.y, 0));
  }
  // Old slots go first, so a second initialize doesn't stack new cards on them.
  ClearSlots();
  CreateEnemy(row->npcHeroIds, row->BossId);
  CreateDrop(row->drops);
  // Has to run before a sweep can be tapped, because it also stores the energy cost that the
  // sweeps divide by.
  InitLabel(mBattleType, *row);
  InitData();
  PlayFightEffect();
  InitWhereGoInfo(bundle);
  showBattleConsume();
}

// A slot whose object is already gone is passed over; the lists are emptied either way.
void GateInfoPopup::ClearSlots() {
  for (auto* list : {&mEnemySlots, &mDropSlots}) {
    for (auto& go : *list)
      if (go) engine::Object::Destroy(go.get());
    list->clear();
  }
}

// Shows at most kSlots enemies and drops the rest. With the template 100 wide, the third slot sits
// at x = 2 * 100 * kSlotScale. A slot that could not be made leaves its place empty, since the
// position follows the index.
void GateInfoPopup::CreateEnemy(const std::vector<int32_t>& enemys, int boss) {
  for (size_t i = 0; i < enemys.size() && i < kSlots; ++i) {
    const Vector3 pos(static_cast<float>(i) * mItemSize.x * kSlotScale, 0, 0);
    if (GameObject* go = CreateItem(enemys[i], kEnemyType, mEnemyItemRootTrans.get(), boss, pos))
      mEnemySlots.emplace_back(go);
  }
}

// Same layout as the enemies. The boss id passed is 0, and a drop is never marked as boss whatever
// its id.
void GateInfoPopup::CreateDrop(const std::vector<BattleConfigData::DropData>& drops) {
  for (size_t i = 0; i < drops.size() && i < kSlots; ++i) {
    const Vector3 pos(static_cast<float>(i) * mItemSize.x * kSlotScale, 0, 0);
    if (GameObject* go = CreateItem(drops[i].dropId, drops[i].dropType, mDropItemRootTrans.get(), 0, pos))
      mDropSlots.emplace_back(go);
  }
}

// Clones the template, puts a card in it, marks the boss and attaches the tip. Returns null
// without a template or parent. If no card comes back, the slot is still made and keeps its tip.
GameObject* GateInfoPopup::CreateItem(int itemId, int type, engine::Transform* parent, int bossId, Vector3 pos) {
  if (!mDropItem || parent == nullptr) return nullptr;
  GameObject* go = engine::Instantiate(mDropItem.get());
  go->transform()->SetParent(parent, false);
  go->transform()->set_localScale(Vector3(kSlotScale, kSlotScale, kSlotScale));
  go->transform()->set_localPosition(pos);
  // The clone is taken from an inactive template.
  go->SetActive(true);
  // The cast gives both branches of the conditional one pointer type; an enemy gets a hero card, a
  // drop a card chosen by its type.
  CardBase* card = type == kEnemyType ? static_cast<CardBase*>(CardCreater::CreateHeroCard(itemId, true))
                                      : CardCreater::CreateCard(itemId, itemId, type);
  if (card) {
    // Lifts the card over the popup's art while leaving the boss mark, placed 5 higher, above its
    // base.
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
    card->transform()->SetParent(go->transform(), false);
    card->transform()->set_localPosition(Vector3::zero());
    card->transform()->set_localScale(Vector3::one());
    card->transform()->set_localRotation(engine::Quaternion::identity());
  }
  // Every enemy with the boss's id is marked: for ids 7, 9, 9 and boss 9, the second and third
  // slots both get it.
  if (auto* slot = go->GetComponent<GateInfoItem>()) slot->setData(type == kEnemyType && bossId == itemId);
  // The id is captured by value because the tip asks for it long after this call has ended.
  TipManager::RegisterTipEvent(go, [itemId] { return itemId; }, type == kEnemyType ? TipType::Hero : TipType::Item);
  return go;
}

void GateInfoPopup::InitLabel(BattleType type, const BattleConfigData& cfg) {
  if (mBattleContentLabel) mBattleContentLabel->set_text(cfg.talk);
  if (mScrollFrame) mScrollFrame->SetTitleText(cfg.battleName);
  SetShown(mTiLiCost, type != BattleType::Activity);
  // Stored before the check below, because the sweep sums need the cost even if the popup has no
  // cost display.
  tiliCostNum = cfg.battleEnergy;
  if (!mTiLiCost) return;
  if (engine::Transform* amount = mTiLiCost->transform()->Find("TiLiCost1"))
    if (auto* l = amount->GetComponent<uikit::UILabel>()) l->set_text(kCountPrefix + std::to_string(cfg.battleEnergy));
  if (engine::Transform* caption = mTiLiCost->transform()->Find("TiLiCost"))
    if (auto* l = caption->GetComponent<uikit::UILabel>()) l->set_text(LanguageUtil::Get("TiLiCost"));
}

// Refreshes the label and returns the same number, so a sweep is reckoned with the count the
// player sees.
int GateInfoPopup::UpdateSweepCard() {
  const int tickets = PackData::Instance().GetPropNumById(kSweepTicket);
  if (mSweepCardNum) mSweepCardNum->set_text(kCountPrefix + std::to_string(tickets));
  return tickets;
}

// Star i shows when i < n: 2 lights the first two and hides the third, and 0 hides them all.
void GateInfoPopup::SetStar(int n) {
  for (size_t i = 0; i < mStars.size(); ++i)
    if (mStars[i]) mStars[i]->gameObject()->SetActive(static_cast<int>(i) < n);
}

// Run by initialize and again for each newer record of this battle. A normal battle ends after the
// buttons; an activity also gets its remaining attempts; only an elite battle goes on to the sweep
// count.
void GateInfoPopup::InitData() {
  UpdateSweepCard();
  SetShown(mStarsGo, mBattleType == BattleType::Normal);
  if (mBattleInfoData) SetStar(mBattleInfoData->star());
  SetButtons(mBattleType);
  if (mBattleType == BattleType::Normal) return;
  if (mEliteTimeLabel) {
    std::string text = LanguageUtil::Get("EliteTime", {mLeftTimes});
    // With 2 attempts left of 5 this appends "/5". A base of 0 means no total is known, and none
    // is written.
    if (mBaseTimes > 0) text += "/" + std::to_string(mBaseTimes);
    mEliteTimeLabel->set_text(text);
  }
  if (mBattleType == BattleType::Activity) return;
  if (mSweepEliteLabel) {
    // A basic_num of 0 is treated as no limit, as in OnSweep10, so the label then shows kSweepMany
    // in place of the attempts left.
    const bool limited = mBattleInfoData && mBattleInfoData->basic_num() != 0;
    mSweepEliteLabel->set_text(
        LanguageUtil::Get("SweepElite", {limited ? std::to_string(mLeftTimes) : std::to_string(kSweepMany)}));
  }
}

// Decides which buttons show, then places the fight button around them. It relies on the sweep
// button staying where the builder put it, since that position is the reference for the others.
void GateInfoPopup::SetButtons(BattleType type) {
  // A negative count hides the label, whatever the type.
  if (mEliteTimeLabel)
    mEliteTimeLabel->gameObject()->SetActive(mLeftTimes >= 0 &&
                                             (type == BattleType::Elite || type == BattleType::Activity));
  // Without a record the battle counts as not yet won, so no sweep is offered.
  const int star = mBattleInfoData ? mBattleInfoData->star() : 0;
  bool canSweep = false;
  if (type == BattleType::Elite) {
    // An elite battle needs all three stars and an attempt left; a normal one needs only the
    // stars.
    canSweep = mBattleInfoData && mBattleInfoData->left_num() >= 1 && star > 2;
  } else if (type == BattleType::Normal) {
    canSweep = star > 2;
  }
  SetShown(mBtnSweep, canSweep);
  SetShown(mSweepViewGo, canSweep);
  SetShown(mBtnActive, type == BattleType::Activity);
  PlayerData& player = PlayerData::Instance();
  SetShown(mBtnSweep10, canSweep && player.level >= player.OpenLevelOf("SWEEP10"));
  // With 0 left of 3 the reset button appears and takes the sweep button's place. With a basic_num
  // of 0 there is no limit to reset, so 0 left does not bring it up.
  if (mBattleInfoData && mBattleInfoData->left_num() <= 0 && mBattleInfoData->basic_num() >= 1) {
    SetShown(mBtnEliteResetTimes, true);
    if (Shown(mBtnSweep)) SetShown(mBtnSweep, false);
  } else {
    SetShown(mBtnEliteResetTimes, false);
  }
  if (!mBtnSweep) return;
  const Vector3 p = mBtnSweep->transform()->localPosition();
  // With the left place taken, the fight button mirrors it: -170 gives 170. With it free, the
  // button stands in the middle at 0. Because the sweep button never moves, repeated calls give
  // the same result.
  const float x = Shown(mBtnSweep) || Shown(mBtnEliteResetTimes) ? std::abs(p.x) : 0.0f;
  if (mBtnStartFight) {
    mBtnStartFight->transform()->set_localPosition(Vector3(x, p.y, p.z));
    mBtnStartFight->SetActive(type != BattleType::Activity);
  }
  if (type != BattleType::Activity && mTiLiCost) mTiLiCost->transform()->set_localPosition(Vector3(x + 25, p.y + 50, p.z));
}

// Only a battle whose record shows no star gets the glow. The held effect stops a second
// initialize from adding another on top.
void GateInfoPopup::PlayFightEffect() {
  if (!mBattleInfoData || mBattleInfoData->star() > 0 || !mBtnStartFight || mFightEffect) return;
  mFightEffect = gate_effects::Show(kHighlightEffect, mBtnStartFight->transform());
}

// The emperor trip's boss form: the pieces held with the gains marked, the
// bubble moved aside, and the fight only with the picture complete.
void GateInfoPopup::InitWhereGoInfo(const BundlePtr& bundle) {
  // The key's presence alone selects this form; its value is not read.
  if (!bundle || !bundle->contains("whereGo")) return;
  if (mFrag) {
    // The jigsaw is set up once, while the pieces below are refreshed on each initialize.
    if (!initFrag) {
      initFrag = true;
      mFrag->gameObject()->SetActive(true);
      mFrag->init(3, 3, 38, 38, nullptr);
    }
    // The list may not have arrived yet; the refresh is then given null.
    const auto& held = WhereGoInfo::Instance().FragList;
    IrregularFrag::refreshPintu(mFrag.get(), held ? &held->props_list() : nullptr, true);
  }
  // Comes after the refresh, which marks the gains; cleared earlier, there would be nothing new
  // left to mark.
  WhereGoInfo::Instance().ClearNewFrag();
  MsgManager::Instance().SendMsg(MsgID::WHEREGO_PINTU_RESET);
  if (mTalkPop) {
    mTalkPop->transform()->set_localPosition(Vector3(kWhereGoTalkX, kWhereGoTalkY, 0));
    // Passing true includes inactive sprites, so the bubble is resized even while it is hidden.
    for (auto* bubble : mTalkPop->GetComponentsInChildren<uikit::UISprite>(true))
      bubble->SetDimensions(kWhereGoTalkWidth, kWhereGoTalkHeight);
    // The smaller bubble keeps its text inside it.
    if (mBattleContentLabel)
      mBattleContentLabel->SetDimensions(kWhereGoTalkWidth - 2 * kTalkMargin, kWhereGoTalkHeight - 2 * kTalkMargin);
  }
  if (!mBtnActive) return;
  // An existing component is reused, so running this again doesn't add a second one.
  ButtonCommon* button = mBtnActive->GetComponent<ButtonCommon>();
  if (button == nullptr) button = mBtnActive->AddComponent<ButtonCommon>();
  button->AudioEffect = false;
  const bool finished = WhereGoInfo::Instance().IsFinished();
  button->set_isEnabled(finished);
  if (finished && !mActiveEffect) mActiveEffect = gate_effects::Show(kHighlightEffect, mBtnActive->transform());
}

// mBattleConsume is filled only from the loose bundle form; without it the whole line is hidden.
void GateInfoPopup::showBattleConsume() {
  if (!_consume) return;
  _consume->gameObject()->SetActive(mBattleConsume.has_value());
  if (!mBattleConsume) return;
  const int id = mBattleConsume->props_info_id();
  ItemConfig* items = ConfigTable<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(id) : nullptr;
  if (row == nullptr) return;
  // The values go in as name, icon, number held, number needed and the name again; this order has
  // to match the GateInfo_Consume text.
  _consume->set_text(LanguageUtil::Get(
      "GateInfo_Consume", std::vector<std::string>{row->ItemName, ConsumeIcon::getIconNameByItem(id),
                                                   std::to_string(PackData::Instance().GetPropNumById(id)),
                                                   std::to_string(mBattleConsume->props_num()), row->ItemName}));
}

// ---- Starting and sweeping

// One enter request until its answer: a second tap would start the fight twice.
void GateInfoPopup::OnBattle() {
  if (mEnterPending) return;
  // Set before the request goes out. HandleMessage clears it on a fight start, a battle result, a
  // server error or a lack of elite attempts; until one of these arrives, further taps do nothing.
  mEnterPending = true;
  NetManager::Instance().GameRequest().EnterBattle(mBattleId);
}

void GateInfoPopup::OnActive() {
  if (AudioManager* audio = AudioManager::Instance()) {
    if (mBattleId == kStoryBattleA) audio->PlayAudio(kStoryBattleASound);
    if (mBattleId == kStoryBattleB) audio->PlayAudio(kStoryBattleBSound);
  }
  if (mFightCall) {
    // Called through a copy, because the callback may close the popup and with it destroy
    // mFightCall while it is still running.
    FightCall call = mFightCall;
    call(mBattleId);
  } else {
    NetManager::Instance().GameRequest().ActiveEnterBattle(mBattleId);
  }
}

// The level is checked here at the tap, so a player below it sees the button and gets a toast
// naming the level.
void GateInfoPopup::OnSweep() {
  if (PlayerData::Instance().level >= kSweepOpenLevel) {
    SweepBattleCallback(mBattleId, 1);
    return;
  }
  ToastText(LanguageUtil::Get("Battle_SweepOpenLevel", {std::to_string(kSweepOpenLevel)}));
}

// Despite the button's caption the number is not fixed: an unlimited battle asks for kSweepMany,
// while one with 2 attempts left asks for 2. Tickets and energy reduce it further in
// SweepBattleCallback.
void GateInfoPopup::OnSweep10() {
  const int times = !mBattleInfoData || mBattleInfoData->basic_num() <= 0 ? kSweepMany : mBattleInfoData->left_num();
  SweepBattleCallback(mBattleId, times);
}

// How many sweeps the energy pays for, at most times. Energy 25 at cost 6 gives 4 of 10 wanted. A
// cost of 0 or less returns times and avoids the division by zero.
int GateInfoPopup::AffordableSweeps(int energy, int cost, int times) {
  if (cost <= 0) return times;
  return std::min(energy / cost, times);
}

// Sends as many sweeps as tickets and energy both allow. With 3 tickets, energy for 4 and 10
// wanted, it sends 3 and does not offer to buy the fourth. With no ticket it offers to buy 4, and
// without energy for one sweep it opens the energy prompt instead.
void GateInfoPopup::SweepBattleCallback(int battleId, int times) {
  const int tickets = UpdateSweepCard();
  const int t = std::min(tickets, times);
  const int n = AffordableSweeps(PlayerData::Instance().energy, tiliCostNum, times);
  if (t >= 1 && n >= 1) {
    SendSweep(battleId, std::min(t, n));
  } else if (n >= 1 && t <= 0) {
    // The same number twice: one ticket is bought for each sweep that the energy covers.
    SweepTicketAlert(battleId, n, n);
  } else {
    PlayerEnergyData::showAddEnergy(true);
  }
}

// The price is the ticket count times the first entry of the cost list, so 4 tickets at 10 ask for
// 40. An empty list means the price is unknown, and no alert is shown.
void GateInfoPopup::SweepTicketAlert(int battleId, int BuyTicketnum, int sweepNum) {
  const auto& prices = PlayerData::Instance().sweepCost.props_list();
  if (prices.empty()) return;
  const int price = BuyTicketnum * prices[0].props_num();
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("SweepCost", {price}), true);
  // The battle and the count travel in the pair and the handler captures nothing, so confirming
  // still works after the popup has closed. SendSweep has to stay static for this.
  alert->setOKHandler<std::pair<int, int>>([](std::pair<int, int> p) { SendSweep(p.first, p.second); },
                                           std::make_pair(battleId, sweepNum));
  PanelManager::Instance().ShowAlert(alert);
}

void GateInfoPopup::SendSweep(int battleId, int times) { NetManager::Instance().GameRequest().SweepBattle(battleId, times); }

void GateInfoPopup::OnBuZhen() {
  // The tutorial moves on before the formation popup opens, and only while a guide is running.
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  hud::OpenPopup(kFormationPath, nullptr);
}

// Works in two passes: first any answer that settles an enter request frees the fight button, then
// the message gets its own handling. A new message that ends an enter request belongs in the first
// condition too, or the button stays dead.
void GateInfoPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::FIGHT_START || msgID == MsgID::BATTLE_RESULT_RETURNED || msgID == MsgID::ON_SERVER_ERROR ||
      msgID == MsgID::BATTLE_NO_ELITE_TIMES)
    mEnterPending = false;
  switch (msgID) {
    case MsgID::BATTLE_NO_ELITE_TIMES: NetManager::Instance().GameRequest().GetEliteTimeCostInfo(mBattleId); break;
    case MsgID::FIGHT_START:
      // Only an activity closes its popup when the fight starts; the other types leave it open.
      if (mBattleType == BattleType::Activity) onBackKey();
      break;
    case MsgID::UPDATE_GATE_INFO: {
      // This message can come without a record, and then there is nothing to compare or store.
      if (!bundle || !bundle->contains("battle")) break;
      auto battle = bundle->getValue<std::shared_ptr<module_battle::PBBattleInfo>>("battle");
      // Another battle's record (the gate map's own refreshes) leaves this one be.
      if (!battle || battle->id() != mBattleId) break;
      mBattleInfoData = *battle;
      mLeftTimes = battle->left_num();
      // Stars, attempts and buttons all follow from the record, so they are worked out again
      // together.
      InitData();
      break;
    }
    // Asks about this battle alone.
    case MsgID::REFRESH_GATEINFO_SELF: NetManager::Instance().GameRequest().GetBattlesInfo({mBattleId}, false); break;
    // Tickets are part of the pack, so any change to it may change the number shown.
    case MsgID::PACK_UPDATE: UpdateSweepCard(); break;
    case MsgID::UPDATE_HERO_TEAM: break;  // the embedded formation view is not part of this client yet
    default: break;
  }
}
