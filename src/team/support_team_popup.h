#pragma once
// The support team screen: the battle team's row, the six support slots
// (locked ones show their opening level) and one bond block per battle-team
// hero. A battle-team slot scrolls the blocks to its hero; an open support
// slot opens the hero change popup for it. A support change from the server
// redraws the slots and the blocks' active bonds in place.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "team/bond_blocks.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/cards/hero_card.h"

enum class ProtoType : int { team = 1, support = 2 };

// A slot tap; the slot number counts from 1.
using ItemDeleteClick = std::function<void(int index)>;

class MyTeamProto : public MonoBase {
 public:
  MyTeamProto() = default;
  MyTeamProto(const MyTeamProto& o);

  ProtoType mType = ProtoType::team;
  engine::Ref<engine::GameObject> mGoFrame, mGOIconAdd, mGoLabelBg;
  engine::Ref<uikit::UILabel> mLabelLimitLevel, mLabelName;
  engine::NotCopied<ItemDeleteClick> itemClick;

  void onSetHeroCard(int index, ProtoType type);
  void OnClick();

  int index() const { return mIndex; }
  bool locked() const { return mLock; }
  HeroCard* card() const { return mHeroCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mIndex = -1;
  bool mLock = false;
  engine::Ref<HeroCard> mHeroCard;
};

// One support slot as a card of its own: the hero, or the open or locked look.
class SupportCard : public MonoBase {
 public:
  SupportCard() = default;
  SupportCard(const SupportCard& o);

  engine::Ref<engine::Transform> mCardRoot;
  engine::Ref<engine::GameObject> mUnlock, mLock;
  engine::Ref<uikit::UILabel> mLabelTip, mHeroName;

  void set_Index(int v);
  void setSupportCard();
  int heroPos() const { return mHeroPos; }
  HeroCard* card() const { return mHeroCard.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int mHeroPos = -1;
  int mIndex = -1;
  engine::Ref<HeroCard> mHeroCard;
};

class HeroSupportPopup : public PanelBase, public IMsgHandler {
 public:
  using RestsUpdate = HeroSupportPopup;
  static constexpr const char* kPath = "panels/HeroSupportPopup";
  static constexpr float mDistance = 85.0f;
  static constexpr float mStarHeight = 92.0f;
  static constexpr int kFrameHeight = 820;
  // The bonds area's height, and the first block's top in the list.
  static constexpr float kBondsHeight = 460.0f;
  static constexpr float kFirstBlockTop = -30.0f;

  HeroSupportPopup() = default;
  HeroSupportPopup(const HeroSupportPopup& o);
  ~HeroSupportPopup() override;

  engine::Ref<engine::GameObject> mProtoInfos, mProtoHero, mGoSelect;
  engine::Ref<engine::Transform> mTransRoot, mTransTeamRoot, mTransSupRoot;
  engine::Ref<uikit::UIWidget> mWidgetFrame;

  void initialize(const BundlePtr& bundle) override;
  void onInitJoinInfos();
  void onInitTeamAndSupport();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "HeroSupportPopup"; }
  void onClickTeamHero(int index);
  void onClickSupportHero(int index);
  void onClickBack(engine::GameObject* go);
  bool onBackKey() override;

  // The blocks made so far: those in view at the opening, then one a frame.
  const std::vector<engine::Ref<HeroJoinInfos>>& joinInfos() const { return mJoinInfos; }
  bool allBlocksMade() const { return mBlocksMade >= mBlockCount; }
  const std::vector<engine::Ref<MyTeamProto>>& supports() const { return mSupports; }
  const std::vector<engine::Ref<MyTeamProto>>& teamSlots() const { return mTeamSlots; }
  const std::map<int, float>& blockTops() const { return mDicIndexPosese; }
  std::string panelClassName() const override { return "HeroSupportPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  MyTeamProto* AddSlot(engine::Transform* parent, int i);
  void AddBlock();
  void MakeBlocks(bool all);

  std::vector<engine::Ref<HeroJoinInfos>> mJoinInfos;
  std::vector<engine::Ref<MyTeamProto>> mSupports;
  std::vector<engine::Ref<MyTeamProto>> mTeamSlots;
  std::map<int, float> mDicIndexPosese;
  int mBlockCount = 0;
  int mBlocksMade = 0;
  float mBlockTop = kFirstBlockTop;
  int mOpenFrame = -1;
};

namespace SupportPrefabs {
void Register();
}
