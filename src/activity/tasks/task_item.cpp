/*
 * Fills one row of the task list and answers its buttons. SetTaskData is the entry: it stores the
 * data, has the icon load its picture and frame, then shows either a live task with progress,
 * rewards and a button, or a locked row when only the config is known. set_Status binds the button
 * that fits the state, and a tap sends a claim or jumps to the task's screen. Pictures are
 * borrowed from IconAtlas, so the icon records what it took and gives it back before the next
 * picture and on destruction.
 */
#include "activity/tasks/task_item.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "activity/tasks/task_jump.h"
#include "activity/widgets/show_if.h"
#include "config/tables/game_consts.h"
#include "config/tables/task.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "guide/tutorial/guide_keys.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using activity_ui::SetActive;

namespace {

// Accepts a string only if all of it is a number that fits an int: 1024 passes, while 12a, an
// empty string and an overflowing number give nothing.
std::optional<int> AsNumber(const std::string& s) {
  int value = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
  return value;
}

}  // namespace

// ---- The icon

TaskItemIcon::~TaskItemIcon() { Release(); }

void TaskItemIcon::Release() {
  // The atlas may already be gone when the last icons are destroyed, and then there is nothing to
  // give back to.
  if (!IconAtlas::isInstance()) return;
  IconAtlas& atlas = IconAtlas::Instance();
  if (mResId >= 0) atlas.releaseHeroAvatar(mResId);
  // Each record is cleared once released, so a second call, such as the destructor's, releases
  // nothing twice.
  mResId = -1;
  if (!mItemPath.empty()) atlas.releaseItem(mItemPath);
  mItemPath.clear();
  if (!mFramePath.empty()) atlas.releaseItem(mFramePath);
  mFramePath.clear();
}

void TaskItemIcon::ShowIcon(const TaskData& data) {
  // The old pictures go back first, because the fields that name them are overwritten below.
  Release();
  if (!data.taskConfigData) return;
  const TaskConfigData& row = *data.taskConfigData;
  IconAtlas& atlas = IconAtlas::Instance();
  engine::Material* mat = nullptr;
  engine::Rect uv{};
  // A numeric name is the id of a hero avatar; any other is an item picture's path.
  if (std::optional<int> resId = AsNumber(row.iconRes)) {
    if (atlas.getHeroAvatar(*resId, mat, uv)) {
      onImgLoaded(mat, uv);
      // Recorded only after a successful load, so Release gives back just what was taken.
      mResId = *resId;
    }
  } else if (atlas.getItem(row.iconRes, mat, uv)) {
    onImgLoaded(mat, uv);
    mItemPath = row.iconRes;
  }
  // -1 stands for the default, 4, which is purple. 0 and the other negative values hide the frame,
  // and a value such as 9 is held at 6, orange.
  const int colour = row.iconColor == -1 ? 4 : row.iconColor;
  if (colour < 1) {
    if (frame) frame->gameObject()->SetActive(false);
    return;
  }
  // Sets strFrame, so it has to come before the frame picture is fetched by that name.
  SetColor(std::clamp(colour, 1, 6));
  if (!frame) return;
  engine::Material* frameMat = nullptr;
  engine::Rect frameUv{};
  atlas.getItem(strFrame, frameMat, frameUv);
  frame->set_material(frameMat);
  frame->set_uvRect(frameUv);
  frame->gameObject()->SetActive(true);
  mFramePath = strFrame;
}

void TaskItemIcon::SetColor(int color) {
  const char* name = nullptr;
  switch (color) {
    case 1: name = "card_frame_gray"; break;
    case 2: name = "card_frame_green"; break;
    case 3: name = "card_frame_blue"; break;
    case 4: name = "card_frame_purple"; break;
    case 5:
    case 6:
    case 7: name = "card_frame_orange"; break;
    default: strFrame = "card_frame_gray"; return;
  }
  // Colour 3 gives a path ending in frame/card_frame_blue_s.png.
  strFrame = std::string(kFrameFormat) + "frame/" + name + "_s.png";
}

void TaskItemIcon::onImgLoaded(engine::Material* mat, engine::Rect uv) {
  if (!_taskIcon) return;
  _taskIcon->set_material(mat);
  _taskIcon->set_uvRect(uv);
}

// ---- A reward slot

void TaskReward::SetPropsInfo(const module_props::PBPropsInfo* info) {
  if (!info) return;
  // Slots are filled again for other rewards, so the earlier card has to go or it would stay under
  // the new one.
  if (mCard) engine::Object::Destroy(mCard.get());
  mCard = nullptr;
  SetActive(_spriteIcon ? _spriteIcon->gameObject() : nullptr, false);
  // Numerical rewards have a plain sprite chosen by their info id; other types get a card of their
  // own.
  if (info->props_type() == module_props::DROP_TYPE_NUMERICAL) {
    if (_spriteIcon) {
      _spriteIcon->set_spriteName(ConsumeIcon::getIconName(info->props_info_id()));
      _spriteIcon->gameObject()->SetActive(true);
    }
  } else if (CardBase* card = CardCreater::CreateCard(info->props_id(), info->props_info_id(), info->props_type())) {
    // Kept so that the next fill can destroy this card.
    mCard = card->gameObject();
    engine::Transform* t = card->transform();
    // The parent is set before scale and position, which are then relative to the slot.
    t->SetParent(transform(), false);
    t->set_localScale({0.4f, 0.4f, 1});
    t->set_localPosition(engine::Vector3::zero());
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 15);
  }
  // Runs for both kinds, so the amount shows even when no card could be made.
  if (_labelText) {
    _labelText->set_text("×" + ConstDefine::GetNumString(info->props_num()));
    _labelText->set_color(engine::Color::black());
  }
}

// ---- The row

void TaskItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_typeTxt);
  v.Visit(_content);
  v.Visit(_progress);
  v.Visit(m_unlockText);
  v.Visit(m_awardGo);
  v.Visit(_btnLink);
  v.Visit(_btnComplete);
  v.Visit(m_lockMask);
  for (auto& r : _rewardsItem) v.Visit(r);
  v.Visit(_taskItemIcon);
}

// Falls back to type 1 while the row has no config.
int TaskItem::taskType() const { return mTaskData.taskConfigData ? mTaskData.taskConfigData->taskType : 1; }

void TaskItem::SetTaskData(const TaskData& data) {
  // Stored even when the config is missing, so the tap handlers test for it themselves.
  mTaskData = data;
  if (!data.taskConfigData) {
    engine::Debug::LogError("Current task data is error.");
    return;
  }
  const TaskConfigData& row = *data.taskConfigData;
  if (_taskItemIcon) _taskItemIcon->ShowIcon(data);
  if (_typeTxt) _typeTxt->set_text(row.title);
  if (_content) _content->set_text(row.desc);
  if (data.taskInfo) {
    const module_task::PBTaskInfo& task = *data.taskInfo;
    // Progress is capped for display: 7 of 5 shows as (5/5).
    const int32_t shown = std::min(task.cur_value(), task.need_value());
    if (_progress)
      _progress->set_text(std::string(kProgressColour) + "(" + std::to_string(shown) + "/" +
                          std::to_string(task.need_value()) + ")[-]");
    // Reads the rewards from mTaskData, which is why the data is stored at the top.
    SetDropList();
    set_Status(task.task_statu());
    return;
  }
  // Known only from the config: locked until its level.
  SetActive(_btnLink.get(), false);
  SetActive(_btnComplete.get(), false);
  if (m_unlockText)
    m_unlockText->set_text(LanguageUtil::Get("Task_Unlock", std::vector<std::string>{std::to_string(row.taskLevel)}));
  SetActive(m_lockMask.get(), true);
  // No task info means no rewards, so slots filled for an earlier task are hidden.
  for (auto& slot : _rewardsItem) SetActive(slot ? slot->gameObject() : nullptr, false);
  SetActive(_progress ? _progress->gameObject() : nullptr, false);
  SetActive(m_awardGo.get(), false);
}

void TaskItem::SetDropList() {
  // Clears all slots first, so a task with fewer rewards does not keep those of the one before.
  for (auto& slot : _rewardsItem) SetActive(slot ? slot->gameObject() : nullptr, false);
  if (!mTaskData.taskInfo || !mTaskData.taskInfo->has_reward()) return;
  const auto& props = mTaskData.taskInfo->reward().props_list();
  // Counts filled slots apart from the rewards read, so a skipped one leaves no gap: gold, hero
  // experience, item fill slots 0 and 1.
  int slot = 0;
  // The limit on i also keeps slot in range, because slot never runs ahead of i.
  for (int i = 0; i < std::min(props.size(), TASK_REWARD_MAX); ++i) {
    const module_props::PBPropsInfo& p = props.Get(i);
    // The hero experience is not shown as a reward.
    if (p.props_type() == module_props::DROP_TYPE_NUMERICAL &&
        p.props_info_id() == module_props::NUMERICAL_HERO_EXP)
      continue;
    TaskReward* reward = _rewardsItem[slot++].get();
    if (!reward) continue;
    reward->gameObject()->SetActive(true);
    reward->SetPropsInfo(&p);
  }
}

void TaskItem::set_Status(module_task::eTaskStatu value) {
  mStatus = value;
  // The two states exclude each other, so at most one button shows, and any other state hides
  // both.
  SetActive(_btnLink.get(), value == module_task::TASK_ING);
  SetActive(_btnComplete.get(), value == module_task::TASK_COMPLATE);
  if (value == module_task::TASK_END) {
    engine::Debug::LogError("Task end.");
    return;
  }
  if (value == module_task::TASK_COMPLATE && _btnComplete) {
    // Assigned, not added, so setting the state again does not make one tap fire twice.
    uikit::UIEventListener::Get(_btnComplete.get())->onClick = engine::Bind(this, &TaskItem::OnClickCompleteHandle);
    // The task id makes the button's key unique: task 1001 gives task_item_btn_complete_1001.
    if (mTaskData.taskConfigData)
      ButtonBase::Creat(_btnComplete.get(), "task_item_btn_complete_" + std::to_string(mTaskData.taskConfigData->taskId));
  } else if (value == module_task::TASK_ING && _btnLink) {
    uikit::UIEventListener::Get(_btnLink.get())->onClick = engine::Bind(this, &TaskItem::OnClickHandle);
  }
}

void TaskItem::OnClickCompleteHandle() {
  // The state is tested again at the tap, on the stored task itself, so only a completed task
  // sends a claim.
  if (!mTaskData.taskInfo || mTaskData.taskInfo->task_statu() != module_task::TASK_COMPLATE) return;
  // A salary row is claimed with a request of its own that carries no task id.
  if (mIsGovermentSalary) {
    NetManager::Instance().GameRequest().GetGovernmentClassSalary();
  } else {
    NetManager::Instance().GameRequest().CompleteTaskReq(mTaskData.taskInfo->task_id());
  }
}

void TaskItem::OnClickHandle() {
  if (!mTaskData.taskConfigData) return;
  // A task without a link loses its button at the first tap; the jump is still called with it.
  if (mTaskData.taskConfigData->linkType == task_jump::None) SetActive(_btnLink.get(), false);
  task_jump::Go(*mTaskData.taskConfigData, task_jump::Screen::TaskPopup);
}
