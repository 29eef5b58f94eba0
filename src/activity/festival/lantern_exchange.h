#pragma once
// The exchange tab of the lantern festival: one bar per word-collection task,
// its words coloured when held and grey when not, and an exchange button that
// is live only when every word is held. The bars slide in from the right each
// time they are drawn; the exchanged task's bar shows its reward.
#include <map>
#include <memory>
#include <vector>

#include "active/module_active.pb.h"
#include "campaign/choose_battle_info.h"
#include "engine/behaviour.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

// The collected, unspent words: the page's one list, which every bar reads.
using WordIds = std::shared_ptr<std::vector<int32_t>>;

class LanternExchangeBar : public engine::Behaviour {
 public:
  static constexpr const char* mTitleName = "icon_word_yx";

  LanternExchangeBar() {
    RegisterMethod("OnClick", &LanternExchangeBar::OnClick);
    RegisterMethod("OnPress", &LanternExchangeBar::OnPress);
  }
  LanternExchangeBar(const LanternExchangeBar& o)
      : engine::Behaviour(o), mSpriteBg(o.mSpriteBg), mButtonExchange(o.mButtonExchange),
        mButtonAwardTip(o.mButtonAwardTip), mWordList1(o.mWordList1), mWordList2(o.mWordList2), mSprites(o.mSprites),
        mLabelTip(o.mLabelTip), cItemInfo(o.cItemInfo) {}

  engine::Ref<uikit::UISprite> mSpriteBg;
  engine::Ref<engine::GameObject> mButtonExchange;
  engine::Ref<engine::GameObject> mButtonAwardTip;
  engine::Ref<engine::GameObject> mWordList1;
  engine::Ref<engine::GameObject> mWordList2;
  std::vector<engine::Ref<uikit::UISprite>> mSprites;
  engine::Ref<uikit::UILabel> mLabelTip;
  engine::Ref<ChooseBattleItemInfo> cItemInfo;

  int TaskId() const { return mTaskId; }
  void set_TaskId(int id) { mTaskId = id; }
  int WordLine() const { return mWordLine; }
  void set_WordLine(int lines) { mWordLine = lines; }
  const module_drop::PBDropList* DropList() const { return mHasDrop ? &mDropList : nullptr; }
  float PositionY() const { return transform()->localPosition().y; }

  void InitInfo(const module_active::PBWordCollectTask& task, WordIds have);
  void InitWordSprite();
  void refreshInfo(WordIds have);
  void OnClick();
  void OnPress(bool isPressed);
  void onClickExchange();
  void onClickTip();
  bool exchangeEnabled() const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // The reward's text, empty without a reward or its item row.
  std::string RewardText() const;

  int mTaskId = 0;
  int mWordLine = 1;
  module_drop::PBDropList mDropList;
  bool mHasDrop = false;
  std::vector<int32_t> mWordIds;
  WordIds mHaveWords;
};

class YuanXiaoActivePartItem : public engine::Behaviour {
 public:
  YuanXiaoActivePartItem() = default;
  YuanXiaoActivePartItem(const YuanXiaoActivePartItem& o) : engine::Behaviour(o), mLanternBar(o.mLanternBar) {}

  engine::Ref<LanternExchangeBar> mLanternBar;

  void InitWordList(int index, const module_active::PBWordCollectTask* task, WordIds wordIds);
  void refreshWord(int index, int taskId, WordIds wordIds);
  engine::Vector3 getPositionByIndex(int index, int count) const;
  LanternExchangeBar* bar(int index) const;
  size_t barCount() const { return mBars.size(); }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void SlideIn(LanternExchangeBar* bar, int index, float y);

  std::map<int, engine::Ref<LanternExchangeBar>> mBars;
};
