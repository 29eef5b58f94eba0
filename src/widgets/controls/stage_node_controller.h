#pragma once
// A row of selectable stage nodes cloned from a prototype node: a click
// selects one node (unless the row is moving), and the nodes before and after
// the selected one are at hand for arrows.
#include <functional>
#include <vector>

#include "core/mono_base.h"
#include "engine/not_copied.h"

namespace config {
class stage_info_config;
}

class NodeIndex : public MonoBase {
 public:
  NodeIndex() = default;
  NodeIndex(const NodeIndex&) = default;
  int Index() const { return mIndex; }
  void set_Index(int index) { mIndex = index; }
  virtual bool Select() const { return mSelect; }
  virtual void set_Select(bool select) { mSelect = select; }

 protected:
  int mIndex = 0;
  bool mSelect = false;
};

struct StageInfoNode {
  const config::stage_info_config* CfgData = nullptr;
};

class StegeNode : public NodeIndex {
 public:
  using Callback = std::function<void(StegeNode*)>;
  StegeNode() = default;
  StegeNode(const StegeNode&) = default;

  engine::Ref<engine::GameObject> mSelectFlag;

  void SetClickCallback(Callback callback) { mCallback = std::move(callback); }
  void SetStageNodeData(const StageInfoNode& data) { mData = data; }
  const StageInfoNode& data() const { return mData; }
  void set_Select(bool select) override;

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(mSelectFlag); }

 protected:
  void Start() override;

 private:
  engine::NotCopied<Callback> mCallback;
  StageInfoNode mData;
};

class StageNodeController : public engine::Behaviour {
 public:
  StageNodeController() = default;
  StageNodeController(const StageNodeController&) = default;

  engine::Ref<StegeNode> m_nodeProto;
  engine::Ref<engine::Transform> m_nodeParent;
  std::vector<engine::Ref<StegeNode>> mList;
  bool mIsTweening = false;

  // One node per entry, numbered from 0, holding its entry.
  void Init(const std::vector<StageInfoNode>& list);
  void OnClickStatgeNodeDelegate(StegeNode* node);
  int CurrentSelectId() const { return mSelectedId; }
  // Selects the node numbered `id` (none for an id no node has).
  void set_CurrentSelectId(int id);
  // The nodes beside the selected one; none at either end or without a selection.
  StegeNode* GetPrevNode() const;
  StegeNode* GetNextNode() const;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_nodeProto);
    v.Visit(m_nodeParent);
    v.VisitAll(mList);
  }

 private:
  StegeNode* Neighbour(int step) const;
  std::vector<StageInfoNode> mDatas;
  int mSelectedId = -1;
};
