#pragma once
// The link hint: a speaker picture, words with a voice line, a jump button
// that takes the player to the guide's screen and a skip button. The jump
// button answers only one second after the hint appears.
#include <functional>
#include <string>

#include "core/mono_base.h"
#include "engine/not_copied.h"
#include "engine/object.h"

namespace config {
class DBGuideLinkPanel;
}
namespace uikit {
class UILabel;
}

class GuideJumpView : public MonoBase {
 public:
  static constexpr const char* kPrefab = "panels/guide_prefab/GuideJumpView";
  static constexpr float kJumpDelay = 1.0f;

  GuideJumpView() = default;
  GuideJumpView(const GuideJumpView& o) : MonoBase(o), m_textWords(o.m_textWords), m_button(o.m_button), m_guideskip(o.m_guideskip) {}
  void VisitRefs(engine::RefVisitor& v) override;

  static GuideJumpView* CreateGuideJumpView(engine::Transform* parent);
  void SetData(int id, std::function<void()> callback);
  void OnChangePanel();
  void OnClickSkip();
  static std::string WordsBlockSet(const std::string& words, int num_perline, int num_left);

  engine::Ref<uikit::UILabel> m_textWords;
  engine::Ref<engine::GameObject> m_button;
  engine::Ref<engine::GameObject> m_guideskip;

  // Inspection.
  bool jumpReady() const { return mJumpReady; }
  const std::string& picture() const { return mPicture; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void DestroyHint();

  const config::DBGuideLinkPanel* mPanel = nullptr;
  engine::NotCopied<std::function<void()>> mCallback;
  std::string mPicture;
  float mSinceStart = -1;
  bool mJumpReady = false;
};
