#pragma once
// The xinji tab of the team screen: the four xinji slots of the hero at one
// team position as rows of a scrolling list (each locked until the hero's
// level opens it, else the charm's name, level and effect), leading to the
// xinji screen and to the player's own palace.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "team/hero_team_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/item_card.h"

namespace engine {
class Material;
}

class TpXinjiShow : public engine::Behaviour {
 public:
  TpXinjiShow();
  TpXinjiShow(const TpXinjiShow& o);

  engine::Ref<engine::GameObject> mGoLock, mGoDrag, mGoUpTip;
  engine::Ref<uikit::UILabel> mLabelName, mLabelXjName, mLabelXjDes;
  engine::Ref<uikit::UITexture> mTexXinji;
  // One icon per slot number (children "RedDot", "XjLock" and "tex"); a row binds the one of its number.
  std::vector<engine::Ref<engine::GameObject>> mGoXinjis;

  int mTeamPos = -1;
  int mIndex = -1;

  void onInitXinJi();
  void onInitXinJi(int teamPos, int index);
  void onRefresh();
  void onRefreshRedDot(bool state);
  void onClickThis();
  void OnClick();
  void onClickIcon(engine::GameObject* go = nullptr);
  static std::string calcValue(bool isPercent, int value);
  void onImgLoaded(engine::Material* mat, engine::Rect uv);
  void OnPress(bool isPress);
  void OnDrag(engine::Vector2 delta);

  bool locked() const { return currentLevel < limitLevel; }
  int itemId() const { return mItemId; }
  int heldAvatar() const { return mResId; }
  const std::string& heldIcon() const { return mPath; }
  engine::GameObject* redDot() const { return mGoRedDot.get(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void LoadIcon(const std::string& res);
  void ReleaseIcon();

  int mItemId = -1;
  int mResId = -1;
  int limitLevel = 0;
  int currentLevel = 0;
  engine::Ref<ItemCard> mItemCard;
  engine::Ref<engine::GameObject> mGoXinjiLock, mGoRedDot;
  engine::Ref<uikit::UITexture> mTexXinjiIcon;
  std::string mPath;
};

class TpXinji : public HeroTeamBase {
 public:
  static constexpr float mDistance = -105.0f;

  TpXinji() { mType = tpType::tPxinji; }
  TpXinji(const TpXinji& o);

  engine::Ref<engine::GameObject> mTpPanel, mDragPanel;
  engine::Ref<engine::GameObject> mGoXjItem, mBtnUp, mBtnHg;
  engine::Ref<engine::Transform> mTransRoot;

  void setDepth(int mainDepth) override;
  void InitInfos(int teamPos) override;
  void onRefreshInfos() override {}
  void onRefreshStatus(const TeamPosStatus& status) override;

  void onClickUp(engine::GameObject* go = nullptr);
  void onClickHg(engine::GameObject* go = nullptr);

  const std::vector<engine::Ref<TpXinjiShow>>& slots() const { return mTpXinJis; }
  int teamPos() const { return mTeamPos; }

  // The hidden template the team screen's tab manager copies.
  static TpXinji* BuildTemplate(engine::GameObject* parent);

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void MakeSlots();

  int mTeamPos = -1;
  int mMaxCount = 4;
  std::vector<engine::Ref<TpXinjiShow>> mTpXinJis;
};
