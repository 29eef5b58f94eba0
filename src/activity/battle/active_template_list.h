#pragma once
// The list page of the inner court, the imperial kitchen and the dance hall:
// the activity's text, the attempts left, the player's level or power, the
// rewards, a character picture and three battles. A battle within the
// player's reach opens the stage popup; with no attempts left a tap asks for
// more (the inner court and the kitchen can buy them).
#include <functional>
#include <string>

#include "activity/battle/active_template_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class ActiveTemplateListItem : public engine::Behaviour {
 public:
  using OnItemClick = std::function<void(int)>;
  static constexpr int kMaxTexSize = 150;

  ActiveTemplateListItem() = default;
  ActiveTemplateListItem(const ActiveTemplateListItem& o)
      : engine::Behaviour(o), _battleName(o._battleName), _battleRecommend(o._battleRecommend),
        _battleTex(o._battleTex), _battleStatus(o._battleStatus) {}

  engine::Ref<uikit::UILabel> _battleName;
  engine::Ref<uikit::UILabel> _battleRecommend;
  engine::Ref<uikit::UISprite> _battleTex;
  engine::Ref<uikit::UILabel> _battleStatus;  // its parent is the status group

  void setData(const ActiveBattleListData::Battle& data, OnItemClick callback, int num);
  void OnClick();
  bool isOpen() const { return mIsOpen; }
  int battleId() const { return mBattleId; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mBattleId = 0;
  OnItemClick mOnItemClick;
  bool mIsOpen = false;
};

class ActiveTemplateList : public ActiveTemplateBase {
 public:
  ActiveTemplateList() = default;
  ActiveTemplateList(const ActiveTemplateList& o)
      : ActiveTemplateBase(o), _talk(o._talk), _num(o._num), _zhanli(o._zhanli), _chanchu(o._chanchu),
        _item1(o._item1), _item2(o._item2), _item3(o._item3), _content(o._content), roleTex(o.roleTex),
        vipBuyBtn(o.vipBuyBtn) {}

  engine::Ref<uikit::UILabel> _talk, _num, _zhanli, _chanchu;
  engine::Ref<ActiveTemplateListItem> _item1, _item2, _item3;
  engine::Ref<engine::GameObject> _content;
  engine::Ref<uikit::UITexture> roleTex;
  engine::Ref<engine::GameObject> vipBuyBtn;

  void setData(const ActiveClass& info) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void setBattleData();
  void setNum();
  void onItemClick(int BattleId);
  void OnVipBuyClick();
  int attemptsLeft() const { return mNum; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static void onLoaded(engine::Texture2D* tex, engine::Ref<ActiveTemplateList> page);

  int mActiveId = 0;
  int mNum = 0;
  int mBaseNum = 0;
  engine::Ref<engine::Texture2D> mRoleTex;
};

namespace active_battle_text {
// "ActiveBattleListNum": the attempts left in their colour, of the maximum.
std::string Attempts(int left, int max);
// Opens the stage popup on an activity battle with the attempts; `fight`, when
// given, is what its fight button calls with the battle id.
void OpenStage(int battleId, int left, int max, std::function<void(int)> fight);
}  // namespace active_battle_text
