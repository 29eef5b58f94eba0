#pragma once
// The login gifts the server announces: the new-hand list (one gift per login
// day) and the month's sign-in list with the multiple of the sign-in just
// granted. The network handlers fill them; they post the events the open hall
// pages redraw from. Neither sends a request.
#include <cstdint>
#include <memory>
#include <vector>

#include "active/module_active.pb.h"
#include "core/singleton.h"

// A new-hand day's claim state (the server's obtain_flag).
enum class GiftStatus : int32_t { NotTake = 1, CanTake = 2, Take = 3 };

using NewHandGiftList = std::vector<module_active::PBLoginAward2Client>;
using SignInList = std::vector<module_active::PBMsgSigninAward>;

class GiftInfo : public Singleton<GiftInfo> {
 public:
  // Replaces the list and recomputes the flags; a non-empty list posts
  // NEW_HAND_GIFT_REFRESH with "gift".
  void ReflashNewHandGiftData(const NewHandGiftList& info);
  // The same from a claim reply's list.
  void ReflashNewHandGiftData(const module_active::PBMsgLoginAwardObtainRes& res);
  // Days are still open and the role is above level 4.
  bool isHaveNewHandGift() const;
  bool isCanObtainNewHadGift() const { return _isCanObtainNewHandGift; }
  void initCanObtainFlag(bool isActice, bool isOpen) {
    _isCanObtainNewHandGift = isActice;
    _isHaveNewhandGift = isOpen;
  }
  // The entry at a 0-based position, or null.
  const module_active::PBLoginAward2Client* GetOneNewHandGift(int index) const;
  // The list as received; null until one arrives.
  const std::shared_ptr<NewHandGiftList>& GetNewHandGiftInfo() const { return _newHandGift; }
  int GetCanObtainNumber() const { return _canObtainNumber; }
  // The day (1-based) whose claim awaits its reply; -1 when none.
  int curObtainDayIndex = -1;
  // The net's number of that claim's request: only the error answering it lets it go.
  uint64_t curObtainRequest = 0;

 private:
  std::shared_ptr<NewHandGiftList> _newHandGift;
  bool _isHaveNewhandGift = false;
  bool _isCanObtainNewHandGift = false;
  int _canObtainNumber = 0;
};

// One sign-in reply's change to a day.
struct SignInReflashInfo {
  int32_t signinIndex = 0;
  int32_t result = 0;
  uint32_t signinFlag = 0;
  int32_t multiple = 1;
};

class SignInInfo : public Singleton<SignInInfo> {
 public:
  // Stores the list (shared with the sign-in activity's module data) and publishes it.
  void ReflashSignInGiftData(const SignInList& dataArray);
  // One day's new flag, in place, then the stored list is published again.
  void ReflashSignInGiftData(const SignInReflashInfo& reflashData);
  // Sets isCanSignin when a day can be signed or has a VIP extra, stores the
  // list as activity 8's module data, then posts TASK_LIST_REFRESH and
  // SIGN_IN_GIFT_REFRESH.
  void ReflashData(const std::shared_ptr<SignInList>& dataArray);
  // The entry at a 0-based position of the list as received, or null.
  const module_active::PBMsgSigninAward* GetSigninData(int index) const;
  const std::shared_ptr<SignInList>& GetSigninData() const { return _dataArray; }
  // The multiple a sign-in reply grants on the day of curSigninIndex.
  static int32_t getSigninMultipleNumber(uint32_t flag, bool isVipSignin);

  int curSigninIndex = -1;
  int curMultiple = 1;
  bool isCanSignin = false;

 private:
  std::shared_ptr<SignInList> _dataArray;
};
