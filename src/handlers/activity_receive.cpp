/*
 * Routes the activity hall's server replies to the gift models, to popups and to the message bus.
 * Login-gift and sign-in replies update the GiftInfo and SignInInfo singletons, while most others
 * are repacked into a Bundle and posted. Activities that are plain award lists share ListEntered
 * and ListClaimed, which give them one bundle layout told apart by an award id. Several handlers
 * drop a reply that lacks its main part, and in that case nothing is posted. Register connects
 * every handler to its message id.
 */
#include "handlers/activity_receive.h"

#include <vector>

#include "active/module_active.pb.h"
#include "active_yy/module_active_yy.pb.h"
#include "core/msg_id.h"
#include "define/module_define.pb.h"
#include "engine/debug.h"
#include "handlers/handler_shapes.h"
#include "net/net_manager.h"
#include "player/activity/active_data.h"
#include "player/activity/gift_info.h"
#include "player/model/gain_props_request.h"

using namespace handlers;
using namespace module_active;

namespace activity_receive {
namespace {

// ---- Login gifts, sign-in, online gifts.

void OnNewHandGiftInfo(uint16_t, const std::shared_ptr<PBMsgLoginAwardListRes>& res) {
  // A reply without days is ignored, so it cannot replace the stored list with an empty one.
  if (res->login_awards_size() < 1) return;
  GiftInfo::Instance().ReflashNewHandGiftData(NewHandGiftList(res->login_awards().begin(), res->login_awards().end()));
}

// Updates the model from the reply, then shows heroes if there are any. The check for days comes
// first, so a reply that has drops but no days changes nothing and opens no popup.
void OnTakeNewHandGift(uint16_t, const std::shared_ptr<PBMsgLoginAwardObtainRes>& res) {
  if (res->login_awards_size() < 1) return;
  GiftInfo::Instance().ReflashNewHandGiftData(*res);
  // A day whose award was a choice shows the heroes it gave.
  if (res->has_drop_list()) {
    // Both lists go to the bundle helper: the drop as announced and the real drop list, which is
    // passed by pointer and belongs to the reply.
    HandlerServices::ui().ShowPopup("panels/partner/AwardHeroPopup",
                                    HeroAwardBundle(res->drop_list(), &res->real_drop_list()));
  }
}

// Converts the repeated field of either sign-in message into the list type the model takes.
// Callers check for an empty list first.
template <class List>
void StoreSignIn(const List& awards) {
  SignInInfo::Instance().ReflashSignInGiftData(SignInList(awards.begin(), awards.end()));
}

// Besides storing the days it posts PANELENTER_AWARD. The refresh push below stores the same data
// but does not post that message.
void onSigninAwardList(uint16_t, const std::shared_ptr<PBMsgSigninAwardListRes>& res) {
  if (res->signin_awards_size() < 1) return;
  StoreSignIn(res->signin_awards());
  Post(MsgID::PANELENTER_AWARD);
}

void onSigninAwardRefresh(uint16_t, const std::shared_ptr<PBMsgSigninAwardRefresh>& res) {
  if (res->signin_awards_size() < 1) return;
  StoreSignIn(res->signin_awards());
}

// Shared end of the normal and the VIP sign-in claim. A result other than 0 is a refusal and
// leaves the model untouched; otherwise the current day, its multiple and the day's flag are all
// updated.
void SignedIn(int32_t index, int32_t result, uint32_t flag, bool vip) {
  SignInReflashInfo info;
  info.signinIndex = index;
  info.result = result;
  info.signinFlag = flag;
  if (result != 0) return;
  SignInInfo& signIn = SignInInfo::Instance();
  signIn.curSigninIndex = index;
  // The multiple depends on which claim was made: flag 5 gives 2 for the normal sign-in but 1 for
  // the VIP extra, which adds only the missing part.
  signIn.curMultiple = SignInInfo::getSigninMultipleNumber(flag, vip);
  // Done last, so the index and the multiple are already those of the new day when the model
  // refreshes.
  signIn.ReflashSignInGiftData(info);
}

void onSigninAwardSignin(uint16_t, const std::shared_ptr<PBMsgSigninAwardSigninRes>& res) {
  if (!res) {
    engine::Debug::LogError("onSigninAwardSignin PBMsgSigninAwardSigninRes = null");
    return;
  }
  SignedIn(static_cast<int32_t>(res->signin_index()), res->result(), res->signin_flag(), false);
}

// Same path as the normal sign-in, but with the VIP switch on, which affects only the computed
// multiple.
void onObtainVipSigninAward(uint16_t, const std::shared_ptr<PBMsgObtainVipSigninAwardRes>& res) {
  if (!res) return;
  SignedIn(static_cast<int32_t>(res->signin_index()), res->result(), res->signin_flag(), true);
}

// A push and not an answer to a claim: it changes the flag of one day and leaves curSigninIndex
// and curMultiple as they were.
void onSigninAwardVipMultiple(uint16_t, const std::shared_ptr<PBMsgSigninAwardVipMultiple>& res) {
  if (!res) {
    engine::Debug::LogError("onSigninAwardVipMultiple PBMsgSigninAwardVipMultiple = null");
    return;
  }
  SignInReflashInfo info;
  info.signinIndex = static_cast<int32_t>(res->signin_index());
  info.signinFlag = res->signin_flag();
  SignInInfo::Instance().ReflashSignInGiftData(info);
}

void onOnlineGiftRefresh(uint16_t, const std::shared_ptr<PBMsgOnlineAwardInfoRes>& res) {
  BundlePtr bundle = BundleWith("OnlineGift", res);
  // client_param decides what the reply is for: 0 opens the popup, and any other value only posts
  // the data for a screen to redraw from.
  if (res->client_param() != 0) {
    Post(MsgID::ONLINE_GIFT_REFRESH, bundle);
  } else {
    HandlerServices::ui().ShowPopup("panels/OnLineGiftPanel", bundle);
  }
}

void onOnlineGiftTake(uint16_t, const std::shared_ptr<PBMsgOnlineAwardObtainRes>& res) {
  // Without drop info the whole reply is dropped, so the updated award states in it are not posted
  // either.
  if (!res->has_drop_info()) return;
  // The popup and the gift screen share one bundle.
  const BundlePtr bundle = GainPropsRequest::Of(res->drop_info().props_list()).ToBundle();
  // Has to be set before the bundle is handed out below, because the popup and the event get the
  // same object.
  bundle->setValue("OnlineGiftRefresh",
                   std::vector<PBOnlineAward>(res->online_award().begin(), res->online_award().end()));
  HandlerServices::ui().ShowPopup(GainPropsRequest::kPath, bundle);
  Post(MsgID::ONLINE_GIFT_OBTAIN, bundle);
}

// ---- Award lists, kitchen, soul exchange.

template <class Awards>
void ListEntered(const Awards& awards, const BundlePtr& ext, int32_t awardId) {
  // Common layout for opening an award-list activity: the rows under "TaskInfo", the activity's
  // own counters under "Ext", and "AwardId" to tell which activity it is. All of them post the
  // same message, so a listener has to compare "AwardId" before it reads "Ext".
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("TaskInfo", std::vector<PBAwardItem>(awards.begin(), awards.end()));
  bundle->setValue("Ext", ext);
  bundle->setValue("AwardId", awardId);
  Post(MsgID::AWARD_LIST_DATA, bundle);
}

// Counterpart of ListEntered for a claim: it carries just the row's id and its new status, again
// with the award id that names the activity.
void ListClaimed(int32_t id, int32_t status, int32_t awardId) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("Id", id);
  bundle->setValue("Status", status);
  bundle->setValue("AwardId", awardId);
  Post(MsgID::AWARD_LIST_GET_AWARD, bundle);
}

// Builds the nested bundle for activities that have a single counter.
BundlePtr Ext(const std::string& key, int32_t value) {
  auto ext = std::make_shared<Bundle>();
  ext->setValue(key, value);
  return ext;
}

// The counter under "Has" is the number of purchases made. A reply without its awards part posts
// nothing.
void onLucklyCatActiveInfo(uint16_t, const std::shared_ptr<PBMsgBuyMoneyEnterRes>& res) {
  if (!res->has_awards()) return;
  ListEntered(res->awards().award_list(), Ext("Has", res->buy_times()), module_define::ACTIVE_BUY_MONEY_AWARD);
}

void onLucklyCatActiveObtain(uint16_t, const std::shared_ptr<PBMsgBuyMoneyGetAwardsRes>& res) {
  if (!res->has_awards()) return;
  ListClaimed(res->awards().award_id(), res->awards().obtain_flag(), module_define::ACTIVE_BUY_MONEY_AWARD);
}

// The box's needed item and count travel in the award's condition fields.
void onOpenBoxEnter(uint16_t, const std::shared_ptr<PBMsgEnterOpenBoxRes>& res) {
  // Runs parallel to the awards: entry i is how many of the needed item the player holds for box
  // i.
  std::vector<int32_t> has;
  std::vector<PBAwardItem> awards;
  for (const PBOpenBoxAward& box : res->open_box_award()) {
    // Works on a copy, because the two condition fields are overwritten. A box sent with
    // condition_num 99 that needs 3 of item 70 ends up with condition type 70 and number 3.
    PBAwardItem award = box.active_award();
    award.set_condition_type(box.need_props().props_info().props_id());
    award.set_condition_num(box.need_props().props_info().props_num());
    has.push_back(box.need_props().has_num());
    awards.push_back(std::move(award));
  }
  auto ext = std::make_shared<Bundle>();
  // Here "Has" is a vector with one entry per box, while the single-counter activities store one
  // int32_t under the same key.
  ext->setValue("Has", has);
  ListEntered(awards, ext, module_define::ACTIVE_OPEN_BOX);
}

void onOpenBoxRes(uint16_t, const std::shared_ptr<PBMsgGetOpenBoxAwardRes>& res) {
  // The award's index in the reply serves as the row id.
  ListClaimed(res->award_index(), res->award_state(), module_define::ACTIVE_OPEN_BOX);
}

void onLimitConsumeEnter(uint16_t, const std::shared_ptr<PBTimeLimitConsumeEnterRes>& res) {
  // "Has" is the amount of diamonds consumed so far, as the reply reports it.
  ListEntered(res->award_list(), Ext("Has", res->diamond_consume()), module_define::ACTIVE_TIME_LIMIT_CONSUME);
}

void onLimitConsumeAwardTake(uint16_t, const std::shared_ptr<PBTimeLimitConsumeGetAwardRes>& res) {
  ListClaimed(res->award_id(), res->status(), module_define::ACTIVE_TIME_LIMIT_CONSUME);
}

void onRecruitRewardEnter(uint16_t, const std::shared_ptr<PBMsgRecruitRewardEnterRes>& res) {
  if (!res->has_awards()) return;
  auto ext = std::make_shared<Bundle>();
  // The names cross over: money_times goes under "Gold" and gold_times under "Diamond". Swapping
  // them to match by name would show each count under the wrong currency.
  ext->setValue("Gold", res->money_times());
  ext->setValue("Diamond", res->gold_times());
  ListEntered(res->awards().award_list(), ext, module_define::ACTIVE_RECRUIT_REWARD);
}

void onRecruitRewardTake(uint16_t, const std::shared_ptr<PBMsgRecruitRewardGetAwardsRes>& res) {
  if (!res->has_awards()) return;
  ListClaimed(res->awards().award_id(), res->awards().obtain_flag(), module_define::ACTIVE_RECRUIT_REWARD);
}

void onEnterKitchen(uint16_t, const std::shared_ptr<PBMsgEmperorKitchenRes>& res) {
  // Only the inner kitchen info is passed on, copied into its own shared object. The result
  // handler below uses the same key and type, so the message id alone tells the two apart.
  Post(MsgID::KITCHEN_CHANGE, BundleWith("Res", std::make_shared<PBEmperorKitchenInfo>(res->kitchen_info())));
}

void onKitchenResult(uint16_t, const std::shared_ptr<PBMsgEmperorKitchenObtainRes>& res) {
  Post(MsgID::KITCHEN_RESULT, BundleWith("Res", std::make_shared<PBEmperorKitchenInfo>(res->kitchen_info())));
}

// ---- The grow fund.

void onGrowNotify(const PBMsgGrowUpAwardNotify& notify) {
  // Used for both the enter reply and the later push. The bundle stays empty when the fund is
  // closed, and a missing "Notify" is how listeners can tell.
  auto bundle = std::make_shared<Bundle>();
  // The flag reads opposite to its name: 1 means closed, 0 means open.
  if (notify.is_open() == 1) {
    // The fund is closed: it leaves the hall.
    ActiveData::Instance().RemoveActive(module_define::ACTIVE_GROW_UP);
    // Posted after the removal, so whoever rebuilds the icons no longer finds the fund in
    // ActiveData.
    Post(MsgID::TASK_ICON_REFRESH);
  } else {
    bundle->setValue("Notify", std::make_shared<PBMsgGrowUpAwardNotify>(notify));
  }
  Post(MsgID::GROW_REFRESH, bundle);
}

// The gain popup appears only for result 0, but the row is posted either way, so the page also
// redraws after a refusal.
void onGrowObtain(uint16_t, const std::shared_ptr<PBMsgGrowUpAwardObtainRes>& res) {
  if (res->result() == 0) {
    // The reward is a single item, wrapped in a vector because the popup helper takes a list.
    std::vector<module_props::PBPropsInfo> props{res->grow_up_award().drop_info().props_info()};
    ShowGainProps(props);
  }
  Post(MsgID::GROW_REFRESH, BundleWith("Award", std::make_shared<PBMsgGrowUpAward>(res->grow_up_award())));
}

// ---- Spending activity and the new-server ranking.

void OnConsumeEnterRes(uint16_t, const std::shared_ptr<module_active_yy::PBMsgXiaohaoActiveGetInfoRes>& res) {
  Post(MsgID::CONSUME_ACTIVE_ENTER,
       BundleWith("consumeAct", std::make_shared<module_active_yy::PBXiaohaoActive>(res->active())));
}

void OnConsumeGetAwardRes(uint16_t, const std::shared_ptr<module_active_yy::PBMsgXiaohaoActiveGetRewardRes>& res) {
  // A reply without rewards ends here: no popup and no event.
  if (!res->has_rewards()) return;
  ShowGainProps(res->rewards().props_list());
  Post(MsgID::CONSUME_ACTIVE_GET, BundleWith("getRewardRes", res));
}

}  // namespace

// Each call pairs a message id with the type its payload is read as, and the handler has to take
// that same type. Replies that need no more than one call are handled by lambdas on the spot.
void Register(NetManager& manager) {
  manager.Register<PBMsgLoginAwardListRes>(ID_S2C_LOGIN_AWARD_LIST_RES, OnNewHandGiftInfo);
  manager.Register<PBMsgLoginAwardObtainRes>(ID_S2C_LOGIN_AWARD_OBTAIN_RES, OnTakeNewHandGift);
  manager.Register<PBMsgSigninAwardListRes>(ID_S2C_SIGNIN_AWARD_LIST_RES, onSigninAwardList);
  manager.Register<PBMsgSigninAwardRefresh>(ID_S2C_SIGNIN_AWARD_REFRESH_NOTIFY, onSigninAwardRefresh);
  manager.Register<PBMsgSigninAwardSigninRes>(ID_S2C_SIGNIN_AWARD_SIGNIN_RES, onSigninAwardSignin);
  manager.Register<PBMsgObtainVipSigninAwardRes>(ID_S2C_SIGNIN_AWARD_OBTAIN_VIP_MULTIPLE_RES, onObtainVipSigninAward);
  manager.Register<PBMsgSigninAwardVipMultiple>(ID_S2C_SIGNIN_AWARD_VIP_MULTIPLE_NOTIFY, onSigninAwardVipMultiple);
  manager.Register<PBMsgOnlineAwardInfoRes>(ID_S2C_ONLINE_AWARD_INFO_RES, onOnlineGiftRefresh);
  manager.Register<PBMsgOnlineAwardObtainRes>(ID_S2C_ONLINE_AWARD_OBTAIN_RES, onOnlineGiftTake);
  manager.Register<PBMsgBuyMoneyEnterRes>(ID_S2C_BUY_MONEY_ENTER_RES, onLucklyCatActiveInfo);
  manager.Register<PBMsgBuyMoneyGetAwardsRes>(ID_S2C_BUY_MONEY_OBTAIN_AWARD_RES, onLucklyCatActiveObtain);
  manager.Register<PBMsgEnterOpenBoxRes>(ID_ENTER_OPEN_BOX_RES, onOpenBoxEnter);
  manager.Register<PBMsgGetOpenBoxAwardRes>(ID_GET_OPEN_BOX_AWARD_RES, onOpenBoxRes);
  manager.Register<PBTimeLimitConsumeEnterRes>(ID_TIME_LIMIT_CONSUME_ENTER_RES, onLimitConsumeEnter);
  manager.Register<PBTimeLimitConsumeGetAwardRes>(ID_TIME_LIMIT_CONSUME_GET_AWARD_RES, onLimitConsumeAwardTake);
  manager.Register<PBMsgRecruitRewardEnterRes>(ID_S2C_RECRUIT_REWARD_ENTER_RES, onRecruitRewardEnter);
  manager.Register<PBMsgRecruitRewardGetAwardsRes>(ID_S2C_RECRUIT_REWARD_GET_AWARD_RES, onRecruitRewardTake);
  // The soul exchange replies are passed on whole under "Res", with nothing stored or checked on
  // the way.
  manager.Register<PBMsgSoulAddDiamondEnterRes>(
      ID_S2C_SOUL_ADD_DIAMOND_ENTER_RES,
      [](uint16_t, const std::shared_ptr<PBMsgSoulAddDiamondEnterRes>& res) {
        Forward(MsgID::AWARD_SOUL_EXCHANGE_ENTER, "Res", res);
      });
  manager.Register<PBMsgSoulAddDiamondExchangeRes>(
      ID_S2C_SOUL_ADD_DIAMOND_EXCHANGE_RES, [](uint16_t, const std::shared_ptr<PBMsgSoulAddDiamondExchangeRes>& res) {
        Forward(MsgID::AWARD_SOUL_EXCHANGE, "Res", res);
      });
  manager.Register<PBMsgEmperorKitchenRes>(ID_S2C_EMPEROR_KITCHEN_RES, onEnterKitchen);
  manager.Register<PBMsgEmperorKitchenObtainRes>(ID_S2C_EMPEROR_KITCHEN_OBTAIN_RES, onKitchenResult);
  // The enter reply wraps the same notify that the server also pushes alone, so both end up in
  // onGrowNotify.
  manager.Register<PBMsgEnterGrowUpRes>(ID_S2C_GROW_UP_ENTER_RES,
                                        [](uint16_t, const std::shared_ptr<PBMsgEnterGrowUpRes>& res) {
                                          onGrowNotify(res->grow_up_notify());
                                        });
  manager.Register<PBMsgGrowUpAwardNotify>(ID_S2C_GROW_UP_AWARD_NOTIFY,
                                           [](uint16_t, const std::shared_ptr<PBMsgGrowUpAwardNotify>& res) {
                                             onGrowNotify(*res);
                                           });
  // The purchase reply's content is not used. GROW_REFRESH is posted without a bundle here, so its
  // listeners have to cope with that as well as with "Notify", "Award" or an empty bundle.
  manager.Register<PBMsgGrowUpAwardBuyRes>(ID_S2C_GROW_UP_AWARD_BUY_RES,
                                           [](uint16_t, const std::shared_ptr<PBMsgGrowUpAwardBuyRes>&) {
                                             Post(MsgID::GROW_REFRESH);
                                           });
  manager.Register<PBMsgGrowUpAwardObtainRes>(ID_S2C_GROW_UP_AWARD_OBTAIN_RES, onGrowObtain);
  using namespace module_active_yy;
  // The using directive above lasts to the end of this function, so the module's names are
  // unqualified here but spelled out in the handlers.
  manager.Register<PBMsgXiaohaoActiveGetInfoRes>(ID_S2C_XIAOHAO_ACTIVE_GET_INFO_RES, OnConsumeEnterRes);
  manager.Register<PBMsgXiaohaoActiveGetRewardRes>(ID_S2C_XIAOHAO_ACTIVE_GET_REWARD_RES, OnConsumeGetAwardRes);
  manager.Register<PBMsgYYActiveRankRes>(ID_S2C_YY_ACTIVE_RANK_RES,
                                         [](uint16_t, const std::shared_ptr<PBMsgYYActiveRankRes>& res) {
                                           Forward(MsgID::NEWSERVER_RANK_ACTIVE_ENTER, "ActiveRankRes", res);
                                         });
}

}  // namespace activity_receive
