#pragma once
// After the last question: whether the player passed, the right answers, the
// rank, the score against the maximum, the experience won, the retry price
// and the dropped items. Leaving or retrying closes the quiz with it and asks
// for the hub again.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

namespace module_drop {
class PBDropList;
}  // namespace module_drop
namespace module_imperial_exam {
class PBMsgAnswerFinishRes;
}  // namespace module_imperial_exam

namespace exam_result {
// The count under a dropped item: "x25000" reads "x2.5" and the ten-thousand word.
std::string CountText(int num);
// Where `count` dropped items stand along x.
std::vector<float> DropPositions(int count);
}  // namespace exam_result

class ExamResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ExamResultPopup";

  ExamResultPopup() = default;
  ExamResultPopup(const ExamResultPopup&) = default;

  static void RegisterPrefab();

  engine::Ref<uikit::UILabel> mRightNumLabel, mRightNumText, mCurRankLabel, mCurRankText, mCurScoreLabel,
      mCurScoreText, mRoleExpLabel, mRoleExpText, mPassNoticeLabel, mCostLabel;
  engine::Ref<engine::GameObject> mDropItem;
  engine::Ref<engine::GameObject> mBtnOk;
  engine::Ref<engine::GameObject> mBtnRetry;
  engine::Ref<engine::Transform> mDropItemRootTrans;
  engine::Ref<engine::Transform> mFaceRoot;
  engine::Ref<uikit::UISprite> mTitle0, mTitle1, mTitle2;

  void initialize(const BundlePtr& bundle) override;
  void CreateDrop(const module_drop::PBDropList& list);
  void OnRtry(engine::GameObject* go);
  void OnCloseHandle(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "ExamResultPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

  const std::vector<engine::Ref<engine::GameObject>>& drops() const { return mDrops; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<module_imperial_exam::PBMsgAnswerFinishRes> data;
  std::vector<engine::Ref<engine::GameObject>> mDrops;
};
