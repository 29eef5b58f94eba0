#pragma once
// The overlay of one tutorial step: it locks the screen, waits the step's
// delay, then shows the step (a talk box, a marker and hand over the target
// found by its guide key, a drag hint, a link hint) and calls back when the
// player completes it. A click step whose target never appears presses the
// skip button after SKIP_TIME_LIMIT seconds, so the player is never stuck.
#include <functional>
#include <string>

#include "config/tables/guide.h"
#include "core/mono_base.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/not_copied.h"
#include "engine/object.h"

class GuideJumpView;
class UIConfig;

namespace uikit {
class UILabel;
class UITexture;
class UIWidget;
}  // namespace uikit

// The talk box: words, the speaker picture and a voice line.
class GuideTalkNodeView : public MonoBase {
 public:
  GuideTalkNodeView() = default;
  GuideTalkNodeView(const GuideTalkNodeView& o);
  void VisitRefs(engine::RefVisitor& v) override;

  void SetTalkNodeId(int id);
  void PlayTalkAnimation(float from, float to, float duration);
  void Clear() { PlayTalkAnimation(1, 0, 0.6f); }

  engine::Ref<engine::Transform> m_node;
  engine::Ref<uikit::UILabel> m_talkWords;
  engine::Ref<uikit::UITexture> m_liuzhu;
  static constexpr const char* kPictureFolder = "textures/guide/";
  // The picture asked for ("textures/guide/<TalkRes>").
  std::string mPicture;
  const TalkNode* mData = nullptr;

 protected:
  void OnDestroy() override;

 private:
  // The speaker's picture into m_liuzhu, unless it shows it already.
  void LoadPicture();
  void ReleasePicture();
  std::string mShown;
};

class GuideView : public MonoBase {
 public:
  static constexpr float SKIP_TIME_LIMIT = 3.0f;
  static constexpr float EPSINON = 0.000001f;

  GuideView();
  GuideView(const GuideView& o);
  void VisitRefs(engine::RefVisitor& v) override;

  void Init(std::function<void()> moveNext);
  void FillData(ActionData* step);
  void iskeyReadyRefresh(const std::string& key);
  void Clear();
  engine::Vector3 ClickPos() const { return m_click_pos; }
  void SetClickPos(engine::Vector3 world);
  void RefreshFocus() { SetFocus(); }
  void RotateAfterLoaded();

  // Press and click handlers (the kit's listeners call them; tests may too).
  void OnBoxPress(engine::GameObject* go, bool pressed);
  void onPress(engine::GameObject* go, bool pressed);
  void OnClickSkip(engine::GameObject* go);

  // Serialized objects of the prefab.
  engine::Ref<engine::GameObject> m_buttonSkip, mFocus, mClickEffect, mClickHand, mDragEffect, m_screenMask,
      m_stayLock;
  engine::Ref<GuideTalkNodeView> m_talkNodeView;
  engine::Ref<engine::Transform> m_focus;
  engine::Ref<engine::GameObject> m_button;
  engine::Ref<engine::GameObject> m_focusSprite;

  engine::NotCopied<std::function<void()>> skipGuideCallback;
  bool IsHideSkip = false;

  // Inspection.
  ActionData* currentStep() const { return mActionData; }
  bool canNextStep() const { return mCanNextStep; }
  bool delayState() const { return delayState_; }
  float stayTime() const { return m_stayTime; }
  engine::GameObject* clickButton() const { return m_clickbutton.get(); }
  bool isSkip() const { return is_skip; }
  // The focus hole's rectangle (x, y, width, height) at the end of its tween.
  engine::Vector4 focusRect() const { return mFocusRect; }
  engine::BoxCollider* pressBox() const { return m_boxcollider.get(); }
  GuideJumpView* jumpView() const { return jumpview.get(); }
  bool handMirrored() const { return mHandMirrored; }
  // The hand's direction for a marker at local x.
  bool CalcRotation(float x);

 protected:
  void Update() override;

 private:
  void LockScreen();
  void AfterDelayProcess();
  void SetFocus();
  void EnableFocusSprite(engine::Vector3 p);
  void SetTalkPosition();
  void SetMaskAlpha(float alpha, bool ownOnly);
  void PlaceBox(engine::Vector3 c, engine::Vector3 size, bool withHandler);
  void OnAfterJump();
  static void Show(const engine::Ref<engine::GameObject>& go, bool on);
  static bool Shown(const engine::Ref<engine::GameObject>& go);

  engine::NotCopied<std::function<void()>> m_moveNextAction;
  engine::Ref<GuideJumpView> jumpview;
  ActionData* mActionData = nullptr;
  bool mCanNextStep = false;
  float m_stayTime = -5;
  bool delayState_ = false;
  engine::Ref<engine::GameObject> m_clickbutton;
  engine::Ref<engine::BoxCollider> m_boxcollider;
  bool mBoxHandler = false;
  engine::Vector3 m_click_pos;
  engine::Vector3 mTalkCachPos;
  engine::Vector4 mFocusRect{-10000, -10000, 0, 0};
  float mHandBorder = 20;
  bool mHandMirrored = false;
  float m_waittime = 0;
  bool is_skip = false;
};

namespace guide_prefabs {
// Registers the guide view and the link hint prefabs.
void Register();
}  // namespace guide_prefabs
