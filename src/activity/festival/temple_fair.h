/*
 * Keeps the state that carries one roll from the server's answer to the landing. onShakeDice asks
 * for a roll; once the reply is in, the toss runs and each hop brings mCurIndex one square nearer
 * to mEndIndex, where the award is granted. isMoving is set from the reply until the figure rests,
 * and the die takes no press meanwhile. The tween strings are scripts with bare names such as t,
 * x1, change, end and complete, which must be supplied when a script is run.
 */
#pragma once
// The temple fair: a board of squares with the player's leading hero on one.
// A roll costs a free roll or gold; the server rolls the die, the page tosses
// it and hops the figure square by square, and the square reached grants its
// award, a multiplier or a further move. Reaching the last square asks for a
// new board.
#include <map>
#include <string>
#include <vector>

#include "active/module_active.pb.h"
#include "activity/festival/fair_squares.h"
#include "activity/hall/award_template_base.h"
#include "drop/module_drop.pb.h"
#include "engine/transform.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"
#include "widgets/shapes/ui_widget_polygon_clip.h"

class FairTempleActive : public AwardTemplateBase {
 public:
  static constexpr const char* kDiceEffect = "effects/UI/UI_shaizi";
  static constexpr const char* kDiceIdle =
      "Repeat(10000,Sequence(Delay(rand*2),ScaleTo(0.8,0.8,0.8,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic))))";
  // Ten changes 0.04 s apart last 0.4 s, as long as the two throws that open kToss.
  static constexpr const char* kFaces = "Repeat(10,Sequence(Delay(0.04),CallFunc(change)))";
  // Lasts 0.6 s in all: two throws of 0.2 s with the turns inside them, then a bounce of 0.1 s up
  // and 0.1 s down. The end callback runs only after that.
  static constexpr const char* kToss =
      "Sequence(Spawn(MoveTo(0,358,0,0.2,easeInQuart),Sequence(Delay(0.05),RotateTo(0,0,0,0),RotateTo(0,0,160,0.15))),"
      "Spawn(MoveTo(0,48,0,0.2,easeInQuart),RotateTo(0,0,360,0.2)),MoveTo(0,98,0,0.1,easeInQuart),"
      "MoveTo(0,48,0,0.1,easeInQuart),CallFunc(end))";
  // One repeat is one hop of 0.6 s, and complete runs at the end of each repeat, so it is called
  // once per square. The squash at the start runs beside the jump and adds no time.
  static constexpr const char* kHop =
      "Repeat(t,Spawn(Sequence(MoveTo(x1, y1 + 60 ,z1,0.2,easeInQuart),MoveTo(x,y - 15,z,0.2,easeInQuart),"
      "Spawn(MoveTo(x,y,z,0.2,easeInQuart),Sequence(ScaleTo(1.1, 0.9, 1, 0.1), ScaleTo(1, 1, 1, 0.1))) ,"
      "CallFunc(complete)), Sequence(ScaleTo(1.2, 0.6, 1, 0.1), ScaleTo(1, 1, 1, 0.2))))";

  FairTempleActive() = default;
  // Copies the widget references only. The board, the indexes, the flags and the drops keep their
  // defaults, so a copy starts with no squares and mVerson at -1. A widget field added to the
  // class must be added to this list too, or copies will have it null.
  FairTempleActive(const FairTempleActive& o)
      : AwardTemplateBase(o), mGoGezi(o.mGoGezi), mGoMultAward(o.mGoMultAward), mGoDiceEffect(o.mGoDiceEffect),
        mGoMultCout(o.mGoMultCout), mGoIconGold(o.mGoIconGold), mTranDicePart(o.mTranDicePart),
        mTranTopPart(o.mTranTopPart), mSpriteDice(o.mSpriteDice), mLabelEndTime(o.mLabelEndTime),
        mLabelCost(o.mLabelCost), mGoRole(o.mGoRole), mTexRole(o.mTexRole), cInfo(o.cInfo), fTalk(o.fTalk),
        mGeRoots(o.mGeRoots), _contentPanel(o._contentPanel), _uiPanel(o._uiPanel), _tipPanel(o._tipPanel),
        _itemDetailPanel(o._itemDetailPanel), _MaskpartPanel(o._MaskpartPanel) {}

  engine::Ref<engine::GameObject> mGoGezi;
  engine::Ref<engine::GameObject> mGoMultAward;
  engine::Ref<engine::GameObject> mGoDiceEffect;
  engine::Ref<UISprites> mGoMultCout;
  engine::Ref<engine::GameObject> mGoIconGold;
  engine::Ref<engine::Transform> mTranDicePart;
  engine::Ref<engine::Transform> mTranTopPart;
  engine::Ref<uikit::UISprite> mSpriteDice;
  engine::Ref<uikit::UILabel> mLabelEndTime;
  engine::Ref<uikit::UILabel> mLabelCost;
  engine::Ref<engine::GameObject> mGoRole;
  engine::Ref<UITexturePolygonClip> mTexRole;
  engine::Ref<FairItemShow> cInfo;
  engine::Ref<FairActiveTalkAward> fTalk;
  std::vector<engine::Ref<engine::Transform>> mGeRoots;
  engine::Ref<uikit::UIPanel> _contentPanel;
  engine::Ref<uikit::UIPanel> _uiPanel;
  engine::Ref<uikit::UIPanel> _tipPanel;
  engine::Ref<uikit::UIPanel> _itemDetailPanel;
  engine::Ref<uikit::UIPanel> _MaskpartPanel;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void onShakeDice();
  void onPressCheckItem(bool isPress, FairActiveGezi* fg);
  // One sprite name per decimal digit, highest first: 12 gives the names for 1 and 2.
  static std::vector<std::string> getSpritesName(int c);

  bool moving() const { return isMoving; }
  int curIndex() const { return mCurIndex; }
  int endIndex() const { return mEndIndex; }
  int multiplier() const { return mMultiAward; }
  int version() const { return mVerson; }
  // Null for an index that the server sent no square for.
  FairActiveGezi* square(int index) const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void listen();
  void fixPanelClippingSize();
  void onInitFairPage(const BundlePtr& bundle);
  void onGoNext(const BundlePtr& bundle);
  void onTossEnd(int dice);
  void onPlayMoveAnimation(int n);
  void onMoveComplete();
  void onGetAward();
  void onChangeSprite();
  void writeCost();
  void loadRole();
  void aimHop();
  // With 16 roots this is 15; with none it is -1.
  int lastIndex() const { return static_cast<int>(mGeRoots.size()) - 1; }

  std::map<int, engine::Ref<FairActiveGezi>> mDicGezi;
  engine::Ref<engine::GameObject> mGoEffectDice;
  bool isMoving = false;
  bool isInit = false;
  bool isResult = true;
  int mCurIndex = 0;
  // Cut to the last square: from 13, a roll of 5 gives 15 and not 18.
  int mEndIndex = 0;
  int mFreeCount = 0;
  int mCurCost = 0;
  // 1 means no multiplier, and its badge is hidden.
  int mMultiAward = 1;
  // Taken from the board message and sent back with a roll.
  int mVerson = -1;
  std::vector<module_active::PBTempleFairGridInfo> mListInfos;
  engine::Vector3 p, lastP, center;
  module_drop::PBDropList mDrops;
};
