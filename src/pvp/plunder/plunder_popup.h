/*
 * Declares the two halves of the screen: a card component that reports taps through an
 * OnSelectCall, and the popup that holds the cards together with the server's data. The popup's
 * onMaterialClick takes the same arguments as that callback, so a tapped card can drive the
 * selection. State is read through const accessors; infoList and materials return references into
 * the popup, so they hold only while it lives and show whatever list it has at that moment.
 */
#pragma once
// The plunder screen: a strip of the keepsakes the server lists, the fragment
// wheel of the selected one, the tokens held, the shield with its countdown,
// and the buttons for the shield, the compound of the selected keepsake, the
// previous and next keepsake, the team's equipment and closing. It keeps
// nothing of its own beyond the server's latest list.
#include <functional>
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "plunder/module_plunder.pb.h"
#include "pvp/plunder/plunder_fragment_wheel.h"
#include "shop/module_shop.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

// Declared ahead because OnSelectCall names the type before its definition. The callback receives
// a plain pointer, so the receiver does not own the card.
class PlunderMaterial;
class UILabelCountDown;

using OnSelectCall = std::function<void(PlunderMaterial* material, bool frist)>;

class PlunderMaterial : public engine::Behaviour {
 public:
  // Has to be spelled out: the copy constructor below would otherwise suppress the implicit
  // default constructor.
  PlunderMaterial() = default;
  // A copy takes over only the four wired references. Index, ids, dot flag, inner card and
  // callback fall back to their defaults, so a copied card carries no item until it is given one.
  PlunderMaterial(const PlunderMaterial& o)
      : engine::Behaviour(o), DragPanel(o.DragPanel), itemName(o.itemName), _dot(o._dot), SelectIcon(o.SelectIcon) {}

  engine::Ref<engine::GameObject> DragPanel;
  engine::Ref<uikit::UILabel> itemName;
  engine::Ref<engine::GameObject> _dot, SelectIcon;

  void CreateItem(int itemId, int index, int select, int compoundId, OnSelectCall callback);
  void Select(bool on);
  void OnClick();
  int Index() const { return mIndex; }
  bool Dot() const { return mDot; }
  void set_Dot(bool on);
  int ItemId() const { return mItemId; }
  int CompoundId() const { return mCompoundId; }
  // Reads the icon's own active flag and not isSelect, so what the player sees decides; a card
  // without an icon counts as not selected.
  bool selected() const { return SelectIcon && SelectIcon->activeSelf(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCard> mCrad;
  int mIndex = 0;
  bool mDot = false;
  int mItemId = 0;
  int mCompoundId = 0;
  bool isSelect = false;
  OnSelectCall mSelectCallback;
};

class PlunderPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PlunderPopup";
  static constexpr float kStripStart = -225;

  PlunderPopup() = default;
  PlunderPopup(const PlunderPopup& o);
  ~PlunderPopup() override;
  static void RegisterPrefab();

  engine::Ref<PlunderFragmentRootScript> FragmentRoot;
  engine::Ref<PlunderMaterial> material;
  engine::Ref<engine::Transform> materialRoot;
  engine::Ref<uikit::UILabel> avoidTime, _plunderTokenNum, _avoiding;
  engine::Ref<engine::GameObject> BtnAvoid, BtnCombine, _timeParent, _btnBack, _btnLeft, _btnRight, _btnEquip;
  engine::Ref<uikit::UITexture> _background, _window;
  bool setDataing = false;

  void initialize(const BundlePtr& bundle) override;
  // A popup that registers with MsgManager has to be removed again before it dies, as the
  // turn-card popup does in its destructor and in OnDestroy.
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlunderPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  void onMaterialClick(PlunderMaterial* card, bool frist);
  void onChangeMaterialSelect(int index);
  void onBtnChange(bool left);
  void fixMaterialContainerPos(int index, bool left);
  void setBtnOkState(bool on);
  void mSetListData(const PlunderInfoList& list);
  void mSetListData(const PlunderInfoList& list, int propsId);
  void setMaterialData();
  void setAvoidTime(int seconds);
  void setPlunderTokenNum();
  // The keepsake of the better quality first; missing rows and equal qualities compare equal.
  static bool materialSortByColor(const module_plunder::PBPlunderFragListInfo& a,
                                  const module_plunder::PBPlunderFragListInfo& b);
  void onAvoid();
  void onCombine();
  void onEquip();

  int selectIndex() const { return mSelect; }
  int selectId() const { return mSelectId; }
  bool btnState() const { return btnState_; }
  const PlunderInfoList& infoList() const { return mInfoList; }
  const std::vector<engine::Ref<PlunderMaterial>>& materials() const { return mMaterials; }
  engine::GameObject* effect() const { return mEffect.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void AvoidCountDown(UILabelCountDown* countDown);
  void AvoidCountDownFinished(UILabelCountDown* countDown);
  void onCompound(const module_plunder::PBPlunderCompoundRes& res);
  void setTabKey(int key);
  void loadTexture(const std::string& path, const engine::Ref<uikit::UITexture>& target, bool takeSize);

  PlunderInfoList mInfoList;
  std::vector<engine::Ref<PlunderMaterial>> mMaterials;
  // The selection is kept both as an index and as an id, so a change to one has to bring the other
  // along.
  int mSelect = 0;
  int mSelectId = 0;
  bool btnState_ = true;
  module_shop::PBShopGoodsInfo mAvoidGoods;
  engine::Ref<engine::GameObject> mEffect;
  bool m_Destroyed = false;
  std::string lastMusic;
};
