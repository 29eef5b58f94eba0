/*
 * Declares three behaviours that split their state in two: public references wired up by the
 * prefab builder, and private values filled at run time. The copy constructors take over the first
 * group only, so a copy made from a template starts without a record, handler or cached layout. A
 * new reference therefore has to be added to the copy constructor if copies need it, and to
 * VisitRefs, which lists every Ref member of its class.
 */
#pragma once
// The temple fair's squares and its two small popups: a square turns the
// server's record and its fair award row into its look and reports presses;
// the award talk has a hero announce the award of the square reached; the
// item tip names and describes a square while it is pressed.
#include <functional>
#include <string>

#include "active/module_active.pb.h"
#include "engine/behaviour.h"
#include "ui/items/item_ctrl_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class ActionPlayer;
class FairActiveGezi;

// The values are those of grid_type in the server's record, which is cast straight to this enum,
// so they can't be renumbered here alone.
enum class GeZiType { Start = 1, Common = 2, LittleGift = 3, BigGift = 4, MultilAward = 5, Move = 6 };

using onItemPress = std::function<void(bool isPress, FairActiveGezi* gezi)>;

class FairActiveGezi : public engine::Behaviour {
 public:
  static constexpr const char* kIdle =
      "Repeat(10000,Sequence(Delay(rand*2+1),ScaleTo(0.8,0.8,0.8,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic))))";

  FairActiveGezi() = default;
  // onPress, the record's values and the idle player are left out: each copy has to get its own
  // handler and its own onSetGeziInfo call.
  FairActiveGezi(const FairActiveGezi& o)
      : engine::Behaviour(o), mGoBg1(o.mGoBg1), mGoBg2(o.mGoBg2), mGoBgStart(o.mGoBgStart), mGoItemNum(o.mGoItemNum),
        mGoMask(o.mGoMask), mGoEffect(o.mGoEffect), mGoEffectQuan(o.mGoEffectQuan), mSpriteGift(o.mSpriteGift),
        mLabelSpecil(o.mLabelSpecil), mLabelNum(o.mLabelNum) {}

  engine::Ref<engine::GameObject> mGoBg1;
  engine::Ref<engine::GameObject> mGoBg2;
  engine::Ref<engine::GameObject> mGoBgStart;
  engine::Ref<engine::GameObject> mGoItemNum;
  engine::Ref<engine::GameObject> mGoMask;
  engine::Ref<engine::GameObject> mGoEffect;
  engine::Ref<engine::GameObject> mGoEffectQuan;
  engine::Ref<uikit::UISprite> mSpriteGift;
  engine::Ref<uikit::UILabel> mLabelSpecil;
  engine::Ref<uikit::UILabel> mLabelNum;
  // May be empty; the square tests it before each call.
  onItemPress onPress;

  // The award kind of a square record: the key of its fair award row.
  static int KindOf(const module_active::PBTempleFairGridInfo& info);
  void onSetGeziInfo(const module_active::PBTempleFairGridInfo& info);
  const std::string& ItemTitle() const { return mItemTitle; }
  const std::string& TalkDes() const { return mTalkDes; }
  const std::string& ItemDes() const { return mItemDes; }
  int ItemCount() const { return mItemCount; }
  int DType() const { return detailType; }
  bool BigGift() const { return ifBigGift; }
  void set_GiftGet(bool got);
  bool giftGot() const { return ifGiftGet; }
  GeZiType type() const { return mGtype; }
  bool idling() const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void InitInfo();
  void onSetTweenAnimation();

  GeZiType mGtype = GeZiType::Start;
  std::string mSpriteName;
  int mItemCount = 0;
  // The result of KindOf, kept so that the talk can find the same award row through DType.
  int detailType = 0;
  std::string mItemTitle, mTalkDes, mItemDes;
  bool ifBigGift = false;
  bool ifGiftGet = false;
  // Null until a gift that is not yet taken first starts its idle, so idling() is false for the
  // other types.
  engine::Ref<ActionPlayer> players;
};

class FairActiveTalkAward : public engine::Behaviour {
 public:
  FairActiveTalkAward() = default;
  // mItemBase is not copied, so a copy builds its own icon on its first InitInfo instead of
  // refilling the one of the source.
  FairActiveTalkAward(const FairActiveTalkAward& o)
      : engine::Behaviour(o), mHeroTex(o.mHeroTex), mLabelName(o.mLabelName), mLabelTalk(o.mLabelTalk),
        mGoItem(o.mGoItem), ic(o.ic), mGoMask(o.mGoMask), mItemTips(o.mItemTips), mGoTalkWnd(o.mGoTalkWnd) {}

  engine::Ref<uikit::UITexture> mHeroTex;
  engine::Ref<uikit::UILabel> mLabelName;
  engine::Ref<uikit::UILabel> mLabelTalk;
  engine::Ref<engine::GameObject> mGoItem;
  engine::Ref<ItemCtrlBase> ic;
  engine::Ref<engine::GameObject> mGoMask;
  engine::Ref<ItemCtrlBaseTips> mItemTips;
  engine::Ref<engine::GameObject> mGoTalkWnd;

  // `mul` multiplies the number shown on the award's icon; `big` makes the call do nothing.
  void InitInfo(const FairActiveGezi& fg, bool big, int mul);
  void onHideIt() { gameObject()->SetActive(false); }
  ItemCtrlBase* icon() const { return mItemBase.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCtrlBase> mItemBase;
};

class FairItemShow : public engine::Behaviour {
 public:
  // The description height at which the tip keeps its built size; only the difference from it
  // stretches or shrinks the tip.
  static constexpr float mCachedDescHeight = 40;

  FairItemShow() = default;
  // Init stays false in a copy, so the copy measures its own widgets on its first setItem.
  FairItemShow(const FairItemShow& o)
      : engine::Behaviour(o), _background(o._background), _line(o._line), _tops(o._tops), _bottoms(o._bottoms),
        _textName(o._textName), _textDesc(o._textDesc) {}

  engine::Ref<uikit::UIWidget> _background;
  engine::Ref<uikit::UIWidget> _line;
  engine::Ref<engine::GameObject> _tops;
  engine::Ref<engine::GameObject> _bottoms;
  engine::Ref<uikit::UILabel> _textName;
  engine::Ref<uikit::UILabel> _textDesc;

  void setItem(const std::string& title, const std::string& des);
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  // This and the line position are valid only once Init is true.
  int mCachedBackgroundHeight = 0;
  engine::Vector3 mCachedLinePosition;
  bool Init = false;
};
