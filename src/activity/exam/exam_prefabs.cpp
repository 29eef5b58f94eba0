/*
 * Registers the prefabs of the exam's four screens in one call, to be made before any of them is
 * opened by path.
 */
#include "activity/exam/exam_prefabs.h"

#include "activity/exam/exam_popup.h"
#include "activity/exam/exam_rank_list_panel.h"
#include "activity/exam/exam_result_popup.h"
#include "activity/exam/imperial_examination_panel.h"

namespace ExamPrefabs {

void Register() {
  ImperialExaminationPanel::RegisterPrefab();
  ExamPopup::RegisterPrefab();
  ExamResultPopup::RegisterPrefab();
  ExamRankListPanel::RegisterPrefab();
}

}  // namespace ExamPrefabs
