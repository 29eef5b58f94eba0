#pragma once
// The imperial exam's hub: one card per exam (provincial, metropolitan,
// palace) built from the server's enter reply. A card shows the best score,
// the blinking "in progress" label or, for the palace exam when it is closed
// to the player, a notice; a tap starts the exam or first asks to pay for a
// retry. Every exam screen hands back here by asking for the enter reply
// again, so the hub is always rebuilt from fresh data.
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

namespace engine {
class Texture2D;
}  // namespace engine
namespace module_imperial_exam {
class PBImperialExamScoreInfo;
class PBMsgEnterImperialExamRes;
}  // namespace module_imperial_exam

class ExamItem : public engine::Behaviour {
 public:
  ExamItem() = default;
  ExamItem(const ExamItem& o)
      : engine::Behaviour(o), bgTexture(o.bgTexture), stateSprite(o.stateSprite), examSprite(o.examSprite),
        scoreLabel(o.scoreLabel), scoreBg(o.scoreBg), noticeLabel(o.noticeLabel), noticeBg(o.noticeBg),
        ing_label(o.ing_label) {}
  ~ExamItem() override;

  engine::Ref<uikit::UITexture> bgTexture;
  engine::Ref<uikit::UISprite> stateSprite;
  engine::Ref<uikit::UISprite> examSprite;
  engine::Ref<uikit::UILabel> scoreLabel;
  engine::Ref<uikit::UISprite> scoreBg;
  engine::Ref<uikit::UILabel> noticeLabel;
  engine::Ref<uikit::UISprite> noticeBg;
  engine::Ref<uikit::UILabel> ing_label;

  void SetData(const module_imperial_exam::PBImperialExamScoreInfo& info);
  void IngTween();
  void onHandler(engine::GameObject* go);
  void onBackgroundLoaded(engine::Texture2D* tex, const std::string& param);

  int state() const { return mState; }
  const module_imperial_exam::PBImperialExamScoreInfo* data() const { return mData.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<module_imperial_exam::PBImperialExamScoreInfo> mData;
  int mState = 0;
  bool mDestroyed = false;
};

class ImperialExaminationPanel : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ImperialExaminationPanel";
  static constexpr float kFirstCardY = 165;
  static constexpr float kCardPitch = 205;

  ImperialExaminationPanel() = default;
  ImperialExaminationPanel(const ImperialExaminationPanel&) = default;

  static void RegisterPrefab();

  engine::Ref<engine::GameObject> mBtnHelp;
  engine::Ref<engine::GameObject> mBtnKejuBang;
  engine::Ref<uikit::UILabel> mTimeLabel;
  engine::Ref<ExamItem> mExamItem;
  // The way back to the town.
  engine::Ref<engine::GameObject> mBtnClose;

  void initialize(const BundlePtr& bundle) override;
  void CreateExamItem(const module_imperial_exam::PBMsgEnterImperialExamRes& res);
  void onRankClick(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "ImperialExaminationPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

  const std::vector<engine::Ref<ExamItem>>& cards() const { return mCards; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  std::vector<engine::Ref<ExamItem>> mCards;
};
