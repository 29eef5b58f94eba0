/*
 * Declares a popup that pages through VIP levels, the text line it clones for privileges, and a
 * second popup that offers one purchase. VipPopup keeps the server's reply and draws its pages
 * from it, so paging and claiming share the same stored levels. The Ref fields are the parts wired
 * into the prefab, and VisitRefs reports them to the engine.
 */
#pragma once
// The VIP screen: the player's level and the experience to the next, and a
// page per level with its privileges (numbered lines, the newest in green)
// and its level reward with the claim button.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/module_core.pb.h"
#include "core/msg_manager.h"
#include "engine/object.h"
#include "store/charge/first_charge.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/render/ui_sprites.h"

// One line of the privilege list. VipPopup reuses it from page to page: InitDes fills it, EndDes
// blanks it, and ShowIt tells whether it is in use.
class VipDes : public engine::Behaviour {
 public:
  VipDes() = default;
  VipDes(const VipDes&) = default;
  // False when the privilege has no text.
  bool InitDes(int num, int id, int value, bool isNewPrivilege);
  void EndDes();
  bool ShowIt() const { return mShow; }
  engine::Ref<uikit::UILabel> mDes;
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mDes); }

 private:
  bool mShow = true;
};

class VipPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/VipPopup";
  // Stands for "no level chosen": the popup then opens on the first claimable level, or else on
  // the player's own. It lies far outside the real levels, so it cannot be mistaken for one.
  static constexpr int32_t OnSelectVip = -9999;
  // How many levels above the player's own can be looked at.
  static constexpr int32_t vipCheckRange = 12;
  // The number of lines cloned, and so the most privileges a page can show.
  static constexpr int32_t AmountPerPage = 20;
  // Height of the first line under mRoots; the following ones go down from here, labelSpaceV
  // apart.
  static constexpr float starth = 60.0f;
  static constexpr float labelSpaceV = 6.0f;

  VipPopup() = default;
  VipPopup(const VipPopup& o);
  ~VipPopup() override;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "VipPopup"; }
  bool onBackKey() override;
  std::string panelClassName() const override { return "VipPopup"; }

  void InitInfo(int32_t haveSelectVip);
  void onControlButton(int32_t level);
  void onPreview();
  void onNext();
  void onEnterCharge();
  void onGetAward();
  int32_t selectLevel() const { return mSelectLevel; }
  // The privilege lines shown, in order.
  std::vector<std::string> lines() const;

  engine::Ref<engine::GameObject> buttonBack;
  engine::Ref<engine::GameObject> buttonPreview;
  engine::Ref<engine::GameObject> buttonNext;
  engine::Ref<engine::GameObject> buttonCharge;
  engine::Ref<engine::GameObject> buttonGet;
  engine::Ref<engine::GameObject> mHaveget;
  engine::Ref<uikit::UILabel> VipUpLevelTip;
  engine::Ref<uikit::UILabel> expLabel;
  engine::Ref<UISprites> currentV;
  engine::Ref<uikit::UILabel> mNewLevel;
  engine::Ref<uikit::UILabel> btnChargeLabel;
  std::vector<engine::Ref<FirstItemAward>> fAward;
  // The template of the lines; hidden once they are cloned from it.
  engine::Ref<engine::GameObject> vDes;
  engine::Ref<engine::Transform> mRoots;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void setDropList(int32_t level);
  void InitPrivileges(std::vector<module_core::PBMsgVipPrivilege> privileges, int32_t level);

  // The last reply received through initialize; it stays in use if a later bundle brings none.
  module_core::PBMsgRoleVipRes roleRes;
  // The reply's levels by number. A claim changes the flag here and not in roleRes.
  std::map<int32_t, module_core::PBMsgVipInfo> dInfos;
  std::vector<engine::Ref<VipDes>> vipDeses;
  // The page the popup opened on; paging moves mSelectLevel and leaves this alone.
  int32_t mVipLevel = 0;
  // The page on screen, and the level a claim is sent for.
  int32_t mSelectLevel = 0;
  // Highest VIP level, replaced in Awake by the one in the text table.
  int32_t Max_Count = 15;
};

// The offer of more purchases of a limited action, from the VIP price reply.
class VipBuyInfoPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/VipBuyInfoPopup";
  VipBuyInfoPopup() = default;
  VipBuyInfoPopup(const VipBuyInfoPopup& o);

  static void Show(const module_core::PBMsgVipBuyInfoRes& res);
  void initialize(const BundlePtr& bundle) override;
  void setData(const module_core::PBMsgVipBuyInfoRes& res);
  bool onBackKey() override;
  std::string panelClassName() const override { return "VipBuyInfoPopup"; }
  void OnBuy();
  void OnVipInfo();

  engine::Ref<engine::GameObject> _btnClose;
  engine::Ref<engine::GameObject> _btnBuy;
  engine::Ref<engine::GameObject> _btnInfo;
  engine::Ref<engine::GameObject> _mask;
  engine::Ref<uikit::UILabel> _content;
  engine::Ref<uikit::UILabel> _buyBtnLabel;
  engine::Ref<engine::GameObject> _current;
  engine::Ref<uikit::UILabel> _currentAmount;
  engine::Ref<UISprites> _currentVip;
  engine::Ref<engine::GameObject> _next;
  engine::Ref<uikit::UILabel> _nextAmount;
  engine::Ref<UISprites> _nextVip;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void Close();
  // Type and parameter of the reply shown, sent back unchanged by OnBuy.
  int32_t mType = 0;
  int32_t mParam = 0;
};
