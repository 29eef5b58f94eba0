/*
 * Builds a calendar of sign-in cells and keeps it in step with the server's list. setData loads a
 * picture, makes one highlight effect and starts the CreateItemList routine, which sorts the days
 * into slots and fills a cell for each. A tap sends a request according to the cell's flag; the
 * later SIGN_IN_GIFT_REFRESH message shows the award and refills the existing cells through the
 * same fillCell. The cells share the single effect object, which moves to whichever cell last
 * asked to play it. SignInInfo carries the pending award index between the reply and the page.
 */
#include "activity/hall/sign_in_gift_popup.h"

#include <string>

#include "activity/widgets/show_if.h"
#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/strings.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/render/render_queue_fixer.h"
#include "ui/overlay/toasts.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

// Scales 0 to 255 colour channels to the 0 to 1 range the engine colour uses: 140 becomes about
// 0.55.
constexpr float kRatio = 1.0f / 255.0f;
const engine::Color kTakeColor{1, 0, 1, 1};
const engine::Color kTextColor{140 * kRatio, 15 * kRatio, 12 * kRatio, 1};

// Flags that count as a signed day. Flag 4 is among them although its cell can still be tapped for
// the VIP extra.
bool Done(uint32_t flag) { return flag == 3 || flag == 4 || flag == 5; }

}  // namespace

// ---- The cell

void SignInGiftItem::VisitRefs(engine::RefVisitor& v) {
  ItemCtrlBase::VisitRefs(v);
  v.Visit(_take);
  v.Visit(_wndVip);
  v.Visit(_labelVip);
  v.Visit(_spriteMask);
  v.Visit(_spriteBackground);
  v.Visit(_effectCanTake);
}

void SignInGiftItem::Start() {
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &SignInGiftItem::OnClick);
}

// The callback is empty until the page has a day for this cell, so a tap before that is ignored.
void SignInGiftItem::OnClick() {
  if (ClickCallback) ClickCallback(gameObject());
}

// Turns the flag into looks: 5 shows the taken mark, 1 shows neither mark nor mask, 3 shows the
// mask alone, and 2 and 4 get the highlight. This method only switches the effect on; hiding it is
// left to the caller.
void SignInGiftItem::set_takeType(uint32_t f) {
  _takeType = f;
  SetActive(_take.get(), f == 5);
  if (_spriteMask) SetActive(_spriteMask->gameObject(), f != 1);
  if (_labelName) _labelName->set_color(kTextColor);
  if (f == 2 || f == 4) {
    if (_spriteBackground) _spriteBackground->set_color(kTakeColor);
    // Undoes the mask set a few lines above, since 2 and 4 also pass the f != 1 test there.
    if (_spriteMask) SetActive(_spriteMask->gameObject(), false);
    playEffect(true);
    if (_labelName) _labelName->set_color(engine::Color::white());
  } else if (_spriteBackground) {
    _spriteBackground->set_color(engine::Color::white());
  }
}

void SignInGiftItem::set_effectCanTake(engine::GameObject* effect) {
  _effectCanTake = effect;
  // Covers the case where the flag was set before the effect arrived; set_takeType covers the
  // opposite order.
  if (isCanTake()) playEffect(true);
}

void SignInGiftItem::playEffect(bool play) {
  if (!_effectCanTake) return;
  if (!play) {
    _effectCanTake->SetActive(false);
    return;
  }
  engine::Transform* t = _effectCanTake->transform();
  // The effect is shared by the cells, so playing it here takes it away from the cell that had it.
  // The local position, rotation and scale are set afresh after the move, and it is switched on
  // last so that it appears in place.
  t->SetParent(transform(), false);
  t->set_localPosition({0, 6, 0});
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(Vector3::one());
  _effectCanTake->SetActive(true);
}

void SignInGiftItem::setVipPower(uint32_t vip, uint32_t bei) {
  if (vip != 0 && bei > 1) {
    const std::vector<std::string> words = textutil::Split(LanguageUtil::Get("SignIn_Number"), ',');
    // The multiple is turned into a word by position: 2 picks words[1]. A multiple beyond the list
    // falls back to the first word.
    const size_t pos = bei - 1 < words.size() ? bei - 1 : 0;
    SetActive(_wndVip.get(), true);
    if (_labelVip)
      _labelVip->set_text(LanguageUtil::Get("SignIn_Vip", std::vector<std::string>{std::to_string(vip), words[pos]}));
    if (pos != 1 && pos != 2) engine::Debug::Log("vip not two bei");
  } else {
    SetActive(_wndVip.get(), false);
  }
  // Has the last word over the branches above: with VIP closed the badge is hidden whatever the
  // day offers.
  if (!PlayerData::Instance().isVipOpen) SetActive(_wndVip.get(), false);
}

// ---- The page

void SignInGiftPopup::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_perfabItem);
  v.Visit(_itemParent);
  v.Visit(_listOject);
  v.Visit(_labelTitle);
  v.Visit(_contentPanel);
  v.Visit(_uiPanel);
  v.Visit(_embellish);
  v.Visit(_effectCanTake);
  for (auto& cell : _comItemArray) v.Visit(cell);
}

void SignInGiftPopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ACTIVE_DATA_REFRESH, this);
  MsgManager::Instance().AddMsgHandler(MsgID::SIGN_IN_GIFT_REFRESH, this);
}

void SignInGiftPopup::setPanelDepth(int mainDepth) {
  // Both panels go below the given depth, the content above the other one: a main depth of 10
  // gives 9 and 8.
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 1);
  if (_uiPanel) _uiPanel->set_depth(mainDepth - 2);
}

void SignInGiftPopup::setData(const AwardClass& /*info*/) {
  // The load may finish much later, so the callback holds a reference it can test for a destroyed
  // page.
  engine::Ref<SignInGiftPopup> self(this);
  TextureLoader::Load<int>(
      kEmbellish,
      [self](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->destroyed() || !self->_embellish) {
          TextureLoader::Unload(tex);
          return;
        }
        // The picture being replaced is unloaded first, because after the next line nothing here
        // refers to it any more.
        if (auto* old = dynamic_cast<engine::Texture2D*>(self->_embellish->mainTexture())) TextureLoader::Unload(old);
        self->_embellish->set_mainTexture(tex);
      },
      0);
  // Made once, even if setData runs again. It waits hidden under the page until a cell claims it
  // through playEffect.
  if (!_effectCanTake)
    if (auto* prefab = engine::Resources::Load<GameObject>(kEffect)) {
      GameObject* effect = engine::Instantiate(prefab, transform());
      effect->transform()->set_localPosition(Vector3::zero());
      effect->transform()->set_localRotation(engine::Quaternion::identity());
      effect->transform()->set_localScale(Vector3::one());
      effect->SetActive(false);
      if (auto* fixer = effect->GetComponent<RenderQueueFixerInUIForParticle>()) fixer->set_depth(500);
      _effectCanTake = effect;
    }
  // Calling this repeatedly is harmless to the grid: the routine returns at once when the cells
  // exist or are being made.
  StartCoroutine("CreateItemList", CreateItemList());
}

void SignInGiftPopup::fillCell(SignInGiftItem* cell, const module_active::PBMsgSigninAward& day) {
  cell->set_dragRoot(_listOject.get());
  // A day without an award hides its cell and leaves the other fields as they were; a later
  // refresh that brings an award shows it again.
  if (day.drop_info_size() == 0) {
    cell->gameObject()->SetActive(false);
    return;
  }
  cell->gameObject()->SetActive(true);
  const auto& props = day.drop_info(0).props_info();
  cell->set_type(props.props_type());
  cell->set_itemId(props.props_info_id());
  cell->set_itemNum(props.props_num());
  cell->set_takeType(day.signin_flag());
  cell->setVipPower(day.award_vip_limit(), day.award_multiple());
  // Needs the flag set just above. The bundle is switched off for a claimable day, and showPickup
  // switches it on again once the award has been shown.
  if (cell->isCanTake()) cell->set_isShowBundle(false);
}

engine::Coroutine SignInGiftPopup::CreateItemList() {
  if (_isInit || mCreating) co_return;
  mCreating = true;
  const ActiveCell* active = ActiveData::Instance().getActive(ActiveData::kSignIn);
  // The routine keeps this shared pointer across its waits, because the sorted array below points
  // into the list.
  std::shared_ptr<SignInList> data = active ? active->getModuleData<SignInList>() : nullptr;
  const int n = data ? static_cast<int>(data->size()) : 0;
  std::vector<const module_active::PBMsgSigninAward*> sorted(static_cast<size_t>(n), nullptr);
  int times = 0;
  if (data)
    for (const auto& e : *data) {
      // The server counts days from 1: index 1 goes to slot 0, while index 0 gives -1 and is
      // logged and skipped. If two entries name the same day, the later one takes the slot.
      const int p = static_cast<int>(e.signin_index()) - 1;
      if (p < 0 || p >= n) {
        engine::Debug::Log(std::to_string(p) + "out of range of pb array " + std::to_string(n));
        continue;
      }
      if (Done(e.signin_flag())) ++times;
      sorted[static_cast<size_t>(p)] = &e;
    }
  SetSignInTime(times);
  // Sized in full before the first wait, so a refresh that arrives midway finds a null entry for a
  // cell not yet made, and slot i stays day i + 1 even if a cell is skipped.
  _comItemArray.assign(static_cast<size_t>(n), nullptr);
  const std::vector<Vector3> positions = PositionCalc::calcMutiLinePos(4, n, {148, 148});
  SetActive(_perfabItem.get(), false);
  engine::Ref<SignInGiftPopup> self(this);
  // The template and the parent are tested on each turn, since either may go away while the
  // routine waits.
  for (int i = 0; i < n && _perfabItem && _itemParent; ++i) {
    GameObject* go = engine::Instantiate(_perfabItem.get(), _itemParent.get());
    go->set_name("Day" + std::to_string(i + 1));
    auto* cell = go->GetComponent<SignInGiftItem>();
    if (!cell) continue;
    _comItemArray[static_cast<size_t>(i)] = cell;
    go->transform()->set_localScale(Vector3::one());
    if (static_cast<size_t>(i) < positions.size()) go->transform()->set_localPosition(positions[static_cast<size_t>(i)]);
    cell->index = i;
    cell->set_itemScale({0.85f, 0.85f, 0.85f});
    cell->setBundlePanel(nullptr);
    cell->set_isShowBundle(true);
    // Handed over before fillCell, which sets the flag and may want to play the effect straight
    // away.
    cell->set_effectCanTake(_effectCanTake.get());
    const module_active::PBMsgSigninAward* day = sorted[static_cast<size_t>(i)];
    if (day) {
      cell->ClickCallback = engine::Bind(this, &SignInGiftPopup::OnItemClick);
      fillCell(cell, *day);
    }
    // With kFirstRows at 12 the first wait comes after i = 11, then after 15, 19 and so on, so
    // each later frame makes four cells.
    if (i >= kFirstRows - 1 && (i + 1) % 4 == 0) {
      co_await engine::NextFrame();
      // The list may have changed while this routine waited.
      if (!self) co_return;
    }
  }
  _isInit = true;
  mCreating = false;
  // Shows an award that became pending before the cells were ready.
  showPickup(SignInInfo::Instance().curSigninIndex - 1);
}

void SignInGiftPopup::SetSignInTime(int times) {
  if (_labelTitle) _labelTitle->set_text(LanguageUtil::Get("SignIn_Times", std::vector<std::string>{std::to_string(times)}));
}

// Flag 4 asks for the VIP extra and flag 2 for the day's own award. Other flags get a toast and
// return early, leaving isCanSignin untouched.
void SignInGiftPopup::OnItemClick(engine::GameObject* obj) {
  auto* cell = obj ? obj->GetComponent<SignInGiftItem>() : nullptr;
  if (!cell) return;
  if (cell->takeType() == 4) {
    NetManager::Instance().GameRequest().ReqSignInVipGift();
  } else if (cell->takeType() == 2) {
    NetManager::Instance().GameRequest().ReqSignInGift();
  } else {
    ToastKey("SignIn_SignIn");
    return;
  }
  SignInInfo::Instance().isCanSignin = false;
}

void SignInGiftPopup::HandleMessage(int msgID, const BundlePtr& /*bundle*/) {
  if (msgID != MsgID::SIGN_IN_GIFT_REFRESH) return;
  // Runs before the refill: showPickup switches the cell's bundle on, and fillCell then switches
  // it off again if the day is still claimable with flag 4.
  showPickup(SignInInfo::Instance().curSigninIndex - 1);
  const ActiveCell* active = ActiveData::Instance().getActive(ActiveData::kSignIn);
  std::shared_ptr<SignInList> data = active ? active->getModuleData<SignInList>() : nullptr;
  if (data) RefleshSignInData(*data);
}

void SignInGiftPopup::RefleshSignInData(const SignInList& data) {
  // Hidden first because set_takeType never hides it. If no day is claimable any more it stays
  // hidden; otherwise fillCell moves it to the right cell.
  if (_effectCanTake) _effectCanTake->SetActive(false);
  int count = 0;
  for (const auto& e : data) {
    const int p = static_cast<int>(e.signin_index()) - 1;
    if (p < 0 || p >= static_cast<int>(_comItemArray.size())) continue;
    SignInGiftItem* cell = _comItemArray[static_cast<size_t>(p)].get();
    if (!cell) continue;
    // A cell made without data for its day got no callback from CreateItemList, so it receives one
    // here.
    if (!cell->ClickCallback) {
      cell->ClickCallback = engine::Bind(this, &SignInGiftPopup::OnItemClick);
    }
    fillCell(cell, e);
    if (Done(e.signin_flag())) ++count;
  }
  SetSignInTime(count);
}

// Takes a zero-based day. The early returns keep curSigninIndex, so a later call can still show
// the award.
void SignInGiftPopup::showPickup(int c) {
  if (c < 0 || c >= static_cast<int>(_comItemArray.size())) return;
  const module_active::PBMsgSigninAward* day = SignInInfo::Instance().GetSigninData(c);
  if (!day || day->drop_info_size() == 0 || !day->drop_info(0).has_props_info()) return;
  // A copy, so that multiplying the amount leaves the stored day unchanged: 50 with a multiple of
  // 2 is shown as 100.
  module_props::PBPropsInfo props = day->drop_info(0).props_info();
  props.set_props_num(props.props_num() * SignInInfo::Instance().curMultiple);
  GainPropsRequest{.props = {props}}.ShowOn(PanelManager::Instance());
  if (SignInGiftItem* cell = _comItemArray[static_cast<size_t>(c)].get()) cell->set_isShowBundle(true);
  // Marks the award as shown. The callers pass this value less 1, so the next call gets -2 and
  // returns at the range check.
  SignInInfo::Instance().curSigninIndex = -1;
}

void SignInGiftPopup::OnDestroy() {
  AwardTemplateBase::OnDestroy();
  if (_embellish)
    if (auto* tex = dynamic_cast<engine::Texture2D*>(_embellish->mainTexture())) TextureLoader::Unload(tex);
  MsgManager::Instance().RemoveMsgHandler(this);
}
