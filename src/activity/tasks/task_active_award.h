/*
 * One award travels through these three classes: TaskActiveAward clones its boxes from a prototype
 * and hands each an award, the box keeps a copy, and a box below its threshold passes a further
 * copy to TaskActiveAwardPopup in a bundle. The public references are the wiring that a copy takes
 * over. What is gathered at run time is left out of the copy constructors, so a clone starts
 * without an award, boxes or icons.
 */
#pragma once
// The day's activity-point boxes on the daily task page: the points reached on
// a bar of 100, and a box at each threshold, claimable once reached. A box not
// yet reached opens the reward preview, which other screens open too.
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "task/module_task.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

// Enough for holding a reference; the source file includes the full type to move the bar.
class ExperienceBar;

class TaskBoxAward : public engine::Behaviour {
 public:
  static constexpr const char* POSTFIX = "_open";
  // The position in the award list picks the sprite, so the order matters and the length is the
  // highest number of boxes with a sprite.
  static constexpr const char* BoxeSprites[] = {"icon_baoxiang_copper", "icon_baoxiang_silve",
                                                "icon_baoxiang_goldGreen", "icon_baoxiang_gold"};

  TaskBoxAward() = default;
  // The award is not copied: a clone ignores taps until SetTaskActiveAward gives it one.
  TaskBoxAward(const TaskBoxAward& o)
      : engine::Behaviour(o), m_sptBox(o.m_sptBox), m_numLable(o.m_numLable), m_effect(o.m_effect) {}

  engine::Ref<uikit::UISprite> m_sptBox;
  engine::Ref<uikit::UILabel> m_numLable;
  engine::Ref<engine::GameObject> m_effect;

  // The award is copied: a later award-info reply replaces the stored one.
  void SetTaskActiveAward(const module_task::PBTaskActiveAward* award, int index);
  // Needs an award set before it, since the claimed flag decides between the closed and the open
  // sprite.
  void SetBoxSpriteRes(int index);
  void OnClickBox();
  // Points into the box's own copy, so it changes with the next award and must not be kept once
  // the award is cleared.
  const module_task::PBTaskActiveAward* award() const { return mAward ? &*mAward : nullptr; }
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_sptBox);
    v.Visit(m_numLable);
    v.Visit(m_effect);
  }

 protected:
  void Start() override;

 private:
  std::optional<module_task::PBTaskActiveAward> mAward;
};

class TaskActiveAward : public engine::Behaviour {
 public:
  TaskActiveAward() = default;
  // The box list is left out, or a clone would move and fill the boxes of the original.
  TaskActiveAward(const TaskActiveAward& o)
      : engine::Behaviour(o), m_labelProgress(o.m_labelProgress), m_labelReset(o.m_labelReset),
        m_boxProto(o.m_boxProto), m_boxesParent(o.m_boxesParent), m_progressBar(o.m_progressBar),
        TOTAL_LENGTH_FACTOR(o.TOTAL_LENGTH_FACTOR) {}

  engine::Ref<uikit::UILabel> m_labelProgress;
  engine::Ref<uikit::UILabel> m_labelReset;
  engine::Ref<TaskBoxAward> m_boxProto;
  engine::Ref<engine::Transform> m_boxesParent;
  engine::Ref<ExperienceBar> m_progressBar;
  // Units along the bar for one activity point; it has to match the bar's drawn length, 538 units
  // for 100 points.
  float TOTAL_LENGTH_FACTOR = 5.38f;

  void RefreshActiveAwardInfo();
  // Appends to the list without clearing it, so it is meant for an empty one.
  void CreateBoxList(int max);
  const std::vector<engine::Ref<TaskBoxAward>>& boxes() const { return mBoxAwardList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<TaskBoxAward>> mBoxAwardList;
};

class TaskActiveAwardPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/TaskActiveAwardPopup";
  static constexpr const char* kPicture = "textures/heros/battle/battle_liuzhu.png";

  TaskActiveAwardPopup() = default;
  // The destroyed flag and the icons belong to one open popup and start fresh in a copy.
  TaskActiveAwardPopup(const TaskActiveAwardPopup& o)
      : PanelBase(o), m_bodyTex(o.m_bodyTex), m_labelIntro(o.m_labelIntro), m_iconProto(o.m_iconProto),
        m_btnClose(o.m_btnClose), m_Gotten(o.m_Gotten) {}
  ~TaskActiveAwardPopup() override;

  engine::Ref<uikit::UITexture> m_bodyTex;
  engine::Ref<uikit::UILabel> m_labelIntro;
  engine::Ref<engine::GameObject> m_iconProto;
  engine::Ref<engine::GameObject> m_btnClose;
  engine::Ref<engine::GameObject> m_Gotten;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  void OnClickClose();
  const std::vector<engine::Ref<engine::GameObject>>& icons() const { return mIcons; }
  std::string panelClassName() const override { return "TaskActiveAwardPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Set by OnDestroy and read by the picture's load callback, which may run later.
  bool mDestroyed = false;
  std::vector<engine::Ref<engine::GameObject>> mIcons;
};
