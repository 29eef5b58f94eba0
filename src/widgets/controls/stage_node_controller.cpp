/*
 * Clones the prototype once per list entry, gives each clone its number, data and a click callback
 * bound to the controller, and keeps the selection as a number rather than a pointer. A click
 * travels from the UI listener set in Start through the stored callback to the controller, which
 * then moves the selection flag.
 */
#include "widgets/controls/stage_node_controller.h"

#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "uikit/ui_event_listener.h"

void StegeNode::set_Select(bool select) {
  mSelect = select;
  if (mSelectFlag) mSelectFlag->SetActive(select);
}

void StegeNode::Start() {
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, [](StegeNode* self) {
    // The callback is read at click time, so it may be set before or after Start.
    if (self->mCallback.get()) self->mCallback.get()(self);
  });
}

void StageNodeController::Init(const std::vector<StageInfoNode>& list) {
  mDatas = list;
  if (!m_nodeProto) return;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_nodeProto->gameObject(), m_nodeParent.get());
    go->SetActive(true);
    go->transform()->set_localPosition(engine::Vector3::zero());
    go->transform()->set_localScale(engine::Vector3::one());
    auto* node = go->GetComponent<StegeNode>();
    if (!node) continue;
    node->set_Index(static_cast<int>(i));
    node->SetStageNodeData(list[i]);
    node->set_Select(false);
    node->SetClickCallback(engine::Bind(this, &StageNodeController::OnClickStatgeNodeDelegate));
    mList.emplace_back(node);
  }
}

void StageNodeController::OnClickStatgeNodeDelegate(StegeNode* node) {
  if (mIsTweening || !node) return;
  // The old node goes off before the new one goes on, so clicking the selected node again leaves
  // it selected.
  for (auto& n : mList)
    if (n && n->Index() == mSelectedId) n->set_Select(false);
  node->set_Select(true);
  mSelectedId = node->Index();
}

void StageNodeController::set_CurrentSelectId(int id) {
  mSelectedId = id;
  for (auto& n : mList)
    if (n) n->set_Select(n->Index() == id);
}

StegeNode* StageNodeController::Neighbour(int step) const {
  for (size_t i = 0; i < mList.size(); ++i) {
    if (!mList[i] || mList[i]->Index() != mSelectedId) continue;
    // Signed arithmetic lets step -1 from position 0 give -1 and fail the range test instead of
    // wrapping.
    const long j = static_cast<long>(i) + step;
    if (j < 0 || j >= static_cast<long>(mList.size())) return nullptr;
    return mList[static_cast<size_t>(j)].get();
  }
  return nullptr;
}

StegeNode* StageNodeController::GetPrevNode() const { return Neighbour(-1); }
StegeNode* StageNodeController::GetNextNode() const { return Neighbour(1); }
