/*
 * Declares the three behaviours behind the wheel. The root script keeps the keepsake list, the
 * index, the template container and the container now in place; a container keeps one keepsake's
 * id and fragment data with the items made for them; an item stands for one fragment and its
 * count. Items and containers both refer back to the root, and the three share one slide
 * signature, so a swipe that starts on either can be handed up to it. Clicks travel through
 * callbacks carrying the fragment id and number.
 */
#pragma once
// The plunder screen's wheel: one keepsake at a time, its picture in the
// middle and its fragments on an ellipse around it. Swipes (or the screen's
// previous and next buttons) slide the neighbouring keepsake in; a tap on a
// missing fragment asks for targets holding it, on a held one opens its
// detail, on the picture the keepsake's detail. After a compound the
// fragments fly into the middle and the screen hears of the end once.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/math.h"
#include "engine/object.h"
#include "plunder/module_plunder.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/item_card.h"
#include "widgets/controls/ui_gesture.h"

class PlunderPopup;
// Declared ahead because the types refer to each other in a circle: items and containers hold a
// Ref to the root script, and the root script holds Refs to containers.
class PlunderFragmentRootScript;

using Directions = UIGesture::Directions;
using PlunderInfoList = std::vector<module_plunder::PBPlunderFragListInfo>;

// The three arguments of the onFragmentSlide methods in one value, as OnFragmentSlideData takes
// them. Go is a plain pointer, not a Ref like the members of the behaviours below.
struct SlideData {
  SlideData(engine::GameObject* go, Directions direction, engine::Vector2 speed)
      : Go(go), Direction(direction), Speed(speed) {}
  engine::GameObject* Go;
  Directions Direction;
  engine::Vector2 Speed;
};

using SlideCallback = std::function<void(int index)>;
using ResetDataDelegate = std::function<void()>;
using onFragmentItemClick = std::function<void(int fragId, int fragNum)>;
using AnimFinishCallback = std::function<void()>;

class PlunderFragmentItem : public engine::Behaviour {
 public:
  PlunderFragmentItem() = default;
  // Copies the base and the wiring. The id, the count, the card, the effect and onFragmentClick
  // are left at their defaults, so a copy of the template needs its own id, count and callback
  // before it is of use.
  PlunderFragmentItem(const PlunderFragmentItem& o)
      : engine::Behaviour(o), FragmentRoot(o.FragmentRoot), ItemNumLabel(o.ItemNumLabel), _emptyLabel(o._emptyLabel),
        _effectRoot(o._effectRoot) {}

  engine::Ref<PlunderFragmentRootScript> FragmentRoot;
  engine::Ref<uikit::UILabel> ItemNumLabel, _emptyLabel;
  engine::Ref<engine::Transform> _effectRoot;
  onFragmentItemClick onFragmentClick;

  int ItemId() const { return mItemId; }
  void set_ItemId(int id);
  int ItemNum() const { return mItemNum; }
  void set_ItemNum(int num);
  ItemCard* card() const { return mCard.get(); }
  void fixDepth(int baseDepth);
  void OnClick();
  void PlayEffect();
  void onFragmentSlide(engine::GameObject* go, Directions direction, engine::Vector2 speed);
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  int mItemId = 0;
  int mItemNum = 0;
  engine::Ref<ItemCard> mCard;
  engine::Ref<engine::GameObject> mEffect;
};

class PlunderFragmentContainer : public engine::Behaviour {
 public:
  PlunderFragmentContainer() = default;
  // Carries over the wiring and the layout settings, not the state. The copy starts with material
  // id 0, no items, an empty path and mHoldsMaterial false, so it does not count itself as a
  // holder of the source's material.
  PlunderFragmentContainer(const PlunderFragmentContainer& o)
      : engine::Behaviour(o), FragmentRoot(o.FragmentRoot), circleCenter(o.circleCenter), FragmentItem(o.FragmentItem),
        effectRoot(o.effectRoot), MaterialName(o.MaterialName), CircleSize(o.CircleSize), startAngle(o.startAngle) {}
  ~PlunderFragmentContainer() override;

  engine::Ref<PlunderFragmentRootScript> FragmentRoot;
  engine::Ref<uikit::UITexture> circleCenter;
  engine::Ref<PlunderFragmentItem> FragmentItem;
  engine::Ref<engine::Transform> effectRoot;
  engine::Ref<uikit::UILabel> MaterialName;
  // The two sides differ, which makes the ring an ellipse rather than a circle.
  engine::Vector2 CircleSize{220, 190};
  float startAngle = 90;

  void setData(int materialId, const std::vector<module_plunder::PBPlunderFragInfo>& datas);
  void compoundAnim(AnimFinishCallback callback);
  void OnClick();
  // Inside this class the name means this method and hides the callback alias of the same name
  // declared above.
  void onFragmentItemClick(int fragId, int fragNum);
  void onFragmentSlide(engine::GameObject* go, Directions direction, engine::Vector2 speed);
  // The angles, in degrees, of n fragments on the wheel.
  static std::vector<float> FragmentAngles(int n, float startAngle);

  const std::vector<engine::Ref<PlunderFragmentItem>>& items() const { return mList; }
  int materialId() const { return mMaterialId; }
  const std::string& matPath() const { return mMatPath; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onTextureLoaded(engine::Material* mat);
  void releaseMaterial();
  void onCardsArrived(AnimFinishCallback callback);

  int mMaterialId = 0;
  std::vector<module_plunder::PBPlunderFragInfo> mDatas;
  std::vector<engine::Ref<PlunderFragmentItem>> mList;
  engine::Color mColor = engine::Color::white();
  std::string mMatPath;
  bool mHoldsMaterial = false;
  bool mCardsArrived = false;
  engine::Ref<engine::GameObject> mEffect;
};

class PlunderFragmentRootScript : public engine::Behaviour {
 public:
  PlunderFragmentRootScript() = default;
  // The list, the index, the slide callback, the avoid flag and the current container are not
  // copied; Init takes a list, an index and a callback to supply the first three.
  PlunderFragmentRootScript(const PlunderFragmentRootScript& o)
      : engine::Behaviour(o), Contents(o.Contents), Container(o.Container), mask(o.mask), panel(o.panel) {}

  engine::Ref<engine::Transform> Contents;
  engine::Ref<PlunderFragmentContainer> Container;
  engine::Ref<engine::BoxCollider> mask;
  engine::Ref<PlunderPopup> panel;
  SlideCallback mSlideCallback;
  int mIndex = 0;

  const PlunderInfoList& InfoList() const { return mInfoList; }
  // Stores a copy and does nothing else: the container in place is not rebuilt by this call.
  void set_InfoList(const PlunderInfoList& list) { mInfoList = list; }
  bool isAvoid() const { return mIsAvoid; }
  void set_isAvoid(bool v) { mIsAvoid = v; }
  // A borrowed pointer to the container in place, null while there is none, so test it before use.
  PlunderFragmentContainer* current() const { return mPerContiner.get(); }

  void setMask(bool enable);
  void setData();
  void setData(bool fromRight);
  void onFragmentSlide(engine::GameObject* go, Directions direction, engine::Vector2 speed);
  void OnFragmentSlideData(const SlideData& data);
  void changeFragmentAtSlide(int delta);
  void playCombineAnim(AnimFinishCallback callback, const PlunderInfoList& list);
  void Init(const PlunderInfoList& list, int index, SlideCallback callback);
  void ChangeFragmentAtIndex(int index, bool frist);
  void Combine();
  void VisitRefs(engine::RefVisitor& v) override;

  static constexpr float kSlideTime = 0.25f;
  static constexpr float kSlideOffset = 640;

 protected:
  void Start() override;

 private:
  PlunderFragmentContainer* NewContainer();
  bool complete(int index) const;

  engine::Ref<PlunderFragmentContainer> mPerContiner;
  PlunderInfoList mInfoList;
  bool mIsAvoid = false;
};

// Whether every fragment of a keepsake is held (none: complete).
bool PlunderComplete(const module_plunder::PBPlunderFragListInfo& info);
