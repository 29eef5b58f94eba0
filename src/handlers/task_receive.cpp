/*
 * Turns server messages about tasks, the imperial exam and invite-code gifts into player data, bus
 * events and screens. Register ties each message id to a static handler, which then receives the
 * parsed reply. The activity-box handlers share the award info held in PlayerData:
 * OnTaskActiveAwardInfoRes stores it, and the complete and obtain handlers amend it, so it has to
 * arrive before they can update anything. The exam handlers keep no data here and pass each reply
 * on to a screen, a listener or a new request.
 */
#include "handlers/task_receive.h"

#include "core/msg_id.h"
#include "engine/debug.h"
#include "imperial_exam/module_imperial_exam.pb.h"
#include "invitecode/module_invitecode.pb.h"
#include "handlers/handler_shapes.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "task/module_task.pb.h"

using namespace handlers;

void TaskReceive::Register(NetManager& manager) {
  using namespace module_task;
  // The template argument must be both the message sent under that id and the type the handler
  // takes.
  manager.Register<PBMsgCompleteTaskRes>(ID_TASK_COMPLETE_RES, OnTaskCompleteRes);
  manager.Register<PBMsgTaskInfoNotify>(ID_TASK_INFO_NOTIFY, OnTaskInfoNotify);
  manager.Register<PBMsgObtainActiveAwardRes>(ID_TASK_ACTIVE_OBTAIN_AWARD_RES, OnTaskObtainActiveAwardRes);
  manager.Register<PBMsgTaskActiveAwardInfoRes>(ID_TASK_ACTIVE_AWARD_INFO_RES, OnTaskActiveAwardInfoRes);
  using namespace module_imperial_exam;
  manager.Register<PBMsgEnterImperialExamRes>(ID_ENTER_IMPERIALEXAM_RES, onEnterImperialExam);
  manager.Register<PBMsgAnswerQuestionRes>(ID_ANSWER_QUESTION_RES, onInitImperialExamQuestion);
  manager.Register<PBMsgAnswerFinishRes>(ID_ANSWER_FINISH_RES, onShowImperialExamResult);
  manager.Register<PBMsgAnswerRetryRes>(ID_ANSWER_RETRY_RES, onRetryImperialExam);
  manager.Register<PBMsgImperialExamRankRes>(ID_IMPERIAL_EXAM_RANK_RES, onOpenImperialExamRank);
  manager.Register<PBMsgStartExamRes>(ID_START_EXAM_RES, onStartImperialExam);
  manager.Register<PBMsgQuitImperialExamRes>(ID_QUIT_IMPERIAL_EXAM_RES, onQuitImperialExam);
  manager.Register<module_invitecode::PBMsgEasterEggRes>(module_invitecode::ID_S2C_EASTER_EGG_RES, onColourfulEgg);
}

void TaskReceive::OnTaskInfoNotify(uint16_t, const std::shared_ptr<module_task::PBMsgTaskInfoNotify>& notify) {
  // A notify without the seven-day values leaves the event as it stands
  // (read as zeros they would close it).
  if (notify->has_login_day() || notify->has_seven_remain_time() || notify->has_seven_begin_time() ||
      notify->has_seven_end_time())
    HandlerServices::features().SetSevenDayInfo(notify->login_day(), notify->seven_remain_time(),
                                                notify->seven_begin_time(), notify->seven_end_time());
  // The task list (then the level awards) and the government salary.
  PlayerMessages::OnTaskInfoNotify(*notify);
  // The events follow the data updates, so a screen that redraws at once reads the new values.
  Post(MsgID::TASK_LIST_REFRESH);
  if (notify->has_month_card()) Post(MsgID::MONTH_CARD_REFRESH);
  Post(MsgID::TASK_ICON_REFRESH);
  Post(MsgID::COLLECT_CARD_REFRESH);
}

// The reward shown comes from the held task, not from the reply, so a task found in neither place
// shows no gains. The activity points are still brought up to date.
void TaskReceive::OnTaskCompleteRes(uint16_t, const std::shared_ptr<module_task::PBMsgCompleteTaskRes>& res) {
  PlayerData& player = PlayerData::Instance();
  std::shared_ptr<module_task::PBTaskInfo> task = player.GetTaskInfo(res->task_id());
  // A task outside the role's lists may be one of the seven-day event's.
  if (!task) task = HandlerServices::features().SevenDayTaskInfo(res->task_id());
  if (task) {
    if (task->has_reward() && task->reward().props_list_size() > 0) ShowGainProps(task->reward().props_list());
  }
  const auto& info = player.taskActiveAwardInfo();
  if (!info) return;
  // Both sides are widened so that the values themselves are compared; in 32 bits a signed -1
  // would equal the unsigned 4294967295. An unchanged number posts no event.
  if (static_cast<int64_t>(res->active_num()) != static_cast<int64_t>(info->task_active_num())) {
    info->set_task_active_num(static_cast<uint32_t>(res->active_num()));
    Post(MsgID::TASK_ACTIVE_AWARD_REFRESH);
  }
}

void TaskReceive::OnTaskActiveAwardInfoRes(uint16_t,
                                           const std::shared_ptr<module_task::PBMsgTaskActiveAwardInfoRes>& res) {
  // Replaces the whole award info, including has_obtained marks set since the last reply; the new
  // reply is taken as the full state.
  PlayerData::Instance().set_taskActiveAwardInfo(res);
  Post(MsgID::TASK_ACTIVE_AWARD_REFRESH);
}

void TaskReceive::OnTaskObtainActiveAwardRes(uint16_t,
                                             const std::shared_ptr<module_task::PBMsgObtainActiveAwardRes>& res) {
  const auto& info = PlayerData::Instance().taskActiveAwardInfo();
  // With no boxes held there is nothing to mark, and the handler ends before the refresh and the
  // gains.
  if (!info || info->awards_size() == 0) {
    engine::Debug::LogError("Cached PBMsgTaskActiveAwardInfoRes data is error.");
    return;
  }
  // A box is identified by the activity points it needs, and the first match is marked. If none
  // matches, the refresh and the gains still follow.
  for (module_task::PBTaskActiveAward& award : *info->mutable_awards()) {
    if (award.active_num() == res->active_num()) {
      award.set_has_obtained(true);
      break;
    }
  }
  Post(MsgID::TASK_ACTIVE_AWARD_REFRESH);
  ShowGainProps(res->drop_list().props_list());
}

void TaskReceive::onEnterImperialExam(uint16_t,
                                      const std::shared_ptr<module_imperial_exam::PBMsgEnterImperialExamRes>& res) {
  // The key string must be the one the screen looks up in its bundle; the same holds for the exam
  // popups below.
  Panel("panels/ImperialExaminationPanel", "ImperialExamPanelData", res);
}

void TaskReceive::onStartImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgStartExamRes>& res) {
  Popup("panels/ExamPopup", "ImperialExaminationQuestion", res);
}

void TaskReceive::onInitImperialExamQuestion(uint16_t,
                                             const std::shared_ptr<module_imperial_exam::PBMsgAnswerQuestionRes>& res) {
  auto bundle = std::make_shared<Bundle>();
  // The question is copied into a message of its own, so the listener can keep it after the reply
  // is gone.
  bundle->setValue("RefreshQuestionData", std::make_shared<module_imperial_exam::PBImperialQuestion>(res->question()));
  Post(MsgID::REFRESH_QUESTION, bundle);
}

void TaskReceive::onShowImperialExamResult(uint16_t,
                                           const std::shared_ptr<module_imperial_exam::PBMsgAnswerFinishRes>& res) {
  Popup("panels/ExamResultPopup", "ImperialExaminationResult", res);
}

void TaskReceive::onRetryImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgAnswerRetryRes>& res) {
  // A retry shows nothing by itself: it asks for a new start, and the answer to that opens the
  // question popup through onStartImperialExam.
  NetManager::Instance().GameRequest().StartImperialExam(res->exam_type());
}

void TaskReceive::onQuitImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgQuitImperialExamRes>&) {}

void TaskReceive::onOpenImperialExamRank(uint16_t,
                                         const std::shared_ptr<module_imperial_exam::PBMsgImperialExamRankRes>& res) {
  auto bundle = BundleWith("RankListData", res);
  // Type 2 switches to the rank panel with the list; other types only post a page change, so a
  // listener has to be there already.
  if (res->exam_type() == 2) {
    HandlerServices::ui().ChangePanel("panels/ExamRankListPanel", bundle);
  } else {
    Post(MsgID::CHANGE_RANK_PAGE, bundle);
  }
}

void TaskReceive::onColourfulEgg(uint16_t, const std::shared_ptr<module_invitecode::PBMsgEasterEggRes>& res) {
  // The check keeps a code without items from opening an empty gain popup.
  if (res->has_drop_list() && res->drop_list().props_list_size() > 0) ShowGainProps(res->drop_list().props_list());
}
