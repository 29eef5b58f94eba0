/*
 * Declares the classes behind the score panel and its two popups; their public reference fields
 * are the wiring that the prefab builders fill in. QinpuPanel holds the central state: the poems
 * in mList, the items by id and in sequence, and the present choice in mCurr and mCurrNode. An
 * item takes a callback that receives the item itself, so a choice travels as a whole QinpuItem,
 * which QinpuBottomInfo also accepts. The attribute popup is independent of those items, since
 * GetAttrs takes nothing but a list of poems.
 */
#pragma once
// The guqin score: every piece as an item in a two-column zigzag, the chosen
// piece's paragraph with its attribute now and at the next level and what the
// next level costs, the unlock or practice button, the poem and the sum of
// the attributes. What the server decides comes back as replies.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "config_rows/qinqu_config.pb.h"
#include "config_rows/qinqu_node_config.pb.h"
#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "guqin/module_guqin.pb.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"

#include "widgets/cards/item_card.h"

class QinpuItem : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> m_TextName;
  engine::Ref<engine::GameObject> m_SelectTag, m_RedDot;
  engine::Ref<uikit::UITexture> m_Icon;
  // BuildQinpuPanel leaves both effect ids at these defaults, so a change here reaches the item
  // prototype it builds.
  int m_UnlockEffectId = 15002;
  int m_UpgradeEffectId = 15003;

  // Brings the piece's configuration and has to come before SetData: a null poem cannot tell which
  // piece is meant.
  void InitData(const config::DBQinqu& qinqu, engine::GameObject* dragObject, std::function<void(QinpuItem*)> callback);
  // Null for a locked piece.
  void SetData(const module_guqin::PBPoem* poem);
  void PlayUnlockEffect();
  void PlayUpgradeEffect();

  // Null until mHasQinqu is set. Otherwise the pointer leads into this item's own mQinqu, so it
  // must not be kept longer than the item.
  const config::DBQinqu* Qinqu() const { return mHasQinqu ? &mQinqu : nullptr; }
  const config::DBQinquNode* QinpuNode() const { return mNode; }
  // The tag's active flag is itself the selection state, so there is no second bool to keep in
  // step. An item without a tag counts as not selected.
  bool Selected() const { return m_SelectTag && m_SelectTag->activeSelf(); }
  void set_Selected(bool value);
  void set_RedDotEnable(bool value);
  engine::GameObject* unlockEffect() const { return m_UnlockEffect.get(); }
  engine::GameObject* upgradeEffect() const { return m_UpgradeEffect.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Takes the slot by reference, so one helper can serve both m_UnlockEffect and m_UpgradeEffect.
  engine::GameObject* Effect(engine::Ref<engine::GameObject>& slot, int effectId);

  config::DBQinqu mQinqu;
  // An empty row cannot be told from a filled one by its type, so this flag has to change together
  // with mQinqu.
  bool mHasQinqu = false;
  const config::DBQinquNode* mNode = nullptr;
  engine::NotCopied<std::function<void(QinpuItem*)>> m_callback;
  engine::Ref<engine::GameObject> m_dragObject, m_UnlockEffect, m_UpgradeEffect;
};

class QinpuAttrItem : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> m_TextName, m_TextAttrType, m_TextAttrValue;
  void SetNodeData(const config::DBQinquNode* node);
  // "+1.5%" for a percentage type (value in hundredths), "+30" otherwise.
  static std::string ValueText(int32_t value, bool percentage);
  void VisitRefs(engine::RefVisitor& v) override;
};

class QinpuBottomInfo : public engine::Behaviour {
 public:
  enum class ENodeStatus { LOCKED = 0, UPGRADE = 1, MAX_LEVEL = 2 };

  engine::Ref<engine::GameObject> m_CardRoot, m_MatGo, m_CostGo;
  engine::Ref<uikit::UILabel> m_TextName, m_TextNum, m_TextUnlockTips, m_TextEmpty, m_TextSilver, m_LabelButton,
      m_TextMatsTitle;
  engine::Ref<QinpuAttrItem> m_AttrCurr, m_AttrNext;

  void SetCurrentItem(QinpuItem* item);
  void SetCurrentNodeData(const config::DBQinquNode* node);
  void SetAttrNextData(const config::DBQinquNode* node);
  void SetBottomStatus(ENodeStatus status);
  void SetMaterialIdNum(int32_t itemId, int32_t gain, int32_t need);
  ItemCard* card() const { return mItemCard.get(); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<ItemCard> mItemCard;
};

class QinpuPanel : public PanelBase, public IMsgHandler {
 public:
  // The three paths are also the keys used in trip_prefabs::Register, so loading and building meet
  // on the same constants. They are not derived from panelClassName: the path says QinpuAttrsPopup
  // where the class name says QinpuAttsPopup.
  static constexpr const char* kPath = "panels/QinpuPanel";
  static constexpr const char* kAttrsPopup = "panels/QinpuAttrsPopup";
  static constexpr const char* kJumpPopup = "panels/QinpuJumpPopup";
  std::string panelClassName() const override { return "QinpuPanel"; }
  ~QinpuPanel() override;

  // The feature's entry: below its open level a toast, otherwise the info request.
  static void ShowQinpuPanel();

  engine::Ref<engine::GameObject> m_BtnBack, m_BtnDetails, m_BtnSound, m_BtnUpgrade, m_QinquProto, m_QinquRoot,
      m_DragObject;
  engine::Ref<QinpuBottomInfo> m_BottomInfo;
  float m_ItemSpaceX = 104.0f;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  void set_mCurrItem(QinpuItem* item);
  QinpuItem* mCurrItem() const { return mCurr.get(); }
  QinpuItem* ItemOf(int32_t qinquId) const;
  const std::vector<engine::Ref<QinpuItem>>& items() const { return mItems; }
  void OnUpgrade();
  void OnSound();
  void OnDetails();
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void ApplyServerData();

  std::vector<module_guqin::PBPoem> mList;
  // Both containers hold references to items, one for lookup by id and one for walking in order,
  // so adding or dropping an item concerns the two together.
  std::map<int32_t, engine::Ref<QinpuItem>> mDict;
  std::vector<engine::Ref<QinpuItem>> mItems;
  engine::Ref<QinpuItem> mCurr;
  const config::DBQinquNode* mCurrNode = nullptr;
};

struct PoemAttr {
  int32_t type = 0;
  int32_t value = 0;
  // Equal means both type and value: {1, 30} matches {1, 30} but not {1, 40} or {2, 30}.
  bool operator==(const PoemAttr&) const = default;
};

class QinpuRoleAttrItem : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> m_TextType, m_TextValue;
  // Only unpacks the pair, so the row looks the same by either setter and formatting has one home
  // in SetAttrValue.
  void SetAttrPair(const PoemAttr& pair) { SetAttrValue(pair.type, pair.value); }
  void SetAttrValue(int32_t type, int32_t value);
  void VisitRefs(engine::RefVisitor& v) override;
};

class QinpuAttsPopup : public PanelBase {
 public:
  std::string panelClassName() const override { return "QinpuAttsPopup"; }
  engine::Ref<engine::GameObject> m_ItemProto, m_ItemParent, m_BtnClose;
  engine::Ref<uikit::UILabel> m_EmptyDesc;

  // The attribute sums of the pieces' paragraphs, types in first-seen order; empty without poems.
  static std::vector<PoemAttr> GetAttrs(const std::vector<module_guqin::PBPoem>& list);
  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  const std::vector<engine::Ref<engine::GameObject>>& rows() const { return mRows; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> mRows;
};

class QinpuJumpPopup : public PanelBase {
 public:
  std::string panelClassName() const override { return "QinpuJumpPopup"; }
  engine::Ref<engine::GameObject> m_BtnJump, m_CardRoot, m_BtnMask;
  engine::Ref<uikit::UILabel> m_Tips;
  int m_CardBaseDepth = 10;

  void initialize(const BundlePtr& bundle) override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
};
