/*
 * Serves three tables in three ways: arena awards are read whole in the constructor, pvp rows
 * whole on first use, and exam questions one at a time with a cache. PvpConfig's mConfigs may be
 * dereferenced only after ReadOnce, so both of its getters call that first.
 */
#include "config/wrappers2/pvp_configs.h"

#include "config/wrapper_registry.h"
#include "config/wrappers2/table_reads.h"
#include "engine/debug.h"

REGISTER_CONFIG_WRAPPER(ImperialexamConfig, 13);
REGISTER_CONFIG_WRAPPER(ArenaAwardConfig, 42);
REGISTER_CONFIG_WRAPPER(PvpConfig, 85);

void PvpConfig::ReadOnce() {
  if (mConfigs) return;
  // Set to an empty map before the read, so that after a failed read the getters can still
  // dereference it and the read is not tried again.
  mConfigs.emplace();
  auto rows = table_reads::Whole<config::pvp_config>(ConfigFile::pvp_config);
  if (!rows) return;
  for (auto& row : *rows) {
    // Taken out before the row is moved from.
    int type = row.pvptype();
    mConfigs->emplace(type, std::move(row));
  }
}

std::vector<const config::pvp_config*> PvpConfig::getAllPvpConfig() {
  ReadOnce();
  std::vector<const config::pvp_config*> all;
  for (const auto& [type, row] : *mConfigs) all.push_back(&row);
  return all;
}

const config::pvp_config* PvpConfig::getPvpConfig(PvpType pvpType) {
  ReadOnce();
  return mConfigs->find(static_cast<int>(pvpType));
}

ArenaAwardConfig::ArenaAwardConfig() {
  auto rows = table_reads::Whole<config::arena_award_config>(ConfigFile::arena_award_config);
  if (!rows) return;
  for (const auto& row : *rows) mAwards.push_back({row.arenarank(), row.awarddescription()});
}

// Hands out every award that was read, in table order and without a cut to five; an empty list is
// logged and gives null.
const std::vector<ArenaAwardConfig::Data>* ArenaAwardConfig::GetArenaTop5Awards() const {
  if (mAwards.empty()) {
    engine::Debug::LogError("arena_award_config error.");
    return nullptr;
  }
  return &mAwards;
}

const ImperialexamConfigData* ImperialexamConfig::getImperialexamConfigData(int questionId) {
  auto it = mConfigs.find(questionId);
  if (it != mConfigs.end()) return &it->second;
  auto row = table_reads::Row1<config::imperialexam_config>(ConfigFile::imperialexam_config, questionId);
  if (!row) return nullptr;
  ImperialexamConfigData data;
  data.QuestionId = row->questionid();
  data.AnswerTime = row->answertime();
  data.QuestionContent = row->questioncontent();
  const std::string* answers[] = {&row->answer1(), &row->answer2(), &row->answer3(), &row->answer4()};
  // Each answer keeps its column number: with answer2 empty and the others filled, the list holds
  // 1, 3 and 4.
  for (int k = 1; k <= 4; ++k)
    if (!answers[k - 1]->empty()) data.AnswerList.emplace_back(k, *answers[k - 1]);
  // Copied first, because the next line moves data away.
  int key = data.QuestionId;
  mConfigs.try_emplace(key, std::move(data));
  // Searched by the id asked for, while the entry lies under the row's own id; if the two differ,
  // the result is null.
  it = mConfigs.find(questionId);
  return it == mConfigs.end() ? nullptr : &it->second;
}
