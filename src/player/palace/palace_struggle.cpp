/*
 * Keeps the palaces of the player and of a chosen target in step with the server, and sends the
 * requests to produce, harvest, bless, curse and rob. Requests change no palace by themselves: the
 * replies are copied into the palace objects, from which periods, stars and state are worked out,
 * and then a message tells the panels to redraw. FlushPalaceBaseInfo sets a palace's id, resident
 * and opened flag, on which the later single-palace updates rely. From the moment a rob is asked
 * for, the manager holds back refreshes and broadcasts until ReleaseDelays.
 */
#include "player/palace/palace_struggle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/palace.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/debug.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/gain_props_request.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "tween/audio/audio_manager.h"

namespace {

using module_palace::PBPalace;

// Null when there is no resident (id 0), no table or no row, so callers have to check the result.
const config::DBPalaceItem* RowOf(int32_t heroId) {
  if (heroId == 0) return nullptr;
  PalaceNewConfig* table = ProtoManager::Instance().getProto<PalaceNewConfig>();
  return table ? table->GetPalaceItem(heroId) : nullptr;
}

// Server seconds now.
int64_t NowSec() { return TimeUtil::getUTCTimeNow() / 1000; }

void Post(int id, const BundlePtr& bundle = nullptr) { MsgManager::Instance().SendMsg(id, bundle); }

using net_access::Request;

void PlayTalk(int audioId) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(audioId);
}

// Asks isInstance first, so that a refresh arriving while there is no manager simply counts as not
// held back.
bool DelayRefresh() {
  return CPalaceStruggleManager::isInstance() && CPalaceStruggleManager::Instance().C_DelayRefresh;
}

// The palace keeps this drop after the reply it came in is gone, hence a copy of its own.
std::shared_ptr<module_drop::PBDropList> CopyDrop(const module_drop::PBDropList& d) {
  return std::make_shared<module_drop::PBDropList>(d);
}

// Any n outside 1 to 5 gives 0. Callers pass a star count here, so a palace with no stars has
// nothing to rob.
int32_t ExternAward(const config::DBPalaceItem& row, int32_t n) {
  switch (n) {
    case 1: return row.externaward1();
    case 2: return row.externaward2();
    case 3: return row.externaward3();
    case 4: return row.externaward4();
    case 5: return row.externaward5();
    default: return 0;
  }
}

int32_t BaseAward(const config::DBPalaceItem& row, int32_t n) {
  switch (n) {
    case 1: return row.baseaward1();
    case 2: return row.baseaward2();
    case 3: return row.baseaward3();
    case 4: return row.baseaward4();
    case 5: return row.baseaward5();
    default: return 0;
  }
}

// The first price of a list; the old one stays when the list is empty.
void TakeFirstPrice(const module_drop::PBConsume& list, std::shared_ptr<module_props::PBPropsInfo>& into,
                    const char* what) {
  if (list.props_list_size() == 0) {
    engine::Debug::LogWarning(std::string("palace data without a ") + what + " price: the old one stays");
    return;
  }
  into = std::make_shared<module_props::PBPropsInfo>(list.props_list(0));
}

}  // namespace

void C_IdentityAndProduceInfoOfPalace::Clear() {
  // The gold drop is the one value that survives a clear; it has to be moved out before the
  // assignment resets all the fields.
  std::shared_ptr<module_drop::PBDropList> gold = std::move(m_goldPalaceDrop);
  *this = {};
  m_goldPalaceDrop = std::move(gold);
}

// ---- CPalace

int32_t CPalace::GetPeriodHarvest(int32_t PeriodIndex) const {
  const config::DBPalaceItem* row = RowOf(mInfo.m_iHaremID);
  if (!row || PeriodIndex < 1 || PeriodIndex > 5) return 0;
  // The yield of this one period, not a running total up to it.
  return BaseAward(*row, PeriodIndex) + ExternAward(*row, PeriodIndex);
}

int32_t CPalace::GetPeriodExternHarvest(int32_t PeriodIndex) const {
  const config::DBPalaceItem* row = RowOf(mInfo.m_iHaremID);
  return row ? ExternAward(*row, PeriodIndex) : 0;
}

int32_t CPalace::PeriodsOf(int32_t seconds, int32_t heroId) {
  const config::DBPalaceItem* row = RowOf(heroId);
  // A period of 0 would divide by zero, and a start ahead of the clock would count backwards.
  if (!row || row->timeperiod() <= 0 || seconds <= 0) return 0;
  // Only finished periods count: with a period of 3600, 9000 seconds give 2. The cap keeps the
  // number from growing once production has run its full course.
  return std::min(seconds / row->timeperiod(), m_iMaxXinjiCreatePeriodNum);
}

int32_t CPalace::GetPeriodNumFromConfigure(int32_t TimeLengthSec) const { return PeriodsOf(TimeLengthSec, mInfo.m_iHaremID); }

int32_t CPalace::GetProduceTimeLengthFromConfigure() const {
  const config::DBPalaceItem* row = RowOf(mInfo.m_iHaremID);
  return row ? 5 * row->timeperiod() : 0;
}

// The time left of the five periods. With a period of 3600 the whole is 18000, so 17000 elapsed
// leaves 1000, and 20000 gives 0 instead of a negative number.
int32_t CPalace::RegetDeltaTime(int32_t delta) const {
  const int32_t whole = GetProduceTimeLengthFromConfigure();
  return whole < delta ? 0 : whole - delta;
}

// Zero gives an empty text, not "00:00:00". Hours are not wrapped into days: 3725 becomes
// "01:02:05" and 90000 becomes "25:00:00".
std::string CPalace::GetTimeFormatFromSec(int32_t DeltaSec) {
  if (DeltaSec == 0) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", DeltaSec / 3600, DeltaSec % 3600 / 60, DeltaSec % 60);
  return text;
}

// Palace 3 gives "level_30"; ids outside 1 to 5 give an empty text.
std::string CPalace::GetUnlockCondition(int32_t iPalaceID) {
  if (iPalaceID < 1 || iPalaceID > 5) return {};
  return "level_" + std::to_string(iPalaceID * 10);
}

void CPalace::GetPalaceInfo(int32_t roleId) const { Request().GetOnePlaceInfo(roleId, mInfo.m_iPalaceID); }
// Like its neighbours, this just sends the request. The palace keeps its old values until the
// reply is flushed into it.
void CPalace::SeedXinjiStone(int32_t iPalaceID, bool bUseShield) { Request().SendStartProduceReq(iPalaceID, bUseShield); }
void CPalace::HavestXinjiValue(int32_t iPalaceID) { Request().SendHarvestNowReq(iPalaceID); }
void CPalace::SpeedUpHavest(int32_t iPalaceID) { Request().SendSpeedUpHarvestReq(iPalaceID); }

void CPalace::OnSeedXinjiStoneResp(const module_palace::PBMsgBeginProduceRes& res) {
  // The new values go in before the message is posted, because its handlers read them from the
  // palace.
  FlushCurrPalaceInfo(res.palace());
  PlayTalk(CPalaceStruggleManager::AUDIO_PALACE_STARTPRODUCE);
  Post(MsgID::PALACE_INNER_FLUSH_DATA);
}

void CPalace::OnHavestXinjiValueResp(const module_palace::PBMsgImmediatelyObtainRes& res) {
  PlayTalk(CPalaceStruggleManager::AUDIO_PALACE_FINISHPRODUCE);
  FlushCurrPalaceInfo(res.palace());
  ShowDropAward(res.has_drop() ? &res.drop() : nullptr);
  Post(MsgID::PALACE_INNER_FLUSH_DATA);
}

void CPalace::OnSpeedUpHavestResp(const module_palace::PBMsgImmediatelyFinishRes& res) {
  FlushCurrPalaceInfo(res.palace());
  ShowDropAward(res.has_drop() ? &res.drop() : nullptr);
  Post(MsgID::PALACE_INNER_FLUSH_DATA);
}

// Null means that the reply carried no drop, and nothing is shown.
void CPalace::ShowDropAward(const module_drop::PBDropList* droplist) {
  if (!droplist) return;
  GainPropsRequest::Of(droplist->props_list()).ShowOn(PlayerServices::ui());
}

void CPalace::FlushInteraction(const PBPalace& p) {
  mInteraction.m_iTodayBeenBlessTimes = p.blessed_num();
  mInteraction.m_iTodayBeenCurseTimes = p.cursed_num();
  mInteraction.m_iTodayBeenRobTimes = p.plundered_num();
  mWithMe.m_bIfBlessedByMe = p.blessed();
  mWithMe.m_bCursedId = p.curse_debuff_id();
  mWithMe.m_bIfRobedByMe = p.plundered();
}

// Updates a palace that FlushPalaceBaseInfo has already filled. The id, the resident and m_bOpened
// are not written here, yet the time left and the state are worked out from them.
void CPalace::FlushCurrPalaceInfo(const PBPalace& p) {
  mInfo.m_bCouldBeOpen = p.is_opened();
  if (p.hero_id() == 0) return;
  const config::DBPalaceItem* row = RowOf(p.hero_id());
  const HeroConfigData* hero = ProtoManager::Instance().getProto<HeroConfig>()->getHeroConfigData(p.hero_id());
  // Both rows are checked before the first value that depends on the resident is written, so an
  // unknown resident cannot leave the palace half updated.
  if (!row || !hero) {
    engine::Debug::LogError("palace " + std::to_string(p.palace_id()) + ": no palace or hero row for resident " +
                            std::to_string(p.hero_id()) + "; the palace keeps its old values");
    return;
  }
  mInfo.m_sPalaceName = row->palacename();
  mInfo.m_sHaremName = hero->heroName;
  mInfo.m_goldPalaceDrop = CopyDrop(p.gold_battle_drop());
  mInfo.m_bInProduceProcess = p.produce_begin_time() != 0;
  mInfo.m_lProduceStartTime = p.produce_begin_time();
  // A start time of 0 means that nothing is being produced. Without the test, the length would be
  // the seconds since 1970.
  mInfo.m_iCurrProduceTimeLength =
      p.produce_begin_time() != 0 ? static_cast<int32_t>(NowSec() - p.produce_begin_time()) : 0;
  mInfo.m_sProduceTimeLengthFormat =
      mInfo.m_bInProduceProcess ? GetTimeFormatFromSec(RegetDeltaTime(mInfo.m_iCurrProduceTimeLength)) : std::string();
  mInfo.m_iTotalXinjiStoneNum = p.left_produce_num();
  mInfo.m_iProduceMaxNum = p.max_produce_num();
  mInfo.m_iProduceAward = CopyDrop(p.soul_award());
  // The resident's row gives the periods even before the fuller refresh set the id.
  mInfo.m_iCurrProducePeriodNum = PeriodsOf(mInfo.m_iCurrProduceTimeLength, p.hero_id());
  mInfo.m_iCurrentProducedXinjiValue = p.gain();
  // Each rob takes one star from the finished periods: 4 finished and 1 robbed leave 3, while 2
  // finished and 3 robbed leave 0.
  mInfo.m_iCurrStarNum = std::max(0, mInfo.m_iCurrProducePeriodNum - p.plundered_num());
  mInfo.m_iCurrBenStolenTimes = p.plundered_num();
  // The amount open to a rob is the extra award of the period whose number equals the stars left,
  // so 3 stars give that of period 3.
  mInfo.m_iCurrCouldBeenRobXinjiValue = ExternAward(*row, mInfo.m_iCurrStarNum);
  m_PalaceOperaLog.assign(p.opera_log().begin(), p.opera_log().end());
  m_bUseShield = p.avoid_war();
  // Has to follow the produce flag and the period count, since the state is derived from both.
  CalculatePalaceState();
  FlushInteraction(p);
}

// Moves the produce time on by the clock between server replies. m_ePalaceState is not worked out
// again here; that happens when a palace reply is flushed.
void CPalace::UpdateProduceTime(int32_t roleId) {
  // The old count is kept so that the server is asked only when another period has finished. With
  // a period of 3600, going from 3599 to 3600 seconds raises the count from 0 to 1 and sends one
  // request; the calls after it find 1 on both sides and send none.
  const int32_t before = mInfo.m_iCurrProducePeriodNum;
  mInfo.m_iCurrProduceTimeLength = static_cast<int32_t>(NowSec() - mInfo.m_lProduceStartTime);
  mInfo.m_sProduceTimeLengthFormat = mInfo.m_lProduceStartTime != 0
                                         ? GetTimeFormatFromSec(RegetDeltaTime(mInfo.m_iCurrProduceTimeLength))
                                         : std::string();
  mInfo.m_iCurrProducePeriodNum = GetPeriodNumFromConfigure(mInfo.m_iCurrProduceTimeLength);
  if (before < mInfo.m_iCurrProducePeriodNum) GetPalaceInfo(roleId);
}

void CPalace::CalculatePalaceState() {
  // The order of the tests matters: a palace that may not be opened is locked whatever its other
  // flags say, and production is looked at only in an opened one. Four finished periods are still
  // e_InProduce; the fifth makes it e_ProduceCmp.
  if (!mInfo.m_bCouldBeOpen)
    mInfo.m_ePalaceState = e_Locked;
  else if (!mInfo.m_bOpened)
    mInfo.m_ePalaceState = e_CouldBeOpen;
  else if (!mInfo.m_bInProduceProcess)
    mInfo.m_ePalaceState = e_Opened;
  else
    mInfo.m_ePalaceState = mInfo.m_iCurrProducePeriodNum > 4 ? e_ProduceCmp : e_InProduce;
}

void CPalace::Clear() {
  m_bUseShield = false;
  m_PalaceOperaLog.clear();
  mInfo.Clear();
  mInteraction.Clear();
  mWithMe.Clear();
}

// ---- C_PSPlayer

void C_PSPlayer::FlushPalaceBaseInfo(const PBPalace& p) {
  // A reference into the map, so a newly made palace is stored there at once. A known palace is
  // updated in place, and pointers handed out earlier stay good.
  std::shared_ptr<CPalace>& slot = m_dTotalPalaces[p.palace_id()];
  if (!slot) slot = std::make_shared<CPalace>();
  CPalace& palace = *slot;
  C_IdentityAndProduceInfoOfPalace& info = palace.IdentityAndProduceInfo();
  info.m_bCouldBeOpen = p.is_opened();
  info.m_goldPalaceDrop = CopyDrop(p.gold_battle_drop());
  info.m_bOpened = p.hero_id() != 0;
  // Needed here for a palace without a resident, which returns below before the second
  // calculation. With m_bOpened false, the state depends on m_bCouldBeOpen alone, so old produce
  // values do no harm.
  palace.CalculatePalaceState();
  info.m_iPalaceID = p.palace_id();
  info.m_iHaremID = p.hero_id();
  if (p.hero_id() == 0) return;
  const config::DBPalaceItem* row = RowOf(p.hero_id());
  const HeroConfigData* hero = ProtoManager::Instance().getProto<HeroConfig>()->getHeroConfigData(p.hero_id());
  // Unlike in FlushCurrPalaceInfo, a missing row is logged but does not stop the update: the name
  // keeps its old value and the server's numbers still go in.
  if (row) info.m_sPalaceName = row->palacename();
  if (hero) info.m_sHaremName = hero->heroName;
  if (!row || !hero)
    engine::Debug::LogError("palace " + std::to_string(p.palace_id()) + ": no palace or hero row for resident " +
                            std::to_string(p.hero_id()));
  info.m_iTotalXinjiStoneNum = p.left_produce_num();
  info.m_iProduceMaxNum = p.max_produce_num();
  info.m_iProduceAward = CopyDrop(p.soul_award());
  info.m_bInProduceProcess = p.produce_begin_time() != 0;
  info.m_lProduceStartTime = p.produce_begin_time();
  const int32_t elapsed = p.produce_begin_time() != 0 ? static_cast<int32_t>(NowSec() - p.produce_begin_time()) : 0;
  info.m_iCurrProduceTimeLength = elapsed;
  info.m_sProduceTimeLengthFormat = info.m_bInProduceProcess ? CPalace::GetTimeFormatFromSec(elapsed) : "00:00:00";
  palace.m_PalaceOperaLog.assign(p.opera_log().begin(), p.opera_log().end());
  palace.m_bUseShield = p.avoid_war();
  info.m_iCurrProducePeriodNum = GetPeriodNumFromConfigure(elapsed, p.hero_id());
  info.m_iCurrentProducedXinjiValue = p.gain();
  // Robbed periods beyond the done ones leave no stars, not negative ones.
  info.m_iCurrStarNum = std::max(0, info.m_iCurrProducePeriodNum - p.plundered_num());
  info.m_iCurrBenStolenTimes = p.plundered_num();
  // Looks up the row through m_iHaremID, so the resident must have been stored by now.
  info.m_iCurrCouldBeenRobXinjiValue = palace.GetPeriodExternHarvest(info.m_iCurrStarNum);
  // The first calculation ran on the old produce flag and period count, so the state is worked out
  // again from the new ones.
  palace.CalculatePalaceState();
  palace.PalaceInteractionInfo() = {p.blessed_num(), p.cursed_num(), p.plundered_num()};
  palace.PalaceIfTnteractedByme() = {p.blessed(), p.curse_debuff_id(), p.plundered()};
  // Both maps share the same object. emplace leaves an entry that is already there alone, so
  // repeated flushes do no harm.
  m_dOpenedPalaces.emplace(p.palace_id(), slot);
}

void C_PSPlayer::CB_FlushPalace(const PBPalace& PalaceInfo) {
  FlushPalaceBaseInfo(PalaceInfo);
  // During a hold the values are stored all the same; only the message to the panels is left out.
  if (!DelayRefresh()) Post(MsgID::PALACE_INNER_FLUSH_DATA);
}

// Null for an unknown id. The map keeps ownership, so callers borrow the pointer and must not
// delete it.
CPalace* C_PSPlayer::GetPalaceAccordingPalaceID(int32_t iPalaceID) const {
  auto it = m_dTotalPalaces.find(iPalaceID);
  return it == m_dTotalPalaces.end() ? nullptr : it->second.get();
}

// The ids come out in ascending order, as the map is sorted by key.
std::vector<int32_t> C_PSPlayer::PalaceIds() const {
  std::vector<int32_t> ids;
  for (const auto& [id, palace] : m_dTotalPalaces)
    if (palace) ids.push_back(id);
  return ids;
}

// ---- C_PSHost

void C_PSHost::CB_ReceivedPlayerInfo(const module_palace::PBMsgEnterPalaceRes& r) {
  if (PlayerData::isInstance()) {
    const PlayerData& data = PlayerData::Instance();
    PlayerInfo.m_iPlayerLevel = data.level;
    PlayerInfo.m_iPlayerVipLevel = data.vipLevel;
    PlayerInfo.m_iTotalGotXinjiValue = data.xinjiExp;
    PlayerInfo.m_iPlayerTongqianValue = static_cast<int32_t>(data.silver);
    PlayerInfo.m_iPlayerLanzuanValue = data.gold;
  }
  TakeFirstPrice(r.avoid_war_consume(), AvoidConsume, "shield");
  TakeFirstPrice(r.bless_consume(), BlessConsume, "bless");
  TakeFirstPrice(r.explore_consume(), SearchConsume, "search");
  for (const PBPalace& p : r.palace_info().palace_list()) FlushPalaceBaseInfo(p);
  // Sums over the palaces, so it has to come after the loop that has flushed them all.
  FlushInteractionInfo();
  // Read once, so that the refresh and the plunder message are either both posted or both held
  // back, even if a handler of the first changes the hold.
  const bool delay = DelayRefresh();
  if (!delay) Post(MsgID::PALACE_INNER_FLUSH_DATA);
  RefreshPlayerPlunderCd(r.palace_info().plunder_cd(), r.palace_info().plunder_cd_overflow(), !delay);
}

void C_PSHost::RefreshPlayerPlunderCd(int32_t cd, bool overFlow, bool refresh) {
  // The timer starts one above the server's value: 30 becomes 31, and 0 becomes 1. It is stored
  // even when refresh is false and no message goes out.
  PlayerInfo.m_iRobTimer = cd + 1;
  PlayerInfo.m_iRobOverFlow = overFlow;
  if (refresh) Post(MsgID::PALACE_REFRESH_PLUNDER_CD);
}

// This total and the two below are added up afresh from the palaces each time, so flushing the
// same palace twice does not count it twice.
int32_t C_PSHost::FlushTotalBlessTimes() const {
  int32_t n = 0;
  for (const auto& [id, p] : m_dTotalPalaces)
    if (p) n += p->PalaceInteractionInfo().m_iTodayBeenBlessTimes;
  return n;
}

int32_t C_PSHost::FlushTotalCurseTimes() const {
  int32_t n = 0;
  for (const auto& [id, p] : m_dTotalPalaces)
    if (p) n += p->PalaceInteractionInfo().m_iTodayBeenCurseTimes;
  return n;
}

int32_t C_PSHost::FlushTotalRobTimes() const {
  int32_t n = 0;
  for (const auto& [id, p] : m_dTotalPalaces)
    if (p) n += p->PalaceInteractionInfo().m_iTodayBeenRobTimes;
  return n;
}

void C_PSHost::FlushInteractionInfo() {
  m_PlayerInteractionInfo = {FlushTotalBlessTimes(), FlushTotalCurseTimes(), FlushTotalRobTimes()};
}

void C_PSHost::OpenOnePalace(int32_t iPalaceID, int32_t iHeroID) { Request().SendAddPalaceReq(iPalaceID, iHeroID); }

void C_PSHost::RequireWhichHaremCouldBeAssign(int32_t iPalaceID) { Request().SendGetCouldAssignHaremList(iPalaceID); }

void C_PSHost::CB_RequireWhichHaremToAssignResp(const module_palace::PBMsgAssignPalaceHeroListRes& res) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("HeroList", std::vector<int32_t>(res.hero_id_list().begin(), res.hero_id_list().end()));
  bundle->setValue("PalaceId", res.palace_id());
  PlayerServices::ui().ShowPopup("panels/palace/PalaceAddHaremPopup", bundle);
}

// The full log replaces the one held so far, including entries added by notifications.
void C_PSHost::GetLogListFromNet(const std::shared_ptr<module_palace::PBMsgOperaInfoRes>& res) {
  PlayerLog = res;
  Post(MsgID::PALACE_LOG_RES);
}

void C_PSHost::GetLogListFromNet(const module_palace::PBMsgBeOperaNotify& n) {
  // A notification may come before the full log has been received, so an empty log is made to hold
  // it.
  if (!PlayerLog) PlayerLog = std::make_shared<module_palace::PBMsgOperaInfoRes>();
  *PlayerLog->add_opera_log() = n.opera_log();
  const module_palace::PBPalaceOperaLog& entry = n.opera_log();
  CPalace* palace = GetPalaceAccordingPalaceID(entry.palace_id());
  // A successful rob changes more than the log, so the whole palace is asked for again and no log
  // message is posted here. The entry is already in PlayerLog by then.
  if (entry.palace_id() != 0 && entry.opera_type() == module_palace::E_PALACE_OPERA_TYPE_PLUNDER && entry.success()) {
    // The server's copy brings the robbed palace with its log.
    Request().GetOnePlaceInfo(PlayerData::isInstance() ? PlayerData::Instance().roleId : 0, entry.palace_id());
    return;
  }
  // An entry for a palace that is not held stays in PlayerLog only, and nobody is told.
  if (palace) {
    palace->m_PalaceOperaLog.push_back(entry);
    Post(MsgID::PALACE_LOG_NOTIFY);
  }
}

// Returns a copy, newest first, and leaves PlayerLog in the order of arrival. Entries of equal
// time keep that order: times 5, 9, 5 come out as 9 and then the two 5s as they arrived.
std::vector<module_palace::PBPalaceOperaLog> C_PSHost::SortedLog() const {
  std::vector<module_palace::PBPalaceOperaLog> log;
  if (PlayerLog) log.assign(PlayerLog->opera_log().begin(), PlayerLog->opera_log().end());
  std::stable_sort(log.begin(), log.end(), [](const auto& a, const auto& b) { return a.time() > b.time(); });
  return log;
}

// ---- C_PSTarget

bool C_PSTarget::CB_FillTargetPlayerInfo(const module_palace::PBMsgExploreRes& r, int32_t from) {
  const module_define::PBRoleDisplay& d = r.role_display();
  PlayerInfo.m_iPlayerBattlePowerValue = d.power();
  PlayerInfo.m_iPlayerLevel = d.role_lvl();
  PlayerInfo.m_iRoleID = d.role_id();
  // For target types other than 0 and 1 the name comes from the NPC table, with the role id as its
  // key, and not from the reply.
  if (r.target_type() != 0 && r.target_type() != 1) {
    NPCConfig* npcs = ProtoManager::Instance().getProto<NPCConfig>();
    if (const NPCConfigData* npc = npcs ? npcs->getNPCConfigData(d.role_id()) : nullptr)
      PlayerInfo.m_sRoleName = npc->npcName();
  } else {
    PlayerInfo.m_sRoleName = d.role_name();
  }
  PlayerInfo.m_iFaceID = d.face_id();
  PlayerInfo.m_ledraId = d.ledra_id();
  PlayerInfo.m_mainHeroId = d.main_hero_id();
  PlayerInfo.m_faceVersion = d.face_version();
  PlayerInfo.m_TargetType = r.target_type();
  PlayerInfo.m_IsMonth = d.is_month_active() > 0;
  PlayerInfo.m_VipLevel = d.vip_lvl();
  PlayerInfo.m_iBlessGain = r.bless_gain();
  PlayerInfo.m_iCurseGain = r.curse_gain();
  PlayerInfo.m_iPlunderedGain = r.plundered_gain();
  // Without a palace list only the player's details have changed: the palaces stay, nothing is
  // opened or posted, and false tells the caller so.
  if (!r.has_palace_list()) return false;
  // The palaces held may belong to the previous target. Clearing them first keeps that target's
  // values out of any palace the new list does not mention.
  ClearPalaceInfo();
  for (const PBPalace& p : r.palace_list().palace_list()) FlushPalaceBaseInfo(p);
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("From", from);
  // These two origins open the player popup; for the others a refresh message carries the origin
  // to the panels.
  if (from == module_palace::E_PALACE_TARGET_TYPE_HELP_LINEK || from == module_palace::E_PALACE_TARGET_TYPE_FRIEND)
    PlayerServices::ui().ShowPopup("panels/palace/PalacePlayerPopup", bundle);
  else
    Post(MsgID::PALACE_INNER_FLUSH_DATA, bundle);
  return true;
}

// Empties the palaces but keeps the objects and their map entries, so borrowed pointers stay good.
// A cleared palace is therefore still counted by PalaceIds.
void C_PSTarget::ClearPalaceInfo() {
  for (auto& [id, p] : m_dTotalPalaces)
    if (p) p->Clear();
}

void C_PSTarget::GiveBless(int32_t iPalaceID, int32_t from) const {
  Request().SendBlessTargetReq(iPalaceID, PlayerInfo.m_iRoleID, from);
}

void C_PSTarget::GiveCurse(int32_t iPalaceID, int32_t from, int32_t naughtyId) const {
  Request().SendCurseTargetReq(iPalaceID, PlayerInfo.m_iRoleID, from, naughtyId);
}

void C_PSTarget::GiveCursePlayer(int32_t from, int32_t naughtyId) const {
  Request().PalaceCursePlayer(PlayerInfo.m_iRoleID, from, naughtyId);
}

void C_PSTarget::GiveStruggle(int32_t iPalaceID, int32_t from) const {
  // Called before the request is sent, so that the hold is already in place whenever the answer
  // arrives.
  CPalaceStruggleManager::Instance().FightAsked();
  Request().SendStruggleTargetReq(iPalaceID, PlayerInfo.m_iRoleID, from);
}

void C_PSTarget::GivePlunderPlayer(int32_t from) const {
  // The same order as in GiveStruggle: first the hold, then the request.
  CPalaceStruggleManager::Instance().FightAsked();
  Request().SendPlunderPlayer(PlayerInfo.m_iRoleID, from);
}

void C_PSTarget::CB_SendCurseRlt(const module_palace::PBMsgCurseRes& res) {
  FlushPalaceBaseInfo(res.palace());
  CPalace::ShowDropAward(res.has_drop() ? &res.drop() : nullptr);
  Post(MsgID::PALACE_INNER_FLUSH_DATA);
}

void C_PSTarget::CB_SendBlessRlt(const module_palace::PBMsgBlessRes& res) {
  FlushPalaceBaseInfo(res.palace());
  CPalace::ShowDropAward(res.has_drop() ? &res.drop() : nullptr);
  Post(MsgID::PALACE_INNER_FLUSH_DATA);
}

void C_PSTarget::CB_SendStruggleRlt(const module_palace::PBMsgPlunderRes& res) {
  // The fight is started first, and the robbed palace is then stored without a refresh message, so
  // this reply does not itself tell the panels of the outcome.
  StartPalaceFight(res.fight_report(), res.is_npc(), res.fight_drop(), false);
  FlushPalaceBaseInfo(res.palace());
}

void C_PSTarget::StartPalaceFight(const module_fight::PBFightEndReport& report, bool isNpc,
                                  const module_drop::PBDropList& drop, bool isPlunderPlayer) {
  auto bundle = std::make_shared<Bundle>();
  // The report and the drop are copied because the bundle may be kept longer than the reply they
  // are part of.
  bundle->setValue("Report", std::make_shared<module_fight::PBFightEndReport>(report));
  bundle->setValue("IsNpc", isNpc);
  bundle->setValue("Drop", std::make_shared<module_drop::PBDropList>(drop));
  // Set only for a rob of the whole player. CB_SendStruggleRlt passes false, so a rob of a single
  // palace never sets it, whatever the report says.
  bundle->setValue("PlunderPlayerSuccess", isPlunderPlayer && report.fight_result() == 1);
  CPalaceStruggleManager::Instance().FightBegins();
  if (CPalaceStruggleManager::fightStarter)
    CPalaceStruggleManager::fightStarter(bundle);
  else
    engine::Debug::LogError("palace fight: nobody plays palace fights");
}

namespace {
// True when at least one palace held meets the condition. Null entries are skipped, and an empty
// map gives false.
template <class Pred>
bool AnyPalace(const std::map<int32_t, std::shared_ptr<CPalace>>& palaces, Pred pred) {
  return std::any_of(palaces.begin(), palaces.end(), [&](const auto& e) { return e.second && pred(*e.second); });
}
}  // namespace

bool C_PSTarget::OnePalaceHasBeenBlessed() const {
  return AnyPalace(m_dTotalPalaces, [](const CPalace& p) { return p.PalaceIfTnteractedByme().m_bIfBlessedByMe; });
}
bool C_PSTarget::OnePalaceHasBeenCursed() const {
  return AnyPalace(m_dTotalPalaces, [](const CPalace& p) { return p.PalaceIfTnteractedByme().m_bCursedId > 0; });
}
bool C_PSTarget::OnePalaceHasBeenRobed() const {
  return AnyPalace(m_dTotalPalaces, [](const CPalace& p) { return p.PalaceIfTnteractedByme().m_bIfRobedByMe; });
}
bool C_PSTarget::CheckInProduce() const {
  return AnyPalace(m_dTotalPalaces, [](const CPalace& p) { return p.IdentityAndProduceInfo().m_bInProduceProcess; });
}
bool C_PSTarget::CheckRobNum() const {
  return AnyPalace(m_dTotalPalaces,
                   [](const CPalace& p) { return p.IdentityAndProduceInfo().m_iCurrCouldBeenRobXinjiValue > 0; });
}
// The other way round from the checks above: true when no palace uses a shield, and so also when
// there are no palaces.
bool C_PSTarget::CheckAvoid() const {
  return !AnyPalace(m_dTotalPalaces, [](const CPalace& p) { return p.m_bUseShield; });
}

// ---- CPalaceStruggleManager

CPalaceStruggleManager::~CPalaceStruggleManager() {
  // At shutdown the message manager may already be gone; asking isInstance first keeps this from
  // calling Instance on one that no longer exists.
  if (mRegistered && MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// Made on first use, and with it the registration for server errors. That is why code that depends
// on hearing those errors has to call this first.
C_PSHost& CPalaceStruggleManager::HostPlayer() {
  if (!m_HostPlayer) {
    m_HostPlayer = std::make_unique<C_PSHost>();
    // The second half keeps the flag true if a handler was registered before and adding it now
    // reports false; otherwise the destructor would not remove it.
    mRegistered = MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this) || mRegistered;
  }
  return *m_HostPlayer;
}

C_PSTarget& CPalaceStruggleManager::TargetPlayer() {
  // Creating the target does not register for any message; only HostPlayer does that.
  if (!m_TargetPlayer) m_TargetPlayer = std::make_unique<C_PSTarget>();
  return *m_TargetPlayer;
}

void CPalaceStruggleManager::FightAsked() {
  HostPlayer();  // the refusal arrives on the bus this registers for
  C_DelayRefresh = true;
  C_DelayBroadcast = true;
  // Marks a rob that the server has not answered yet. HandleMessage ends the hold on an error only
  // while this is set.
  mFightAsked = true;
}

void CPalaceStruggleManager::HandleMessage(int msgID, const BundlePtr&) {
  // A refused rob has no fight to end it: nothing more stays held back. Any other
  // error (one during the fight, or of another request) leaves the hold to the fight's end.
  if (msgID == MsgID::ON_SERVER_ERROR && mFightAsked) ReleaseDelays();
}

void CPalaceStruggleManager::ReleaseDelays() {
  // The flags drop before any text is shown, so whatever broadcastShower sets off already finds
  // the hold over.
  mFightAsked = false;
  C_DelayRefresh = false;
  C_DelayBroadcast = false;
  // The texts are moved to a local list, so a shower that causes another broadcast cannot change
  // the list being walked. The clear is needed because a moved-from vector is not guaranteed to be
  // empty.
  std::vector<std::string> cache = std::move(m_BroadcastCache);
  m_BroadcastCache.clear();
  for (const std::string& text : cache) {
    // With no shower set, the text is written to the log and not kept for later.
    if (broadcastShower)
      broadcastShower(text);
    else
      engine::Debug::LogWarning("palace: a held-back broadcast with nobody to show it: " + text);
  }
}
