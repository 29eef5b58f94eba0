#pragma once
// One guide instance, pending or on screen: its row, its own copy of the
// steps and the step it stands at. A battle guide also holds the battle
// camera's touch mask and places it for every step it shows.
#include <vector>

#include "config/tables/guide.h"
#include "engine/math.h"
#include "engine/object.h"
#include "guide/tutorial/guide_camera_3d_mask.h"


class GuideUnit {
 public:
  // A null row logs "guidedata is null" and makes a unit without steps.
  explicit GuideUnit(const GuideData* data);

  const GuideData* guideData() const { return mData; }
  int GuideId() const { return mGuideId; }
  // Null when the index is out of range; places the touch mask when one is held.
  ActionData* CurrentAction();
  // Advances when another step follows; otherwise clears the mask and yields false.
  bool NextActionExist();
  void SetExternPos(engine::Vector3 pos);
  void MaskClear();
  GuideCamera3DMask* cameraMask() const { return mCamera3DMask.get(); }
  int actionIndex() const { return mActionIndex; }
  size_t actionCount() const { return mActions.size(); }

 private:
  const GuideData* mData = nullptr;
  int mGuideId = 0;
  std::vector<ActionData> mActions;
  int mActionIndex = 0;
  engine::Ref<GuideCamera3DMask> mCamera3DMask;
};
