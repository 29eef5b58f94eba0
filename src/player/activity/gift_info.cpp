/*
 * Turns the server's two gift lists into flags, a claimable count and a sign-in multiple, then
 * posts events. Both classes keep the newest full list behind a shared pointer and hand out that
 * same object, through a bundle or the activity data. Sign-in updates edit it in place, while a
 * new-hand refresh swaps in a fresh list. The lookups return pointers into the stored lists, so a
 * caller should not keep one past the next full list.
 */
#include "player/activity/gift_info.h"

#include <string>

#include "bundle/bundle.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/debug.h"
#include "player/activity/active_data.h"
#include "player/model/player_data.h"

void GiftInfo::ReflashNewHandGiftData(const NewHandGiftList& info) {
  _newHandGift = std::make_shared<NewHandGiftList>(info);
  _isHaveNewhandGift = false;
  _isCanObtainNewHandGift = false;
  if (info.empty()) return;
  _canObtainNumber = 0;
  size_t claimed = 0;
  for (const auto& day : info) {
    if (day.obtain_flag() == static_cast<uint32_t>(GiftStatus::CanTake)) {
      _isCanObtainNewHandGift = true;
      ++_canObtainNumber;
    }
    if (day.obtain_flag() == static_cast<uint32_t>(GiftStatus::Take)) ++claimed;
  }
  // With flags 3, 2, 1 one of three days is claimed, so 1 < 3 leaves the gift open and the
  // claimable count is 1.
  if (claimed < info.size()) _isHaveNewhandGift = true;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("gift", _newHandGift);
  MsgManager::Instance().SendMsg(MsgID::NEW_HAND_GIFT_REFRESH, bundle);
}

void GiftInfo::ReflashNewHandGiftData(const module_active::PBMsgLoginAwardObtainRes& res) {
  ReflashNewHandGiftData(NewHandGiftList(res.login_awards().begin(), res.login_awards().end()));
}

// The instance check comes before the level, so the level is read only from player data that
// exists.
bool GiftInfo::isHaveNewHandGift() const {
  return _isHaveNewhandGift && PlayerData::isInstance() && PlayerData::Instance().level > 4;
}

const module_active::PBLoginAward2Client* GiftInfo::GetOneNewHandGift(int index) const {
  if (!_newHandGift || index < 0 || index >= static_cast<int>(_newHandGift->size())) return nullptr;
  return &(*_newHandGift)[static_cast<size_t>(index)];
}

void SignInInfo::ReflashSignInGiftData(const SignInList& dataArray) {
  _dataArray = std::make_shared<SignInList>(dataArray);
  ReflashData(_dataArray);
}

void SignInInfo::ReflashSignInGiftData(const SignInReflashInfo& reflashData) {
  if (!_dataArray) return;
  const int i = reflashData.signinIndex;
  // Day numbers start at 1: in a list of three, 3 writes element 2, while 0 and 4 are dropped
  // without an event.
  if (i <= 0 || i > static_cast<int>(_dataArray->size())) return;
  (*_dataArray)[static_cast<size_t>(i - 1)].set_signin_flag(reflashData.signinFlag);
  ReflashData(_dataArray);
}

void SignInInfo::ReflashData(const std::shared_ptr<SignInList>& dataArray) {
  if (!dataArray) return;
  for (const auto& day : *dataArray) {
    if (day.signin_flag() == 2 || day.signin_flag() == 4) {
      isCanSignin = true;
      break;
    }
  }
  ActiveData::Instance().setActiveModuleData(ActiveData::kSignIn, dataArray);
  MsgManager::Instance().SendMsg(MsgID::TASK_LIST_REFRESH);
  MsgManager::Instance().SendMsg(MsgID::SIGN_IN_GIFT_REFRESH);
}

const module_active::PBMsgSigninAward* SignInInfo::GetSigninData(int index) const {
  if (!_dataArray || index < 0 || index >= static_cast<int>(_dataArray->size())) return nullptr;
  return &(*_dataArray)[static_cast<size_t>(index)];
}

// The VIP case is decided first and ignores the flag, giving the multiple less one. With a
// multiple of 2, a VIP claim gives 1, flag 5 gives 2 and another flag gives 1.
int32_t SignInInfo::getSigninMultipleNumber(uint32_t flag, bool isVipSignin) {
  const SignInInfo& info = Instance();
  // Turns the 1-based day into a position; 0 and the initial -1 both select the first day.
  const int k = info.curSigninIndex > 0 ? info.curSigninIndex - 1 : 0;
  const module_active::PBMsgSigninAward* day = info.GetSigninData(k);
  if (!day) {
    engine::Debug::LogError("signin index is no data, index = " + std::to_string(k));
    return 1;
  }
  if (isVipSignin) return static_cast<int32_t>(day->award_multiple()) - 1;
  return flag == 5 ? static_cast<int32_t>(day->award_multiple()) : 1;
}
