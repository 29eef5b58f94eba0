/*
 * Builds the arena's list from a hidden template entry and runs its accordion. SetArenaRankList
 * filters and sorts the ranks, clones the template for each and binds the clone's callbacks to the
 * page. A tap travels from the entry to OnClickArenaItem, which flips the mIsShowDetail flags and
 * calls ChangeState; the strip's tween then reports back through TweeningEnd. mTweening ties the
 * two sides together: while it is set, taps are refused and LateUpdate keeps restacking the
 * entries.
 */
#include "pvp/arena/arena_page.h"

#include <algorithm>

#include "config/tables/npc.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_keys.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/pvp_widgets.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

namespace {

using engine::GameObject;
using prefab_kit::Button;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

// Gives an empty name when the table is not loaded or has no row for the id, so an entry is still
// shown.
std::string NpcName(int npcId) {
  auto* npcs = ConfigTable<NPCConfig>();
  const NPCConfigData* row = npcs ? npcs->getNPCConfigData(npcId) : nullptr;
  return row ? row->npcName() : std::string();
}

// One entry: face, rank, name, level, power and badges; the fight and details
// buttons of other roles; the unfolded part with the guild and the line-up.
ArenaItem* BuildItem(GameObject* parent) {
  // The references stored on the item below are also listed in its copy constructor and in
  // VisitRefs. A new one has to be added to both, or the clones of this template will not carry it
  // properly.
  GameObject* root = Child("ArenaItem", parent);
  prefab_kit::Tappable(root, 600, 150);
  auto* item = root->AddComponent<ArenaItem>();
  auto* strip = prefab_kit::Sprite("DropBg", root, {0, 0, 0}, 600, 150, "frame_arena_item", 1);
  // With the pivot at the top and the top edge fixed at y 75, a taller strip grows downwards only:
  // 150 high it spans 75 to -75, 300 high it spans 75 to -225.
  strip->set_pivot(uikit::Pivot::Top);
  strip->transform()->set_localPosition({0, 75, 0});
  // A folded strip is invisible but keeps its height of 150, which ItemHeight reads for the
  // spacing.
  strip->set_alpha(0);
  item->_dropBg = strip;
  prefab_kit::Sprite("Frame", root, {0, 0, 0}, 600, 150, "frame_arena_entry", 2);
  item->_faceTex = Child("Face", root, {-220, 0, 0})->transform();
  item->_rankLabel = Label("Rank", root, {-285, 45, 0}, OneLine(60, 7, 26));
  item->_labelName = Label("Name", root, {-60, 40, 0}, OneLine(200, 6, 24));
  item->m_textLevel = Label("Level", root, {-60, 0, 0}, OneLine(200, 6, 20));
  item->_powerNum = Label("Power", root, {-60, -40, 0}, OneLine(200, 6, 20));
  item->MonthCard = prefab_kit::Sprite("MonthCard", root, {40, 40, 0}, 40, 30, "icon_month_card", 7)->gameObject();
  GameObject* vip = Child("Vip", root, {90, 40, 0});
  item->VipRoot = vip;
  auto* digits = Child("Digits", vip)->AddComponent<UISprites>();
  digits->set_depth(7);
  item->m_SpritesVipLevel = digits;
  GameObject* other = Child("FightButtons", root, {0, 0, 0});
  item->m_partOther = other;
  item->_buttonFight = Button("ButtonFight", other, {220, 20, 0}, 120, 56, "btn_fight", 5, "Challenge", OneLine(110, 6, 22));
  item->_buttonFightHard = Button("ButtonFightHard", other, {220, -40, 0}, 120, 40, "btn_fight_hard", 5);
  item->_buttonFightHard->SetActive(false);
  item->_detilBtn = Button("ButtonDetail", other, {110, -40, 0}, 90, 40, "btn_common", 5, "Team", OneLine(80, 6, 18));
  // At y -100 this part lies below the 150 high frame, on the area the strip covers once it has
  // grown.
  GameObject* details = Child("Details", root, {0, -100, 0});
  item->_details = details;
  item->_guildName = Label("Guild", details, {-200, 0, 0}, OneLine(200, 6, 20));
  // A template for the line-up cards: InitDetail clones it for each hero and then hides it.
  GameObject* cardProto = Child("HeroCard", details, {-60, -40, 0});
  auto* card = cardProto->AddComponent<ArenaHeroCard>();
  // Under the small card (92 high), clear of its picture.
  card->m_level = Label("Level", cardProto, {0, -60, 0}, OneLine(100, 9, 18));
  item->_heroCard = card;
  details->SetActive(false);
  return item;
}

}  // namespace

// ---- A line-up card

void ArenaHeroCard::SetHeroSimpleInfo(module_define::E_ARENA_ROLE_TYPE roleType,
                                      const module_hero::PBHeroSimpleInfo& hero, int faceId) {
  // The picture is made on the first call and reused later, so filling a card twice does not stack
  // two pictures.
  if (!m_heroCard) m_heroCard = pvp::SmallCard(transform(), 12);
  if (m_heroCard) {
    // The hero id of an NPC belongs to the NPC tables and is used as it is; that of a player goes
    // through getFaceId together with the role's face.
    if (roleType == module_define::E_ARENA_NPC)
      m_heroCard->set_npcId(hero.hero_id());
    else
      m_heroCard->set_heroId(PlayerData::getFaceId(hero.hero_id(), faceId, true));
  }
  if (m_level) m_level->set_text(LanguageUtil::Get("HeroLevel", {hero.hero_level()}));
}

// ---- An entry

ArenaItem::ArenaItem(const ArenaItem& o)
    : MonoBase(o), _faceTex(o._faceTex), _rankLabel(o._rankLabel), _labelName(o._labelName),
      m_partOther(o.m_partOther), _buttonFight(o._buttonFight), _buttonFightHard(o._buttonFightHard),
      _detilBtn(o._detilBtn), _powerNum(o._powerNum), m_textLevel(o.m_textLevel), _details(o._details),
      _dropBg(o._dropBg), _guildName(o._guildName), _heroCard(o._heroCard), _dragObject(o._dragObject),
      MonthCard(o.MonthCard), VipRoot(o.VipRoot), m_SpritesVipLevel(o.m_SpritesVipLevel),
      WIDGET_SPACE(o.WIDGET_SPACE), DROPBG_MIN_HEIGHT(o.DROPBG_MIN_HEIGHT), DROPBG_MAX_HEIGHT(o.DROPBG_MAX_HEIGHT) {}

// Lists each reference the entry holds. mHeroCard is visited here but left out of the copy
// constructor, as are the rank data, callbacks and flags, so a clone starts folded and makes its
// own face card.
void ArenaItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_faceTex);
  for (auto* r : {&_rankLabel, &_labelName, &_powerNum, &m_textLevel, &_guildName}) v.Visit(*r);
  for (auto* r : {&m_partOther, &_buttonFight, &_buttonFightHard, &_detilBtn, &_details, &_dragObject, &MonthCard,
                  &VipRoot})
    v.Visit(*r);
  v.Visit(_dropBg);
  v.Visit(_heroCard);
  v.Visit(m_SpritesVipLevel);
  v.Visit(mHeroCard);
}

// The entry and its buttons take the touches that land on them. Passing these on to _dragObject,
// which Create sets to the page's root, lets a drag that starts on a button still scroll the list.
void ArenaItem::Start() {
  for (GameObject* go : {gameObject(), _buttonFight.get(), _buttonFightHard.get(), _detilBtn.get()})
    pvp::ForwardTouches(go, _dragObject);
}

// Reads the strip's current height, so the value follows the tween: 150 + 10 = 160 when folded,
// 300 + 10 = 310 when unfolded. Without a strip only the 10 remains.
float ArenaItem::ItemHeight() const {
  return static_cast<float>((_dropBg ? _dropBg->height() : 0) + WIDGET_SPACE);
}

// Fills the entry and wires its buttons. Without base_info it logs an error and leaves the entry
// as it was, with no handlers set.
void ArenaItem::SetArenaRankInfo(const module_arena::PBArenaRankInfo* info, std::function<void()> callback,
                                 OnConsume consume) {
  if (info == nullptr || !info->has_base_info()) {
    engine::Debug::LogError("Param PBArenaRankInfo is Error.");
    return;
  }
  const auto& base = info->base_info();
  const auto& display = base.role_display();
  VIPLevel = display.vip_lvl();
  isHasMonthCard = display.is_month_active() == 1;
  // A copy is kept because the pointer refers to the caller's list, while the click handlers and
  // InitDetail read the data long after this call.
  mArenaRankInfo = *info;
  mTweenEndCallback = std::move(callback);
  mOnConsume = std::move(consume);
  m_IsNpc = base.arena_role().role_type() == module_define::E_ARENA_NPC;
  roleId = base.arena_role().role_id();
  // The role type is compared as well as the id, since an NPC's role_id is a row of the NPC table
  // and could equal the player's id.
  m_isSelf = base.arena_role().role_type() == module_define::E_ARENA_ROLE && roleId == PlayerData::Instance().roleId;
  pvp::Show(m_partOther, !m_isSelf);
  // The player's own entry gets no handlers at all: it cannot be challenged, and a tap does not
  // unfold it.
  if (!m_isSelf) {
    // The callback is looked up when the tap comes, because the page sets it only after this
    // method has returned.
    uikit::OnClick(gameObject(), this, [](ArenaItem* self) {
      if (self->mClickItemCallback) self->mClickItemCallback(self);
    });
    uikit::OnClick(_detilBtn, this, [](ArenaItem* self) {
      // An NPC has no role the server could describe, so a toast takes the place of the request.
      if (self->m_IsNpc) {
        ToastKey("Ranks_Npc_Tip", 0.8f);
      } else {
        NetManager::Instance().GameRequest().onRoleInfo(0, self->roleId);
      }
    });
    uikit::OnClick(_buttonFight, this, [](ArenaItem* self) {
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(3001);
      if (self->mOnConsume) self->mOnConsume(self->_buttonFight.get(), self->mArenaRankInfo);
    });
    uikit::OnClick(_buttonFightHard, this, [](ArenaItem* self) {
      if (self->mOnConsume) self->mOnConsume(self->_buttonFightHard.get(), self->mArenaRankInfo);
    });
  }
  if (_rankLabel) _rankLabel->set_text(std::to_string(base.rank()));
  if (_labelName) _labelName->set_text(m_IsNpc ? NpcName(roleId) : display.role_name());
  if (_powerNum) _powerNum->set_text(std::to_string(display.power()));
  if (m_textLevel) m_textLevel->set_text(std::to_string(display.role_lvl()));
  // Created once under the face anchor; a second call only changes the picture.
  if (!mHeroCard && _faceTex) mHeroCard = pvp::SmallCard(_faceTex.get(), 12);
  if (mHeroCard) {
    // Whatever is not a player takes the NPC path here. GetIdByFaceId turns the face id into the
    // id of the NPC's leading hero, or -1 when the tables have none.
    if (base.arena_role().role_type() != module_define::E_ARENA_ROLE)
      mHeroCard->set_npcId(ArenaPanel::GetIdByFaceId(module_define::E_ARENA_NPC, display.face_id()));
    else
      mHeroCard->SetHeroCardFace(display.face_version(), display.ledra_id(), display.role_id(),
                                 display.main_hero_id(), display.face_id());
  }
  // Comes after the name has been set, because the badges are placed by the width of the name
  // label.
  ShowVIP();
}

// Lines the badges up behind the name. With the name at x -60 and 120 wide, the month card goes to
// x 60 and, being 40 wide, puts the VIP badge at x 100; without a month card the VIP badge itself
// goes to x 60.
void ArenaItem::ShowVIP() {
  if (!MonthCard || !VipRoot || !m_SpritesVipLevel) return;
  const engine::Vector3 namePos = _labelName ? _labelName->transform()->localPosition() : engine::Vector3::zero();
  const float nameWidth = _labelName ? static_cast<float>(_labelName->width()) : 0.0f;
  MonthCard->SetActive(isHasMonthCard);
  if (isHasMonthCard) MonthCard->transform()->set_localPosition(namePos + engine::Vector3{nameWidth, 0, 0});
  // Levels of 0 and below hide the badge. The panel relies on this when it passes -1 for the
  // player while VIP display is switched off.
  if (VIPLevel < 1) {
    VipRoot->SetActive(false);
    return;
  }
  VipRoot->SetActive(true);
  m_SpritesVipLevel->set_spriteNames(SpritesNameTool::GetNumStrings(VIPLevel));
  if (isHasMonthCard) {
    auto* sprite = MonthCard->GetComponent<uikit::UISprite>();
    const float w = sprite ? static_cast<float>(sprite->width()) : 0.0f;
    VipRoot->transform()->set_localPosition(MonthCard->transform()->localPosition() + engine::Vector3{w, 2, 0});
  } else {
    VipRoot->transform()->set_localPosition(namePos + engine::Vector3{nameWidth, 2, 0});
  }
}

// Picks the end to begin with. Unfolding grows the strip first and shows the details when the
// tween ends; folding hides the details first and then shrinks the strip, so they never stand
// outside it.
void ArenaItem::ChangeState() {
  if (mIsShowDetail && !mInitDetail) InitDetail();
  if (mIsShowDetail)
    ChangeDropbgState();
  else
    ChangeDetailState();
}

void ArenaItem::ChangeDropbgState() {
  if (!_dropBg) return;
  const int target = mIsShowDetail ? DROPBG_MAX_HEIGHT : DROPBG_MIN_HEIGHT;
  _dropBg->set_alpha(0.7f);
  uikit::TweenHeight* tween = uikit::TweenHeight::Begin(_dropBg.get(), 0.2f, target);
  // Drops callbacks left on the tween by an earlier run, so that one end does not report twice.
  tween->onFinished.clear();
  // The page may destroy the entry before the 0.2 seconds are over, so the callback holds a
  // checked reference instead of this.
  engine::Ref<ArenaItem> self(this);
  uikit::EventDelegate::Add(
      tween->onFinished,
      [self] {
        if (!self) return;
        // the callback may close the page: the guard is read again after it
        if (self->mTweenEndCallback) self->mTweenEndCallback();
        if (!self) return;
        // By now the height is final: an unfolded entry shows its details, a folded one makes its
        // strip invisible again.
        if (self->mIsShowDetail)
          self->ChangeDetailState();
        else if (self->_dropBg)
          self->_dropBg->set_alpha(0);
      },
      true);
}

// The second half of unfolding and the first half of folding. It calls ChangeDropbgState only when
// folding, while that method's callback calls back here only when unfolding, so the two cannot go
// round in a loop.
void ArenaItem::ChangeDetailState() {
  if (_details && _details->activeSelf() != mIsShowDetail) _details->SetActive(mIsShowDetail);
  if (!mIsShowDetail) ChangeDropbgState();
}

// Runs on the first unfolding only, so entries that are never opened make no line-up cards. The
// flag is not reset; a new list brings new entries.
void ArenaItem::InitDetail() {
  mInitDetail = true;
  if (_guildName) _guildName->set_text(mArenaRankInfo.base_info().guild_name());
  if (!_heroCard) return;
  const auto& heroes = mArenaRankInfo.hero_info().hero_list();
  engine::Transform* parent = _heroCard->transform()->parent();
  const engine::Vector3 origin = _heroCard->transform()->localPosition();
  for (int i = 0; i < heroes.size(); ++i) {
    GameObject* go = engine::Instantiate(_heroCard->gameObject());
    go->transform()->SetParent(parent);
    go->transform()->set_localScale(engine::Vector3::one());
    // Cards stand 110 apart, starting from the template's own place: from x -60 the next ones are
    // at 50 and 160.
    go->transform()->set_localPosition(origin + engine::Vector3{static_cast<float>(i) * 110.0f, 0, 0});
    go->SetActive(true);
    if (auto* card = go->GetComponent<ArenaHeroCard>())
      card->SetHeroSimpleInfo(mArenaRankInfo.base_info().arena_role().role_type(), heroes.Get(i),
                              mArenaRankInfo.base_info().role_display().face_id());
  }
  // The template goes last, when its clones exist; with an empty line-up no card is left on show.
  _heroCard->gameObject()->SetActive(false);
}

// ---- The list

ArenaPageArena* ArenaPageArena::Create(GameObject* parent) {
  GameObject* root = Child("PageArena", parent);
  // The list scrolls inside its own clip region, between the buttons above and below it.
  auto* clip = root->AddComponent<uikit::UIPanel>();
  clip->set_clipping(uikit::UIPanel::Clipping::SoftClip);
  clip->set_baseClipRegion({0, -235, 630, 600});
  clip->set_depth(2);
  auto* page = root->AddComponent<ArenaPageArena>();
  GameObject* items = Child("Root", root);
  page->_itemRoot = items->transform();
  // The template hangs under the page's root and not under Root, so it stays apart from the
  // entries. _dragObject is set before any cloning, because the clones take it over from here.
  ArenaItem* proto = BuildItem(root);
  proto->_dragObject = root;
  proto->gameObject()->SetActive(false);
  page->_itemProto = proto;
  page->m_dragObj = root->AddComponent<UIDragableObject>();
  return page;
}

// Includes the live entries, which the copy constructor does not copy.
void ArenaPageArena::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemProto);
  v.Visit(_itemRoot);
  v.Visit(m_dragObj);
  for (auto& item : mRankItems) v.Visit(item);
}

// A three-way comparison: 1, -1 or 0. The sort turns it into a strict "less than" by testing for a
// negative result.
int ArenaPageArena::SortByRank(const module_arena::PBArenaRankInfo& a, const module_arena::PBArenaRankInfo& b) {
  if (a.base_info().rank() > b.base_info().rank()) return 1;
  if (a.base_info().rank() < b.base_info().rank()) return -1;
  return 0;
}

// An entry's reference may already be empty if its object was destroyed elsewhere. Clearing the
// list afterwards keeps Restack away from the old entries.
void ArenaPageArena::ClearRankItems() {
  for (auto& item : mRankItems)
    if (item) engine::Object::Destroy(item->gameObject());
  mRankItems.clear();
}

// Replaces the whole list. The vector is taken by value because it is filtered and sorted here,
// and the old entries go first, so an empty list leaves an empty page.
void ArenaPageArena::SetArenaRankList(std::vector<module_arena::PBArenaRankInfo> rankList, OnConsume consume) {
  ClearRankItems();
  // A rank below 0 is no place on the ladder, and a challenge of it would go out as it stands.
  std::erase_if(rankList, [](const module_arena::PBArenaRankInfo& e) {
    if (e.base_info().rank() >= 0) return false;
    engine::Debug::LogWarning("arena: an entry of rank " + std::to_string(e.base_info().rank()) + " is left out");
    return true;
  });
  if (rankList.empty() || !_itemProto) return;
  // Equal ranks keep their order of arrival. ArenaPanel appends the player's own entry last, so in
  // a tie at rank 5 it stands below the other one.
  std::stable_sort(rankList.begin(), rankList.end(), [](const auto& a, const auto& b) { return SortByRank(a, b) < 0; });
  for (size_t i = 0; i < rankList.size(); ++i) {
    GameObject* go = engine::Instantiate(_itemProto->gameObject());
    // Named by rank, so that an entry can be found by path.
    go->set_name("ArenaItem_" + std::to_string(rankList[i].base_info().rank()));
    // The template is inactive, so its clone has to be switched on.
    go->SetActive(true);
    auto* item = go->GetComponent<ArenaItem>();
    item->SetArenaRankInfo(&rankList[i], engine::Bind(this, &ArenaPageArena::TweeningEnd), consume);
    item->SetClickItemCallback(
        engine::Bind(this, [](ArenaPageArena* self, ArenaItem* tapped) { self->OnClickArenaItem(tapped); }));
    // Only the best-ranked entry has its fight button tied to this key. The path depends on the
    // object names given in BuildItem; renaming one there would skip this step without an error.
    if (i == 0)
      if (engine::Transform* fight = go->transform()->Find("FightButtons/ButtonFight"))
        ButtonBase::Creat(fight->gameObject(), "arena_btn_fight_1");
    go->transform()->SetParent(_itemRoot.get());
    go->transform()->set_localScale(engine::Vector3::one());
    // Each entry starts at the origin. The first stays there and Restack hangs the others below
    // it.
    go->transform()->set_localPosition(engine::Vector3::zero());
    mRankItems.emplace_back(item);
  }
  mTweening = true;
  Restack();
  // This also releases a page whose list was replaced in mid-tween: the tween that would have
  // lowered the flag goes with the destroyed entries.
  mTweening = false;
}

// Places each entry by its predecessor, from the top down, because every step reads the position
// just set. Folded entries stand at y 0, -170 and -340 (160 high plus a space of 10); with the
// first fully unfolded, the second moves to -320.
void ArenaPageArena::Restack() {
  for (size_t i = 1; i < mRankItems.size(); ++i) {
    ArenaItem* prev = mRankItems[i - 1].get();
    ArenaItem* cur = mRankItems[i].get();
    if (prev == nullptr || cur == nullptr) continue;
    const engine::Vector3 p = prev->transform()->localPosition();
    cur->transform()->set_localPosition({p.x, p.y - prev->ItemHeight() - ITEM_SPACE, p.z});
  }
}

// The entries below must follow the strip while its height changes; outside a tween the positions
// stand still and need no work.
void ArenaPageArena::LateUpdate() {
  if (mTweening) Restack();
}

// Taps are ignored until the running tween has ended. Folding the other entries and toggling the
// tapped one start together, and a tap on the unfolded entry just folds it.
void ArenaPageArena::OnClickArenaItem(ArenaItem* item) {
  if (mTweening || item == nullptr) return;
  // Raised before ChangeState, whose tween lowers it again through TweeningEnd.
  mTweening = true;
  for (auto& other : mRankItems) {
    if (!other || other.get() == item || !other->mIsShowDetail) continue;
    other->mIsShowDetail = false;
    other->ChangeState();
  }
  item->mIsShowDetail = !item->mIsShowDetail;
  item->ChangeState();
}

// Restacks once more with the final heights, since LateUpdate stops doing so when the flag drops.
// The scroll limits are applied last because they depend on the new length of the list.
void ArenaPageArena::TweeningEnd() {
  Restack();
  mTweening = false;
  if (m_dragObj) m_dragObj->Restrict();
}
