/*
 * Declares a hall template and the two views it refers to. The template is an AwardTemplateBase
 * and so receives the hall entry and the network messages; the views are plain behaviours with a
 * setData of their own, the first-charge one fed by a server message and the month-card one called
 * without arguments. The copy constructors name by hand the fields to carry over and leave the
 * rest at their defaults, so a new field that a copy needs has to be added there.
 */
#pragma once
// The month card and the first-charge gift share one hall page: the entry
// it is opened for picks the view. The month-card view draws itself from the
// month card's activity record and the player's card state and offers
// buying, extending and today's reward; the first-charge view shows the
// gift the server names and offers a recharge before the first payment and
// the claim after it. Both hand purchases to the recharge screen.
#include <optional>
#include <string>
#include <vector>

#include "activity/hall/award_template_base.h"
#include "charge/module_charge.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class AwardTemplateFirstChargeRoot : public engine::Behaviour {
 public:
  static constexpr int kEffect = 6000100;
  static constexpr int kCardDepth = 15;
  // The bound is fixed at 4, so removing a path would still compile and leave a null pointer in
  // the last slot.
  static constexpr const char* kPictures[4] = {
      "textures/chargebg/txt_shouchongrenyijine.png", "textures/chargebg/txt_jizengsongjiazhi180.png",
      "textures/chargebg/txt_chaoqiangzisewuqi.png", "textures/chargebg/txt_shouchongjikelingquyixiajiangli.png"};

  AwardTemplateFirstChargeRoot() = default;
  // Copies the public fields. m_BigWeaponId, mRes, mItems, mPath and mDestroy are left out, so
  // their initializers apply: the copy of a view that has already shown an answer starts with
  // weapon id 0, no answer, no cards and an unset destroyed flag.
  AwardTemplateFirstChargeRoot(const AwardTemplateFirstChargeRoot& o)
      : engine::Behaviour(o), _btnBuy(o._btnBuy), _btnGet(o._btnGet), _uitInfo1(o._uitInfo1), _uitInfo2(o._uitInfo2),
        _uitInfo3(o._uitInfo3), _uitTitle(o._uitTitle), _uitAward(o._uitAward), _labelAward(o._labelAward),
        _itemRoot(o._itemRoot), _item(o._item), m_AwardTipsIndex(o.m_AwardTipsIndex), m_BigWeapon(o.m_BigWeapon) {}

  engine::Ref<engine::GameObject> _btnBuy;
  engine::Ref<engine::GameObject> _btnGet;
  engine::Ref<uikit::UITexture> _uitInfo1;
  engine::Ref<uikit::UITexture> _uitInfo2;
  engine::Ref<uikit::UITexture> _uitInfo3;
  engine::Ref<uikit::UITexture> _uitTitle;
  engine::Ref<uikit::UITexture> _uitAward;
  engine::Ref<uikit::UILabel> _labelAward;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _item;
  int m_AwardTipsIndex = 1;
  engine::Ref<engine::GameObject> m_BigWeapon;

  // With an answer, or null to redraw the buttons only.
  void setData(const module_charge::PBEnterFirstChargeGiftRes* res);
  int GetBigWeaponId() const { return m_BigWeaponId; }
  void onBuy();
  void onGet();

  // charge_pages::LoadPicture asks its owner this when a texture arrives, and gives the texture
  // back instead of showing it if the answer is true.
  bool destroyed() const { return mDestroy; }
  // Returns a reference into mItems when it is set, so don't keep the result across a change of
  // mItems. An unset list and a set but empty one look the same to the caller.
  const std::vector<engine::Ref<engine::GameObject>>& cards() const { return mItems ? *mItems : kNone; }
  const std::string& iconPath() const { return mPath; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static inline const std::vector<engine::Ref<engine::GameObject>> kNone;
  int m_BigWeaponId = 0;
  std::optional<module_charge::PBEnterFirstChargeGiftRes> mRes;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> mItems;
  std::string mPath;
  bool mDestroy = false;
};

class AwardTemplateMonthCardRoot : public engine::Behaviour {
 public:
  static constexpr float kInfoShift = 45;
  static constexpr float kToastSeconds = 1.0f;
  static constexpr const char* kTitle = "textures/chargebg/txt_yuekayouhuitequan.png";
  static constexpr const char* kPattern = "textures/chargebg/pattern_yueka.png";

  AwardTemplateMonthCardRoot() = default;
  // mDestroy is left out, so a copy never starts as destroyed. Copying the vectors duplicates the
  // references, not the labels and objects behind them.
  AwardTemplateMonthCardRoot(const AwardTemplateMonthCardRoot& o)
      : engine::Behaviour(o), _labelInfo(o._labelInfo), _labelDeadTime(o._labelDeadTime), _uitTitle(o._uitTitle),
        _uitInfo(o._uitInfo), _btnBuy(o._btnBuy), _btnGet(o._btnGet), _btnContinue(o._btnContinue),
        _btnAlready(o._btnAlready), _infos(o._infos) {}

  // The five fixed info lines, top to bottom.
  std::vector<engine::Ref<uikit::UILabel>> _labelInfo;
  engine::Ref<uikit::UILabel> _labelDeadTime;
  engine::Ref<uikit::UITexture> _uitTitle;
  engine::Ref<uikit::UITexture> _uitInfo;
  engine::Ref<engine::GameObject> _btnBuy;
  engine::Ref<engine::GameObject> _btnGet;
  engine::Ref<engine::GameObject> _btnContinue;
  engine::Ref<engine::GameObject> _btnAlready;
  std::vector<engine::Ref<engine::GameObject>> _infos;

  void setData();
  void onBuy();
  void onGet();
  bool destroyed() const { return mDestroy; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool mDestroy = false;
};

class AwardTemplateMonthCard : public AwardTemplateBase {
 public:
  static constexpr float kRoleScale = 0.7f;
  static constexpr const char* kFirstChargeName = "AwardTemplateFirstCharge";

  AwardTemplateMonthCard() = default;
  AwardTemplateMonthCard(const AwardTemplateMonthCard& o)
      : AwardTemplateBase(o), _monthRoot(o._monthRoot), _firstChargeRoot(o._firstChargeRoot), _lebelTitle(o._lebelTitle),
        _uitRole(o._uitRole) {}

  engine::Ref<AwardTemplateMonthCardRoot> _monthRoot;
  engine::Ref<AwardTemplateFirstChargeRoot> _firstChargeRoot;
  engine::Ref<uikit::UILabel> _lebelTitle;
  engine::Ref<uikit::UITexture> _uitRole;

  void setData(const AwardClass& info) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void setMonthCardData();
  void setFirstChargeData(const module_charge::PBEnterFirstChargeGiftRes* first);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  // Has the shape of the callback that TextureLoader::Load<int> takes. A texture that arrives this
  // way is a loaded one, which the shared page parts return with TextureLoader::Unload when it
  // can't be shown.
  void onLoaded(engine::Texture2D* tex, int param);
};
