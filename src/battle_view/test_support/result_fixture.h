/*
 * One object answers for three interfaces and writes calls as text into a single log, so a test
 * can check their order across sounds, stories and battle entries. The answers it gives come from
 * flags the test sets beforehand. PlayMusic and PlayTalk leave no entry.
 */
#pragma once
// For the result screens' tests (their files include the player's headers):
// a recorder of sounds, stories and the result host's calls, drop entries, and
// the golden texts of the screens.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle_view/battle_result_host.h"
#include "battle_view/battle_services.h"
#include "props/module_props.pb.h"

namespace battle_view_test {

inline constexpr int kNormal = 1, kArena = 3, kGuildBoss = 6, kWhereGo = 7;

inline module_props::PBPropsInfo Prop(int type, int id, int num, int infoId = 0) {
  module_props::PBPropsInfo p;
  p.set_props_type(type);
  p.set_props_id(id);
  p.set_props_num(num);
  // An infoId of 0 counts as not given and falls back to id: Prop(1, 5, 2) gets info id 5.
  p.set_props_info_id(infoId ? infoId : id);
  return p;
}

class ResultRecorder : public IBattleSound, public IBattleStory, public IBattleResultHost {
 public:
  std::vector<std::string> log;
  bool levelUp = false;
  bool storyStarts = false;
  std::function<void()> storyEnd;
  void PlayOneShot(const std::string& path) override { log.push_back("sound " + path); }
  void PlayMusic(int) override {}
  void PlayTalk(int) override {}
  void StopMusic() override { log.push_back("music stop"); }
  bool TryToTrigger(int type, int value, std::function<void()> done) override {
    log.push_back("story " + std::to_string(type) + " " + std::to_string(value));
    // A started story parks its callback in storyEnd for the test to run, and a second start
    // overwrites it. Otherwise the callback runs before the return, so the caller's continuation
    // happens inside this call.
    if (storyStarts) {
      storyEnd = std::move(done);
      return true;
    }
    if (done) done();
    return false;
  }
  bool CheckLevelUp(float, float) override { return levelUp; }
  void EnterStageBattle(int id) override { log.push_back("enter stage " + std::to_string(id)); }
  void EnterActiveBattle(int id) override { log.push_back("enter active " + std::to_string(id)); }
  bool WhereGoFinished() override { return true; }
  bool bubbleFills = false;
  bool FillItemBubble(engine::GameObject*, int, bool) override { return bubbleFills; }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace battle_view_test
