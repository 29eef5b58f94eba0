/*
 * Declares the face picker popup, which keeps the faces in four private lists and builds their
 * icons with a coroutine that is given one list at a time. Icons from the different sections share
 * one vector in making order, and a counter tells how many sections are finished, so a half-built
 * popup can be told from a complete one. The click handler receives only a game object, and
 * FaceData is the component that lets such an object carry its face record.
 */
#pragma once
// The granted faces in four sections (common, VIP, composed, unlocked) as
// hero-face icons four a row, with the VIP faces above the player's level
// locked; tapping a face asks the server to wear it.
#include <functional>
#include <string>
#include <vector>

#include "change_info/module_change_info.pb.h"
#include "engine/coroutine.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

// SetData copies the whole message, so later changes to the source list do not reach the
// component.
class FaceData : public engine::Behaviour {
 public:
  FaceData() = default;
  FaceData(const FaceData&) = default;
  module_change_info::PBFace data;
  void SetData(const module_change_info::PBFace& face) { data = face; }
};

class FaceChangePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/FaceChangePopup";
  using Faces = std::vector<module_change_info::PBFace>;

  FaceChangePopup() = default;
  FaceChangePopup(const FaceChangePopup& o);
  ~FaceChangePopup() override;

  engine::Ref<engine::Transform> mPartingLine1, mPartingLine2, mPartingLine2_5, mPartingLine3;
  engine::Ref<engine::Transform> mDragRoot;
  engine::Ref<engine::GameObject> mCloseBtn;
  engine::Ref<engine::GameObject> mContentCanvas;
  engine::Ref<uikit::UILabel> mTittleLabel1, mTittleLabel2, mTittleLabel3;
  engine::Ref<uikit::UILabel> mVipTypeNoticeLabel, mUnlockTypeNoticeLabel, mComposeTypeNoticeLabel;
  engine::Ref<engine::GameObject> mIconMask;
  engine::Ref<engine::GameObject> mIconGo;

  // Width plus space is the column step: 100 + 15 = 115, so from leftPosX the four columns stand
  // at x = -172, -57, 58 and 173.
  int mIconWidth = 100;
  int mIconSpace = 15;
  int mIconToLineTopSpace = 15;
  int mIconToLineBottomSpace = 25;
  float leftPosX = -172;

  // The list and the callback must stay by-value parameters: icons are made over several frames,
  // and references could outlive the caller's variables.
  static engine::Coroutine CreatIcon(FaceChangePopup* self, int index, Faces faces, std::function<void()> callback);
  static std::vector<std::string> getSpritesName(int num, bool containLV);
  // Equal elements must compare false in both directions if these are handed to std::sort.
  static bool SortByVipLevelDown(const module_change_info::PBFace& a, const module_change_info::PBFace& b);
  static bool SortByVipLevelUp(const module_change_info::PBFace& a, const module_change_info::PBFace& b);
  static bool SortById(const module_change_info::PBFace& a, const module_change_info::PBFace& b);
  void OnClickIcon(engine::GameObject* go);
  void OnPress(engine::GameObject* go, bool pressed);
  void OnDrag(engine::GameObject* go, engine::Vector2 delta);
  void OnCloseHandle(engine::GameObject* go);
  bool onBackKey() override;

  const Faces& vipFaces() const { return mVipFaces; }
  const Faces& unlockFaces() const { return mUnlockFaces; }
  // The icons made so far, in making order.
  const std::vector<engine::Ref<engine::GameObject>>& icons() const { return mIcons; }
  // Reaches 4 even when some sections are empty.
  int sectionsDone() const { return mSectionsDone; }
  std::string panelClassName() const override { return "FaceChangePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ReleaseIcons();
  float Gap(int count, uikit::UILabel* label) const;
  engine::Transform* LineOf(int index) const;
  uikit::UILabel* LabelOf(int index) const;

  Faces mCommonFaces, mVipFaces, mComposeFaces, mUnlockFaces;
  std::vector<int> mResIds;
  std::vector<engine::Ref<engine::GameObject>> mIcons;
  int mSectionsDone = 0;
};
