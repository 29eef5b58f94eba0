/*
 * Declares parts nested in one another: the popup keeps one page component at a time, a page
 * clones its cells from one ComicCell prototype, and a cell clones speech nodes from one ComicNode
 * prototype. Control runs down that chain, and the page's MoveToNextIndex tells the popup when to
 * turn. The copy constructors take over only the scene references, so a clone starts without its
 * source's data.
 */
#pragma once
// A story comic: pages of four panels (cells) in one of three layouts, each
// tap bringing in the next cell by a slide or a fade; a cell then shows a
// narration or up to two hero speech nodes. After the last cell of the last
// page the comic is recorded and the story manager goes on with its trigger.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/comic.h"
#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/math.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

class ComicNode : public MonoBase {
 public:
  ComicNode() = default;
  ComicNode(const ComicNode& o)
      : MonoBase(o), m_texBody(o.m_texBody), m_texBubble(o.m_texBubble), m_textWords(o.m_textWords),
        m_textHeroName(o.m_textHeroName), m_nameGo(o.m_nameGo) {}
  void VisitRefs(engine::RefVisitor& v) override;

  void SetNodeData(const config::DBComicNode* node);
  // Runs once the words have grown to full size, or directly after the body's fade when there are
  // none. It has to be set before that fade ends, which is when the node reads it.
  void AnimationOverCallback(std::function<void()> callback) { mCallback = std::move(callback); }

  engine::Ref<uikit::UITexture> m_texBody, m_texBubble;
  engine::Ref<uikit::UILabel> m_textWords, m_textHeroName;
  engine::Ref<engine::GameObject> m_nameGo;
  std::string bodyPath;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetWordsAnimation();

  engine::NotCopied<std::function<void()>> mCallback;
  std::optional<config::DBComicNode> mNode;
  // Pending texture loads hold weak tokens to this. The copy constructor leaves it out, so each
  // clone has its own; with a shared one, a reset in one node would not expire the tokens while
  // another node lived.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

class ComicCell : public MonoBase {
 public:
  ComicCell() = default;
  ComicCell(const ComicCell& o) : MonoBase(o), m_texBkg(o.m_texBkg), m_text(o.m_text) {}
  void VisitRefs(engine::RefVisitor& v) override;

  void SetCellData(const config::DBComicCell* cell);
  void EnterByPositon(float duration, engine::Vector3 from, engine::Vector3 to);
  void EnterByAlpha(float duration);
  void InitNodePorot(ComicNode* proto) { mProto = engine::Ref<ComicNode>(proto); }

  engine::Ref<uikit::UITexture> m_texBkg;
  engine::Ref<uikit::UILabel> m_text;
  // The hero nodes shown, in order.
  std::vector<ComicNode*> nodes;

 protected:
  void OnDestroy() override;

 private:
  void FinishEnter();
  void SetDetailData();
  void SetNpcTalk();
  void ShowHeroTalk(int nodeId, engine::Vector3 pos);

  std::optional<config::DBComicCell> mData;
  engine::Ref<ComicNode> mProto;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

// Base of the layouts: it keeps the cells and the position among them, and a subclass supplies its
// entry table through PlayCellAnimation.
class ComicTPL : public MonoBase {
 public:
  struct Entry {
    bool slide;
    float duration;
    // A slide uses both, as start and end; a fade uses only the first.
    engine::Vector2 from, to;
  };

  void Init(ComicCell* cell, ComicNode* node, const config::DBComicTpl& tpl);
  void SetCellData();
  bool MoveToNextIndex();
  // True while the last cell is the current one: four cells and mIndex 3. Once MoveToNextIndex has
  // gone past the end, mIndex is 4 and this is false again.
  bool CheckFinish() const { return static_cast<int>(mList.size()) == mIndex + 1; }
  void Clear();
  virtual bool CheckDataValid() const { return false; }
  virtual void PlayCellAnimation() {}

  int index() const { return mIndex; }
  const std::vector<ComicCell*>& cells() const { return mList; }

 protected:
  // Brings in cell mIndex by the layout's entries (four of them).
  void Enter(const Entry (&entries)[4], const char* layout);
  config::DBComicTpl mData;
  int mIndex = 0;
  // Raw pointers to the clones; Clear destroys their objects and empties the list.
  std::vector<ComicCell*> mList;
  engine::Ref<ComicCell> mCellProto;
  engine::Ref<ComicNode> mNodeProto;
};

class ComicTPL1 : public ComicTPL {
 public:
  bool CheckDataValid() const override { return mData.cellid_size() == 4; }
  void PlayCellAnimation() override;
};
class ComicTPL2 : public ComicTPL {
 public:
  bool CheckDataValid() const override { return mData.cellid_size() == 4; }
  void PlayCellAnimation() override;
};
class ComicTPL3 : public ComicTPL {
 public:
  bool CheckDataValid() const override { return mData.cellid_size() == 4; }
  void PlayCellAnimation() override;
};

class StoryComicPopup : public PanelBase, public IMsgHandler {
 public:
  StoryComicPopup() = default;
  StoryComicPopup(const StoryComicPopup& o)
      : PanelBase(o), IMsgHandler(o), m_cell(o.m_cell), m_node(o.m_node), m_tplGo(o.m_tplGo), m_btnMask(o.m_btnMask),
        m_skipText(o.m_skipText), m_shareRoot(o.m_shareRoot) {}
  ~StoryComicPopup() override;
  void VisitRefs(engine::RefVisitor& v) override;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  void OnClickMask(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "StoryComicPopup"; }

  engine::Ref<ComicCell> m_cell;
  engine::Ref<ComicNode> m_node;
  engine::Ref<engine::GameObject> m_tplGo, m_btnMask, m_skipText;
  engine::Ref<engine::Transform> m_shareRoot;

  // Inspection.
  ComicTPL* page() const { return mTplComp.get(); }
  int pageIndex() const { return mTplIndex; }
  bool closed() const { return mClosed; }
  engine::GameObject* shareButton() const { return mShareButton.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetTplData();
  void Close();

  engine::Ref<ComicTPL> mTplComp;
  engine::Ref<engine::GameObject> mShareButton;
  // Points at the row in the config table. Null when the id is unknown; then no page opens and
  // closing records nothing.
  const config::DBComicTrigger* mTrigger = nullptr;
  int mTplIndex = 0;
  bool mRegistered = false;
  // Set by Close and not reset; it stops a second ending, a late message and the share button.
  bool mClosed = false;
};
