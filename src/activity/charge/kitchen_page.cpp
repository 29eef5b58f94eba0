/*
 * Draws the day's meal windows from the server's answers and sends the request to eat. The page
 * opens with its rows hidden and eating disabled; each answer is then held against the local clock
 * to find the open window and decide whether eating is allowed. Two separate gates guard a meal:
 * mEatable follows the window, while mBtnStatus is cleared by a click and set again by a meal
 * result or a server error. A meal result runs on into the code for a changed kitchen, so both
 * redraw the page in the same way.
 */
#include "activity/charge/kitchen_page.h"

#include <algorithm>

#include "activity/charge/page_parts.h"
#include "activity/widgets/show_if.h"
#include "config/tables/audio_effect.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "define/module_define.pb.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "tween/audio/audio_manager.h"
#include "widgets/controls/button_common.h"

using activity_ui::SetActive;
using engine::GameObject;

namespace {

constexpr const char* kInside = "00FF0C";
constexpr const char* kOutside = "FFFFFF";
// Matched by position to the windows in the answer and used to build text keys: window 1 reads
// Kitchen_Supper.
constexpr const char* kMealNames[3] = {"Lunch", "Supper", "Night"};

}  // namespace

// ---- A meal window

bool AwardTemplateKitchenDetail::setData(const module_active::PBEmperorKitchenTimeSpace& timeSpace, int now,
                                         const std::string& title) {
  gameObject()->SetActive(true);
  // For a window from 43200 to 50400, a clock at 43200 is still outside and one at 43201 is
  // inside.
  const bool in = timeSpace.begin_time() < now && now < timeSpace.end_time();
  if (_detail)
    _detail->set_text(LanguageUtil::Get(
        title, {in ? kInside : kOutside, calcTime(timeSpace.begin_time()), calcTime(timeSpace.end_time())}));
  SetActive(_toggle.get(), in);
  return in;
}

// Seconds are dropped and only the minutes are padded: 43500 gives 725 minutes, 12 hours and a
// rest of 5, shown as "12:05".
std::string AwardTemplateKitchenDetail::calcTime(int seconds) {
  const int m = seconds / 60;
  const int h = m / 60;
  const int r = m - 60 * h;
  return std::to_string(h) + ":" + (r < 10 ? "0" : "") + std::to_string(r);
}

// ---- The page

void AwardTemplateKitchen::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_btnOk);
  v.Visit(_btnChicken);
  v.Visit(_effectRoot);
  for (auto& t : _kitchenTexs) v.Visit(t);
  v.Visit(_talkText);
  v.Visit(_energy);
  for (auto& d : _timeDetails) v.Visit(d);
}

void AwardTemplateKitchen::Start() {
  // The page plays its own sound on eating.
  for (GameObject* go : {_btnOk.get(), _btnChicken.get()})
    if (auto* button = go ? go->GetComponent<ButtonCommon>() : nullptr) button->AudioEffect = false;
}

void AwardTemplateKitchen::setData(const AwardClass& /*info*/) {
  auto* effects = ConfigTable<UIEffectConfig>();
  // Without a table row mEffectObj stays empty, and creatEffect then plays the sound alone.
  if (const auto* row = effects ? effects->getEffect(kEffect) : nullptr)
    mEffectObj = engine::Resources::Load<GameObject>(row->effecturl());
  uikit::OnClick(_btnOk.get(), this, &AwardTemplateKitchen::OnEat);
  uikit::OnClick(_btnChicken.get(), this, &AwardTemplateKitchen::OnEat);
  NetManager::Instance().GameRequest().GetKitchenInfo();
  for (int id : {MsgID::KITCHEN_RESULT, MsgID::KITCHEN_CHANGE, MsgID::ACTIVE_DATA_REFRESH, MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
  // Stops at the shorter of the two lists, so neither a spare texture nor a spare picture is read
  // out of range.
  for (size_t i = 0; i < _kitchenTexs.size() && i < std::size(kDishes); ++i)
    charge_pages::LoadPicture(kDishes[i], this, _kitchenTexs[i].get());
  for (auto& row : _timeDetails)
    if (row) row->gameObject()->SetActive(false);
  // Nothing can be eaten until setPage has read an answer; this also hides the dishes and the
  // energy line.
  setBtnActive(false);
}

void AwardTemplateKitchen::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::KITCHEN_RESULT:
      // Done before the bundle is looked at, so a result without data still lets the player click
      // again.
      mBtnStatus = true;
      creatEffect();
      [[fallthrough]];
    case MsgID::KITCHEN_CHANGE: {
      if (!bundle || !bundle->contains("Res")) return;
      const auto info = bundle->getValue<std::shared_ptr<module_active::PBEmperorKitchenInfo>>("Res");
      if (info) setPage(*info);
      break;
    }
    case MsgID::ACTIVE_DATA_REFRESH: {
      if (!bundle || !bundle->contains("RefreshIds")) return;
      const auto ids = bundle->getValue<std::vector<int32_t>>("RefreshIds");
      if (std::find(ids.begin(), ids.end(), module_define::ACTIVE_EMPEROR_KITCHEN) != ids.end())
        NetManager::Instance().GameRequest().GetKitchenInfo();
      break;
    }
    // A refused meal comes back as a server error: the buttons answer again.
    case MsgID::ON_SERVER_ERROR: mBtnStatus = true; break;
    default: break;
  }
}

void AwardTemplateKitchen::setPage(const module_active::PBEmperorKitchenInfo& info) {
  const auto& rewards = info.drop_list().props_list();
  // Shows the count of the first reward only; an empty list blanks the label.
  if (_energy) {
    if (rewards.empty()) engine::Debug::LogWarning("kitchen: no energy in the answer");
    _energy->set_text(rewards.empty() ? "" : LanguageUtil::Get("Kitchen_energy", {rewards.Get(0).props_num()}));
  }
  // Every row is hidden first because a row's setData can only show it. Otherwise a row beyond
  // this answer's windows would keep its old text on screen.
  for (auto& row : _timeDetails)
    if (row) row->gameObject()->SetActive(false);
  const DateTime local = TimeUtil::getDateTimeNow();
  // Seconds since local midnight, the unit of the windows: 12:30:15 gives 43200 + 1800 + 15 =
  // 45015.
  const int now = local.Hour() * 3600 + local.Minute() * 60 + local.Second();
  bool any = false;
  const int windows = info.time_space_list_size();
  if (windows > static_cast<int>(_timeDetails.size()) || windows > static_cast<int>(std::size(kMealNames)))
    engine::Debug::LogWarning("kitchen: " + std::to_string(windows) + " windows, only the first rows are shown");
  for (int j = 0; j < windows && j < static_cast<int>(_timeDetails.size()) && j < static_cast<int>(std::size(kMealNames));
       ++j) {
    if (!_timeDetails[static_cast<size_t>(j)]) continue;
    // The loop goes on after finding the open window, since this call also fills and shows the
    // row.
    if (_timeDetails[static_cast<size_t>(j)]->setData(info.time_space_list(j), now,
                                                      std::string("Kitchen_") + kMealNames[j]))
      any = true;
  }
  // Outside every window the text is the same whether or not a meal could be obtained; the flag
  // counts only inside one.
  const char* key = any ? (info.can_obtained() ? "Kitchen_ready" : "Kitchen_already") : "Kitchen_notEnough";
  if (_talkText) _talkText->set_text(LanguageUtil::Get(key));
  setBtnActive(any && info.can_obtained());
}

void AwardTemplateKitchen::setBtnActive(bool active) {
  mEatable = active;
  if (auto* button = _btnOk ? _btnOk->GetComponent<ButtonCommon>() : nullptr) button->set_isEnabled(active);
  // This object is disabled through its collider, where the other goes through its button control.
  if (auto* box = _btnChicken ? _btnChicken->GetComponent<engine::BoxCollider>() : nullptr) box->enabled = active;
  for (auto& tex : _kitchenTexs)
    if (tex) tex->gameObject()->SetActive(active);
  // The label's parent is switched, which takes whatever else sits under it along with the number.
  if (_energy)
    if (engine::Transform* parent = _energy->transform()->parent()) parent->gameObject()->SetActive(active);
}

void AwardTemplateKitchen::creatEffect() {
  if (mEffectObj && _effectRoot) {
    GameObject* go = engine::Instantiate(mEffectObj.get(), _effectRoot.get());
    go->transform()->set_localPosition(engine::Vector3::zero());
    go->transform()->set_localScale(engine::Vector3::one());
    go->SetActive(true);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(kMealSound);
}

void AwardTemplateKitchen::OnEat() {
  // Drops clicks while a meal request is unanswered, so a quick double click sends one request.
  if (!mBtnStatus) return;
  mBtnStatus = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kEatAudio);
  NetManager::Instance().GameRequest().Kitchen();
}

void AwardTemplateKitchen::OnDestroy() {
  // Gives back the pictures loaded in setData while the texture references are still at hand.
  for (auto& t : _kitchenTexs) charge_pages::UnloadPicture(t.get());
  AwardTemplateBase::OnDestroy();
}
