/*
 * Declares the row, the page and the panel as components whose public references are filled by the
 * prefab builder. The panel holds two pages; a page holds a template row and the list of its
 * clones. Data comes in through the panel's initialize and HandleMessage and passes down to a
 * row's SetData, while drags go up from the rows.
 */
#pragma once
// The exam's rankings: the palace exam's list (opened with the screen) and the
// metropolitan exam's (asked for on every switch to it), each a page of rows,
// sliding between them. Leaving asks for the hub again.
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace module_imperial_exam {
// Forward declarations are enough, since the messages appear here just by reference and pointer.
class PBImperialExamRank;
class PBMsgImperialExamRankRes;
}  // namespace module_imperial_exam

// None matches neither list, so the methods that show a list by type hide both for it.
enum class ExamRankType : int { None = 0, KeJu = 1, JinShi = 2 };

class ExamRankItem : public engine::Behaviour {
 public:
  ExamRankItem();
  // Written out by hand because a copy has to register its message handlers as well; a new member
  // must be added to it.
  ExamRankItem(const ExamRankItem& o);

  engine::Ref<engine::Transform> mFaceRoot;
  engine::Ref<UISprites> mLevelSp;
  engine::Ref<uikit::UILabel> mNameLabel;
  engine::Ref<uikit::UILabel> mScoreLabel;
  engine::Ref<uikit::UISprite> mRankDW;
  engine::Ref<UISprites> mRankNumSps;
  engine::Ref<uikit::UISprite> mRankNB;
  engine::Ref<UISprites> mVipLevel;
  engine::Ref<uikit::UISprite> mVipSp;
  engine::Ref<engine::GameObject> mVipPart;

  void SetData(const module_imperial_exam::PBImperialExamRank& entry);
  void initCardRoot(int heroId);
  static std::vector<std::string> getNames(const std::string& str);
  void OnDrag(engine::Vector2 delta);
  void OnPress(bool pressed);
  void VisitRefs(engine::RefVisitor& v) override;
};

class ExamRankPage : public engine::Behaviour {
 public:
  ExamRankPage() = default;
  // Leaves the list of rows out on purpose of ownership: a copied page starts with none, so
  // clearing it cannot destroy the rows of the original.
  ExamRankPage(const ExamRankPage& o) : engine::Behaviour(o), mExamRankItem(o.mExamRankItem), mRoot(o.mRoot) {}

  static constexpr float kFirstRowY = 258;
  // Rows are 116 high, which leaves a gap of 8 between them.
  static constexpr float kRowPitch = 124;

  engine::Ref<ExamRankItem> mExamRankItem;
  engine::Ref<engine::Transform> mRoot;

  void CreateItem(const module_imperial_exam::PBMsgImperialExamRankRes& reply);
  void ClearItem();
  void SetData(const module_imperial_exam::PBMsgImperialExamRankRes& reply) { CreateItem(reply); }
  // The references stand for the current rows and are replaced by the next CreateItem.
  const std::vector<engine::Ref<ExamRankItem>>& rows() const { return mExamRankItemList; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<ExamRankItem>> mExamRankItemList;
};

class ExamRankListPanel : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ExamRankListPanel";
  static constexpr float kSlideSeconds = 0.3f;
  // Equal to the width of the screen's background, so a page moved this far is fully outside it.
  static constexpr float kSlideWidth = 640;

  ExamRankListPanel() = default;
  ExamRankListPanel(const ExamRankListPanel&) = default;
  ~ExamRankListPanel() override;

  static void RegisterPrefab();

  engine::Ref<engine::GameObject> mBtnClose;
  engine::Ref<ExamRankPage> mJinShiRankPage;
  engine::Ref<ExamRankPage> mKeJuRankPage;
  engine::Ref<engine::GameObject> mBtnJinShiBang;
  engine::Ref<engine::GameObject> mBtnKeJuBang;
  engine::Ref<uikit::UISprite> mTextJinShiBang;
  engine::Ref<uikit::UISprite> mTextKeJuBang;
  engine::Ref<uikit::UILabel> mRankLabel;
  engine::Ref<uikit::UILabel> mRankScoreText;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void SetRankData(ExamRankPage* page, const module_imperial_exam::PBMsgImperialExamRankRes* reply);
  void SetRankBtnView(ExamRankType type);
  // The type names the page that comes in.
  void SetPageTween(bool isTween, ExamRankType type);
  void onChangeRankPage(engine::GameObject* go);
  void SetRankPage(ExamRankType type);
  void onClickBack(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "ExamRankListPanel"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
};
