/*
 * Builds a scrolling list of level rewards from the server's answer and keeps it in step with
 * later ones. setData registers for GROW_REFRESH and sends the enter request; HandleMessage then
 * either builds the list through CreateItem or restyles rows through refreshData. CreateItem keeps
 * the rewards in mInfo, and asyncCallback fills each batch of row objects from it and adds them to
 * perGo, which refreshData searches by award id. Claiming and buying send requests and change no
 * row themselves.
 */
#include "activity/hall/award_template_grow.h"

#include <string>

#include "activity/hall/award_template_level.h"
#include "activity/widgets/show_if.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/async_instantiate.h"
#include "widgets/controls/button_common.h"
#include "widgets/render/ui_sprites.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Mathf;
using engine::Vector3;

namespace {

std::vector<std::string> Num(int n) { return {std::to_string(n)}; }

}  // namespace

// ---- A reward row

void AwardTemplateGrowItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_cardRoot);
  v.Visit(_requirement);
  v.Visit(_requirementDetail);
  v.Visit(_itemCard);
  v.Visit(_btnOk);
  v.Visit(_finish);
  v.Visit(_getBtnLabel);
}

void AwardTemplateGrowItem::Start() {
  if (_btnOk) {
    uikit::UIEventListener::Get(_btnOk.get())->onClick = engine::Bind(this, &AwardTemplateGrowItem::onGetAward);
  }
  if (_getBtnLabel) _getBtnLabel->set_text(LanguageUtil::Get("Common_Get"));
}

// Value 2 is the claimable state; 1 shows the same button disabled, and 3 swaps it for the finish
// mark. Another value, such as 0, is stored but leaves the widgets as they were.
void AwardTemplateGrowItem::set_Statu(uint32_t value) {
  statu = value;
  auto* button = _btnOk ? _btnOk->GetComponent<ButtonCommon>() : nullptr;
  if (value == 1 || value == 2) {
    SetActive(_finish.get(), false);
    SetActive(_btnOk.get(), true);
    if (button) button->set_isEnabled(value == 2);
  } else if (value == 3) {
    SetActive(_finish.get(), true);
    SetActive(_btnOk.get(), false);
  }
}

// The count goes to the main label and the level to the detail label, the reverse of the parameter
// order.
void AwardTemplateGrowItem::setRequire(int level, int count) {
  if (_requirement) _requirement->set_text(LanguageUtil::Get("ZiJinBank_Requirement", Num(count)));
  if (_requirementDetail) _requirementDetail->set_text(LanguageUtil::Get("ZiJinBank_Requirement_Detail", Num(level)));
}

// Each call adds a copy of _itemCard under _cardRoot and removes none, so it should run once per
// row, as asyncCallback does. The arguments stand in another order than in the card's own setCard,
// where num comes last; all four are ints, so a mix-up would still compile.
void AwardTemplateGrowItem::setCard(int num, int id, int infoId, int type) {
  if (!_itemCard || !_cardRoot) return;
  GameObject* copy = engine::Instantiate(_itemCard.get(), _cardRoot.get());
  copy->SetActive(true);
  copy->transform()->set_localPosition(Vector3::zero());
  copy->transform()->set_localScale(Vector3::one());
  if (auto* card = copy->GetComponent<AwardTemplateListItemCard>()) card->setCard(id, infoId, type, num);
}

void AwardTemplateGrowItem::onGetAward() { NetManager::Instance().GameRequest().GrowObtainReq(awardItemId); }

// ---- The page

void AwardTemplateGrow::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_leftTimeDetail);
  v.Visit(_heroImg);
  v.Visit(_contentRoot);
  v.Visit(_btnBuy);
  v.Visit(_awardItem);
  v.Visit(_uiPanel);
  v.Visit(_embellishPanel);
  v.Visit(_contentPanel);
  v.Visit(texPad);
  v.Visit(vipNeedLvl);
  v.Visit(_canBuyLabel);
  v.Visit(_buyBtnLabel);
  v.Visit(_fixer);
  for (auto& row : perGo) v.Visit(row);
}

void AwardTemplateGrow::loadInto(const char* path, uikit::UITexture* target) {
  // The callback can run after this call has returned, so it holds Refs to the page and the widget
  // and tests both before it uses them.
  engine::Ref<AwardTemplateGrow> self(this);
  engine::Ref<uikit::UITexture> to(target);
  TextureLoader::Load<int>(
      path,
      [self, to](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the page is gone is released
        if (!self || self->isDestroy || !to) {
          TextureLoader::Unload(tex);
          return;
        }
        to->set_mainTexture(tex);
        to->set_uvRect({0, 0, 1, 1});
      },
      0);
}

void AwardTemplateGrow::Start() {
  _fixer = gameObject()->GetComponent<AwardTemplateFixPanelClippingSize>();
  if (_btnBuy) {
    uikit::UIEventListener::Get(_btnBuy.get())->onClick = engine::Bind(this, &AwardTemplateGrow::onGrowBuy);
  }
  if (texPad) loadInto(kPad, texPad.get());
  if (_heroImg) loadInto(kHero, _heroImg.get());
  if (vipNeedLvl) vipNeedLvl->set_spriteNames({"txt_vip_label", "txt_vip_" + std::to_string(kVipNeeded)});
  if (_canBuyLabel) _canBuyLabel->set_text(LanguageUtil::Get("ZiJinBank_CanBuy"));
  if (_buyBtnLabel) _buyBtnLabel->set_text(LanguageUtil::Get("Common_Buy"));
}

void AwardTemplateGrow::setData(const AwardClass& /*info*/) {
  // Registered before the request goes out, so the handler is in place when the answer comes.
  // AwardTemplateBase::OnDestroy takes it off again.
  MsgManager::Instance().AddMsgHandler(MsgID::GROW_REFRESH, this);
  NetManager::Instance().GameRequest().GrowUpEnterReq();
}

void AwardTemplateGrow::setBuyEnabled(bool enabled) {
  if (auto* button = _btnBuy ? _btnBuy->GetComponent<ButtonCommon>() : nullptr) button->set_isEnabled(enabled);
}

void AwardTemplateGrow::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::GROW_REFRESH) return;
  // Once the activity has left the model, answers are dropped and the rows keep their last look.
  if (!ActiveData::Instance().getActive(module_define::ACTIVE_GROW_UP) || !bundle) return;
  if (bundle->contains("Notify")) {
    const auto notify = bundle->getValue<std::shared_ptr<module_active::PBMsgGrowUpAwardNotify>>("Notify");
    if (!notify) return;
    // "Notify" carries the whole fund. With fewer than two children under the content root there
    // is no list yet and it builds one; otherwise it only updates the buy button and the flags.
    // "Award" carries a single reward and leaves the buy button alone.
    if (!_contentRoot || _contentRoot->childCount() < 2) {
      CreateItem(*notify);
      return;
    }
    setBuyEnabled(notify->buy_flag() != 1);
    for (const auto& award : notify->grow_up_award()) refreshData(award);
  } else if (bundle->contains("Award")) {
    const auto award = bundle->getValue<std::shared_ptr<module_active::PBMsgGrowUpAward>>("Award");
    if (award) refreshData(*award);
  }
}

void AwardTemplateGrow::refreshData(const module_active::PBMsgGrowUpAward& award) {
  engine::Debug::Log("refresh");
  for (auto& row : perGo)
    if (row && row->awardItemId == static_cast<int>(award.award_id())) {
      row->set_Statu(award.obtain_flag());
      return;
    }
}

// Moves one row pitch per index, up to a limit where the last rows fill the view. With n = 10 and
// f = 0, three rows are visible and the limit is 7 * 160 = 1120. Index 2 gives 290 unchanged;
// index 8 gives 1160, which is cut to 1120 and gets 14 added, so 1134. A negative index counts as
// 0.
float AwardTemplateGrow::ScrollOffset(int n, int index, float f) {
  float offset = index < 0 ? 0.0f : kRowPitch * static_cast<float>(index);
  // The engine rounds a half to the even neighbour.
  const int visible = Mathf::RoundToInt(Mathf::Lerp(3, 5, f));
  const float limit = static_cast<float>(n - visible) * kLimitPitch;
  float extra = 0;
  if (offset > limit) {
    offset = limit;
    extra = Mathf::Lerp(14, 97, f);
  }
  return offset + extra;
}

void AwardTemplateGrow::CreateItem(const module_active::PBMsgGrowUpAwardNotify& notify) {
  setBuyEnabled(notify.buy_flag() != 1);
  // Copied, and before any row is made: asyncCallback reads mInfo for later batches too, when the
  // notify this was called with may be gone.
  mInfo.assign(notify.grow_up_award().begin(), notify.grow_up_award().end());
  const int n = static_cast<int>(mInfo.size());
  if (!_awardItem || !_contentRoot) return;
  const AsyncInstantiate::GameObjects first = AsyncInstantiate::CreateGameObject(
      n, 5, 5, _awardItem.get(), _contentRoot.get(),
      engine::Bind(this, [](AwardTemplateGrow* self, const AsyncInstantiate::GameObjects& gos, int startIndex,
                            const BundlePtr&) { return self->asyncCallback(gos, startIndex); }));
  // The first batch is returned rather than passed to the callback, so it is handed over here with
  // start index 0. Later batches bring their own start index.
  asyncCallback(first, 0);
  int index = -1;
  // Takes the first reward with flag 2, and only if there is none the first with flag 1. Flags 3,
  // 1, 2 give index 2; flags 3, 3, 1 also give 2; all 3 leave it at -1.
  for (int flag : {2, 1}) {
    for (int i = 0; i < n && index < 0; ++i)
      if (mInfo[static_cast<size_t>(i)].obtain_flag() == static_cast<uint32_t>(flag)) index = i;
    if (index >= 0) break;
  }
  const float f = _fixer ? _fixer->FixPanelClipping() : 0.0f;
  // n counts all rewards, although only the first batch of rows may exist by now, so the list is
  // placed for its full length.
  const float move = ScrollOffset(n, index, f);
  const Vector3 at = _contentRoot->localPosition();
  _contentRoot->set_localPosition({0, at.y + move, 0});
  SetActive(_awardItem.get(), false);
}

bool AwardTemplateGrow::asyncCallback(const std::vector<engine::GameObject*>& objects, int startIndex) {
  for (size_t i = 0; i < objects.size(); ++i) {
    // k is the place in the whole list, not in the batch: the third object of a batch starting at
    // 5 is reward 7 and sits at 195 - 145 * 7 = -820.
    const size_t k = static_cast<size_t>(startIndex) + i;
    GameObject* go = objects[i];
    if (!go || k >= mInfo.size()) continue;
    const auto& award = mInfo[k];
    // CreateItem switches the template off after the first batch, so every row is switched on
    // explicitly.
    go->SetActive(true);
    go->transform()->set_localPosition({0, 195.0f - kRowPitch * static_cast<float>(k), 0});
    auto* row = go->GetComponent<AwardTemplateGrowItem>();
    if (!row) continue;
    const auto& props = award.drop_info().props_info();
    row->awardItemId = static_cast<int>(award.award_id());
    row->setRequire(static_cast<int>(award.award_level()), props.props_num());
    row->setCard(props.props_num(), props.props_id(), props.props_info_id(), props.props_type());
    row->set_Statu(award.obtain_flag());
    perGo.emplace_back(row);
  }
  return true;
}

void AwardTemplateGrow::onGrowBuy() {
  // Below the needed VIP level the tap asks for the privilege's purchase info instead of offering
  // the fund.
  if (PlayerData::Instance().vipLevel < kVipNeeded) {
    NetManager::Instance().GameRequest().GetVipBuyInfo(module_define::PRIVILEGE_GROW_UP, 0);
    return;
  }
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("Grow_Buy"), true);
  alert->focusOK = true;
  // The purchase is sent only from the OK handler. It captures nothing of the page, so it stays
  // valid if the page goes while the alert is open.
  alert->setOKHandler<int>([](int) { NetManager::Instance().GameRequest().GrowBuyReq(); }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

// Three layers below the hall's own panel: for mainDepth 10 the page panel is at 7, the content at
// 8 and the embellishment at 9.
void AwardTemplateGrow::setPanelDepth(int mainDepth) {
  if (_uiPanel) _uiPanel->set_depth(mainDepth - 3);
  if (_embellishPanel) _embellishPanel->set_depth(mainDepth - 1);
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 2);
}

void AwardTemplateGrow::OnDestroy() {
  // Set first, so that a texture still loading is released by loadInto's callback; the loop below
  // unloads those already on their widgets.
  isDestroy = true;
  for (uikit::UITexture* t : {texPad.get(), _heroImg.get()})
    if (t)
      if (auto* tex = dynamic_cast<engine::Texture2D*>(t->mainTexture())) TextureLoader::Unload(tex);
  AwardTemplateBase::OnDestroy();
}
