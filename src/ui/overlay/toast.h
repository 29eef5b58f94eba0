#pragma once
// Toasts and the manager that stacks, times and removes everything floating
// on the top layer: toasts and the power-change and bond popups. At most three
// of each kind; a new one comes in at the bottom and pushes the older ones up.
#include <cfloat>
#include <functional>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/not_copied.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class AttrChangeCommon;
class JoinAndResonateCommon;

class ToastTemplate : public PanelBase {
 public:
  ToastTemplate() = default;
  ToastTemplate(const ToastTemplate&) = default;

  engine::NotCopied<PanelBaseDelegate> onDie;
  float margin = 20;

  void initialize(const BundlePtr&) override {}
  void InitData(const ToastData& data);
  void LayoutBackground();
  void beginDie() { mLifeTimeLeft = mLifeTime; }
  float getHeight() const { return mHeight; }
  bool counting() const { return mLifeTimeLeft != FLT_MAX; }
  uikit::UILabel* textContent() const { return mTextContent.get(); }
  std::string panelClassName() const override { return "ToastTemplate"; }

  void VisitRefs(engine::RefVisitor& v) override {
    PanelBase::VisitRefs(v);
    v.Visit(mRoot);
    v.Visit(mTextContent);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> mRoot;
  engine::Ref<uikit::UILabel> mTextContent;
  float mLifeTimeLeft = FLT_MAX;
  float mLifeTime = 0;
  float mHeight = 0;
};

class ToastManager {
 public:
  static ToastManager& Instance();
  // Back to a fresh manager (tests, logout).
  static void Reset();

  void Init(engine::Transform* tran) { mToastRoot = tran; }
  void ShowToast(ToastTemplate* toast);
  void ShowAttrChange(AttrChangeCommon* common);
  void ShowJoinAndResonate(JoinAndResonateCommon* common);

  void DieToast(PanelBase* toast);
  void DieAttr(engine::GameObject* go);
  void DieJoin(engine::GameObject* go);
  void DieToastImmediate(PanelBase* toast);
  void DieAttrImmediate(AttrChangeCommon* common);
  void DieJoinImmediate(JoinAndResonateCommon* common);

  int toastCount() const;
  int attrCount() const;
  int joinCount() const;
  // Newest first; entries of destroyed items read as null.
  const std::vector<engine::Ref<ToastTemplate>>& toasts() const { return mList; }

  int mMaxCount = 3;
  float mToastDistance = 0;
  float mFadeInDuration = 0.2f;
  float mFadeOutDuration = 0.5f;
  float mAttrComHeight = 200;
  float mJoinComHeight = 40;

 private:
  template <class T>
  void Show(std::vector<engine::Ref<T>>& list, T* item, engine::Vector3 start, float gap,
            const std::function<void(T*)>& dieImmediate);
  template <class T>
  void Die(std::vector<engine::Ref<T>>& list, engine::GameObject* go);
  bool Holds(const void* list) const { return list == &mList || list == &mCommons || list == &mJoinCommons; }

  engine::Ref<engine::Transform> mToastRoot;
  // Callbacks left on items and tweens check it: the manager may be reset before they run.
  std::shared_ptr<int> mLife = std::make_shared<int>(0);
  std::vector<engine::Ref<ToastTemplate>> mList;
  std::vector<engine::Ref<AttrChangeCommon>> mCommons;
  std::vector<engine::Ref<JoinAndResonateCommon>> mJoinCommons;
};
