/*
 * Walks one guide through its steps: the constructor fills the step list from the action table,
 * CurrentAction gives the step at the index and moves the touch mask to it, and NextActionExist
 * moves the index on. Without a row or an action table the list stays empty, so the first gives
 * null and the second false. The pointer from CurrentAction leads into this unit's own list and
 * must not outlive the unit.
 */
#include "guide/tutorial/guide_unit.h"

#include "config/proto_manager.h"
#include "engine/debug.h"
#include "guide/guide_services.h"
#include "guide/tutorial/guide_action_type.h"
#include "guide/tutorial/guide_camera_3d_mask.h"
#include "guide/tutorial/guide_trigger.h"

GuideUnit::GuideUnit(const GuideData* data) {
  if (!data) {
    engine::Debug::LogError("guidedata is null");
    return;
  }
  mData = data;
  mGuideId = data->guideId;
  GuideActionConfig* actions = ProtoManager::Instance().getProto<GuideActionConfig>();
  if (!actions) {
    engine::Debug::LogError("guide action is null");
  } else {
    mActions = actions->GetActionsList(data->GuideActions);
  }
  if (data->triggerType == static_cast<int>(eGuideTrigger::FIGHT_MORAL_POS)) {
    if (engine::Camera* camera = GuideServices::outside().battleCamera()) {
      mCamera3DMask = engine::Ref<GuideCamera3DMask>(GuideCamera3DMask::GetCamera3DMask(camera));
    }
  }
}

ActionData* GuideUnit::CurrentAction() {
  if (mActionIndex < 0 || mActionIndex >= static_cast<int>(mActions.size())) return nullptr;
  ActionData* action = &mActions[mActionIndex];
  if (GuideCamera3DMask* mask = mCamera3DMask.get()) {
    if (action->GuideActionType == eGuideAction::CLICK || action->GuideActionType == eGuideAction::TALK_ClICK) {
      mask->setRect(0, action->Position, action->Size);
    } else {
      // Anything but a tap on the target: the whole scene is blocked.
      mask->setRect(0, engine::Vector2{320, 480}, engine::Vector2{0, 0});
    }
  }
  return action;
}

bool GuideUnit::NextActionExist() {
  // With three steps the index goes 0, 1, 2. A third call finds 3 < 3 false and leaves the index
  // at 2, so CurrentAction would still return the last step.
  if (mActionIndex + 1 < static_cast<int>(mActions.size())) {
    ++mActionIndex;
    return true;
  }
  MaskClear();
  return false;
}

void GuideUnit::SetExternPos(engine::Vector3 pos) {
  // Changes every tap step, including those already passed.
  for (ActionData& action : mActions) {
    if (action.GuideActionType == eGuideAction::CLICK || action.GuideActionType == eGuideAction::TALK_ClICK) {
      action.Position = engine::Vector2{pos.x, pos.y};
    }
  }
}

void GuideUnit::MaskClear() {
  if (GuideCamera3DMask* mask = mCamera3DMask.get()) mask->clear();
}
