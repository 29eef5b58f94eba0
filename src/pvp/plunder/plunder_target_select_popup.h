#pragma once
// The four targets that hold a fragment the player lacks: players and NPC
// teams with their heroes, level, VIP, month card and the chance to take the
// fragment. A row starts a single raid (fought on the server and replayed) or,
// against NPC teams when the server allows it, five raids at once. Without
// tokens the tap asks for the token offer; against a player while the own
// shield runs, the player is asked first.
#include <functional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "plunder/module_plunder.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class RectFrame;
class UILabelCountDown;
class UISprites;

using OnBtnClick = std::function<void(int roleId, module_plunder::ePlunderTargetType type, bool isMul)>;

class PlunderTargetItem : public engine::Behaviour {
 public:
  PlunderTargetItem() = default;
  PlunderTargetItem(const PlunderTargetItem& o)
      : engine::Behaviour(o), TargetName(o.TargetName), TargetProbability(o.TargetProbability),
        TargetLevel(o.TargetLevel), _btnOK(o._btnOK), _btnOK2(o._btnOK2), _btnMulOk(o._btnMulOk),
        _botBtns(o._botBtns), _cardRoot(o._cardRoot), _month(o._month), _vip(o._vip) {}

  engine::Ref<uikit::UILabel> TargetName, TargetProbability, TargetLevel;
  engine::Ref<engine::GameObject> _btnOK, _btnOK2, _btnMulOk, _botBtns;
  engine::Ref<engine::Transform> _cardRoot;
  engine::Ref<engine::GameObject> _month;
  engine::Ref<UISprites> _vip;
  OnBtnClick onBtnClick;

  void set_Heros(const std::vector<int>& heros);
  const std::vector<int>& Heros() const { return mHeros; }
  void set_FaceId(int id) { mFaceId = id; }
  void set_RoleId(int id);
  int RoleId() const { return mRoleId; }
  void set_RoleLevel(int level);
  void set_RoleName(const std::string& name);
  void set_Probability(module_plunder::ePlunderTargetProbability p);
  void set_MultiPlunder(bool on) { mMultiPlunder = on; }
  void set_TargetType(module_plunder::ePlunderTargetType type);
  module_plunder::ePlunderTargetType TargetType() const { return mTargetType; }
  void set_IsMonth(bool on);
  void set_VipLevel(int level);
  void toPlunder();
  void toMulPlunder();
  static std::vector<std::string> getVipLevel(int level);
  // Whether the hero row scrolls sideways (more than four heroes).
  bool heroesDrag() const { return mHeroesDrag; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::vector<int> mHeros;
  std::vector<engine::Ref<engine::GameObject>> mCards;
  int mFaceId = 0;
  int mRoleId = 0;
  bool mMultiPlunder = false;
  bool mHeroesDrag = false;
  module_plunder::ePlunderTargetType mTargetType = module_plunder::EM_ROLE;
};

class PlunderTargetSelectPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PlunderTargetSelectPopup";
  static constexpr int kRows = 4;

  PlunderTargetSelectPopup() = default;
  PlunderTargetSelectPopup(const PlunderTargetSelectPopup& o)
      : PanelBase(o), IMsgHandler(o), BtnRefresh(o.BtnRefresh), TargetItem(o.TargetItem), ItemRoot(o.ItemRoot),
        _consumeNum(o._consumeNum), _consumeIcon(o._consumeIcon), _countDown(o._countDown) {}
  ~PlunderTargetSelectPopup() override;
  static void RegisterPrefab();

  engine::Ref<engine::GameObject> BtnRefresh;
  engine::Ref<PlunderTargetItem> TargetItem;
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<uikit::UILabel> _consumeNum;
  engine::Ref<uikit::UISprite> _consumeIcon;
  // The label that carries the shield's countdown.
  engine::Ref<uikit::UILabel> _countDown;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderTargetSelectPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void setPlunderConsumeItemNum();
  void setTargetData(const BundlePtr& bundle);
  void OnTargetSelect(int roleId, module_plunder::ePlunderTargetType type, bool isMulti);
  void onRefresh();
  void onCloes();
  void AvoidCountDownFinished(UILabelCountDown* countDown);

  bool ready() const { return _btnStatus; }
  int fragId() const { return mFragId; }
  int currentAvoidTime() const { return mCurrentAvoidTime; }
  const std::vector<engine::Ref<PlunderTargetItem>>& targets() const { return mTargetList; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void sendChallenge(int roleId, module_plunder::ePlunderTargetType type, bool isMulti);

  std::vector<module_plunder::PBPlunderRoleInfo> mInfo;
  std::vector<engine::Ref<PlunderTargetItem>> mTargetList;
  int mFragId = 0;
  bool _btnStatus = true;
  int mPlunderTokenNum = 0;
  int mCurrentAvoidTime = 0;
  bool mMultiPlunder = false;
  engine::Ref<RectFrame> mRectFrame;
};
