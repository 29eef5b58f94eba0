#pragma once
// The log of what others did to the player's palaces, newest first: each row
// the actor, the curse used, what was lost and how long ago, with revenge
// and share for a successful robbery not yet avenged.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "palace/module_palace.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "widgets/render/ui_sprites.h"


class LogRankItem : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> _LabelName, _LabelLevel, _LabelRobState, _RevengeTime, _naughty;
  engine::Ref<engine::GameObject> _iconRoot, _ToRevenge, _ToShare, _month;
  engine::Ref<UISprites> _vipLevel;
  int64_t m_iLinkId = 0;

  void Start() override;
  void InitInfo(int32_t num, const module_palace::PBPalaceOperaLog& data);
  void onRevenge();
  void onShare();
  bool hasEntry() const { return static_cast<bool>(mLogData); }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::shared_ptr<module_palace::PBPalaceOperaLog> mLogData;
};

// Rows by index from a log, entries of the same time all kept (newest first).
class PalaceLogList : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> mGoItem, mRankRoot;
  int32_t mDistance = 100;
  void onInitItemData(std::vector<module_palace::PBPalaceOperaLog> list);
  int32_t maxCount() const { return mItemTotalNum; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int32_t mItemTotalNum = 0;
  std::map<int32_t, engine::Ref<LogRankItem>> mDicRankItems;
};

class PanelLogPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/palace/PalaceLogPopup";
  std::string panelClassName() const override { return "PanelLogPopup"; }

  engine::Ref<engine::GameObject> _ListRoot, _btnKnownState, _itemProto, m_ItemRoot;

  void Start() override;
  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void onClose();
  void FillShowItems();
  const std::vector<engine::Ref<engine::GameObject>>& rows() const { return mItems; }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> mItems;
  float mPitch = 100;
};
