/*
 * Drives three guild popups and the rows inside them. Each popup gets a server answer through
 * initialize, unpacks it from the bundle and fills its labels. The build and study popups keep
 * that answer as their state: clicks send a request, and the reply arrives in HandleMessage, which
 * updates the kept answer and redraws from it. These two register with MsgManager in Start and
 * unregister in their destructors. The log popup sends nothing; it clones one row per event,
 * newest first.
 */
#include "guild/activities/guild_info_popups.h"
#include "guild/guild_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/guild.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "inventory/level_up_result_popup.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace {

using namespace guild_shapes;


// A scroll frame under "Center" with a title whose close button closes `popup`.
// The scroll frame under the popup's "Center", of the popup's height (0: the frame's own).
void Frame(PanelBase* popup, const char* titleKey, int height = 0) {
  engine::Transform* center = popup->transform()->Find("Center");
  ScrollFrame* frame = center ? ScrollFrame::Create(center) : nullptr;
  // Without a "Center" child, or if no frame can be made, the popup gets no title and no close
  // handler from here and carries on without them.
  if (!frame) return;
  if (height > 0) frame->ResizeHeight(height);
  frame->OnButtonCloseClick(engine::Bind(popup, &PanelBase::onBackKey));
  frame->SetTitleKey(titleKey);
}

}  // namespace

// ---- Building

void GuildBuildItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_labelCost);
  v.Visit(m_labelGain);
  v.Visit(m_btnBuild);
}

// The click handler is hooked up only here, so a row that never got an entry sends nothing. Null
// leaves the row as it was.
void GuildBuildItem::SetPBGuildBuild(const module_guild::PBGuildBuild* build) {
  if (!build) return;
  mBuildType = build->build_type();
  if (m_labelCost) m_labelCost->set_text(std::to_string(build->need_money()));
  if (m_labelGain) m_labelGain->set_text(LanguageUtil::Get("Guild_Build_Contribution", {build->role_get_contribution()}));
  uikit::OnClick(m_btnBuild, this, &GuildBuildItem::OnClickItem);
}

// The row itself does not change on a click; the count moves when GUILD_BUILD_RES reaches
// GuildBuildPopup.
void GuildBuildItem::OnClickItem() {
  // The server checks the money and the count left.
  if (mBuildType >= 0)
    if (NetGameRequest* r = Requests()) r->GuildBuildReq(mBuildType);
}

void GuildBuildItem::SetButtonEnable(bool enable) {
  if (auto* common = m_btnBuild ? m_btnBuild->GetComponent<ButtonCommon>() : nullptr) common->set_isEnabled(enable);
}

GuildBuildPopup::~GuildBuildPopup() {
  // Start registered this object, so it has to be taken out before it dies, or a later message
  // would be delivered to a destroyed popup. isInstance() is asked first because Instance() should
  // not be called when there is no manager.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildBuildPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_labelBuildNum);
  v.Visit(m_silverItem);
  v.Visit(m_goldItem);
}

void GuildBuildPopup::Start() {
  PanelBase::Start();
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_BUILD_RES, this);
  Frame(this, "Guild_Member_Build");
}

void GuildBuildPopup::initialize(const BundlePtr& bundle) {
  mGuildBuild = Res<module_guild::PBMsgEnterGuildBuildRes>(bundle);
  // The popup has two fixed rows, so exactly two entries are accepted; with one or three this logs
  // and fills in nothing.
  if (!mGuildBuild || !mGuildBuild->has_build_list() || mGuildBuild->build_list().build_list_size() != 2) {
    engine::Debug::LogError("Holy Shit.");
    return;
  }
  // By position in the list, not by kind.
  if (m_silverItem) m_silverItem->SetPBGuildBuild(&mGuildBuild->build_list().build_list(0));
  if (m_goldItem) m_goldItem->SetPBGuildBuild(&mGuildBuild->build_list().build_list(1));
  RefreshCount();
}

// The answer counts builds done while the label shows builds left: a total of 5 with 2 done puts 3
// and 5 into the text.
void GuildBuildPopup::RefreshCount() {
  if (!m_labelBuildNum || !mGuildBuild) return;
  m_labelBuildNum->set_text(LanguageUtil::Get(
      "Common_Num1OfNum2_C", {mGuildBuild->total_build_num() - mGuildBuild->cur_build_num(), mGuildBuild->total_build_num()}));
}

void GuildBuildPopup::OnClickBuild() {
  // Asks for build type 1 in every case, whereas the rows send the type the server gave them.
  if (NetGameRequest* r = Requests()) r->GuildBuildReq(1);
}

void GuildBuildPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::GUILD_BUILD_RES || !mGuildBuild) return;
  if (auto res = Res<module_guild::PBMsgGuildBuildRes>(bundle)) {
    // The reply carries the new count itself, not a step to add, so getting the same reply twice
    // leaves the same number.
    mGuildBuild->set_cur_build_num(res->cur_guild_num());
    RefreshCount();
  }
}

bool GuildBuildPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- Study

GuildStudyPopup::~GuildStudyPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void GuildStudyPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  // Two loops because a braced list of pointers needs one type: the first holds GameObject
  // references, the second labels. A new Ref member has to be added here too, or the visitor does
  // not see it.
  for (auto* r : {&m_btnClose, &m_btnStudy, &m_btnGain}) v.Visit(*r);
  for (auto* r : {&m_remainTimes, &m_expAward, &m_goldReceive}) v.Visit(*r);
}

void GuildStudyPopup::Start() {
  PanelBase::Start();
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_STUDY_RES, this);
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_GET_STUDY_AWARD_RES, this);
  uikit::OnClick(m_btnStudy, this, &GuildStudyPopup::OnClickStudy);
  uikit::OnClick(m_btnGain, this, &GuildStudyPopup::OnClickGain);
  uikit::OnClick(m_btnClose, this, &GuildStudyPopup::onBackKey);
}

void GuildStudyPopup::initialize(const BundlePtr& bundle) {
  mGuildStudy = Res<module_guild::PBMsgEnterGuildStudyRes>(bundle);
  // After this return mGuildStudy is null, and Refresh, both click handlers and HandleMessage all
  // turn back on that.
  if (!mGuildStudy) {
    engine::Debug::LogError("GuildStudyPopup : bundle error!");
    return;
  }
  Refresh();
}

void GuildStudyPopup::Refresh() {
  if (!mGuildStudy) return;
  // With a total of 3 and 1 used, 2 are left and the study button is enabled; at 0 or below it is
  // disabled.
  const int remaining = mGuildStudy->total_study_num() - mGuildStudy->cur_study_num();
  if (m_remainTimes) m_remainTimes->set_text(LanguageUtil::Get("Common_Num1OfNum2", {remaining, mGuildStudy->total_study_num()}));
  if (m_expAward) m_expAward->set_text(std::to_string(mGuildStudy->student_get_role_exp()));
  if (m_goldReceive) m_goldReceive->set_text(std::to_string(mGuildStudy->master_get_silver()));
  // The gain button is visible only while silver is waiting, so it disappears by itself once
  // HandleMessage has brought the amount down to 0.
  if (m_btnGain) m_btnGain->SetActive(mGuildStudy->master_get_silver() > 0);
  if (auto* common = m_btnStudy ? m_btnStudy->GetComponent<ButtonCommon>() : nullptr) common->set_isEnabled(remaining > 0);
}

void GuildStudyPopup::OnClickStudy() {
  // No request goes out while the kept answer offers no exp.
  if (!mGuildStudy || mGuildStudy->student_get_role_exp() <= 0) return;
  if (NetGameRequest* r = Requests()) r->GuildStudyReq();
}

void GuildStudyPopup::OnClickGain() {
  if (!mGuildStudy || mGuildStudy->master_get_silver() <= 0) return;
  if (NetGameRequest* r = Requests()) r->GetStudyAwardReq();
}

void GuildStudyPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (!mGuildStudy) return;
  if (msgID == MsgID::GUILD_STUDY_RES) {
    auto res = Res<module_guild::PBMsgGuildStudyRes>(bundle);
    if (!res) return;
    // Only the count is taken over. The exp in the kept answer stays as it was, and the toast
    // shows the exp from this reply.
    mGuildStudy->set_cur_study_num(res->cur_study_num());
    Refresh();
    LevelUpResultPopup::CheckLevelUp(0, 0);
    ToastText(LanguageUtil::Get("Guild_Study_Role_Exp", {res->student_get_role_exp()}));
  } else if (msgID == MsgID::GUILD_GET_STUDY_AWARD_RES) {
    auto res = Res<module_guild::PBMsgGetStudyAwardRes>(bundle);
    if (!res) return;
    // The reply says how much was paid out, so the rest is worked out here. 500 kept and 500 paid
    // leave 0, and Refresh hides the gain button; 500 kept and 600 paid give -100, which is logged
    // and then held at 0.
    int64_t left = mGuildStudy->master_get_silver() - res->get_silver();
    if (left < 0) {
      engine::Debug::LogError("PBMsgGetStudyAwardRes.master_get_silver : " + std::to_string(left));
      left = 0;
    }
    mGuildStudy->set_master_get_silver(left);
    Refresh();
    ToastText(LanguageUtil::Get("Guild_Study_Gain_Silver", {res->get_silver()}));
  }
}

bool GuildStudyPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- The log

void GuildLogItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_label);
  v.Visit(m_labelTime);
}

// A label 40 high gives 60; with no label only the gap of 20 is left.
float GuildLogItem::LogHeight() const { return (m_label ? static_cast<float>(m_label->height()) : 0.0f) + SPACE_DIS; }

void GuildLogItem::SetLogText(const std::string& text) {
  if (m_label) m_label->set_text(text);
}

// Only the first entry of the props list goes into the text. An empty or absent list is logged,
// and the line falls back to the bare player name without the template.
std::string GuildLogItem::LogBuild(const std::string& tpl, const module_guild::PBGuildLog& log) {
  if (!log.has_props_list() || log.props_list().props_list_size() == 0) {
    engine::Debug::LogError("Receive PBGuildLog data error.");
    return log.role_name1();
  }
  const auto& first = log.props_list().props_list(0);
  return textutil::Format(tpl, {log.role_name1(), first.props_num(), ConsumeIcon::getConsumeName(first.props_id())});
}

// Takes several values out of one 64-bit param: the low 32 bits are seconds, the next 16 the
// level, the next 15 the count, and the sign picks the trend text. For example (3 << 48) + (25 <<
// 32) + 90000 reads back as 2 days, level 25, count 3 and "Trend_Up".
std::string GuildLogItem::LogBossKilled(const std::string& tpl, const module_guild::PBGuildLog& log) {
  const int64_t param = log.param();
  const uint64_t bits = static_cast<uint64_t>(param);
  const int32_t seconds = static_cast<int32_t>(bits & 0xFFFFFFFFull);
  // A started day counts as a whole one: 86400 seconds give 1, 86401 give 2 and 0 gives 0. The
  // division is done in double, as an integer division would drop the remainder before ceil sees
  // it.
  const int days = static_cast<int>(std::ceil(static_cast<double>(seconds) / 86400.0));
  const int level = static_cast<int>((bits >> 32) & 0xFFFFull);
  // The mask has 15 bits and leaves out the top one, the sign, so a negative param does not add
  // 32768 to the count.
  const int count = static_cast<int>((bits >> 48) & 0x7FFFull);
  // guildBase may be null, in which case an empty guild name goes into the text.
  const auto& base = PlayerData::Instance().guildBase;
  return textutil::Format(tpl, {base ? base->guild_name() : std::string(), days, level,
                                LanguageUtil::Get(param > 0 ? "Trend_Up" : "Trend_Down"), count});
}

void GuildLogItem::SetGuildLog(const module_guild::PBGuildLog& log) {
  GuildLogConfig* table = ConfigTable<GuildLogConfig>();
  const GuildLogData* row = table ? table->GetGuildLogData(log.log_type()) : nullptr;
  // A type without a table row returns before either label is touched, so the row keeps whatever
  // it was cloned with.
  if (!row) {
    engine::Debug::LogError("Error guild log type : " + std::to_string(log.log_type()));
    return;
  }
  const std::string& t = row->contents;
  // The argument order has to fit the placeholders in the table text of each type. Types 3 and 6
  // pass role_name2 first, type 5 adds param as a number, and type 6 turns param 1 into the
  // leader's title and any other value into the elder's.
  switch (log.log_type()) {
    case 1: SetLogText(LogBuild(t, log)); break;
    case 2:
    case 4:
    case 7:
    case 8: SetLogText(textutil::Format(t, {log.role_name1()})); break;
    case 3: SetLogText(textutil::Format(t, {log.role_name2(), log.role_name1()})); break;
    case 5: SetLogText(textutil::Format(t, {log.role_name1(), log.param()})); break;
    case 6:
      SetLogText(textutil::Format(t, {log.role_name2(), log.role_name1(),
                                      LanguageUtil::Get(log.param() == 1 ? "Guild_Position_Leader" : "Guild_Position_Elder")}));
      break;
    case 9: SetLogText(LogBossKilled(t, log)); break;
    // Reached when the table knows a type that has no case here; the text stays unset, but the
    // time below is still written.
    default: engine::Debug::LogError("Holy shit. Error GuildLog type."); break;
  }
  if (m_labelTime) {
    const DateTime when = TimeUtil::getDateTime(log.log_time());
    m_labelTime->set_text(LanguageUtil::FormatTime(when, LanguageUtil::Get("Common_Time_MD")) + " " +
                          LanguageUtil::FormatTime(when, LanguageUtil::Get("Common_Time_HM")));
  }
}

void GuildLogPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_logProto);
  v.Visit(m_itemRoot);
  for (auto& r : mRows) v.Visit(r);
}

void GuildLogPopup::Start() {
  // Hides the template early, so it does not show as a blank row when initialize finds no log and
  // returns before touching it.
  if (m_logProto) m_logProto->gameObject()->SetActive(false);
  PanelBase::Start();
  Frame(this, "Guild_Log", kFrameHeight);
}

void GuildLogPopup::initialize(const BundlePtr& bundle) {
  auto res = Res<module_guild::PBMsgGetGuildLogRes>(bundle);
  if (!res || !res->has_log_list() || res->log_list().log_list_size() == 0 || !m_logProto) return;
  // Works on a copy, so the message keeps its own order. The sort is stable: events with the same
  // time stay in the order the server sent them.
  std::vector<module_guild::PBGuildLog> logs(res->log_list().log_list().begin(), res->log_list().log_list().end());
  std::stable_sort(logs.begin(), logs.end(), [](const auto& a, const auto& b) { return a.log_time() > b.log_time(); });
  // The template is switched on only while it is being cloned and goes off again after the loop,
  // so it does not appear as an extra row.
  m_logProto->gameObject()->SetActive(true);
  for (size_t i = 0; i < logs.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(m_logProto->gameObject(), m_itemRoot.get());
    auto* row = go ? go->GetComponent<GuildLogItem>() : nullptr;
    // The clones share one template, so if one lacks the component the others would too, and the
    // loop ends here.
    if (!row) break;
    go->set_name("GuildLogItem_" + std::to_string(i));
    go->transform()->set_localScale(engine::Vector3::one());
    // Rows go down in fixed steps of 96, whatever the length of their text: row 0 sits at 0, row 2
    // at -192.
    go->transform()->set_localPosition({0, -96.0f * static_cast<float>(i), 0});
    row->SetGuildLog(logs[i]);
    mRows.emplace_back(row);
  }
  m_logProto->gameObject()->SetActive(false);
}

bool GuildLogPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
