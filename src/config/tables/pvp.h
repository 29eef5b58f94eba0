#pragma once
// The PVP hall's entries, the arena's rank awards and the quiz questions.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/config_cache.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/arena_award_config.pb.h"
#include "config_rows/imperialexam_config.pb.h"
#include "config_rows/pvp_config.pb.h"

enum class PvpType : int32_t { None = 0, Arena = 1, Plunder = 2, Military = 3, ImperialExamination = 4 };

class PvpConfig : public BaseProtoData {
 public:
  // Every entry in table order; the table is read on the first call. Of two
  // rows of one type the first is kept; an unreadable table gives no entries.
  std::vector<const config::pvp_config*> getAllPvpConfig();
  const config::pvp_config* getPvpConfig(PvpType pvpType);

 private:
  void ReadOnce();
  std::optional<ConfigCache<int, config::pvp_config>> mConfigs;
};

class ArenaAwardConfig : public BaseProtoData {
 public:
  class Data {
   public:
    int arenaRank = 0;
    std::string awardDecription;
  };

  // Reads the whole table.
  ArenaAwardConfig();

  // Every rank's award, or null (logged) when the table gave none.
  const std::vector<Data>* GetArenaTop5Awards() const;

 private:
  std::vector<Data> mAwards;
};

class ImperialexamAnswerData {
 public:
  ImperialexamAnswerData(int index_, std::string answer_) : index(index_), answer(std::move(answer_)) {}

  int index = 0;  // the answer column, 1 to 4
  std::string answer;
};

class ImperialexamConfigData {
 public:
  int QuestionId = 0;
  int AnswerTime = 0;
  std::string QuestionContent;
  std::vector<ImperialexamAnswerData> AnswerList;  // the non-empty answers
};

class ImperialexamConfig : public BaseProtoData {
 public:
  // The question, or null (not cached).
  const ImperialexamConfigData* getImperialexamConfigData(int questionId);

 private:
  std::unordered_map<int, ImperialexamConfigData> mConfigs;
};
