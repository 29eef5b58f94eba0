#pragma once
// The imperial exam's screens, built in code: the hub, the quiz, the result
// popup and the rankings.

namespace ExamPrefabs {

void Register();

}  // namespace ExamPrefabs
