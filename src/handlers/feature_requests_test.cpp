// The request methods, each checked by the frame it puts on the wire: its id,
// its body (decoded as the request's type and compared byte for byte with the
// expected message as the wire rules encode it), and the reply it waits for.
#include <google/protobuf/text_format.h>

#include <functional>
#include <string>
#include <vector>

#include "define/module_define.pb.h"
#include "drop/module_drop.pb.h"
#include "hero/module_hero.pb.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "mail/module_mail.pb.h"
#include "handlers/handler_test_support.h"
#include "protocol/message_factory.h"
#include "protocol/test_case_name.h"
#include "protocol/wire.h"

namespace handlertest {
namespace {

// One case: the call to make and the frame it must produce. When id is 0 the test stops after
// checking that nothing was sent, so type, body and waitsFor have no effect in such a row.
struct Req {
  const char* name;
  // Runs inside the test body against the manager's own request object. It returns void, which
  // also lets a row use fatal assertions.
  std::function<void(NetGameRequest&)> call;
  uint16_t id;           // 0: nothing is sent
  // A null type and an empty body text are different cases. Null requires zero bytes on the wire
  // without building any message, as for "feed pet"; a type with "" builds that message with no
  // field set and compares its encoding.
  const char* type;      // the request's type; nullptr: an empty body
  // A field left out of the text stays unset in the expected message. "VIP purchase price" passes
  // 0 as its second argument and its text names only buy_type, so the request must encode the same
  // as one with no param set.
  std::string body;      // the expected message in text form
  // The reply id the manager must be waiting for after the call; 0 means that it waits for none.
  // The two trip result rows set it, for example 15254 for the request 15253.
  uint16_t waitsFor = 0;
};

// Sets both fields even when a value is 0, so Slot(0, 14) matches a text that spells out
// props_index: 0.
module_hero::PBHeroPropsPos Slot(int32_t index, int32_t pos) {
  module_hero::PBHeroPropsPos slot;
  slot.set_props_index(index);
  slot.set_props_pos(pos);
  return slot;
}

// The position comes first and the amount second: Soul(2, 5) is five from position 2.
module_hero::PBHeroSoulMelt Soul(int32_t pos, int32_t num) {
  module_hero::PBHeroSoulMelt soul;
  soul.set_soul_pos(pos);
  soul.set_num(num);
  return soul;
}

// Rows use different values for neighbouring arguments so that a swapped pair shows up.
// InlayJewel(2, 1, 40) must give team_pos 1 and jewel_index 2, and the two recharge award calls
// take the same four values in opposite orders yet expect one identical body. The charge id
// 9000000001 does not fit in 32 bits, so a narrowed parameter would fail. Out-of-range kinds such
// as 900, -3, 7 and 12 must send nothing.
const Req kRequests[] = {
    // Charge and VIP.
    {"month card award", [](NetGameRequest& r) { r.MonthCardDailyAward(); }, 12041,
     "module_charge.PBMsgGetMothCardDailyAwardReq", ""},
    {"first charge page", [](NetGameRequest& r) { r.FirstChargeEnterPage(); }, 12043,
     "module_charge.PBEnterFirstChargeGiftReq", ""},
    {"first charge gift", [](NetGameRequest& r) { r.FirstChargeGetAward(); }, 12045,
     "module_charge.PBGetFirstChargeGiftReq", ""},
    {"recharge activities", [](NetGameRequest& r) { r.ChargeActiveEnter(); }, 12047,
     "module_charge.PBMsgEnterChargeActiveReq", ""},
    {"recharge activity award from the hall", [](NetGameRequest& r) { r.ChargeActiveGet("gift6", 60, 2, 9000000001); },
     12036, "module_charge.PBChargeGetActivityAwardsReq",
     R"(charge_id: 9000000001 item_id: "gift6" diamond_amount: 60 charge_type: 2)"},
    {"recharge activity award from the popup", [](NetGameRequest& r) { r.getChargeAward(9000000001, 2, 60, "gift6"); },
     12036, "module_charge.PBChargeGetActivityAwardsReq",
     R"(charge_id: 9000000001 item_id: "gift6" diamond_amount: 60 charge_type: 2)"},
    {"VIP award", [](NetGameRequest& r) { r.getVIPAward(4, 1); }, 1059, "module_core.PBMsgVipGetAwardReq",
     "vip_lvl: 4 drop_index: 1"},
    {"VIP purchase", [](NetGameRequest& r) { r.vipBuy(module_define::PRIVILEGE_LUCKY_CAT_BUY, 3); }, 1078,
     "module_core.PBMsgVipBuyReq", "buy_type: 4 param: 3"},
    {"VIP purchase of no privilege",
     [](NetGameRequest& r) { r.vipBuy(static_cast<module_define::eVipPrivilegeKinds>(900), 3); }, 0, nullptr, ""},
    {"VIP purchase price", [](NetGameRequest& r) { r.GetVipBuyInfo(module_define::PRIVILEGE_ENERGY_BUY, 0); }, 1075,
     "module_core.PBMsgVipBuyInfoReq", "buy_type: 1"},
    {"VIP purchase price of no privilege",
     [](NetGameRequest& r) { r.GetVipBuyInfo(static_cast<module_define::eVipPrivilegeKinds>(-3), 0); }, 0, nullptr, ""},
    {"lucky cat", [](NetGameRequest& r) { r.BuyMoney(5); }, 2577, "module_shop.PBMsgBuyMoneyGoodsReq", "buy_num: 5"},
    // Equipment, keepsakes and melting.
    {"wear equipment", [](NetGameRequest& r) { r.onWearEquip(2, {Slot(0, 14), Slot(3, 15)}); }, 2084,
     "module_hero.PBMsgWearEquipReq",
     "team_pos: 2 equip_list { props_index: 0 props_pos: 14 } equip_list { props_index: 3 props_pos: 15 }"},
    {"strengthen", [](NetGameRequest& r) { r.EquipUpgrate(1, 2, 3); }, 2070, "module_hero.PBMsgUpgradeEquipReq",
     "type: E_UPGRADE_EQUIP_AUTO team_pos: 1 equip_index: 3"},
    {"strengthen once", [](NetGameRequest& r) { r.EquipUpgrate(1, 1, 3); }, 2070, "module_hero.PBMsgUpgradeEquipReq",
     "team_pos: 1 equip_index: 3"},
    {"strengthen of no kind", [](NetGameRequest& r) { r.EquipUpgrate(1, 7, 3); }, 0, nullptr, ""},
    {"strengthen all", [](NetGameRequest& r) { r.EquipUpAll(4); }, 2116, "module_hero.PBMsgUpgradeEquipAllReq",
     "team_pos: 4"},
    {"advance", [](NetGameRequest& r) { r.EquipAdvanced(4, 2); }, 2082, "module_hero.PBMsgEquipAdvancedReq",
     "team_pos: 4 equip_index: 2"},
    {"refine",
     [](NetGameRequest& r) {
       // The list holds one entry with only its id set, and the expected text nests the same entry
       // in drop_list. This shows that the caller's list is carried into the request along with
       // the two positions.
       module_drop::PBDropList stuff;
       stuff.add_props_list()->set_props_id(31);
       r.EquipAddExp(4, 2, stuff);
     },
     2114, "module_hero.PBMsgEquipRefineReq", "team_pos: 4 equip_index: 2 drop_list { props_list { props_id: 31 } }"},
    {"wear keepsake", [](NetGameRequest& r) { r.TokenWear(1, 0, 22); }, 2120, "module_hero.PBMsgWearKeepsakeReq",
     "team_pos: 1 keepsake_index: 0 keepsake_pos: 22"},
    {"upgrade keepsake", [](NetGameRequest& r) { r.TokenUpgrade(1, 1, {23, 24}); }, 2128,
     "module_hero.PBMsgKeepsakeUpgradeReq", "team_pos: 1 keepsake_index: 1 pack_pos: 23 pack_pos: 24"},
    {"melt", [](NetGameRequest& r) { r.MeltProps({3}, {7, 8}, {Soul(2, 5)}); }, 2094, "module_hero.PBMsgMeltPropsReq",
     "hero_pos: 3 equip_pos: 7 equip_pos: 8 soul_frag { soul_pos: 2 num: 5 }"},
    {"melt soul fragments only", [](NetGameRequest& r) { r.MeltProps({}, {}, {Soul(2, 5)}); }, 2094,
     "module_hero.PBMsgMeltPropsReq", "soul_frag { soul_pos: 2 num: 5 }"},
    {"melt preview", [](NetGameRequest& r) { r.MeltPreviewProps({3}, {Soul(2, 5)}); }, 2130,
     "module_hero.PBMsgMeltPropsPreviewReq", "hero_pos: 3 soul_frag { soul_pos: 2 num: 5 }"},
    {"melt preview of nothing", [](NetGameRequest& r) { r.MeltPreviewProps({}, {}); }, 2130,
     "module_hero.PBMsgMeltPropsPreviewReq", ""},
    {"take off", [](NetGameRequest& r) { r.onTakeOffEquip(1, 2); }, 0, nullptr, ""},
    {"forge", [](NetGameRequest& r) { r.EquipForge(5); }, 0, nullptr, ""},
    // Jewels.
    {"inlay", [](NetGameRequest& r) { r.InlayJewel(2, 1, 40); }, 15363, "module_jewel.PBMsgInlayJewelReq",
     "team_pos: 1 jewel_index: 2 jewel_pos: 40"},
    {"remove", [](NetGameRequest& r) { r.RemoveJewel(2, 1); }, 15365, "module_jewel.PBMsgDemountJewelReq",
     "team_pos: 1 jewel_index: 2"},
    {"compose", [](NetGameRequest& r) { r.ComposeJewelReq(41); }, 15361, "module_jewel.PBMsgComposeJewelReq",
     "pack_pos: 41"},
    {"jewel shop", [](NetGameRequest& r) { r.JewelShopReq(4); }, 15367, "module_jewel.PBMsgJewelShopReq",
     "jewel_color: E_JEWEL_COLOR_RED"},
    {"jewel shop of no colour", [](NetGameRequest& r) { r.JewelShopReq(12); }, 0, nullptr, ""},
    {"jewel purchase", [](NetGameRequest& r) { r.JewelBuyReq(6003, 2); }, 15369, "module_jewel.PBMsgJewelBuyReq",
     "jewel_info_id: 6003 num: 2"},
    // Tasks.
    {"complete task", [](NetGameRequest& r) { r.CompleteTaskReq(77); }, 4097, "module_task.PBMsgCompleteTaskReq",
     "task_id: 77"},
    {"activity boxes", [](NetGameRequest& r) { r.TaskActiveAwardInfoReq(); }, 4102,
     "module_task.PBMsgTaskActiveAwardInfoReq", ""},
    {"activity box", [](NetGameRequest& r) { r.TaskObtainActiveAwardReq(60); }, 4100,
     "module_task.PBMsgObtainActiveAwardReq", "active_num: 60"},
    // Imperial exam.
    {"exam answer",
     [](NetGameRequest& r) {
       // Filled from the same text as the expected body, so the row checks that the caller's
       // message reaches the wire with no field lost or altered. The start time needs more than 32
       // bits.
       module_imperial_exam::PBMsgAnswerQuestionReq answer;
       // A fatal assertion leaves only this lambda, not the test. If the text did not parse, the
       // request would be skipped and the test would then fail again on the missing frame.
       ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
           "exam_type: 1 cur_question_num: 3 question_id: 88 answer: 2 cost_time: 9 start_time: 1700000000123", &answer));
       // The pointer refers to a local, which is valid only until the lambda returns.
       r.AnswerAndImperialExamQuestion(&answer);
     },
     14339, "module_imperial_exam.PBMsgAnswerQuestionReq",
     "exam_type: 1 cur_question_num: 3 question_id: 88 answer: 2 cost_time: 9 start_time: 1700000000123"},
    {"no exam answer", [](NetGameRequest& r) { r.AnswerAndImperialExamQuestion(nullptr); }, 0, nullptr, ""},
    // Xinji and pets.
    {"xinji upgrade", [](NetGameRequest& r) { r.XinjiUpgrade(5, 2); }, 15137, "module_xinji.PBMsgXinjiUpgradeReq",
     "hero_pos: 5 xinji_pos: 2"},
    {"xinji re-roll", [](NetGameRequest& r) { r.XinjiChange(5, 2, 1); }, 15139, "module_xinji.PBMsgXinjiXilianReq",
     "hero_pos: 5 xinji_pos: 2 xilian_type: 1"},
    {"xinji re-roll taken", [](NetGameRequest& r) { r.XinjiReplace(5, 2); }, 15141,
     "module_xinji.PBMsgXinjiXilianReplaceReq", "hero_pos: 5 xinji_pos: 2"},
    {"choose pet", [](NetGameRequest& r) { r.onChangePet(3); }, 15873, "module_pet.PBMsgPetChooseReq",
     "choose_pet_pos: 3"},
    {"feed pet", [](NetGameRequest& r) { r.onPetEat(); }, 15874, nullptr, ""},
    // Emperor trip.
    {"trip entered", [](NetGameRequest& r) { r.WhereGoEnter(); }, 15249, "module_find_emperor.PBEnterEmperorReq", ""},
    {"trip battle", [](NetGameRequest& r) { r.WhereGoFight(21, false, 0); }, 15251,
     "module_find_emperor.PBEmperorFightBattleReq", "battle_id: 21"},
    {"trip boss", [](NetGameRequest& r) { r.WhereGoFight(21, true, 0); }, 15255,
     "module_find_emperor.PBEmperorFightBossReq", ""},
    {"trip battle result", [](NetGameRequest& r) { r.WhereGoFightResult(21, 1, false); }, 15253,
     "module_find_emperor.PBEmperorFightBattleResultReq", "battle_id: 21 fight_result: 1", 15254},
    {"trip boss result", [](NetGameRequest& r) { r.WhereGoFightResult(21, 2, true); }, 15257,
     "module_find_emperor.PBEmperorFightBossResultReq", "fight_result: 2", 15258},
    {"trip reset", [](NetGameRequest& r) { r.WhereGoReset(); }, 15259, "module_find_emperor.PBEmperorResetReq", ""},
    // Friends and mail.
    {"friend list", [](NetGameRequest& r) { r.FriendsReq(); }, 3073, "module_friend.PBMsgC2SQueryListReq", ""},
    {"collect energy", [](NetGameRequest& r) { r.GetEneryReq(5); }, 3091, "module_friend.PBMsgC2SAcceptPropsReq",
     "role_id: 5"},
    {"give energy", [](NetGameRequest& r) { r.GiveEneryReq(5); }, 3089, "module_friend.PBMsgC2SSendPropsReq",
     "role_id: 5"},
    {"friend request", [](NetGameRequest& r) { r.AddFriendReq(10042); }, 3077, "module_friend.PBMsgC2SAddPeopleReq",
     "role_id: 10042"},
    {"delete friend", [](NetGameRequest& r) { r.DelFriendReq(5); }, 3079, "module_friend.PBMsgC2SDelPeopleReq",
     "role_id: 5"},
    {"agree", [](NetGameRequest& r) { r.AgreeFriendReq(5); }, 3081, "module_friend.PBMsgC2SAgreeFriendReq",
     "role_id: 5"},
    {"refuse", [](NetGameRequest& r) { r.RefuseFriendReq(5); }, 3083, "module_friend.PBMsgC2SRefuseFriendReq",
     "role_id: 5"},
    {"recommendations", [](NetGameRequest& r) { r.RefreshListReq(); }, 3096, "module_friend.PBMsgC2SRefreshListReq",
     ""},
    {"friend fight", [](NetGameRequest& r) { r.FriendFightReq(5); }, 3100, "module_friend.PBMsgC2SFriendFightReq",
     "friend_id: 5"},
    {"upgrade glyph", [](NetGameRequest& r) { r.UpgradeGlyphReq(3); }, 2098, "module_hero.PBMsgUpgradeGlyphReq",
     "glyph_pos: 3"},
    {"change glyph", [](NetGameRequest& r) { r.ChangeGlyphReq(2, 7, 1); }, 2100, "module_hero.PBMsgChangeGlyphReq",
     "equip_pos: 2 glyph_index: 7 glyph_pos: 1"},
    {"mail list", [](NetGameRequest& r) { r.GetMailList(); }, 7169, "module_mail.PBMsgC2SQueryMailListReq", ""},
    {"mail content",
     [](NetGameRequest& r) {
       module_mail::PBMailInfo mail;
       mail.set_mailid(7);
       mail.set_mailtype(4);
       mail.set_sub_type(2);
       // Set so that the row can prove it is left out: the expected body has only the id, the type
       // and the sub type. Sending the whole mail would fail the byte comparison.
       mail.set_subject("not sent");
       r.GetMailContent(mail);
     },
     7171, "module_mail.PBMsgC2SQueryMailContentReq", "MailID: 7 MailType: 4 sub_type: 2"},
    {"mail awards",
     [](NetGameRequest& r) {
       // Sub type stays unset here, so the expected body has two fields. The row therefore does
       // not show what happens to a sub type that is set.
       module_mail::PBMailInfo mail;
       mail.set_mailid(7);
       mail.set_mailtype(4);
       r.GetMailAwards(mail);
     },
     7177, "module_mail.PBMsgC2SMailGetAwardReq", "MailID: 7 MailType: 4"},
};

// Joins the shared handler fixture with a table row as parameter. googletest builds a new fixture
// object for each row, so a row should not rely on a call made by an earlier one.
class RequestFrameTest : public HandlerTest, public ::testing::WithParamInterface<Req> {};

// Makes the row's call, then checks the number of frames, the id, the body and finally the awaited
// reply.
TEST_P(RequestFrameTest, PutsItsFrameOnTheWire) {
  const Req& row = GetParam();
  row.call(world.manager().GameRequest());
  std::vector<net::ClientFrame> sent = Sent();
  // Covers calls that must be refused or do nothing. Any frame at all fails the row, whatever its
  // id.
  if (row.id == 0) {
    EXPECT_TRUE(sent.empty());
    return;
  }
  // Fatal because sent[0] is read below and would be out of bounds on an empty list. It also
  // catches a call that sends a second frame.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, row.id);
  if (!row.type) {
    EXPECT_TRUE(sent[0].body.empty());
  } else {
    // The type is only a string in the table, so it is resolved at run time. The null check has to
    // be fatal because the parser writes through this pointer.
    std::unique_ptr<google::protobuf::Message> expected = protocol::NewMessage(row.type);
    ASSERT_NE(expected, nullptr) << row.type;
    // A field name the type does not have makes the parse fail, so a mistake in the table stops
    // here and is not reported as a wrong frame.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(row.body, expected.get())) << row.body;
    // Encoding can yield no value, so that is ruled out before the result is dereferenced.
    std::optional<std::string> bytes = protocol::Encode(*expected);
    ASSERT_TRUE(bytes.has_value());
    // Comparing bytes is stricter than comparing fields: an extra field or another field order
    // fails as well. The bytes are hard to read in a failure report, so the row's text is added.
    EXPECT_EQ(sent[0].body, *bytes) << "expected " << row.body;
  }
  // Read after the call, since sending is what may set up the wait.
  const PBTranslatorPtr& waiting = world.manager().waitTranslator();
  if (row.waitsFor == 0) {
    // No translator and a translator with ReceiveId 0 both count as waiting for nothing.
    EXPECT_TRUE(!waiting || waiting->ReceiveId == 0);
  } else {
    // Fatal, as the next line dereferences the pointer.
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->ReceiveId, row.waitsFor);
  }
}

// Makes one test of each row. googletest accepts only unique names of letters, digits and
// underscores, so the row names, which contain spaces, cannot serve as they stand and go through a
// name generator. Give a new row a name of its own.
INSTANTIATE_TEST_SUITE_P(Requests, RequestFrameTest, ::testing::ValuesIn(kRequests),
                         protocol_test::CaseName<::testing::TestParamInfo<Req>>);

// Covers effects that a table row has no field for: calls to the game hooks and toasts shown to
// the player.
class TripAndMeltRequestTest : public HandlerTest {};

// Makes a boss fight and then an ordinary one, so the flag must be seen going to 1 and back to 0.
// The whole call list is compared, so an additional hook call or another order fails too.
TEST_F(TripAndMeltRequestTest, AFightRequestTellsTheTripWhetherTheBossIsFought) {
  world.manager().GameRequest().WhereGoFight(21, true, 0);
  world.manager().GameRequest().WhereGoFight(22, false, 0);
  EXPECT_EQ(world.hooks->calls, (std::vector<std::string>{"WhereGoIsBoss:1", "WhereGoIsBoss:0"}));
}

// All three lists have to be empty for this: the table row with soul fragments alone expects a
// frame. The preview differs, since its row with nothing chosen still expects a request with an
// empty message.
TEST_F(TripAndMeltRequestTest, MeltingNothingTellsThePlayerAndSendsNothing) {
  world.manager().GameRequest().MeltProps({}, {}, {});
  EXPECT_TRUE(Sent().empty());
  // Fatal because toasts[0] is read next. Only the number and the length of the toasts are
  // checked, not the wording.
  ASSERT_EQ(world.ui->toasts.size(), 1u);
  EXPECT_EQ(world.ui->toasts[0].length, net::ToastLength::Short);
}

}  // namespace
}  // namespace handlertest
