/*
 * Turns a square's server record into what is drawn on it, and fills the talk window and the tip
 * that describe it. onSetGeziInfo stores the record, finds the award row by detailType and then
 * lets InitInfo switch on the parts that belong to the type. The talk reads the square back
 * through DType, TalkDes and ItemCount, so the square needs its record before the talk opens. When
 * the award row is missing, texts and icon name keep their earlier values.
 */
#include "activity/festival/fair_squares.h"

#include <cmath>

#include "activity/festival/festival_common.h"
#include "config/tables/award.h"
#include "config/tables/hero.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "player/model/config_tables.h"
#include "tween/action/action_player.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/render/render_texture_atlas.h"

using engine::GameObject;
using engine::Vector3;
using festival::Show;

// ---- A square

void FairActiveGezi::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoBg1);
  v.Visit(mGoBg2);
  v.Visit(mGoBgStart);
  v.Visit(mGoItemNum);
  v.Visit(mGoMask);
  v.Visit(mGoEffect);
  v.Visit(mGoEffectQuan);
  v.Visit(mSpriteGift);
  v.Visit(mLabelSpecil);
  v.Visit(mLabelNum);
  v.Visit(players);
}

// The handler looks up onPress when a press arrives, not when it is installed, so the owner may
// set the callback after Start. Until then presses are dropped.
void FairActiveGezi::Start() {
  uikit::UIEventListener::Get(gameObject())->onPress =
      engine::Bind(this, [](FairActiveGezi* self, GameObject*, bool pressed) {
        if (self->onPress) self->onPress(pressed, self);
      });
}

// Only a common square takes its key from award_type. The others have a fixed key: grid_type 3
// gives 4 whatever its award_type says. An unlisted grid_type ends at 0.
int FairActiveGezi::KindOf(const module_active::PBTempleFairGridInfo& info) {
  switch (static_cast<GeZiType>(info.grid_type())) {
    case GeZiType::Start: return -1;
    case GeZiType::Common: return info.award_type();
    case GeZiType::LittleGift: return 4;
    case GeZiType::BigGift: return -3;
    case GeZiType::MultilAward: return -4;
    case GeZiType::Move: return -5;
  }
  return 0;
}

void FairActiveGezi::set_GiftGet(bool got) {
  ifGiftGet = got;
  Show(mGoMask.get(), got);
}

// The order matters: detailType must be set before the row lookup, and set_GiftGet must run before
// InitInfo, which reads ifGiftGet to decide whether a gift may animate.
void FairActiveGezi::onSetGeziInfo(const module_active::PBTempleFairGridInfo& info) {
  mGtype = static_cast<GeZiType>(info.grid_type());
  mItemCount = info.award_num();
  detailType = KindOf(info);
  set_GiftGet(info.is_got_award());
  auto* table = ConfigTable<FairAwardConfigs>();
  if (const FairAwardData* row = table ? table->getAwardData(detailType) : nullptr) {
    mSpriteName = row->IconName;
    mItemTitle = row->ItemTitle;
    mItemDes = row->ItemDes;
    mTalkDes = row->talkDes;
    Show(mGoEffectQuan.get(), row->effectTarget > 0);
  }
  InitInfo();
}

// The cases only switch parts on, so they rely on a square whose parts start hidden, as its prefab
// leaves them.
void FairActiveGezi::InitInfo() {
  switch (mGtype) {
    case GeZiType::Common:
    case GeZiType::LittleGift:
    case GeZiType::BigGift:
      Show(mGoBg1.get(), true);
      if (mSpriteGift) {
        Show(mSpriteGift->gameObject(), true);
        mSpriteGift->set_spriteName(mSpriteName);
      }
      if (mGtype == GeZiType::Common) {
        // A count of 1 gets no badge; a count of 3 shows the badge with 3 in its text.
        if (mItemCount >= 2) {
          Show(mGoItemNum.get(), true);
          if (mLabelNum) mLabelNum->set_text(festival::Fmt("Common_Multiply", mItemCount));
        }
        return;
      }
      onSetTweenAnimation();
      if (mGtype == GeZiType::BigGift) {
        ifBigGift = true;
        Show(mGoEffect.get(), true);
      }
      return;
    case GeZiType::Start: Show(mGoBgStart.get(), true); return;
    default:
      Show(mGoBg2.get(), true);
      if (mLabelSpecil) {
        Show(mLabelSpecil->gameObject(), true);
        if (mGtype == GeZiType::Move) mLabelSpecil->set_text(festival::Fmt("Fair_Gezi_MoveFoward", mItemCount));
        if (mGtype == GeZiType::MultilAward) mLabelSpecil->set_text(festival::Fmt("Fair_Gezi_Award", mItemCount));
      }
      return;
  }
}

// set_GiftGet does not lead here, so a running idle stops when a record marked as got is set
// again.
void FairActiveGezi::onSetTweenAnimation() {
  if (ifGiftGet) {
    if (players) players->stop();
    return;
  }
  // The isPlaying test keeps a repeated record from starting a second loop on the same icon.
  if ((players && players->isPlaying()) || !mSpriteGift) return;
  players = ActionPlayer::Get(mSpriteGift->gameObject());
  players->playAction(kIdle, ActionPlayer::ActionPlayerDelegate{});
}

bool FairActiveGezi::idling() const { return players && players->isPlaying(); }

// ---- The award talk

void FairActiveTalkAward::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mHeroTex);
  v.Visit(mLabelName);
  v.Visit(mLabelTalk);
  v.Visit(mGoItem);
  v.Visit(ic);
  v.Visit(mGoMask);
  v.Visit(mItemTips);
  v.Visit(mGoTalkWnd);
  v.Visit(mItemBase);
}

void FairActiveTalkAward::Start() {
  if (!mGoMask) return;
  uikit::UIEventListener::Get(mGoMask.get())->onClick = engine::Bind(this, &FairActiveTalkAward::onHideIt);
}

// With `big` set nothing is touched. Otherwise the window zooms up from scale zero in 0.3 s, even
// if no award row is found afterwards.
void FairActiveTalkAward::InitInfo(const FairActiveGezi& fg, bool big, int mul) {
  if (big) return;
  if (mGoTalkWnd) {
    mGoTalkWnd->transform()->set_localScale(Vector3::zero());
    if (auto* zoom = uikit::TweenScale::Begin(mGoTalkWnd.get(), 0.3f, Vector3::one())) {
      zoom->method = uikit::UITweener::Method::EaseInOut;
      zoom->onFinished.clear();
    }
  }
  auto* table = ConfigTable<FairAwardConfigs>();
  const FairAwardData* row = table ? table->getAwardData(fg.DType()) : nullptr;
  if (!row) return;
  auto* heroes = ConfigTable<HeroConfig>();
  // The award row's resId is a key of the hero table, and that hero's own resId is the key of the
  // art table. Without a hero the name is emptied and the picture stays, but the award is still
  // shown.
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(row->resId) : nullptr;
  auto* arts = ConfigTable<HeroResConfig>();
  const HeroResConfigData* art = hero && arts ? arts->getHeroResConfigData(hero->resId) : nullptr;
  if (art && mHeroTex) {
    // The callback holds its own reference to the picture and tests it again, in case the picture
    // is gone when the atlas answers.
    engine::Ref<uikit::UITexture> tex = mHeroTex;
    RenderTextureAtlas::Instance()->getUITexture(
        art->battleImage,
        [tex](engine::Material* mat, engine::Rect uv) {
          if (!tex) return;
          tex->set_material(mat);
          tex->set_uvRect(uv);
        },
        512, 512);
  }
  if (mLabelTalk) mLabelTalk->set_text(fg.TalkDes());
  if (mLabelName) mLabelName->set_text(hero ? hero->heroName : std::string());
  Show(mGoItem.get(), true);
  // The icon is copied from `ic` once and kept, so later calls only refill it. The template is
  // inactive, hence SetActive on the copy.
  if (!mItemBase && ic && mGoItem) {
    GameObject* copy = engine::Instantiate(ic->gameObject(), mGoItem->transform());
    copy->SetActive(true);
    copy->transform()->set_localPosition(Vector3::zero());
    copy->transform()->set_localScale(Vector3::one());
    mItemBase = copy->GetComponent<ItemCtrlBase>();
  }
  if (!mItemBase) return;
  if (mItemTips) mItemBase->setBundlePanel(mItemTips.get());
  mItemBase->set_isShowBundle(true);
  mItemBase->set_type(row->PropsType);
  mItemBase->set_itemId(row->PropsId);
  // With mul 2, PropsNum 5 and a square count of 3 the icon shows 30.
  mItemBase->set_itemNum(mul * row->PropsNum * fg.ItemCount());
}

// ---- The item tip

void FairItemShow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_background);
  v.Visit(_line);
  v.Visit(_tops);
  v.Visit(_bottoms);
  v.Visit(_textName);
  v.Visit(_textDesc);
}

void FairItemShow::setItem(const std::string& title, const std::string& des) {
  // The layout is measured once, before the first change, so that repeated calls start from the
  // prefab's height instead of adding to the last one.
  if (!Init) {
    mCachedBackgroundHeight = _background ? _background->height() : 0;
    mCachedLinePosition = _line ? _line->transform()->localPosition() : Vector3::zero();
    Init = true;
  }
  if (_textName) _textName->set_text(title);
  if (_textDesc) _textDesc->set_text(des);
  // The text must be set before it is measured. With a background of 110 and a description printed
  // 64 high, d is 24: the background becomes 134, the line rises by 24 and the top edge moves to
  // 134. A shorter text gives a negative d and shrinks the tip.
  const float d = (_textDesc ? _textDesc->printedSize().y : mCachedDescHeight) - mCachedDescHeight;
  const int height = mCachedBackgroundHeight + engine::Mathf::RoundToInt(d);
  if (_background) _background->set_height(height);
  if (_line) _line->transform()->set_localPosition(mCachedLinePosition + Vector3{0, d, 0});
  if (_tops) _tops->transform()->set_localPosition({0, static_cast<float>(height), 0});
}
