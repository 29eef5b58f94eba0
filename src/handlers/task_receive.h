/*
 * Declares a set of static handlers that need no object: Register hands them to the NetManager,
 * which calls them with the message id and a shared pointer to the parsed message. What they keep
 * between calls lives in the player data and the feature services.
 */
#pragma once
// Tasks and the imperial exam: the task push, completed tasks, the activity
// boxes, the exam's screens and questions, and the items of an easter-egg code.
#include <cstdint>
#include <memory>

// Forward declarations are enough, as the messages appear only behind shared_ptr references; files
// that include this header are spared the generated protobuf headers.
class NetManager;
namespace module_task {
class PBMsgTaskInfoNotify;
class PBMsgCompleteTaskRes;
class PBMsgTaskActiveAwardInfoRes;
class PBMsgObtainActiveAwardRes;
}  // namespace module_task
namespace module_imperial_exam {
class PBMsgEnterImperialExamRes;
class PBMsgStartExamRes;
class PBMsgAnswerQuestionRes;
class PBMsgAnswerFinishRes;
class PBMsgAnswerRetryRes;
class PBMsgQuitImperialExamRes;
class PBMsgImperialExamRankRes;
}  // namespace module_imperial_exam
namespace module_invitecode {
class PBMsgEasterEggRes;
}  // namespace module_invitecode

class TaskReceive {
 public:
  // Has to run before the first of these messages arrives, or no handler is there to take it.
  static void Register(NetManager& manager);

  static void OnTaskInfoNotify(uint16_t, const std::shared_ptr<module_task::PBMsgTaskInfoNotify>& notify);
  // Relies on the task still being held on the client, since the reward is read from there.
  static void OnTaskCompleteRes(uint16_t, const std::shared_ptr<module_task::PBMsgCompleteTaskRes>& res);
  static void OnTaskActiveAwardInfoRes(uint16_t, const std::shared_ptr<module_task::PBMsgTaskActiveAwardInfoRes>& res);
  // Needs the award info from OnTaskActiveAwardInfoRes to be held already.
  static void OnTaskObtainActiveAwardRes(uint16_t, const std::shared_ptr<module_task::PBMsgObtainActiveAwardRes>& res);

  static void onEnterImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgEnterImperialExamRes>& res);
  static void onStartImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgStartExamRes>& res);
  static void onInitImperialExamQuestion(uint16_t,
                                         const std::shared_ptr<module_imperial_exam::PBMsgAnswerQuestionRes>& res);
  static void onShowImperialExamResult(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgAnswerFinishRes>& res);
  static void onRetryImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgAnswerRetryRes>& res);
  static void onQuitImperialExam(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgQuitImperialExamRes>& res);
  static void onOpenImperialExamRank(uint16_t, const std::shared_ptr<module_imperial_exam::PBMsgImperialExamRankRes>& res);

  static void onColourfulEgg(uint16_t, const std::shared_ptr<module_invitecode::PBMsgEasterEggRes>& res);
};
