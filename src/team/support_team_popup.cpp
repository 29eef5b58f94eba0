/*
 * Runs the popup that shows the team row, the support row and a scrolling list of bond blocks, and
 * builds its prefab in code. On initialize the popup clones a slot template for both rows and a
 * block template for the list, making only enough blocks to fill the view; Update adds the rest
 * over later frames. A tap on a team slot scrolls the list to the block with the same number,
 * while a tap on a support slot opens the hero change popup. When the support team changes, a
 * message redraws the support slots and the blocks already made. SupportCard is a separate view of
 * one support position.
 */
#include "team/support_team_popup.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/module_unlock.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/tutorial/guide_keys.h"
#include "hero/hero_common.h"
#include "hero/hero_prefab_parts.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

using uikit::optional_parts::Show;

using uikit::optional_parts::SetText;

// The hero on a slot's card, made on first need.
HeroCard* PutHero(engine::Ref<HeroCard>& held, engine::Transform* parent, HeroCard::CardSize size, float scale,
                  int depth, int heroId) {
  // Parent, scale, position and depth are applied only when the card is made; later calls change
  // just the hero, so different values passed then have no effect. If the card can't be created,
  // held stays empty and the next call tries again.
  if (!held) {
    HeroCard* card = HeroCard::createHeroCard(size);
    if (!card) return nullptr;
    card->transform()->SetParent(parent, false);
    card->transform()->set_localScale({scale, scale, scale});
    card->transform()->set_localPosition(engine::Vector3::zero());
    // A depth of 0 means the card keeps the depths it was created with.
    if (depth > 0) UIWidgetDepthFixer::setBaseDepth(card->gameObject(), depth);
    held = card;
  }
  // Slots hide their card when they become empty instead of dropping it, so a kept card may be
  // inactive here.
  if (!held->gameObject()->activeSelf()) held->gameObject()->SetActive(true);
  held->set_heroId(heroId);
  return held.get();
}

}  // namespace

// ---- MyTeamProto

MyTeamProto::MyTeamProto(const MyTeamProto& o)
    : MonoBase(o), mType(o.mType), mGoFrame(o.mGoFrame), mGOIconAdd(o.mGOIconAdd), mGoLabelBg(o.mGoLabelBg),
      mLabelLimitLevel(o.mLabelLimitLevel), mLabelName(o.mLabelName) {}

void MyTeamProto::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoFrame);
  v.Visit(mGOIconAdd);
  v.Visit(mGoLabelBg);
  v.Visit(mLabelLimitLevel);
  v.Visit(mLabelName);
  v.Visit(mHeroCard);
}

void MyTeamProto::Start() {
  uikit::OnClick(gameObject(), this, [](MyTeamProto* self, engine::GameObject*) { self->OnClick(); });
}

// Fills the slot for a 1-based index; the team lookups take index - 1. Team slots never lock,
// while an empty support slot compares the player's level with its unlock row. The lock is cleared
// first because the same slot is refilled whenever the support team changes, and a slot that was
// locked may have opened since.
void MyTeamProto::onSetHeroCard(int index, ProtoType type) {
  mLock = false;
  mIndex = index;
  mType = type;
  PlayerData& player = PlayerData::Instance();
  int pos = -1;
  if (type == ProtoType::team) {
    pos = player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(index - 1) : -1;
    Show(mGoFrame, false);
    Show(mGOIconAdd, false);
    if (mLabelLimitLevel) mLabelLimitLevel->gameObject()->SetActive(false);
  } else {
    pos = player.heroSupportTeam ? player.heroSupportTeam->getHeroPosAtSupportTeamIndex(index - 1) : -1;
    Show(mGoFrame, pos < 0);
    Show(mGoLabelBg, pos > 0);
    if (pos >= 0) {
      // A filled slot shows its hero only (it may have been an open one before).
      Show(mGOIconAdd, false);
      if (mLabelLimitLevel) mLabelLimitLevel->gameObject()->SetActive(false);
    } else {
      // Support slots are numbered on from six: the first one, index 1, reads the key
      // TeamPos_Pos7.
      const std::string key = "TeamPos_Pos" + std::to_string(index + 6);
      auto* unlocks = ProtoManager::Instance().getProto<ModuleUnlockConfig>();
      const config::DBModuleUnlock* row = unlocks ? unlocks->GetModuleUnlock(key) : nullptr;
      if (!row || !row->has_modulekey()) {
        engine::Debug::LogError(" the module_unlock can find the key : " + key);
        return;
      }
      const bool locked = player.level < row->openlevel();
      mLock = locked;
      Show(mGOIconAdd, !locked);
      if (mLabelLimitLevel) {
        mLabelLimitLevel->gameObject()->SetActive(locked);
        if (locked) mLabelLimitLevel->set_text(LanguageUtil::Get("HeroSupPos_UnLock", {std::to_string(row->openlevel())}));
      }
    }
  }
  // Both -1 and 0 mean that there is no hero to show. The card is only hidden, so PutHero can use
  // it again when the slot is filled.
  if (pos < 1) {
    if (mHeroCard) mHeroCard->gameObject()->SetActive(false);
    SetText(mLabelName, "");
    return;
  }
  const module_hero::PBHero* hero = player.getHeroPkgInfoAt(pos);
  if (!hero) {
    engine::Debug::LogError(" the HeroPos  is Errow : " + std::to_string(pos));
    return;
  }
  HeroCard* card = PutHero(mHeroCard, transform(), HeroCard::CardSize::Small, 0.75f, 10, hero->base_info().hero_id());
  if (!card || !mLabelName) return;
  // The first team slot shows the player's own role name instead of the card's name; the colour
  // comes from the card in both cases.
  mLabelName->set_text(type == ProtoType::team && index == 1 ? player.roleName : card->CardName());
  mLabelName->set_color(ConstDefine::GetColor(card->CardColor()));
}

// A locked slot swallows the tap, and a slot with no handler bound ignores it. The handler
// receives the 1-based index given to onSetHeroCard.
void MyTeamProto::OnClick() {
  if (mLock) return;
  if (itemClick.get()) itemClick.get()(mIndex);
}

// ---- SupportCard

SupportCard::SupportCard(const SupportCard& o)
    : MonoBase(o), mCardRoot(o.mCardRoot), mUnlock(o.mUnlock), mLock(o.mLock), mLabelTip(o.mLabelTip),
      mHeroName(o.mHeroName) {}

void SupportCard::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mCardRoot);
  v.Visit(mUnlock);
  v.Visit(mLock);
  v.Visit(mLabelTip);
  v.Visit(mHeroName);
  v.Visit(mHeroCard);
}

void SupportCard::set_Index(int v) {
  mIndex = v;
  setSupportCard();
}

// Redraws the card from the current support team. Unlike MyTeamProto, mIndex counts from 0 here
// and goes to the lookup as it is. mHeroPos is stored before the checks, so it also holds the
// non-positive value of an empty slot.
void SupportCard::setSupportCard() {
  PlayerData& player = PlayerData::Instance();
  const int pos = player.heroSupportTeam ? player.heroSupportTeam->getHeroPosAtSupportTeamIndex(mIndex) : -1;
  mHeroPos = pos;
  if (pos <= 0) {
    SetText(mHeroName, "");
    if (mHeroCard) mHeroCard->gameObject()->SetActive(false);
    // A negative index belongs to no support position, so the lock signs are left alone.
    if (mIndex < 0) return;
    const bool open = player.UnlockTeamPos(mIndex + 6);
    Show(mUnlock, open);
    Show(mLock, !open);
    if (!open) SetText(mLabelTip, LanguageUtil::Get("TeamPos_UnlockLevel", {std::to_string(player.UnlockLevelByPos(mIndex + 6))}));
    return;
  }
  const module_hero::PBHero* hero = player.getHeroPkgInfoAt(pos);
  if (!hero) {
    engine::Debug::LogError(" the HeroPos  is Errow : " + std::to_string(pos));
    return;
  }
  engine::Transform* root = mCardRoot ? mCardRoot.get() : transform();
  // Without a card root in the prefab the hero hangs directly on this object. The card keeps its
  // full scale and its own depths.
  PutHero(mHeroCard, root, HeroCard::CardSize::Embattle, 1.0f, 0, hero->base_info().hero_id());
  const HeroConfigData* row = hero::HeroRow(hero->base_info().hero_id());
  // Position 1 is shown under the player's role name. For other heroes a missing config row gives
  // an empty name.
  SetText(mHeroName, pos == 1 ? player.roleName : (row ? row->heroName : std::string()));
  Show(mUnlock, false);
  Show(mLock, false);
}

// ---- HeroSupportPopup

HeroSupportPopup::HeroSupportPopup(const HeroSupportPopup& o)
    : PanelBase(o), IMsgHandler(o), mProtoInfos(o.mProtoInfos), mProtoHero(o.mProtoHero), mGoSelect(o.mGoSelect),
      mTransRoot(o.mTransRoot), mTransTeamRoot(o.mTransTeamRoot), mTransSupRoot(o.mTransSupRoot),
      mWidgetFrame(o.mWidgetFrame) {}

HeroSupportPopup::~HeroSupportPopup() = default;

void HeroSupportPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mProtoInfos);
  v.Visit(mProtoHero);
  v.Visit(mGoSelect);
  v.Visit(mTransRoot);
  v.Visit(mTransTeamRoot);
  v.Visit(mTransSupRoot);
  v.Visit(mWidgetFrame);
  for (auto& b : mJoinInfos) v.Visit(b);
  for (auto& s : mSupports) v.Visit(s);
  for (auto& s : mTeamSlots) v.Visit(s);
}

void HeroSupportPopup::Start() {
  PanelBase::Start();
  hero::MakeFrame(this, kFrameHeight, "HeroSupPopup_Title", "HeroSupport_btnclose",
                  engine::Bind(this, [](HeroSupportPopup* self, engine::GameObject* go) { self->onClickBack(go); }));
  MsgManager::Instance().AddMsgHandler(MsgID::UPDATE_HERO_SUPPORTTEAM, this);
}

// The manager is asked for only if it still exists, as it may be gone before the popup when
// everything is torn down.
void HeroSupportPopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void HeroSupportPopup::initialize(const BundlePtr&) {
  onInitJoinInfos();
  onInitTeamAndSupport();
}

// Opening the popup makes the blocks in view; the ones under them follow one a
// frame, or all at once when a team slot asks for one not made yet.
void HeroSupportPopup::onInitJoinInfos() {
  // There is one block for each hero place in the team; with no team the count is 0 and the list
  // stays empty. The frame number is noted so that an Update in the same frame doesn't add another
  // block to the opening share.
  if (!mProtoInfos || !mTransRoot) return;
  const PlayerData& player = PlayerData::Instance();
  mBlockCount = player.heroTeam ? player.heroTeam->heros() : 0;
  mOpenFrame = engine::Time::frameCount();
  MakeBlocks(false);
}

// Adds at least one block per call. On opening, the loop goes on until the blocks reach past the
// visible height; after that its condition is already false, so each Update adds exactly one. With
// all set, it runs until none are left.
void HeroSupportPopup::MakeBlocks(bool all) {
  if (!mProtoInfos || !mTransRoot || allBlocksMade()) return;
  // A clone takes over the active state of its source, so the template is switched on while copies
  // are made and off again afterwards.
  mProtoInfos->SetActive(true);
  AddBlock();
  while (!allBlocksMade() && (all || mBlockTop > kFirstBlockTop - kBondsHeight)) AddBlock();
  // mBlockTop runs downwards and is negative, so its opposite is the height used so far: if it
  // stands at -230, the frame becomes 230 high.
  if (mWidgetFrame) mWidgetFrame->set_height(static_cast<int>(-mBlockTop));
  mProtoInfos->SetActive(false);
  if (allBlocksMade()) RestUpdate(true);
}

// The block's top is recorded before its height is taken off, under a key counted from 1 to match
// the team slots' index. SetContent returns the height used, so a block starting at -30 that is
// 200 high puts the next one at -230. mBlocksMade goes up even if the component is missing, which
// lets the loop in MakeBlocks end.
void HeroSupportPopup::AddBlock() {
  const int i = mBlocksMade++;
  engine::GameObject* go = engine::Instantiate(mProtoInfos.get(), mTransRoot.get());
  go->set_name(mProtoInfos->name() + std::to_string(i + 1));
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition({0, mBlockTop, 0});
  mDicIndexPosese[i + 1] = mBlockTop;
  auto* block = go->GetComponent<HeroJoinInfos>();
  if (!block) return;
  mBlockTop -= block->SetContent(i);
  mJoinInfos.emplace_back(block);
}

void HeroSupportPopup::Update() {
  if (allBlocksMade()) {
    RestUpdate(true);
  } else if (engine::Time::frameCount() != mOpenFrame) {  // the opening frame has made its share
    MakeBlocks(false);
  }
}

MyTeamProto* HeroSupportPopup::AddSlot(engine::Transform* parent, int i) {
  engine::GameObject* go = engine::Instantiate(mProtoHero.get(), parent);
  go->set_name(mProtoHero->name() + std::to_string(i + 1));
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localPosition({static_cast<float>(i) * mDistance, 0, 0});
  return go->GetComponent<MyTeamProto>();
}

// Team slots get one entry per hero place, support slots a fixed number. Both rows clone the same
// template and differ only in the type and the tap handler, and a row whose root is missing is
// skipped.
void HeroSupportPopup::onInitTeamAndSupport() {
  if (!mProtoHero) return;
  const PlayerData& player = PlayerData::Instance();
  const int n = player.heroTeam ? player.heroTeam->heros() : 0;
  mProtoHero->SetActive(true);
  for (int i = 0; i < n && mTransTeamRoot; ++i) {
    MyTeamProto* slot = AddSlot(mTransTeamRoot.get(), i);
    if (!slot) continue;
    slot->itemClick = engine::Bind(this, [](HeroSupportPopup* self, int index) { self->onClickTeamHero(index); });
    slot->onSetHeroCard(i + 1, ProtoType::team);
    mTeamSlots.emplace_back(slot);
  }
  for (int j = 0; j < HeroSupportTeam::Support_heros && mTransSupRoot; ++j) {
    MyTeamProto* slot = AddSlot(mTransSupRoot.get(), j);
    if (!slot) continue;
    slot->onSetHeroCard(j + 1, ProtoType::support);
    slot->itemClick = engine::Bind(this, [](HeroSupportPopup* self, int index) { self->onClickSupportHero(index); });
    mSupports.emplace_back(slot);
    ButtonBase::Creat(slot->gameObject(), "HeroSupport_teamProto_" + std::to_string(j + 1));
  }
  mProtoHero->SetActive(false);
}

// Only the support slots and the bond blocks are redrawn; the team row stays as it was filled on
// opening. Blocks made later are filled by SetContent when they are added, so they need no refresh
// here.
void HeroSupportPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID != MsgID::UPDATE_HERO_SUPPORTTEAM) return;
  for (size_t i = 0; i < mSupports.size(); ++i)
    if (mSupports[i]) mSupports[i]->onSetHeroCard(static_cast<int>(i) + 1, ProtoType::support);
  for (size_t j = 0; j < mJoinInfos.size(); ++j)
    if (mJoinInfos[j]) mJoinInfos[j]->RefresContent(static_cast<int>(j));
}

void HeroSupportPopup::onClickTeamHero(int index) {
  // The tapped slot's block may not be there yet, and its place depends on the heights of the
  // blocks above it, so the rest are made at once. If there is still no entry, the tap does
  // nothing.
  if (!mDicIndexPosese.count(index)) MakeBlocks(true);
  auto at = mDicIndexPosese.find(index);
  if (at == mDicIndexPosese.end()) return;
  if (mGoSelect) {
    mGoSelect->SetActive(true);
    // Uses the same spacing as AddSlot: index 3 lands at 2 * mDistance, the x of the third slot,
    // because the marker is a child of the team row.
    mGoSelect->transform()->set_localPosition({static_cast<float>(index - 1) * mDistance, 0, 0});
  }
  if (!mTransRoot) return;
  // Moves the list so that the block's top comes to mStarHeight in the parent's coordinates. A
  // block whose top is -230 needs the list at mStarHeight + 230.
  uikit::TweenPosition* tween =
      uikit::TweenPosition::Begin(mTransRoot->gameObject(), 0.2f, {0, mStarHeight - at->second, 0});
  // Makes sure no callback left on the tween runs when this move ends.
  if (tween) tween->onFinished.clear();
}

void HeroSupportPopup::onClickSupportHero(int index) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("hero", static_cast<int>(HeroStatus::SupportTeam));
  // The slots count from 1 but the support team counts from 0, so the third slot sends 2.
  bundle->setValue("teamIndex", index - 1);
  PanelManager::Instance().ShowPopup("panels/partner/PartnerChangePopup", bundle);
}

void HeroSupportPopup::onClickBack(engine::GameObject*) {
  // The close plays for a few frames: the blocks not made yet are never seen.
  mBlockCount = mBlocksMade;
  PanelManager::Instance().ClosePopup(gameObject());
}

// Leaves by the same way as the close button, so the making of further blocks stops here too.
bool HeroSupportPopup::onBackKey() {
  onClickBack(nullptr);
  return true;
}

// ---- the prefab

namespace SupportPrefabs {

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace prefab_kit;

// Centres a row of six slots: their x runs from -2.5 to +2.5 times mDistance.
constexpr float kRowLeft = -HeroSupportPopup::mDistance * 2.5f;

// Builds the slot template used for both rows. It is left inactive so that the template itself is
// not seen; onInitTeamAndSupport switches it on while cloning.
GameObject* Slot(GameObject* parent) {
  GameObject* go = Tappable(Child("Slot", parent), 80, 80);
  auto* slot = go->AddComponent<MyTeamProto>();
  slot->mGoFrame = Sprite("Frame", go, {}, 76, 76, "slot_empty", 4)->gameObject();
  slot->mGOIconAdd = Sprite("Add", go, {}, 36, 36, "icon_add", 5)->gameObject();
  slot->mLabelLimitLevel = Label("LimitLevel", go, {0, 0, 0}, OneLine(80, 12, 16));
  slot->mGoLabelBg = Sprite("NameBg", go, {0, -52, 0}, 84, 22, "count_bg", 11)->gameObject();
  slot->mLabelName = Label("Name", go, {0, -52, 0}, OneLine(84, 12, 16));
  go->SetActive(false);
  return go;
}

GameObject* BuildSupportTeamPopup() {
  GameObject* root = Child("HeroSupportPopup", nullptr);
  auto* popup = root->AddComponent<HeroSupportPopup>();
  GameObject* body = HeroPrefabs::FramedBody(root);
  Label("TeamCaption", body, {0, 340, 0}, OneLine(400, 6, 20), LanguageUtil::Get("HeroSupPopup_Team"));
  GameObject* team = Child("TeamRow", body, {kRowLeft, 280, 0});
  popup->mTransTeamRoot = team->transform();
  // Round the slot's frame, its foot above the slot's name.
  popup->mGoSelect = Sprite("Select", team, {}, 80, 80, "select_frame", 12)->gameObject();
  popup->mGoSelect->SetActive(false);
  Label("SupportCaption", body, {0, 210, 0}, OneLine(400, 6, 20), LanguageUtil::Get("HeroSupPopup_Support"));
  popup->mTransSupRoot = Child("SupportRow", body, {kRowLeft, 150, 0})->transform();
  // The bonds: a clipped area whose content scrolls by drags; a team slot's
  // tap moves the blocks inside it.
  GameObject* area = HeroPrefabs::ScrollArea("Bonds", body, {0, 80, 0}, 540,
                                             static_cast<int>(HeroSupportPopup::kBondsHeight), 3);
  // A tapped team slot brings its block's top to y = 92 of the list's parent;
  // the holder puts that just under the area's top edge, and the list rests
  // where the first team slot's tap would bring it.
  GameObject* holder = Child("Holder", area->transform()->Find("Content")->gameObject(),
                             {0, -40 - HeroSupportPopup::mStarHeight, 0});
  // With the holder at -40 - mStarHeight, this puts the list's origin at -10 in the content. A
  // block top of -30 then lies at -40, the same height at which a tapped block comes to rest.
  GameObject* blocks = Child("Blocks", holder, {0, HeroSupportPopup::mStarHeight + 30, 0});
  popup->mTransRoot = blocks->transform();
  popup->mWidgetFrame = Sprite("Frame", blocks, {0, 0, 0}, 540, 30, "bar_inner", 1);
  // With the pivot at the top, the height set in MakeBlocks grows the frame downwards along with
  // the blocks while its upper edge stays in place.
  popup->mWidgetFrame->set_pivot(uikit::Pivot::Top);
  GameObject* templates = Child("Templates", root);
  popup->mProtoInfos = BondPrefabs::JoinBlock(templates, {})->gameObject();
  popup->mProtoHero = Slot(templates);
  return root;
}

}  // namespace

// Ties the popup's path to its builder, so this has to run before the popup is first loaded by
// that path.
void Register() { engine::Resources::RegisterPrefab(HeroSupportPopup::kPath, BuildSupportTeamPopup); }

}  // namespace SupportPrefabs
