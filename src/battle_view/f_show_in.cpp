#include "battle_view/f_show_in.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_tween.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "tween/action/action_player.h"
#include "tween/action/action_script_analysis.h"
#include "tween/action/action_tree_pool.h"

namespace {

constexpr float kStep = 0.05f;
constexpr float kShowInPi = 3.14159265358979323846f;

VariablesFloat ToVariables(const std::map<std::string, float>& m) {
  VariablesFloat v;
  for (const auto& [k, value] : m) v.Set(k, value);
  return v;
}

// The root's conversions on the card's player, so the script works in design pixels.
bool InstallConverters(ActionPlayer* player) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return false;
  // The skills' conversions, which read the scene's root when the script runs: a card's view has
  // them from its making (one made without a scene root gets them now).
  if (!player->positionInvert.get() || !player->positionRevert.get()) FTween::PrepareScriptHost(player->gameObject());
  return true;
}

// The run a script's end counts down, by address and start: it fits inside the callback, so
// ending a card's script allocates nothing, and a run started again since is not counted.
struct RunMark {
  ShowInRun* run;
  uint64_t serial;
};

void CountDown(RunMark mark) {
  if (mark.run->serial == mark.serial) mark.run->CountDown();
}

void PlayOn(ShowInRun* run, BattleCardBase* view, std::vector<VariablesFloat> sets,
            const std::function<void(ActionPlayer*, ActionPlayer::ActionPlayerDelegate)>& start) {
  ActionPlayer* player = ActionPlayer::Get(view->gameObject());
  if (player->isPlaying()) player->stop();
  player->setVariables(std::move(sets));
  // Without a scene root no script plays; the card already stands at its place.
  if (!InstallConverters(player)) {
    run->CountDown();
    return;
  }
  try {
    start(player, [mark = RunMark{run, run->serial}](ActionPlayer*) { CountDown(mark); });
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("show-in script failed: ") + e.what());
    if (player->isPlaying()) player->stop();
    run->CountDown();
  }
}

// The numbers a card's show-in script reads: where it stands and its delay. Kept in a ring the
// scripts read them from while they play, so a show-in copies none into its player.
struct ShowInVariables {
  ScriptVariables at;  // x0, y0, z0
  float delay = 0;
  double Get(const std::string& name) const { return name == "delay" ? delay : at.Get(name); }
};
// Two show-ins of fourteen cards a wave, each over within a second or two: a later wave's finds
// the earlier ones' entries long done.
std::array<ShowInVariables, 64> g_showInVariables;
size_t g_nextVariables = 0;

void PlayText(ShowInRun* run, BattleCardBase* view, const std::string& text, const ShowInVariables& values) {
  ActionPlayer* player = ActionPlayer::Get(view->gameObject());
  if (player->isPlaying()) player->stop();
  ShowInVariables* vars = &g_showInVariables[g_nextVariables++ % g_showInVariables.size()];
  *vars = values;
  player->clearVariables();
  player->variableGetterFunction = VariableGetterDelegate([vars](const std::string& name) { return vars->Get(name); });
  // Without a scene root no script plays; the card already stands at its place.
  if (!InstallConverters(player)) {
    run->CountDown();
    return;
  }
  try {
    player->playAction(text, [mark = RunMark{run, run->serial}](ActionPlayer* p) {
      p->variableGetterFunction = VariableGetterDelegate();
      CountDown(mark);
    });
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("show-in script failed: ") + e.what());
    if (player->isPlaying()) player->stop();
    run->CountDown();
  }
}

// A card that fell in an earlier wave stays hidden.
void Activate(BattleCardBase* view, const FCard& card) {
  view->gameObject()->SetActive(true);
  view->set_visible(!card.isDeath);
}

}  // namespace

namespace {
// Runs are kept and started again: a wave's show-in makes none. One whose cards' scripts were
// stopped never counts down; past a few of those the oldest is taken again.
std::vector<std::unique_ptr<ShowInRun>>& Runs() {
  static std::vector<std::unique_ptr<ShowInRun>> runs;
  return runs;
}
uint64_t g_lastRun = 0;
constexpr size_t kRuns = 8;
}  // namespace

void ShowInRun::PrepareRuns() {
  std::vector<std::unique_ptr<ShowInRun>>& runs = Runs();
  runs.reserve(kRuns);
  while (runs.size() < 2) runs.push_back(std::make_unique<ShowInRun>());
}

ShowInRun* ShowInRun::Start(int count, FCallBack callback) {
  // Nothing to bring in: go on at once rather than wait for a count that never falls.
  if (count <= 0) {
    if (callback) callback();
    return nullptr;
  }
  std::vector<std::unique_ptr<ShowInRun>>& runs = Runs();
  ShowInRun* run = nullptr;
  for (const auto& r : runs)
    if (r->count <= 0) run = r.get();
  if (run == nullptr && runs.size() < kRuns) run = runs.emplace_back(std::make_unique<ShowInRun>()).get();
  if (run == nullptr)
    for (const auto& r : runs)
      if (run == nullptr || r->serial < run->serial) run = r.get();
  run->serial = ++g_lastRun;
  run->count = count;
  run->callback = std::move(callback);
  return run;
}

void ShowInRun::CountDown() {
  if (count <= 0) return;
  if (--count == 0 && callback) {
    FCallBack f = std::move(callback);
    callback = nullptr;
    f();
  }
}

void ShowInRun::PrepareScripts(size_t cards) {
  for (int id : {kShowIn, kBossShowIn}) {
    const std::string* script = BattleServices::scripts().getActionScript(id);
    if (script == nullptr || script->empty()) continue;
    try {
      ActionTreePool::Instance().prepare(*script, cards + 1);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("show-in script: ") + e.what());
    }
  }
}

void ShowInRun::PlayCard(ShowInRun* run, FCard* card, int scriptId, float delay) {
  BattleCardBase* view = card ? FCardRegistry::getModel(card->hero_index) : nullptr;
  if (view) Activate(view, *card);
  if (card == nullptr || view == nullptr || card->square_hero_type == 2) {
    run->CountDown();
    return;
  }
  const std::string* script = BattleServices::scripts().getActionScript(scriptId);
  if (!script || script->empty()) {
    engine::Debug::LogWarning("show-in script " + std::to_string(scriptId) + " has no text");
    run->CountDown();
    return;
  }
  const engine::Vector3 p = view->position();
  ShowInVariables values;
  values.at.x0 = p.x;
  values.at.y0 = p.y;
  values.at.z0 = p.z;
  values.delay = delay;
  PlayText(run, view, *script, values);
}

namespace {
// The sides' lists keep their room from show-in to show-in.
std::vector<FCard*> g_sideLists[2];

void TakeList(std::vector<FCard*>& cards, int side) {
  cards.swap(g_sideLists[side]);
  cards.clear();
  for (const CardEntry& e : FCardRegistry::entries())
    if (e.card && (side == 0 ? e.card->isSelf() : e.card->isEnemy())) cards.push_back(e.card.get());
}

void GiveBackList(std::vector<FCard*>& cards, int side) {
  if (cards.capacity() > g_sideLists[side].capacity()) cards.swap(g_sideLists[side]);
}
}  // namespace

void ShowInRun::PrepareLists(size_t cards) {
  for (std::vector<FCard*>& list : g_sideLists) list.reserve(cards);
}

FCardShowIn::FCardShowIn() { TakeList(cards, 0); }
FCardShowIn::~FCardShowIn() { GiveBackList(cards, 0); }

void FCardShowIn::play(FCallBack callback) {
  auto run = ShowInRun::Start(static_cast<int>(cards.size()), std::move(callback));
  if (!run) return;
  for (size_t i = 0; i < cards.size(); ++i)
    ShowInRun::PlayCard(run, cards[i], ShowInRun::kShowIn, static_cast<float>(i + 1) * kStep);
}

std::vector<engine::Vector3> FCardShowIn::getHeroInPositions(int num, engine::Vector3 center, float radius) {
  static const float kStart[] = {0, 0, 180, 270, 270, 270, 180};
  std::vector<engine::Vector3> out;
  if (num < 1 || num > 6) return out;
  const float start = kStart[num] * kShowInPi / 180.0f;
  for (int i = 0; i < num; ++i) {
    float a = start + static_cast<float>(i) * 2 * kShowInPi / static_cast<float>(num);
    out.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a), center.z});
  }
  return out;
}

void FCardShowIn::play2(FCallBack callback) {
  const int n = static_cast<int>(cards.size());
  auto run = ShowInRun::Start(n, std::move(callback));
  if (!run) return;
  // Six cards at most stand on a side; more have no circle place and come in like the first six.
  std::vector<engine::Vector3> points = getHeroInPositions(n > 6 ? 6 : n, {320, 300, 0}, 120);
  std::map<std::string, float> centre{{"cx", 320}, {"cy", 300}, {"cz", 0}};
  const std::string* text = BattleServices::scripts().getActionScript(ShowInRun::kCircleShowIn);
  ActionPtr parsed;
  if (text && !text->empty()) {
    try {
      parsed = ActionScriptAnalysis::Instance().analysis(*text);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("circle show-in script: ") + e.what());
    }
  }
  for (int i = 0; i < n; ++i) {
    FCard* card = cards[i];
    BattleCardBase* view = FCardRegistry::getModel(card->hero_index);
    if (view) Activate(view, *card);
    if (view == nullptr || card->square_hero_type == 2 || !parsed) {
      run->CountDown();
      continue;
    }
    engine::Vector3 from = points[i % points.size()];
    engine::Vector3 p = view->position();
    std::map<std::string, float> vars{{"x0", from.x}, {"y0", from.y}, {"z0", from.z - 1},
                                      {"delay", static_cast<float>(i + 1) * kStep},
                                      {"x1", p.x}, {"y1", p.y}, {"z1", p.z}};
    PlayOn(run, view, {ToVariables(vars), ToVariables(centre)},
           [parsed](ActionPlayer* player, ActionPlayer::ActionPlayerDelegate done) { player->playAction(parsed, done); });
  }
}

FEnemyShowIn::FEnemyShowIn() { TakeList(cards, 1); }
FEnemyShowIn::~FEnemyShowIn() { GiveBackList(cards, 1); }

void FEnemyShowIn::play(FCallBack callback) {
  auto run = ShowInRun::Start(static_cast<int>(cards.size()), std::move(callback));
  if (!run) return;
  const int total = run->count;
  int bosses = 0;
  for (int n = 1; n <= total; ++n) {
    FCard* card = cards[n - 1];
    if (card->square_hero_type != 2 && card->isBoss) {
      // The count as it stands when the boss is reached: cards already in have counted down.
      ShowInRun::PlayCard(run, card, ShowInRun::kBossShowIn, static_cast<float>(run->count - bosses) * kStep);
      ++bosses;
    } else {
      ShowInRun::PlayCard(run, card, ShowInRun::kShowIn, static_cast<float>(n - bosses) * kStep);
    }
  }
}

FBreath::FBreath() {
  RegisterMethod("BreathOut", &FBreath::BreathOut);
  RegisterMethod("BreathIn", &FBreath::BreathIn);
}

void FBreath::StartBreath() {
  if (isBreath) return;
  randomTime = engine::Random::Range(0.0f, 3.0f);
  isBreath = true;
  mPos = transform()->localPosition();
  Invoke("BreathOut", randomTime);
}

void FBreath::BreathOut() { HalfBreath(mPos - mAmplitude, uikit::UITweener::Method::EaseInOut, &FBreath::BreathIn); }

void FBreath::BreathIn() { HalfBreath(mPos + mAmplitude, uikit::UITweener::Method::EaseOut, &FBreath::BreathOut); }

void FBreath::HalfBreath(engine::Vector3 to, uikit::UITweener::Method method, void (FBreath::*next)()) {
  if (!isBreath) {
    EndBreath();
    return;
  }
  uikit::TweenPosition* t = uikit::TweenPosition::Begin(gameObject(), mBreathTime, to);
  t->method = method;
  tw = t;
  t->onFinished.clear();
  uikit::EventDelegate::Add(t->onFinished, engine::Bind(this, next), true);
}

void FBreath::EndBreath() {
  if (tw) {
    tw->set_enabled(false);
    engine::Object::DestroyImmediate(tw.get());
    tw = nullptr;
  }
  isBreath = false;
  transform()->set_localPosition(mPos);
}

void FBreath::Breath(engine::GameObject* go, bool boo) {
  if (go == nullptr) return;
  FBreath* b = go->GetComponent<FBreath>();
  if (b == nullptr) return;
  if (boo)
    b->StartBreath();
  else
    b->EndBreath();
}

void FBreath::OnDestroy() {
  if (isBreath) EndBreath();
}

void FPlot::play(FCallBack complete) {
  engine::Debug::Log(">>>playPlot");
  if (complete) complete();
}
