// The battle rules as the player waits for them: the fight template file read
// once at start-up (a generated file of a few thousand lines, with the heap it
// leaves held against its size), the skip of a long fight (3 waves of 7 heroes
// a side that each run to the 29th loop, computed at once with every super
// skill released), and one live step as the presentation asks for it (the
// rules' action and its sections). Heap use is counted by replacing the global
// allocator, only while the template file is read so the fights run at full speed.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battle/report/auto_calc_fight.h"
#include "battle/report/fight_report_provider.h"
#include "battle/rules/battle_log.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "battle/rules/template_json.h"
#include "battle/test_support/sample_fight.h"
#include "battle/test_support/template_file_generator.h"
#include "battle/test_support/template_lines.h"

// The replaced allocator below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_heapNow{0};
std::atomic<int64_t> g_allocations{0};
void Counted(void* p, int64_t sign) {
  if (p && g_counting.load(std::memory_order_relaxed)) {
    g_heapNow.fetch_add(sign * static_cast<int64_t>(malloc_usable_size(p)));
    if (sign > 0) g_allocations.fetch_add(1);
  }
}
}  // namespace

void* operator new(size_t size) {
  void* p = malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Counted(p, 1);
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  void* p = malloc(size ? size : 1);
  Counted(p, 1);
  return p;
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept {
  Counted(p, -1);
  free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

constexpr int kLongFightArmy = 17900;
constexpr int kHitAll = 20005;

void QuietRules() {
  battle_log::SetSink([](battle_log::Level, const std::string&) {});
}

void BM_TemplateFileRead(benchmark::State& state) {
  QuietRules();
  const std::vector<std::string> lines = battle_test::GenerateTemplateFile();
  int64_t fileBytes = 0;
  for (const std::string& line : lines) fileBytes += static_cast<int64_t>(line.size()) + 1;
  CSkillTarget::RegisterTarget();
  CSkillMgr& templates = CSkillMgr::Instance();
  int64_t held = 0;
  int64_t allocations = 0;
  {
    // The heap the templates keep: counted from an empty set, over one read.
    templates.Clear();
    g_counting = true;
    const int64_t before = g_heapNow.load();
    const int64_t allocationsBefore = g_allocations.load();
    TemplateLoadResult result = templates.OnJsonLoadSkill(lines);
    held = g_heapNow.load() - before;
    allocations = g_allocations.load() - allocationsBefore;
    templates.Clear();
    g_counting = false;
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
  for (auto _ : state) {
    state.PauseTiming();
    templates.Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(templates.OnJsonLoadSkill(lines));
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["file_bytes"] = static_cast<double>(fileBytes);
  state.counters["held_bytes"] = static_cast<double>(held);
  state.counters["held_per_file_byte"] = static_cast<double>(held) / static_cast<double>(fileBytes);
  state.counters["allocations_per_line"] = static_cast<double>(allocations) / static_cast<double>(lines.size());
  state.SetBytesProcessed(state.iterations() * fileBytes);
}
BENCHMARK(BM_TemplateFileRead)->Unit(benchmark::kMillisecond);

// The JSON reading alone, to tell it from the building of the templates.
void BM_TemplateJsonOnly(benchmark::State& state) {
  const std::vector<std::string> lines = battle_test::GenerateTemplateFile();
  tpl_json::Doc doc;
  std::string error;
  for (auto _ : state)
    for (const std::string& line : lines) benchmark::DoNotOptimize(doc.Parse(line, &error));
}
BENCHMARK(BM_TemplateJsonOnly)->Unit(benchmark::kMillisecond);

// 3 waves of six heroes and an adviser a side, long and even: the player's heroes
// hit every enemy with each common action (and release super skills as they fill),
// the enemies hit, stun and wear the player's heroes down but neither heal nor
// revive, so every enemy of a wave falls in the same loop: with these armies the 29th.
module_fight::PBFightReport LongFight(int waves = 3) {
  battle_test::SampleFightOptions options;
  options.waves = waves;
  options.heroesPerSide = 6;
  options.srcArmy = 400000;
  const char* army = std::getenv("BATTLE_BENCH_DEC_ARMY");
  options.decArmy = army ? std::atoi(army) : kLongFightArmy;
  options.loopMax = 30;
  module_fight::PBFightReport fight = battle_test::SampleFight(options);
  for (module_fight::PBHeroReport& hero : *fight.mutable_square()->mutable_src(0)->mutable_herolist()) {
    if (hero.heroclient().square_hero_type() == module_fight::SQUARE_HERO_ADVISER) continue;
    hero.mutable_commonskill1()->set_skillid(kHitAll);
    hero.mutable_commonskill1()->set_param(10000);
    hero.mutable_heroclient()->set_anger(100);
    hero.mutable_heroformula()->set_attr(5, 100);
  }
  for (module_fight::PBSquareReport& wave : *fight.mutable_square()->mutable_dec()) {
    // Every enemy of a wave as tough as the first one, with the same passive.
    const module_fight::PBHeroAttr first = wave.herolist(0).heroformula();
    for (module_fight::PBHeroReport& hero : *wave.mutable_herolist()) {
      *hero.mutable_heroformula() = first;
      hero.mutable_heroformula()->set_attr(2, options.decArmy);
      hero.clear_passivelist();
      hero.add_passivelist()->set_skillid(500);
      if (hero.heroclient().square_hero_type() == module_fight::SQUARE_HERO_ADVISER) {
        hero.mutable_angerskill()->set_skillid(20009);
        continue;
      }
      for (module_fight::PBHeroSkill* skill : {hero.mutable_commonskill1(), hero.mutable_commonskill2()})
        if (skill->skillid() == 20003) skill->set_skillid(20001);
    }
  }
  return fight;
}

std::vector<std::string> LongFightTemplates() {
  using namespace battle_test::tpl;
  std::vector<std::string> lines = battle_test::SampleTemplates();
  lines.push_back(Skill(kHitAll, {Entry("skill_target_des_all", {Act("common_damage", {{"coeff", 3000}})})}));
  return lines;
}

// Every dice 0: every hit lands and every possible critical happens, so the fight runs the same each time.
class FirstValueDice : public IDiceSource {
 public:
  int Range(DiceSite, int minInclusive, int) override { return minInclusive; }
};
std::shared_ptr<IDiceSource> LongFightDice() { return std::make_shared<FirstValueDice>(); }

void LoadLongFightTemplates() {
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CFightManager::Instance();
  CSkillMgr::Instance().OnJsonLoadSkill(LongFightTemplates());
}

void BM_SkipLongFight(benchmark::State& state) {
  QuietRules();
  LoadLongFightTemplates();
  const module_fight::PBFightReport fight = LongFight(static_cast<int>(state.range(0)));
  int wins = 0;
  int64_t steps = 0;
  int64_t allocations = 0;
  int64_t parseAllocations = 0;
  int loops = 0;
  int waves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CFightManager::Instance().SetDice(LongFightDice());
    auto provider = std::make_shared<FightReportProvider>(fight, std::nullopt);
    std::shared_ptr<FSquare> square;
    provider->getSquare(square);
    const bool count = state.iterations() == 0;  // the first run also counts its allocations
    g_counting = count;
    const int64_t allocationsBefore = g_allocations.load();
    state.ResumeTiming();
    AutoCalcFight skip(provider, square, [&wins](bool win) { wins += win ? 1 : 0; });
    state.PauseTiming();
    g_counting = false;
    if (count) {
      allocations = g_allocations.load() - allocationsBefore;
      g_counting = true;
      const int64_t parseBefore = g_allocations.load();
      for (const auto* report : CFightManager::Instance().EndReports())
        for (const auto& act : report->command().all_cmd_list().all_cmd_list()) benchmark::DoNotOptimize(FReportParse::parse(act));
      parseAllocations = g_allocations.load() - parseBefore;
      g_counting = false;
    }
    const CFightManager& manager = CFightManager::Instance();
    loops = manager.FightVerify().Loop();
    waves = static_cast<int>(manager.EndReports().size());
    steps = 0;
    for (const auto* report : manager.EndReports()) steps += report->command().all_cmd_list().all_cmd_list_size();
    state.ResumeTiming();
  }
  state.counters["waves"] = waves;
  state.counters["loops_per_wave"] = waves ? static_cast<double>(loops) / waves : 0;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["won"] = wins == static_cast<int>(state.iterations()) ? 1 : 0;
  state.counters["allocations_per_step"] = steps ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
  state.counters["of_which_sections"] = steps ? static_cast<double>(parseAllocations) / static_cast<double>(steps) : 0;
}
// The argument is the count of waves, so that the growth with the fight's length shows.
BENCHMARK(BM_SkipLongFight)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LiveStep(benchmark::State& state) {
  QuietRules();
  LoadLongFightTemplates();
  const module_fight::PBFightReport fight = LongFight();
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CFightManager::Instance().SetDice(LongFightDice());
    FightReportProvider provider(fight, std::nullopt);
    std::shared_ptr<FSquare> square;
    provider.getSquare(square);
    state.ResumeTiming();
    // One wave, step by step, as the presentation asks; full cards released as they fill.
    for (int i = 0; i < 2000; ++i) {
      std::optional<FSectionList> sections;
      const Ret r = provider.getSection(sections);
      ++steps;
      if (r != Ret::Success && r != Ret::Repeated) break;
      for (const auto& card : square->cards)
        if (card->morale() >= card->moral_max) provider.pushHeroForSkill(card->hero_square, card->hero_index, true);
      if (sections)
        for (const FSection& section : *sections)
          for (const FMoral& moral : section._morals)
            for (const auto& card : square->cards)
              if (card->hero_index == moral.hero_index) card->set_morale(moral.get_value());
    }
  }
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiveStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
