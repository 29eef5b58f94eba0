#pragma once
// The popup after a role level-up: old and new values side by side, the next
// module a level unlocks (tap to go there), closable 1.5 s after it was
// filled. Screens that end with gains call CheckLevelUp so that it follows.
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

namespace config {
class levelup_module_unlock_config;
}

// One row: children "OldValueLabel" and "NewValueLabel", each a label or a
// row of digit sprites.
class LevelUpItem : public engine::Behaviour {
 public:
  LevelUpItem() = default;
  LevelUpItem(const LevelUpItem&) = default;

  // False when the row was hidden (same values and isCtrlView).
  bool SetData(int32_t newValue, int32_t oldValue, bool isCtrlView);
  void SetData(const std::string& str1, const std::string& str2);
  static std::vector<std::string> getSpritesName(int32_t num);

 private:
  void SetValue(const char* child, int32_t value);
};

class LevelUpUnlockItem : public MonoBase {
 public:
  static constexpr const char* kFramePath = "textures/icons/item/";

  LevelUpUnlockItem() = default;
  LevelUpUnlockItem(const LevelUpUnlockItem& o);
  ~LevelUpUnlockItem() override;

  engine::Ref<uikit::UITexture> m_texIcon;
  engine::Ref<uikit::UITexture> m_texFrame;
  engine::Ref<uikit::UILabel> m_textName;
  engine::Ref<uikit::UILabel> m_textUnlock;
  engine::Ref<uikit::UILabel> m_textGain;

  void SetData();
  void InitData(const config::levelup_module_unlock_config* row);
  void SetFrame(const std::string& frame);
  void SetIcon(const std::string& iconRes);
  void SkipTo(engine::GameObject* go);
  void CloseUI();

  bool unlock = false;
  const config::levelup_module_unlock_config* shownRow() const { return cfg.get(); }
  const std::string& framePath() const { return mFramePath; }
  const std::string& iconPath() const { return mIconPath; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_texIcon);
    v.Visit(m_texFrame);
    v.Visit(m_textName);
    v.Visit(m_textUnlock);
    v.Visit(m_textGain);
  }

 protected:
  void OnDestroy() override;

 private:
  void SetAtlasItem(uikit::UITexture* tex, std::string& held, const std::string& path);
  std::string mIconPath;
  std::string mFramePath;
  std::shared_ptr<config::levelup_module_unlock_config> cfg;
};

class LevelUpResultPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/LevelUpResultPopup";
  static constexpr const char* kEffectPath = "panels/Effect_LevelUp_Popup";
  static constexpr int kEffectId = 3000005;

  LevelUpResultPopup();
  LevelUpResultPopup(const LevelUpResultPopup& o);
  ~LevelUpResultPopup() override;

  engine::Ref<LevelUpItem> mLevelItem;
  engine::Ref<LevelUpItem> mEnergy_limit;
  engine::Ref<LevelUpItem> mEndurance_limit;
  engine::Ref<LevelUpItem> mSquare_num;
  engine::Ref<LevelUpItem> mSupport_team_num;
  engine::Ref<LevelUpItem> mEnergy;
  engine::Ref<LevelUpItem> mEndurance;
  engine::Ref<engine::GameObject> mBgCollider;
  engine::Ref<LevelUpUnlockItem> levelUnlock;
  engine::Ref<uikit::UILabel> closelabel;

  // True when a level-up was pending: the popup opens `delay1` s later, or
  // the open one shows the newest values. `delay2` is not used.
  static bool CheckLevelUp(float delay1, float delay2);
  static void PlayEffectAndUI(float delay);
  // The popup that woke up last, until it closes.
  static LevelUpResultPopup* Instance() {
    LevelUpResultPopup* p = s_instance.get();
    return p && !p->mClosed ? p : nullptr;
  }

  void initialize(const BundlePtr& bundle) override;
  void ResolveData();
  void RefreshData() { ResolveData(); }
  bool onBackKey() override;
  void OnBack(engine::GameObject* go);
  bool isAnimationEnd() const { return mIsAnimationEnd; }
  const std::vector<LevelUpItem*>& items() const { return mItems; }
  std::string panelClassName() const override { return "LevelUpResultPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void BackKeyMessage() { onBackKey(); }
  bool mIsAnimationEnd = false;
  bool mClosed = false;
  // Bumped by each fill: only the newest fill's timer opens the closing.
  int mResolveCount = 0;
  std::vector<LevelUpItem*> mItems;
  static inline engine::Ref<LevelUpResultPopup> s_instance;
};
