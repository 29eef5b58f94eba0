/*
 * Serves the PVP hall entries, the arena awards and the quiz questions, each with its own loading
 * moment. The hall table is read whole on first use, the awards in the constructor, and a question
 * when its id is first asked for. A missing hall or award table leaves an empty container instead
 * of stopping the load.
 */
#include "config/tables/pvp.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(ImperialexamConfig, 13);
REGISTER_CONFIG_WRAPPER_APART(ArenaAwardConfig, 42);
REGISTER_CONFIG_WRAPPER(PvpConfig, 85);

void PvpConfig::ReadOnce() {
  if (mConfigs) return;
  // Filled before the read, so that a failed read also counts as done and later calls neither
  // retry nor dereference an empty optional.
  mConfigs.emplace();
  auto rows = wrapper_support::TryReadWholeTable<config::pvp_config>(ConfigFile::pvp_config);
  if (!rows) return;
  for (auto& row : *rows) {
    // The key is taken out before the row is moved from.
    int type = row.pvptype();
    mConfigs->emplace(type, std::move(row));
  }
}

std::vector<const config::pvp_config*> PvpConfig::getAllPvpConfig() {
  ReadOnce();
  return wrapper_support::Select(*mConfigs);
}

const config::pvp_config* PvpConfig::getPvpConfig(PvpType pvpType) {
  ReadOnce();
  return mConfigs->find(static_cast<int>(pvpType));
}

ArenaAwardConfig::ArenaAwardConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::arena_award_config>(ConfigFile::arena_award_config);
  if (!rows) return;
  for (const auto& row : *rows) mAwards.push_back({row.arenarank(), row.awarddescription()});
}

const std::vector<ArenaAwardConfig::Data>* ArenaAwardConfig::GetArenaTop5Awards() const {
  // The check sits in the getter, so the error is logged on each call and not once at load.
  if (mAwards.empty()) {
    engine::Debug::LogError("arena_award_config error.");
    return nullptr;
  }
  return &mAwards;
}

const ImperialexamConfigData* ImperialexamConfig::getImperialexamConfigData(int questionId) {
  auto convert = [](const config::imperialexam_config& row) {
    ImperialexamConfigData data;
    data.QuestionId = row.questionid();
    data.AnswerTime = row.answertime();
    data.QuestionContent = row.questioncontent();
    const std::string* answers[] = {&row.answer1(), &row.answer2(), &row.answer3(), &row.answer4()};
    // The column number is stored with the answer because empty columns are skipped: "a", "", "c",
    // "d" gives indexes 1, 3 and 4.
    for (int k = 1; k <= 4; ++k)
      if (!answers[k - 1]->empty()) data.AnswerList.emplace_back(k, *answers[k - 1]);
    return data;
  };
  return wrapper_support::ReadCached<config::imperialexam_config>(
      mConfigs, ConfigFile::imperialexam_config, questionId, convert,
      [](const config::imperialexam_config& row) { return row.questionid(); });
}
