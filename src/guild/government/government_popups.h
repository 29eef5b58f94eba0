/*
 * Declares the behaviours behind the government popups and the class name list. Their Ref fields
 * point at labels, textures and objects of a prefab, and nearly all uses check them for null, so a
 * layout may leave some out. The written copy constructors take over these references and the set
 * durations but no running state, so a copy starts fresh. GovernmentPopup drives two
 * GovernmentClassAttr blocks, and GovernmentPopupList makes and wires its GovernmentPopupListItem
 * rows.
 */
#pragma once
// The government titles: the current class and the next one with their
// attributes and the glamour towards it, and the edict that announces a new
// class, unrolled between two rollers. Both are opened by path.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_gesture.h"

// One block of class figures; GovernmentPopup holds one for the current class and one for the
// next.
class GovernmentClassAttr : public engine::Behaviour {
 public:
  GovernmentClassAttr() = default;
  // exp is left out on purpose of the copied fields: a copy has 0 until its own setClass succeeds.
  GovernmentClassAttr(const GovernmentClassAttr& o)
      : engine::Behaviour(o), _attrHp(o._attrHp), _attrAtt(o._attrAtt), _attrDef(o._attrDef), _attrName(o._attrName) {}

  engine::Ref<uikit::UILabel> _attrHp, _attrAtt, _attrDef, _attrName;

  // False, changing nothing, when the class has no row.
  bool setClass(int classValue, int gender);
  // The glamour figure of the class last shown, or 0 if no setClass has succeeded yet.
  int Exp() const { return exp; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int exp = 0;
};

// Shows three figures handed in by the caller. Unlike GovernmentClassAttr it looks nothing up and
// so cannot fail.
class GovernmentValue : public engine::Behaviour {
 public:
  GovernmentValue() = default;
  GovernmentValue(const GovernmentValue&) = default;
  engine::Ref<uikit::UILabel> _hp, _Att, _Def;
  void setValue(int hp, int att, int def);
  void VisitRefs(engine::RefVisitor& v) override;
};

class GovernmentPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/GovernmentPopup";

  GovernmentPopup() = default;
  GovernmentPopup(const GovernmentPopup& o)
      : PanelBase(o),
        _expBar(o._expBar),
        _expLabel(o._expLabel),
        _curAttr(o._curAttr),
        _NextAttr(o._NextAttr),
        _btnClose(o._btnClose),
        _lastClass(o._lastClass),
        _mask(o._mask) {}

  engine::Ref<ExperienceBar> _expBar;
  engine::Ref<uikit::UILabel> _expLabel;
  engine::Ref<GovernmentClassAttr> _curAttr, _NextAttr;
  engine::Ref<engine::GameObject> _btnClose, _lastClass, _mask;

  bool onBackKey() override;
  std::string panelClassName() const override { return "GovernmentPopup"; }
  void onClose();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};

class GovernmentUpPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/GovernmentUpPopup";
  static constexpr const char* kEdict = "textures/government/frame_shengzhi.png";
  static constexpr const char* kRoller = "textures/government/frame_zhou.png";

  GovernmentUpPopup() = default;
  // The flags, positions and textures are not copied. A copy thus starts locked and not closing,
  // and its OnDestroy does not unload textures that the source has loaded.
  GovernmentUpPopup(const GovernmentUpPopup& o)
      : PanelBase(o),
        _roleName(o._roleName),
        _className(o._className),
        _contentGo(o._contentGo),
        _bg(o._bg),
        _left(o._left),
        _right(o._right),
        openDuration(o.openDuration),
        closeDuration(o.closeDuration) {}

  engine::Ref<uikit::UILabel> _roleName, _className;
  engine::Ref<engine::GameObject> _contentGo;
  engine::Ref<uikit::UITexture> _bg, _left, _right;
  // Both durations are in seconds, and rollers and clip share them.
  float openDuration = 0.5f;
  float closeDuration = 0.2f;

  void ResolveData();
  // Takes the result of one load; a null tex means that the picture did not come.
  void onFinish(engine::Texture2D* tex, bool isBg);
  void openAnim();
  void closeAnim();
  void OnOk();
  bool onBackKey() override;
  std::string panelClassName() const override { return "GovernmentUpPopup"; }
  bool isAniming() const { return mIsAniming; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The Over positions are the rollers' places when the edict is open, the Start positions those
  // when it is rolled up. Start() fills them, openAnim moves to the former and closeAnim back to
  // the latter.
  float mLeftOverPosX = 0, mRightOverPosX = 0, mLeftStartPosX = 0, mRightStartPosX = 0;
  // True from the beginning, so input is ignored while the picture is still loading. Each way in
  // which the opening can fail to run must set it to false, or the popup could not be closed by a
  // tap.
  bool mIsAniming = true;
  bool mClosing = false;
  // Held so that OnDestroy can unload them.
  engine::Ref<engine::Texture2D> mBgTex, mRollerTex;
};

// Declared ahead because OnSelectItem names the type before its definition.
class GovernmentPopupListItem;
using OnSelectItem = std::function<void(GovernmentPopupListItem* item)>;
using OnItemClick = std::function<void(int index)>;

// One class name of the picker.
class GovernmentPopupListItem : public engine::Behaviour {
 public:
  GovernmentPopupListItem() = default;
  // Callbacks, name and index belong to a single row and are not copied; setData sets them on each
  // row after instantiating it.
  GovernmentPopupListItem(const GovernmentPopupListItem& o) : engine::Behaviour(o), _className(o._className) {}

  engine::Ref<uikit::UILabel> _className;
  UIGesture::OnSlideDelegate mSlide;
  UIGesture::OnDragDelegate mDrag;
  UIGesture::OnClickDelegate mPress;
  OnItemClick mOnClick;

  const std::string& ClassName() const { return className; }
  void set_ClassName(std::string name);
  int Index() const { return index; }
  void set_Index(int i) { index = i; }
  void OnClick();
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_className); }

 protected:
  void Start() override;

 private:
  std::string className;
  int index = 0;
};

// A vertical picker of class names that snaps to whole rows.
class GovernmentPopupList : public engine::Behaviour {
 public:
  GovernmentPopupList() = default;
  GovernmentPopupList(const GovernmentPopupList& o)
      : engine::Behaviour(o), _item(o._item), _root(o._root), _boxCollider(o._boxCollider) {}

  // The template: setData clones its object for each name and reads the row height from its
  // BoxCollider.
  engine::Ref<GovernmentPopupListItem> _item;
  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::GameObject> _boxCollider;

  void setData(const std::vector<std::string>& names, OnSelectItem onSelect);
  void onDrag(engine::GameObject* go, engine::Vector2 delta);
  void onPress(engine::GameObject* go, bool pressed);
  void onItemClick(int index);
  const std::vector<engine::Ref<GovernmentPopupListItem>>& rows() const { return items; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int NearestRow(float y) const;
  // mNum is the number of names given to setData, and mBoxY the height of a row. Together they
  // limit the scroll to the range from 0 to mBoxY * (mNum - 1).
  int mNum = 0;
  float mBoxY = 0;
  OnSelectItem onSelectItem;
  std::vector<engine::Ref<GovernmentPopupListItem>> items;
};

// The gender of the hero at the team's first slot (its hero row's), 0 without one.
int LeadingHeroGender();
