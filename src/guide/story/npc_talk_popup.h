#pragma once
// Plays one dialogue story: title cards, intro pictures with narration and
// talk nodes with two facing portraits, one after another in a letterbox.
// A tap (or the node's own end) goes on; after the last node, or on skip, the
// story is recorded through the story manager and the popup closes.
#include <memory>
#include <string>
#include <vector>

#include "config/tables/story.h"
#include "core/mono_base.h"
#include "engine/box_collider.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"

// One character portrait.
class TalkBody : public MonoBase {
 public:
  TalkBody() = default;
  TalkBody(const TalkBody& o) : MonoBase(o), _tex(o._tex) {}
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_tex); }

  void SetData(int resId, int style, engine::Vector3 pos);
  void SetIsSpeaker(bool speaker);
  void ClearTexture();

  engine::Ref<uikit::UITexture> _tex;
  int mResId = -1;
  // Portrait loads asked for, in order (their image paths).
  std::vector<std::string> loads;

 protected:
  void OnDestroy() override;

 private:
  void DropTexture();

  engine::Texture2D* mText2D = nullptr;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// The dialogue layout of a talk node.
class TalkNodeView : public MonoBase {
 public:
  TalkNodeView() = default;
  TalkNodeView(const TalkNodeView& o)
      : MonoBase(o), _npcLeft(o._npcLeft), _npcRight(o._npcRight), _speakerName(o._speakerName),
        _talkWords(o._talkWords), _nameGo(o._nameGo), _nameBkg(o._nameBkg), m_leftTo(o.m_leftTo), m_rightTo(o.m_rightTo) {}
  void VisitRefs(engine::RefVisitor& v) override;

  void SetData(const config::DBTalkNode& node);

  engine::Ref<TalkBody> _npcLeft, _npcRight;
  engine::Ref<uikit::UILabel> _speakerName, _talkWords;
  engine::Ref<engine::GameObject> _nameGo;
  engine::Ref<uikit::UIWidget> _nameBkg;
  engine::Vector3 m_leftTo{-200, 0, 0};
  engine::Vector3 m_rightTo{200, 0, 0};
};

class NpcTalkPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/NpcTalkPopup";
  // What the story manager and the story review hand it: the talk to play.
  static BundlePtr StoryBundle(const StoryData& story);

  NpcTalkPopup() = default;
  NpcTalkPopup(const NpcTalkPopup& o);
  void VisitRefs(engine::RefVisitor& v) override;

  void initialize(const BundlePtr& bundle) override;
  void OnClickNext(engine::GameObject* go);
  void CompleteStory();
  std::string panelClassName() const override { return "NpcTalkPopup"; }

  engine::Ref<engine::GameObject> m_BtnSkip;
  engine::Ref<engine::BoxCollider> _boxCol;
  engine::Ref<uikit::UITexture> _centerTex, m_titleBgTex;
  engine::Ref<TalkNodeView> _talkNode;
  engine::Ref<engine::GameObject> _titleGo, _clipGo;
  engine::Ref<uikit::UILabel> _textTitle, _textSubTitle, _textIntro;
  engine::Ref<engine::GameObject> _introGo, _maskTop, _maskCenter, _maskBottom;
  float _maskDuration = 0;
  float m_title_bg_enter = 1, m_title_text_extern = 1, m_sub_title_delay = 1, m_sub_title_show = 1, m_title_die = 1;
  float m_center_mask_alpha = 0.2f;
  float m_intro_text_duration = 2.0f;

  // Inspection.
  int nodeIndex() const { return mNodeIndex; }
  bool canNext() const { return m_canNext; }
  int maskHeight() const { return mMaskHeight; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillContent();
  void AdvanceIfAllowed();
  void StartTitle(const config::DBTalkNode& node);
  void SetCenterTexture(const std::string& path);
  void InitedCenter(std::function<void()> continuation);
  void InitTopBottom(std::function<void()> continuation);
  void IntroContinuation();
  const config::DBTalkNode* Current() const;

  int mMaskHeight = 150;
  bool m_centerInited = false;
  bool m_topBtmInited = false;
  std::shared_ptr<StoryData> mStoryData;
  std::vector<config::DBTalkNode> mNodeList;
  int mNodeIndex = 0;
  float m_stayTime = 0;
  bool m_canNext = false;
  std::string mTexPath;
  bool mCompleted = false;
  // Guards texture arrivals after the popup is gone.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
