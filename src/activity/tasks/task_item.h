#pragma once
// One row of the task list: the task's icon with its quality frame, title,
// description, progress, up to two rewards, and a go button (to where the
// task is done) or a claim button (the reward, from the server).
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "task/module_task.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class TaskConfigData;

// One row's data: the cached task (shared with the task cache) and its config row.
struct TaskData {
  std::shared_ptr<module_task::PBTaskInfo> taskInfo;
  const TaskConfigData* taskConfigData = nullptr;
};

class TaskItemIcon : public engine::Behaviour {
 public:
  static constexpr const char* kFrameFormat = "textures/icons/item/";

  TaskItemIcon() = default;
  // A copy holds nothing of the atlas: it shows its own icon when filled.
  TaskItemIcon(const TaskItemIcon& o) : engine::Behaviour(o), _taskIcon(o._taskIcon), frame(o.frame) {}
  ~TaskItemIcon() override;

  engine::Ref<uikit::UITexture> _taskIcon;
  engine::Ref<uikit::UITexture> frame;

  void ShowIcon(const TaskData& data);
  void SetColor(int color);
  void onImgLoaded(engine::Material* mat, engine::Rect uv);
  const std::string& framePath() const { return strFrame; }
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_taskIcon);
    v.Visit(frame);
  }

 private:
  void Release();

  int mResId = -1;
  std::string mItemPath;
  std::string mFramePath;
  std::string strFrame;
};

class TaskReward : public engine::Behaviour {
 public:
  TaskReward() = default;
  TaskReward(const TaskReward& o) : engine::Behaviour(o), _labelText(o._labelText), _spriteIcon(o._spriteIcon) {}

  engine::Ref<uikit::UILabel> _labelText;
  engine::Ref<uikit::UISprite> _spriteIcon;

  // A slot filled again drops the card it showed before.
  void SetPropsInfo(const module_props::PBPropsInfo* info);
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(_labelText);
    v.Visit(_spriteIcon);
    v.Visit(mCard);
  }

 private:
  engine::Ref<engine::GameObject> mCard;
};

class TaskItem : public engine::Behaviour {
 public:
  static constexpr int TASK_REWARD_MAX = 2;
  static constexpr const char* kProgressColour = "[8b0101]";

  TaskItem() = default;
  TaskItem(const TaskItem& o)
      : engine::Behaviour(o), _typeTxt(o._typeTxt), _content(o._content), _progress(o._progress),
        m_unlockText(o.m_unlockText), m_awardGo(o.m_awardGo), _btnLink(o._btnLink), _btnComplete(o._btnComplete),
        m_lockMask(o.m_lockMask), _rewardsItem{o._rewardsItem[0], o._rewardsItem[1]}, _taskItemIcon(o._taskItemIcon) {}

  engine::Ref<uikit::UILabel> _typeTxt;
  engine::Ref<uikit::UILabel> _content;
  engine::Ref<uikit::UILabel> _progress;
  engine::Ref<uikit::UILabel> m_unlockText;
  engine::Ref<engine::GameObject> m_awardGo;
  engine::Ref<engine::GameObject> _btnLink;
  engine::Ref<engine::GameObject> _btnComplete;
  engine::Ref<engine::GameObject> m_lockMask;
  engine::Ref<TaskReward> _rewardsItem[TASK_REWARD_MAX];
  engine::Ref<TaskItemIcon> _taskItemIcon;

  void SetTaskData(const TaskData& data);
  void SetDropList();
  module_task::eTaskStatu Status() const { return mStatus; }
  void set_Status(module_task::eTaskStatu value);
  bool IsGovermentSalary() const { return mIsGovermentSalary; }
  void set_IsGovermentSalary(bool v) { mIsGovermentSalary = v; }
  // The config's task type, 1 without a config row.
  int taskType() const;
  const TaskData& data() const { return mTaskData; }
  void OnClickHandle();
  void OnClickCompleteHandle();
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  module_task::eTaskStatu mStatus = module_task::TASK_ING;
  bool mIsGovermentSalary = false;
  TaskData mTaskData;
};
