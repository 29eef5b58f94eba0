#pragma once
// The paged story text over the first battle ("panels/WordEffectPopup"): page i
// shows the text of key + i, fades in, holds and fades out, then the next page;
// a tap moves on at once. Its end calls the caller back; a skipped first battle
// (bus 180000) closes it without calling back.
#include <memory>
#include <string>

#include "core/callbacks.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class WordEffectPopup : public PanelBase {
 public:
  std::string panelClassName() const override { return "WordEffectPopup"; }
  static constexpr const char* kPath = "panels/WordEffectPopup";
  static void RegisterPrefab();
  // Opens the popup with its bundle ("callback", "key", "count", "fontSize").
  static void Show(const std::string& key, int count, int fontSize, FCallBack done);

  engine::Ref<uikit::UILabel> _endWord;
  engine::Ref<engine::GameObject> maskCollider;
  std::string currentText;
  int currentIndex = 1;
  float pageFadeIn = 1.0f;
  float pageFadeOut = 1.0f;
  float pageDelay = 2.0f;
  engine::NotCopied<FCallBack> callback;
  int maxIndex = -1;
  int fontSize = 35;
  std::string key;
  bool isEnd = false;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void OnDestroy() override;

  void Click(engine::GameObject* go);
  void AniRun();
  void wordTweenGroup(int index);
  // Any fade on `go` goes at once; a new one runs from `startAlpha` to `endAlpha`, easing in.
  static void WordTween(engine::GameObject* go, float duration, float startAlpha, float endAlpha, FCallBack callback);
  void EndFirstBattle();
  void HandleMessage(int msgID, const BundlePtr& bundle);

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(_endWord);
    v.Visit(maskCollider);
  }

 private:
  void Close();
  engine::NotCopied<std::shared_ptr<FuncMsgHandler>> mHandler;
  bool mClosed = false;
};
