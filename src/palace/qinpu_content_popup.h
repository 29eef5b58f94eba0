#pragma once
// Reading a guqin piece: its music plays, the title fades in as a column,
// then the poem's lines fade in one by one as columns from right to left,
// the text sliding right once it outgrows the clip, and the summary line
// fades in below. A tap finishes the current column; once all are shown a
// tap closes the reader, and the share button shows.
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "ui/panel_base.h"
#include "uikit/tweens.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

class UIDragableObject;

class QinpuContentItem : public engine::Behaviour {
 public:
  using RequiredComponents = std::tuple<uikit::UILabel>;

  engine::Ref<uikit::UILabel> m_TextItem;
  float m_Duration = 0.5f;

  uikit::UILabel* TextItem() const { return m_TextItem.get(); }
  uikit::TweenAlpha* Tweener() const { return m_TweenAlpha.get(); }
  // One glyph per line: the text runs downwards.
  void SetFontSize(int value);
  // Shows the text (trimmed, "\n" sequences as line breaks) fading in.
  void SetContent(const std::string& text);
  // The fade is done at once.
  void ImmediateTween();
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  engine::Ref<uikit::TweenAlpha> m_TweenAlpha;
};

class QinpuContentPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/QinpuContentPopup";
  std::string panelClassName() const override { return "QinpuContentPopup"; }

  engine::Ref<engine::GameObject> m_ItemProto, m_TitleParent, m_TextParent, m_SkipButton, m_ShareRoot;
  engine::Ref<uikit::UISprite> m_TitleFrame;
  engine::Ref<UIDragableObject> m_DragObject;
  engine::Ref<uikit::UILabel> m_Summarize;
  int m_TitleFontSize = 60;
  int m_TitleFrameExt = 0;
  int m_FontSize = 40;
  // The next column starts once the current one's fade has reached this.
  float m_TweenFactor = 1.0f;
  float m_DisFactor = 1.5f;
  float m_SummarizeTweenDuration = 0.5f;

  void initialize(const BundlePtr& bundle) override;
  // The back key never closes the reader.
  bool onBackKey() override { return true; }
  void OnScreenClick();

  bool Complete() const { return m_Complete; }
  void set_Complete(bool value);
  bool EnableDrag() const { return m_EnableDrag; }
  const std::vector<engine::Ref<QinpuContentItem>>& Items() const { return m_Items; }
  QinpuContentItem* CurrentItem() const { return m_CurrentItem.get(); }
  engine::GameObject* shareButton() const { return mShareButton.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  QinpuContentItem* NewItem(engine::GameObject* parent, engine::Vector3 pos, int fontSize, const std::string& text);
  void CreateLine();
  void MoveContent();

  bool m_Complete = false;
  bool m_EnableDrag = false;
  std::vector<engine::Ref<QinpuContentItem>> m_Items;
  std::vector<std::string> m_Contents;
  engine::Ref<QinpuContentItem> m_CurrentItem;
  int m_Index = 0;
  engine::Ref<uikit::UIPanel> m_ClipPanel;
  engine::Vector3 m_ItemParentPos;
  engine::Ref<engine::GameObject> mShareButton;
};
