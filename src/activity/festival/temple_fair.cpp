/*
 * Plays a board game in which a die moves a role along a row of squares and each stop gives what
 * its square holds. onInitFairPage sets up the board from the server's answer; a tap then sends a
 * throw, onGoNext stores the result and plays the toss, onTossEnd works out the target, and
 * onMoveComplete takes the role there hop by hop before onGetAward acts on the square. mCurIndex
 * is where the role stands and mEndIndex where it has to stop. isMoving locks the die from the tap
 * until the move is over, and the steps have to keep it right between them.
 */
#include "activity/festival/temple_fair.h"

#include <limits>
#include <string>

#include "activity/festival/festival_common.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/res.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/random.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "tween/action/action_player.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/render_texture_atlas.h"

using engine::GameObject;
using engine::Vector3;
using festival::Show;

void FairTempleActive::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(mGoGezi);
  v.Visit(mGoMultAward);
  v.Visit(mGoDiceEffect);
  v.Visit(mGoMultCout);
  v.Visit(mGoIconGold);
  v.Visit(mTranDicePart);
  v.Visit(mTranTopPart);
  v.Visit(mSpriteDice);
  v.Visit(mLabelEndTime);
  v.Visit(mLabelCost);
  v.Visit(mGoRole);
  v.Visit(mTexRole);
  v.Visit(cInfo);
  v.Visit(fTalk);
  for (auto& r : mGeRoots) v.Visit(r);
  v.Visit(_contentPanel);
  v.Visit(_uiPanel);
  v.Visit(_tipPanel);
  v.Visit(_itemDetailPanel);
  v.Visit(_MaskpartPanel);
  for (auto& [i, g] : mDicGezi) v.Visit(g);
  v.Visit(mGoEffectDice);
}

// The tip and detail panels go above the page's depth and the others below it: for depth 20 they
// get 30 and 29, against 19, 18 and 17.
void FairTempleActive::setPanelDepth(int d) {
  if (_MaskpartPanel) _MaskpartPanel->set_depth(d - 1);
  if (_contentPanel) _contentPanel->set_depth(d - 2);
  if (_uiPanel) _uiPanel->set_depth(d - 3);
  if (_tipPanel) _tipPanel->set_depth(d + 10);
  if (_itemDetailPanel) _itemDetailPanel->set_depth(d + 9);
}

void FairTempleActive::fixPanelClippingSize() {
  // The top part moves between y 235 and 320 with the height factor, so 0.5 gives 277.5.
  if (mTranTopPart) mTranTopPart->set_localPosition({0, engine::Mathf::Lerp(235, 320, festival::HeightFactor(gameObject())), 0});
}

// The answer may come before the page's first frame: the page listens from
// the moment it asks.
void FairTempleActive::listen() {
  for (int id : {MsgID::FAIRTEMPLE_ACTIVE_ENTER, MsgID::FAIRTEMPLE_ACTIVE_NEXT, MsgID::FAIRTEMPLE_ACTIVE_RESETDICE})
    MsgManager::Instance().AddMsgHandler(id, this);
}

void FairTempleActive::Start() {
  listen();
  if (mSpriteDice) {
    uikit::UIEventListener::Get(mSpriteDice->gameObject())->onClick =
        engine::Bind(this, &FairTempleActive::onShakeDice);
  }
  fixPanelClippingSize();
}

void FairTempleActive::OnEnable() {
  // Drops the effect of an earlier throw, so that it is not on show when the page is enabled
  // again.
  if (mGoEffectDice) engine::Object::Destroy(mGoEffectDice.get());
  mGoEffectDice = nullptr;
}

void FairTempleActive::setData(const AwardClass& info) {
  listen();
  NetManager::Instance().GameRequest().onEnterFair();
  const ActiveCell* cell = info.activeData();
  if (cell && cell->ActiveOpenData && mLabelEndTime && cell->ActiveOpenData->end_time() > 0)
    mLabelEndTime->set_text(LanguageUtil::Get(
        "FestivalActive_FairEndTime", {festival::DateText(cell->ActiveOpenData->end_time(), "Common_Data_YM")}));
  // The idle effect and the die's idle action start with the first data. Once isInit is up, later
  // calls hide the effect and leave the die's action alone.
  Show(mGoDiceEffect.get(), !isInit);
  if (isInit || !mSpriteDice) return;
  ActionPlayer::Get(mSpriteDice->gameObject())->playAction(kDiceIdle, ActionPlayer::ActionPlayerDelegate{});
  isInit = true;
}

void FairTempleActive::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::FAIRTEMPLE_ACTIVE_ENTER: onInitFairPage(bundle); break;
    case MsgID::FAIRTEMPLE_ACTIVE_NEXT: onGoNext(bundle); break;
    // Frees the die with no move made, so the player can tap again after a throw that led to
    // nothing.
    case MsgID::FAIRTEMPLE_ACTIVE_RESETDICE: isMoving = false; break;
    default: break;
  }
}

// With no free throws the price and the gold icon show; otherwise the number of free throws shows
// without the icon. onGoNext stores new values early, but they reach the label through this call
// at the end of the toss.
void FairTempleActive::writeCost() {
  if (mLabelCost)
    mLabelCost->set_text(mFreeCount < 1 ? festival::Fmt("FestivalActive_FairCostGold", mCurCost)
                                        : festival::Fmt("FestivalActive_FairFreeTime", mFreeCount));
  Show(mGoIconGold.get(), mFreeCount < 1);
}

// Gives one sprite name per digit, in reading order: 12 becomes txt_33X43_1 and txt_33X43_2.
std::vector<std::string> FairTempleActive::getSpritesName(int c) {
  std::vector<std::string> names;
  for (char digit : std::to_string(c)) names.push_back(std::string("txt_33X43_") + digit);
  return names;
}

// Rebuilds the state from the server's answer, which also frees the die. It runs for the first
// answer and again when the role has reached the last square, so squares that exist are refilled,
// not made twice.
void FairTempleActive::onInitFairPage(const BundlePtr& bundle) {
  if (!bundle) return;
  isMoving = false;
  mMultiAward = bundle->getValue<int32_t>("multiAward");
  mFreeCount = bundle->getValue<int32_t>("free");
  mCurCost = bundle->getValue<int32_t>("cost");
  mCurIndex = bundle->getValue<int32_t>("curPos");
  // Kept to be sent back with the next throw.
  mVerson = bundle->getValue<int32_t>("version");
  mListInfos = bundle->getValue<std::vector<module_active::PBTempleFairGridInfo>>("list");
  writeCost();
  if (mMultiAward > 1) {
    Show(mGoMultAward.get(), true);
    if (mGoMultCout) mGoMultCout->set_spriteNames(getSpritesName(mMultiAward));
  } else {
    Show(mGoMultAward.get(), false);
  }
  // The position is used to index the roots, so it is checked first. A bad one is logged and
  // leaves the role and mEndIndex as they were, while the squares are still filled.
  if (mCurIndex < 0 || mCurIndex > lastIndex()) {
    engine::Debug::LogError(" curPos is Errow :" + std::to_string(mCurIndex));
  } else {
    if (mGoRole && mGeRoots[static_cast<size_t>(mCurIndex)]) {
      Show(mGoRole.get(), true);
      mGoRole->transform()->set_localPosition(mGeRoots[static_cast<size_t>(mCurIndex)]->localPosition());
    }
    loadRole();
    mEndIndex = mCurIndex;
  }
  // Entries without a root and roots without an entry are both left out.
  const size_t n = std::min(mListInfos.size(), mGeRoots.size());
  for (size_t i = 0; i < n; ++i) {
    const int index = static_cast<int>(i);
    if (FairActiveGezi* g = square(index)) {
      g->onSetGeziInfo(mListInfos[i]);
      continue;
    }
    if (!mGoGezi || !mGeRoots[i]) continue;
    GameObject* go = engine::Instantiate(mGoGezi.get(), mGeRoots[i].get());
    go->SetActive(true);
    go->set_name("Square" + std::to_string(index));  // found by its index
    go->transform()->set_localPosition(Vector3::zero());
    go->transform()->set_localScale(Vector3::one());
    auto* g = go->GetComponent<FairActiveGezi>();
    if (!g) continue;
    g->onSetGeziInfo(mListInfos[i]);
    // Bound once as the square is made; a refill keeps the binding.
    g->onPress = engine::Bind(this, &FairTempleActive::onPressCheckItem);
    mDicGezi[index] = g;
  }
}

// The leading hero's battle picture, cut to a window round the face.
void FairTempleActive::loadRole() {
  PlayerData& player = PlayerData::Instance();
  if (!mTexRole || !player.heroTeam) return;
  // Goes from the hero at the team's first place to its config row and from there to its art. If a
  // link is missing the picture stays as it was.
  const module_hero::PBHero* hero = player.getHeroPkgInfoAt(player.heroTeam->getHeroPosAtTeamIndex(0));
  auto* heroes = ConfigTable<HeroConfig>();
  const HeroConfigData* row = hero && heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
  auto* arts = ConfigTable<HeroResConfig>();
  const HeroResConfigData* art = row && arts ? arts->getHeroResConfigData(row->resId) : nullptr;
  if (!art) return;
  const bool male = row->gender == static_cast<int32_t>(Gender::Male);
  // The callback may run after the page is gone, so it holds a reference to the texture widget and
  // tests it instead of using the page.
  engine::Ref<UITexturePolygonClip> tex = mTexRole;
  RenderTextureAtlas::Instance()->getUITexture(
      art->battleImage,
      [tex, male](engine::Material* mat, engine::Rect uv) {
        if (!tex || !mat || !mat->mainTexture()) return;
        const float w = static_cast<float>(mat->mainTexture()->width());
        const float h = static_cast<float>(mat->mainTexture()->height());
        const float ox = male ? 154.0f : 184.0f;
        const float oy = male ? 333.0f : 287.0f;
        tex->set_material(mat);
        // Pixel offsets are divided by the size of the whole texture, because the picture is one
        // part of it and uv gives where that part begins. On a texture 1024 wide, the window is
        // 132 / 1024 = 0.129 wide and, for a male hero, begins 0.150 to the right of uv.x.
        tex->set_uvRect({uv.x + ox / w, uv.y + oy / h, 132 / w, 132 / h});
      },
      512, 512);
}

FairActiveGezi* FairTempleActive::square(int index) const {
  auto it = mDicGezi.find(index);
  return it == mDicGezi.end() ? nullptr : it->second.get();
}

// The lock set here is released by the end of the move, by a reset message or by a new page
// answer.
void FairTempleActive::onShakeDice() {
  if (isMoving) return;
  NetManager::Instance().GameRequest().onGoToNextArena(mVerson);
  isMoving = true;
}

void FairTempleActive::onChangeSprite() {
  // isResult stops the random faces once onTossEnd has put up the real one; a late change would
  // otherwise cover it.
  if (!isResult && mSpriteDice) mSpriteDice->set_spriteName("icon_touzi" + std::to_string(engine::Random::Range(1, 7)));
}

// Stores the answer at once but shows its cost and face after the toss. The lock from onShakeDice
// stays in place all through.
void FairTempleActive::onGoNext(const BundlePtr& bundle) {
  if (!bundle) return;
  isResult = false;
  Show(mGoDiceEffect.get(), false);
  // The toss uses the same player as the idle action, so the idle action is stopped first.
  if (mSpriteDice) ActionPlayer::Get(mSpriteDice->gameObject())->stop();
  const int dice = bundle->getValue<int32_t>("dice");
  mMultiAward = bundle->getValue<int32_t>("multiAward");
  mCurCost = bundle->getValue<int32_t>("nextCost");
  mFreeCount = bundle->getValue<int32_t>("free");
  const auto drop = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("drop");
  // An answer without a drop gives an empty list, so the rewards of the throw before are not shown
  // again.
  mDrops = drop ? *drop : module_drop::PBDropList();
  if (mGoEffectDice) engine::Object::Destroy(mGoEffectDice.get());
  mGoEffectDice = nullptr;
  engine::Ref<FairTempleActive> self(this);
  // The effect may finish loading after the page has been destroyed, so the callback checks the
  // page before it attaches anything. The page keeps the effect in order to remove it at the next
  // throw.
  Res::Load<GameObject>(kDiceEffect, [self](GameObject* prefab) {
    if (!prefab || !self || self->destroyed() || !self->mTranDicePart) return;
    GameObject* effect = engine::Instantiate(prefab, self->mTranDicePart.get());
    effect->transform()->set_localPosition({0, 0, 10});
    effect->transform()->set_localScale(Vector3::one());
    UIWidgetDepthFixer::setBaseDepth(effect, 40);
    self->mGoEffectDice = effect;
  });
  if (mLabelCost) {
    // The changing faces play on the cost label's object, which leaves the die's own player free
    // for the toss at the same time.
    ActionPlayer* faces = ActionPlayer::Get(mLabelCost->gameObject());
    faces->registerFunction("change",
                            ActionFunctions::CallFuncDelegate(engine::Bind(this, &FairTempleActive::onChangeSprite)));
    if (faces->isPlaying()) faces->stop();
    faces->playAction(kFaces, ActionPlayer::ActionPlayerDelegate{});
  }
  // Without a die sprite there is nothing to animate, so the result is applied right away.
  if (!mSpriteDice) {
    onTossEnd(dice);
    return;
  }
  ActionPlayer* die = ActionPlayer::Get(mSpriteDice->gameObject());
  // The throw is captured by value, because it is needed after this method has returned.
  die->registerFunction("end", ActionFunctions::CallFuncDelegate(
                                   engine::Bind(this, [dice](FairTempleActive* self) { self->onTossEnd(dice); })));
  die->playAction(kToss, ActionPlayer::ActionPlayerDelegate{});
}

void FairTempleActive::onTossEnd(int dice) {
  writeCost();
  if (mSpriteDice) mSpriteDice->set_spriteName("icon_touzi" + std::to_string(dice));
  isResult = true;
  int value = dice;
  // A throw past the end is cut to the last square: at 28 with a last index of 30, a 5 becomes 2.
  if (mCurIndex + value > lastIndex()) value = lastIndex() - mCurIndex;
  // Set before the hops begin, because onMoveComplete compares against it after each one.
  mEndIndex = mCurIndex + value;
  onPlayMoveAnimation(value);
}

// Sets the target and the midpoint of the hop from the current square to the next. From (0, 0) to
// (100, 40) the midpoint is (50, 20), with z taken from the target. Callers make sure that a next
// square exists.
void FairTempleActive::aimHop() {
  lastP = mGeRoots[static_cast<size_t>(mCurIndex)]->localPosition();
  p = mGeRoots[static_cast<size_t>(mCurIndex + 1)]->localPosition();
  center = {(p.x + lastP.x) / 2, (p.y + lastP.y) / 2, p.z};
}

// Starts a run of n hops on the role's own player. The range test comes first because aimHop reads
// the root after the current one.
void FairTempleActive::onPlayMoveAnimation(int n) {
  if (mCurIndex + 1 > lastIndex() || mCurIndex < 0) return;
  // No hop to make: the die is free again at once.
  if (n <= 0) {
    isMoving = false;
    return;
  }
  if (!mGoRole) return;
  ActionPlayer* player = ActionPlayer::Get(mGoRole.get());
  if (player->isPlaying()) player->stop();
  aimHop();
  engine::Ref<FairTempleActive> self(this);
  player->registerFunction("complete",
                           ActionFunctions::CallFuncDelegate(engine::Bind(this, &FairTempleActive::onMoveComplete)));
  // The script reads its target through this getter, so one action can serve several hops:
  // onMoveComplete aims again between them and the same names then give new points. The number of
  // hops, t, is fixed at the start.
  player->variableGetterFunction = [self, n](const std::string& name) -> double {
    // the player still needs a value once the fair is gone
    if (!self) return std::numeric_limits<double>::quiet_NaN();
    if (name == "x") return self->p.x;
    if (name == "y") return self->p.y;
    if (name == "z") return self->p.z;
    if (name == "t") return n;
    if (name == "x1") return self->center.x;
    if (name == "y1") return self->center.y;
    if (name == "z1") return self->center.z;
    return std::numeric_limits<double>::quiet_NaN();
  };
  player->playAction(kHop, ActionPlayer::ActionPlayerDelegate{});
}

void FairTempleActive::onMoveComplete() {
  // With the role on 3 and the end at 5, the first call moves to 4 and aims at 5, and the second
  // reaches 5 and goes on to the award.
  ++mCurIndex;
  if (mCurIndex < mEndIndex) {
    aimHop();
    return;
  }
  // Lowered before the award, because a square that moves the role on raises the lock again.
  isMoving = false;
  onGetAward();
  // The last square ends the walk, so the page asks the server for its state again.
  if (mCurIndex == lastIndex()) NetManager::Instance().GameRequest().onEnterFair();
}

// Acts on the square where the role stopped; squares it passed over are not handled. A square of
// type -5 sends the role on, and the end of that move comes back here for the new square.
void FairTempleActive::onGetAward() {
  FairActiveGezi* g = square(mCurIndex);
  if (!g) return;
  g->set_GiftGet(true);
  switch (g->DType()) {
    case -5: {
      isMoving = true;
      int k = g->ItemCount();
      // Cut to the last square in the same way as a throw.
      if (mCurIndex + k > lastIndex()) k = lastIndex() - mCurIndex;
      mEndIndex = mCurIndex + k;
      // The role rests for half a second before moving on, with the die still locked.
      festival::After(gameObject(), 0.5f,
                      engine::Bind(this, [k](FairTempleActive* self) { self->onPlayMoveAnimation(k); }));
      break;
    }
    // Shows the drops that came with the throw, not the square's own data.
    case -3: festival::ShowGain(festival::Props(mDrops.props_list())); break;
    case -4:
      Show(mGoMultAward.get(), true);
      // The sign takes its number from the square's item count.
      if (mGoMultCout) mGoMultCout->set_spriteNames(getSpritesName(g->ItemCount()));
      break;
    default:
      // Other squares put the multiplier sign away and open the talk panel with the multiplier
      // from the latest answer.
      if (mGoMultAward && mGoMultAward->activeSelf()) mGoMultAward->SetActive(false);
      if (!fTalk) break;
      fTalk->gameObject()->SetActive(true);
      fTalk->InitInfo(*g, g->BigGift(), mMultiAward);
      break;
  }
}

// A square calls this on press and on release; the release fades the tip out and leaves its text
// alone.
void FairTempleActive::onPressCheckItem(bool isPress, FairActiveGezi* fg) {
  if (!cInfo || !fg) return;
  GameObject* tip = cInfo->gameObject();
  if (!isPress) {
    festival::FadeTip(tip, false);
    return;
  }
  cInfo->setItem(fg->ItemTitle(), fg->ItemDes());
  engine::Transform* parent = tip->transform()->parent();
  const Vector3 q = parent ? parent->InverseTransformPoint(fg->transform()->position()) : fg->transform()->position();
  // This comes to three quarters of the square's x on both sides, so 320 gives 240 and -320 gives
  // -240. The tip sits 40 above the square.
  festival::FadeTip(tip, true, {(q.x - 320) * 0.75f + 240, q.y + 40, q.z});
}
