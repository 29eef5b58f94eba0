#pragma once
// The level-up award page: the level tasks of the level-award activity, at
// most seven rows, lowest required level first, each with up to three reward
// cards and a claim button. A claim waits for the next task refresh, or for a
// server error, before another one is sent.
#include <functional>
#include <string>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "drop/module_drop.pb.h"
#include "engine/math.h"
#include "task/module_task.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

// One reward card of a hall page's row.
class AwardTemplateListItemCard : public engine::Behaviour {
 public:
  AwardTemplateListItemCard() = default;
  AwardTemplateListItemCard(const AwardTemplateListItemCard& o)
      : engine::Behaviour(o), _itemName(o._itemName), _cardRoot(o._cardRoot), _dragPanel(o._dragPanel),
        _count(o._count) {}

  engine::Ref<uikit::UILabel> _itemName;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<engine::GameObject> _dragPanel;
  engine::Ref<uikit::UILabel> _count;

  void setCard(int id, int infoId, int type, int num);
  int itemId() const { return mItemId; }
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool isPressed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mItemId = 0;
};

class AwardTemplateListItem;
using OnClickOk = std::function<void(AwardTemplateListItem*)>;

// One task row.
class AwardTemplateListItem : public engine::Behaviour {
 public:
  AwardTemplateListItem() = default;
  AwardTemplateListItem(const AwardTemplateListItem& o)
      : engine::Behaviour(o), _requirement(o._requirement), _itemRoots(o._itemRoots), _isFinish(o._isFinish),
        _btnOk(o._btnOk), _item(o._item), _btnBackground(o._btnBackground) {}

  engine::Ref<uikit::UILabel> _requirement;
  std::vector<engine::Ref<engine::Transform>> _itemRoots;
  engine::Ref<engine::GameObject> _isFinish;
  engine::Ref<engine::GameObject> _btnOk;
  engine::Ref<engine::GameObject> _item;
  engine::Ref<uikit::UISprite> _btnBackground;

  int awardItemId = 0;
  OnClickOk onClickOk;
  // Rows started since the process began; the first one takes the tutorial's key.
  static inline int btbase = 0;

  module_task::eTaskStatu Statu() const { return statu; }
  void set_Statu(int value);
  void set_AwardIds(const module_drop::PBDropList& list);
  void set_Requirement(const std::string& text);
  const std::string& Requirement() const { return requirement; }
  engine::GameObject* BtnGet() const { return _btnOk.get(); }
  void getAward();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  module_drop::PBDropList awardIds;
  std::string requirement;
  module_task::eTaskStatu statu = module_task::TASK_ING;
};

class AwardTemplateLevel : public AwardTemplateBase {
 public:
  static constexpr const char* kEmbellish = "textures/award/icon_kflb.png";
  static constexpr int kMaxRows = 7;

  AwardTemplateLevel() = default;
  AwardTemplateLevel(const AwardTemplateLevel& o)
      : AwardTemplateBase(o), _heroImg(o._heroImg), _embellish(o._embellish), _itemRoot(o._itemRoot),
        _awardItem(o._awardItem), _Panel(o._Panel), _contentPanel(o._contentPanel) {}

  engine::Ref<uikit::UITexture> _heroImg;
  engine::Ref<uikit::UITexture> _embellish;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<AwardTemplateListItem> _awardItem;
  engine::Ref<uikit::UIPanel> _Panel;
  engine::Ref<uikit::UIPanel> _contentPanel;

  void setData(const AwardClass& info) override;
  void setPanelDepth(int mainDepth) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void onGetAward(AwardTemplateListItem* row);

  const std::vector<engine::Ref<AwardTemplateListItem>>& rows() const { return perGo; }
  bool claimOpen() const { return mBtnStatus; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void createItem(const module_task::PBTaskInfo& task);
  void placeRows();
  void refresh();
  static std::vector<TaskPtr> shownTasks(const TaskList& tasks);

  std::vector<engine::Ref<AwardTemplateListItem>> perGo;
  std::string mAwardRequirement;
  engine::Vector2 mSize;
  bool mBtnStatus = true;
  uint64_t mClaimRequest = 0;  // the net's number of the claim awaiting its reply
};
