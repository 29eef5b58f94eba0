#pragma once
// The award choice: one to three candidate heroes or hero souls side by
// side; the player picks one and confirms, and the caller gets the chosen
// candidate's drop index. Closing without a choice calls nothing.
#include <functional>
#include <memory>
#include <vector>

#include "core/msg_manager.h"
#include "drop/module_drop.pb.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "inventory/harem_popup.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"

class AwardSelectPopup : public PanelBase, public IMsgHandler {
 public:
  using FCallBackInt = std::function<void(int)>;
  static constexpr const char* kPath = "panels/partner/AwardSelectPopup";
  // What an award of a choice hands it: the heroes to choose among, and what takes the choice.
  static BundlePtr ChoiceBundle(std::shared_ptr<module_drop::PBMultiDropList> heroes, FCallBackInt callback);
  static constexpr const char* kBackground = "textures/palace/frame_xuanxiaozhubeijing.jpg";
  // The frame holds the cards, the tip under them and the button; the cards are drawn smaller
  // so that three side by side lie on its ground.
  static constexpr int kFrameHeight = 740;
  static constexpr float kCardScale = 0.86f;

  AwardSelectPopup() = default;
  AwardSelectPopup(const AwardSelectPopup& o)
      : PanelBase(o), IMsgHandler(o), HaremShowRoot(o.HaremShowRoot), HaremShowInfo(o.HaremShowInfo), _btnOK(o._btnOK),
        _labelTip(o._labelTip) {}
  ~AwardSelectPopup() override;

  engine::Ref<engine::GameObject> HaremShowRoot;
  engine::Ref<engine::GameObject> HaremShowInfo;
  engine::Ref<engine::GameObject> _btnOK;
  engine::Ref<uikit::UILabel> _labelTip;

  void initialize(const BundlePtr& bundle) override;
  void onLoaded(engine::Texture2D* tex);
  void FillShowData();
  float getXOffset(int iIndex, int iCount) const;
  void onChooseHarem(HaremPopup* harem);
  void PlayEffectAnimationByPos(HaremPopup* harem);
  void onConfirmOk(engine::GameObject* go);
  void onClose(engine::GameObject* go);
  bool onBackKey() override;
  // Server errors are heard but change nothing.
  void HandleMessage(int /*msgID*/, const BundlePtr& /*bundle*/) override {}
  void DestroyInstGameObjects();

  int selectIndex() const { return mSelectIndex; }
  const std::vector<engine::Ref<engine::GameObject>>& cards() const { return HaremShowList; }
  std::string panelClassName() const override { return "AwardSelectPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  int mSelectIndex = -1;
  FCallBackInt callBackInt;
  std::shared_ptr<module_drop::PBMultiDropList> mDropList;
  std::vector<engine::Ref<engine::GameObject>> HaremShowList;
  engine::Ref<engine::Texture2D> mItemBackgroundTex;
  float mPosX = 180;
  bool mDestroy = false;
  bool mRegistered = false;
};
