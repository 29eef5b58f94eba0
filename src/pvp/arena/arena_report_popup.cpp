/*
 * Builds the fight report popup and runs it. The opening bundle carries the log reply, and
 * initialize turns each log entry into a copy of the hidden prototype line. A line's replay button
 * plays a cached report at once; otherwise it sends a request, and the answer comes back to the
 * popup as ARENA_REPLAYER, which Start subscribes to and the destructor gives up. Both roads end
 * in StartReplay, which needs the outcome from the line, as the loaded report is not asked for it.
 */
#include "pvp/arena/arena_report_popup.h"

#include <cstdlib>

#include "config/tables/npc.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "fight/module_fight.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/config_tables.h"
#include "player/model/player_data.h"
#include "prefab_kit/prefab_kit.h"
#include "pvp/arena/arena_panel.h"
#include "pvp/pvp_widgets.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"

namespace {

using engine::GameObject;
using prefab_kit::Child;
using prefab_kit::Label;
using prefab_kit::OneLine;

GameObject* BuildArenaReportPopup() {
  GameObject* root = GameObject::Create("ArenaReportPopup");
  auto* popup = root->AddComponent<ArenaReportPopup>();
  // It covers the screen below: its paper is the whole view.
  popup->mStyle = PopupStyle::FullScreen;
  prefab_kit::Mask("Mask", root, 0);
  GameObject* center = Child("Center", root);
  prefab_kit::Sprite("Paper", center, {0, 0, 0}, 580, 640, "frame_paper", 1);
  GameObject* list = Child("List", center, {0, 60, 0});
  popup->_itemParent = list->transform();
  GameObject* line = Child("ReportItem", list);
  auto* item = line->AddComponent<ArenaReportItem>();
  prefab_kit::Sprite("Bg", line, {0, 0, 0}, 540, 120, "frame_report", 3);
  item->_result = Label("Result", line, {-150, 30, 0}, OneLine(200, 6, 24));
  item->_time = Label("Time", line, {80, 30, 0}, OneLine(200, 6, 18));
  item->_des = Label("Des", line, {-60, -20, 0}, OneLine(380, 6, 20));
  item->_buttonReplay =
      prefab_kit::Button("ButtonReplay", line, {200, -10, 0}, 100, 50, "btn_common", 5, "Replay", OneLine(90, 6, 20));
  // Touches on the button are forwarded to the list, so a drag that begins on the button still
  // reaches it.
  item->_dragObject = list;
  // The prototype stays hidden; initialize switches on each copy.
  line->SetActive(false);
  popup->_itemProto = item;
  return root;
}

// An NPC's name comes from the NPC table, with the face id as the key; a missing table or row
// gives an empty name.
std::string OpponentName(const module_arena::PBArenaFightLog2& log) {
  if (log.enemy_role_type() != module_define::E_ARENA_NPC) return log.enemy_name();
  auto* npcs = ConfigTable<NPCConfig>();
  const NPCConfigData* row = npcs ? npcs->getNPCConfigData(log.enemy_face_id()) : nullptr;
  return row ? row->npcName() : std::string();
}

// Wraps the report as if it were a fresh fight reply. cur_rank is left unset and so reads 0, which
// makes the result popup hide its rank row. The result must be 1 for a win, since that is the
// value the popup tests for.
void StartReplay(const module_fight::PBMsgS2CLoadFightReport& report, int result) {
  auto res = std::make_shared<module_arena::PBMsgArenaFightRes>();
  res->set_fight_result(result);
  *res->mutable_fight_report() = report;
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("res", res);
  bundle->setValue("isReplay", true);
  ArenaFight::StartFight(report.report(), bundle);
}

}  // namespace

// ---- A line

void ArenaReportItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_time);
  v.Visit(_result);
  v.Visit(_des);
  v.Visit(_buttonReplay);
  v.Visit(_dragObject);
}

void ArenaReportItem::Start() {
  pvp::ForwardTouches(_buttonReplay.get(), _dragObject);
  uikit::OnClick(_buttonReplay, this, &ArenaReportItem::OnClickReplay);
}

void ArenaReportItem::SetArenaFightLog(const module_arena::PBArenaFightLog2* log) {
  if (log == nullptr) {
    engine::Debug::LogError("ArenaReportItem.SetArenaFightLog -> log : PBArenaFightLog2 is null");
    return;
  }
  mLogId = log->log_id();
  mIsWin = log->is_win();
  if (_result)
    _result->set_text(LanguageUtil::Get(log->is_challenger() ? "Arena_Attack" : "Arena_Defence") +
                      LanguageUtil::Get(log->is_win() ? "Arena_Success" : "Arena_Lose"));
  // The cast comes before the multiplication because seconds times 1000 would overflow 32 bits.
  // The sign of the difference is dropped.
  const int seconds = std::abs(TimeUtil::getTimeDeltaSec(static_cast<int64_t>(log->time()) * 1000));
  // Hours are cut down, not rounded: 5400 seconds give 1 hour, 1800 give 0 and read as a moment
  // ago, and 30 hours read as 30 / 24 = 1 day.
  const int h = static_cast<int>(static_cast<float>(seconds) * divide_3600);
  if (_time) {
    if (h < 1)
      _time->set_text(LanguageUtil::Get("Arena_Moment_Ago"));
    else if (h <= 23)
      _time->set_text(LanguageUtil::Get("Arena_Hour_Ago", {h}));
    else
      _time->set_text(LanguageUtil::Get("Arena_Day_Ago1", {h / 24}));
  }
  const std::string name = OpponentName(*log);
  if (!_des) return;
  // Only a won attack and a lost defence mention the rank change; the defence text takes it
  // without its sign, so -3 is shown as 3.
  if (log->is_challenger())
    _des->set_text(log->is_win() ? LanguageUtil::Get("Arena_Report_Atk_Win", {name, log->rank_change()})
                                 : LanguageUtil::Get("Arena_Report_Atk_Lose", {name}));
  else
    _des->set_text(log->is_win() ? LanguageUtil::Get("Arena_Report_Def_Win", {name})
                                 : LanguageUtil::Get("Arena_Report_Def_Lose", {name, std::abs(log->rank_change())}));
}

// A cached report has no reply message around it, so one is made here to share StartReplay. The
// line knows its own outcome and passes it directly.
void ArenaReportItem::OnClickReplay() {
  if (auto cached = PlayerData::Instance().GetFightEndReport(mLogId)) {
    module_fight::PBMsgS2CLoadFightReport report;
    *report.mutable_report() = *cached;
    StartReplay(report, Result());
    return;
  }
  NetManager::Instance().GameRequest().ArenaReplayer(mLogId);
}

// ---- The popup

ArenaReportPopup::~ArenaReportPopup() {
  // Asks for the instance first, so that teardown does not call on a manager that is no longer
  // there.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ArenaReportPopup::RegisterPrefab() { engine::Resources::RegisterPrefab(kPath, BuildArenaReportPopup); }

void ArenaReportPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_itemProto);
  v.Visit(_itemParent);
  for (auto& item : mReportItemList) v.Visit(item);
  v.Visit(mScrollFrame);
}

void ArenaReportPopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::ARENA_REPLAYER, this);
  if (engine::Transform* center = transform()->Find("Center"); center && !mScrollFrame) {
    mScrollFrame = ScrollFrame::Create(center);
    if (mScrollFrame) {
      mScrollFrame->OnButtonCloseClick(engine::Bind(this, [](ArenaReportPopup* self, GameObject*) { self->Close(); }));
      mScrollFrame->SetTitleKey("Arena_Fright");
    }
  }
  PanelBase::Start();
}

void ArenaReportPopup::initialize(const BundlePtr& bundle) {
  auto res = bundle ? bundle->getValue<std::shared_ptr<module_arena::PBMsgArenaFightLogRes>>("arenaFightLog") : nullptr;
  if (!res || !_itemProto) return;
  mReportItemList.clear();
  int i = 0;
  for (const auto& log : res->battle_log().log_list()) {
    GameObject* go = engine::Instantiate(_itemProto->gameObject());
    go->set_name("ReportItem" + std::to_string(i));
    go->SetActive(true);
    auto* item = go->GetComponent<ArenaReportItem>();
    // The item's copy constructor carries over only widget references, so the log id and outcome
    // must be set on each copy.
    item->SetArenaFightLog(&log);
    go->transform()->SetParent(_itemParent.get());
    go->transform()->set_localScale(engine::Vector3::one());
    // Lines go downwards: the third (i = 2) rests at y = -270. Each slides in from x = 550, and
    // the third waits 0.14 seconds, so they arrive one after another.
    const float y = static_cast<float>(ITEM_SPACE * i);
    go->transform()->set_localPosition({550, y, 0});
    uikit::TweenPosition* tween = uikit::TweenPosition::Begin(go, 0.15f, {0, y, 0});
    tween->delay = 0.07f * static_cast<float>(i);
    mReportItemList.emplace_back(item);
    ++i;
  }
}

void ArenaReportPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::ARENA_REPLAYER || !bundle) return;
  auto reply = bundle->getValue<std::shared_ptr<module_fight::PBMsgS2CLoadFightReport>>("fightReport");
  if (!reply) return;
  // The reply is matched to its line by report id; when no line has that id, the replay counts as
  // a loss.
  int result = 2;
  for (const auto& item : mReportItemList) {
    if (!item || item->ReportId() != reply->report_id()) continue;
    result = item->IsWin() ? 1 : 2;
    break;
  }
  StartReplay(*reply, result);
}

void ArenaReportPopup::Close() { PanelManager::Instance().ClosePopup(gameObject()); }

bool ArenaReportPopup::onBackKey() {
  Close();
  return true;
}
