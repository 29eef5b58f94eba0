/*
 * Draws the stored activity-award reply as a bar with reward boxes, and previews the reward of a
 * box in a popup. RefreshActiveAwardInfo is the entry: it reads the reply from PlayerData, makes
 * the boxes the first time and then hands each one its award and place. A tapped box either sends
 * a claim or opens the preview with a copy of its award in the bundle. Sending a claim does not
 * change the box; its look changes when an award is set on it again.
 */
#include "activity/tasks/task_active_award.h"

#include <memory>
#include <string>

#include "activity/widgets/show_if.h"
#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "inventory/gain_prop_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_manager.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using activity_ui::SetActive;

namespace {

constexpr int kBarTotal = 100;
constexpr float kBarSeconds = 0.6f;

// Null before the player data or a reply exists. The pointer is borrowed from the stored reply, so
// fetch it anew for each use instead of keeping it.
const module_task::PBMsgTaskActiveAwardInfoRes* ActiveAwardInfo() {
  return PlayerData::isInstance() ? PlayerData::Instance().taskActiveAwardInfo().get() : nullptr;
}

// The threshold itself counts: 40 points reach the box at 40. Without a reply nothing is reached.
bool Reached(const module_task::PBTaskActiveAward& award) {
  const auto* info = ActiveAwardInfo();
  return info && info->task_active_num() >= award.active_num();
}

}  // namespace

// ---- A box

void TaskBoxAward::Start() {
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &TaskBoxAward::OnClickBox);
}

void TaskBoxAward::SetTaskActiveAward(const module_task::PBTaskActiveAward* award, int index) {
  // Null only forgets the award: the widgets keep their look, and taps are ignored from then on.
  if (!award) {
    mAward.reset();
    return;
  }
  // Stored before the sprite is chosen, because SetBoxSpriteRes reads the claimed flag from it.
  mAward = *award;
  if (m_numLable) m_numLable->set_text(std::to_string(award->active_num()));
  // The effect marks a box that can be claimed now, so it goes out both below the threshold and
  // after the claim.
  SetActive(m_effect.get(), !award->has_obtained() && Reached(*award));
  SetBoxSpriteRes(index);
}

void TaskBoxAward::SetBoxSpriteRes(int index) {
  constexpr int kSprites = static_cast<int>(std::size(BoxeSprites));
  // Valid indexes are 0 to 3, one for each sprite name; any other is logged and the box keeps its
  // sprite.
  if (index < 0 || index >= kSprites) {
    engine::Debug::LogError("@Vezaz, task active awards count can not more than 4.");
    return;
  }
  if (!m_sptBox || !mAward) return;
  std::string name = BoxeSprites[index];
  // A claimed box at index 1 uses icon_baoxiang_silve_open, so the atlas needs both forms of each
  // name.
  if (mAward->has_obtained()) name += POSTFIX;
  // For the width below, a sprite of 120 by 80 in a box 60 high gives 120 * (60 / 80) = 90.
  // Without an atlas entry, or with a sprite height of zero, the width stays and nothing is
  // divided by zero.
  m_sptBox->set_spriteName(name);
  // The box keeps its height and takes the sprite's aspect.
  if (uikit::UIAtlas* atlas = m_sptBox->atlas())
    if (const uikit::UISpriteData* sprite = atlas->GetSprite(name); sprite && sprite->height > 0)
      m_sptBox->set_width(static_cast<int>(static_cast<float>(sprite->width) *
                                            (static_cast<float>(m_sptBox->height()) / static_cast<float>(sprite->height))));
}

void TaskBoxAward::OnClickBox() {
  if (!mAward || mAward->has_obtained()) return;
  // Asked again at the tap, so points gained since the last refresh count.
  if (Reached(*mAward)) {
    // The claim names the award by its threshold, not by its position in the row.
    NetManager::Instance().GameRequest().TaskObtainActiveAwardReq(mAward->active_num());
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  // TaskActiveAwardPopup reads this key back as the same shared pointer type, so the two have to
  // change together.
  bundle->setValue("award", std::make_shared<module_task::PBTaskActiveAward>(*mAward));
  bundle->setValue("talk", LanguageUtil::Get("Task_Award_Tips", std::vector<std::string>{std::to_string(mAward->active_num())}));
  PanelManager::Instance().ShowPopup(TaskActiveAwardPopup::kPath, bundle);
}

// ---- The strip

void TaskActiveAward::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_labelProgress);
  v.Visit(m_labelReset);
  v.Visit(m_boxProto);
  v.Visit(m_boxesParent);
  v.Visit(m_progressBar);
  for (auto& box : mBoxAwardList) v.Visit(box);
}

void TaskActiveAward::Start() {
  if (m_labelReset) m_labelReset->set_text(LanguageUtil::Get("Task_Reset"));
  // The prototype serves only for cloning and stays hidden; CreateBoxList switches each clone on.
  if (m_boxProto) m_boxProto->gameObject()->SetActive(false);
}

void TaskActiveAward::RefreshActiveAwardInfo() {
  const auto* info = ActiveAwardInfo();
  if (!info) return;
  const uint32_t n = info->task_active_num();
  if (m_labelProgress) m_labelProgress->set_text(LanguageUtil::Get("Task_Activity", std::vector<std::string>{std::to_string(n)}));
  if (m_progressBar) m_progressBar->scrollTo2(static_cast<int64_t>(n), int64_t{kBarTotal}, 0, kBarSeconds, 0);
  // An empty list ends here, after the points and the bar have been updated.
  if (info->awards_size() == 0) return;
  // Boxes are made once, from the first list that is not empty. The second bound in the loop keeps
  // a longer list later on from reading past them.
  if (mBoxAwardList.empty()) CreateBoxList(info->awards_size());
  for (int i = 0; i < info->awards_size() && i < static_cast<int>(mBoxAwardList.size()); ++i) {
    TaskBoxAward* box = mBoxAwardList[static_cast<size_t>(i)].get();
    if (!box) continue;
    const module_task::PBTaskActiveAward& award = info->awards(i);
    box->SetTaskActiveAward(&award, i);
    // Boxes share the bar's scale: at the default 5.38 units a point, a threshold of 60 stands at
    // 322.8 and 100 at 538.
    box->transform()->set_localPosition({TOTAL_LENGTH_FACTOR * static_cast<float>(award.active_num()), 0, 0});
  }
}

void TaskActiveAward::CreateBoxList(int max) {
  // Without a prototype the list stays empty, so the next refresh tries again.
  if (!m_boxProto) return;
  for (int i = 0; i < max; ++i) {
    engine::GameObject* go = engine::Instantiate(m_boxProto->gameObject(), m_boxesParent.get());
    go->set_name("Box" + std::to_string(i + 1));
    go->transform()->set_localScale(engine::Vector3::one());
    go->SetActive(true);
    mBoxAwardList.emplace_back(go->GetComponent<TaskBoxAward>());
  }
}

// ---- The reward preview

TaskActiveAwardPopup::~TaskActiveAwardPopup() = default;

void TaskActiveAwardPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_bodyTex);
  v.Visit(m_labelIntro);
  v.Visit(m_iconProto);
  v.Visit(m_btnClose);
  v.Visit(m_Gotten);
  for (auto& icon : mIcons) v.Visit(icon);
}

void TaskActiveAwardPopup::Start() {
  // The picture may arrive after the popup has gone, so the callback holds this reference and not
  // the bare pointer.
  engine::Ref<TaskActiveAwardPopup> self(this);
  if (m_btnClose)
    uikit::UIEventListener::Get(m_btnClose.get())->onClick = engine::Bind(this, &TaskActiveAwardPopup::OnClickClose);
  SetActive(m_iconProto.get(), false);
  TextureLoader::Load<int>(
      kPicture,
      [self](engine::Texture2D* tex, int) {
        if (!tex) return;
        // Closed before the picture came: it goes back at once.
        if (!self || self->mDestroyed || !self->m_bodyTex) {
          TextureLoader::Unload(tex);
          return;
        }
        // From here the widget holds the loaded picture, and OnDestroy gives it back.
        self->m_bodyTex->set_mainTexture(tex);
      },
      -1);
  PanelBase::Start();
}

void TaskActiveAwardPopup::OnDestroy() {
  // Tells a load still under way that its picture is no longer wanted.
  mDestroyed = true;
  if (m_bodyTex)
    if (auto* tex = dynamic_cast<engine::Texture2D*>(m_bodyTex->mainTexture())) {
      // Taken off the widget before it is unloaded, so the widget does not keep pointing at a
      // released texture.
      m_bodyTex->set_mainTexture(nullptr);
      TextureLoader::Unload(tex);
    }
}

void TaskActiveAwardPopup::initialize(const BundlePtr& bundle) {
  // The award is required, while the gotten mark and the talk text are optional.
  if (!bundle || !bundle->contains("award")) return;
  if (bundle->contains("gotten") && bundle->getValue<bool>("gotten")) SetActive(m_Gotten.get(), true);
  if (bundle->contains("talk") && m_labelIntro) m_labelIntro->set_text(bundle->getValue<std::string>("talk"));
  auto award = bundle->getValue<std::shared_ptr<module_task::PBTaskActiveAward>>("award");
  // Checked after the mark and the text, so an award without drops still shows both.
  if (!award || !award->has_drop_list() || !m_iconProto) return;
  const auto& props = award->drop_list().props_list();
  const std::vector<float> xs = PositionCalc::calcPositions(0, props.size(), 140);
  for (int i = 0; i < props.size(); ++i) {
    // Clones hang beside the prototype under the same parent, and each has to be switched on
    // because the prototype is hidden.
    engine::GameObject* go = engine::Instantiate(m_iconProto.get(), m_iconProto->transform()->parent());
    go->set_name("Icon" + std::to_string(i + 1));
    go->SetActive(true);
    if (auto* icon = go->GetComponent<ItemIcon>()) icon->SetPropsInfo(props.Get(i));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({xs[static_cast<size_t>(i)], 0, 0});
    UIWidgetDepthFixer::setBaseDepth(go, 10);
    mIcons.emplace_back(go);
  }
}

bool TaskActiveAwardPopup::onBackKey() {
  OnClickClose();
  return true;
}

void TaskActiveAwardPopup::OnClickClose() { PanelManager::Instance().ClosePopup(gameObject()); }
