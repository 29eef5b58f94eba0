#include "battle_view/f_show_in.h"

#include <cmath>
#include <exception>
#include <map>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "tween/action/action_player.h"
#include "tween/action/action_script_analysis.h"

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
  engine::Ref<Battle3DRoot> ref(root);
  player->positionInvert = [ref](engine::Vector3 p) { return ref ? ref->getPositionInCanvas1(p) : p; };
  player->positionRevert = [ref](engine::Vector3 p) { return ref ? ref->getStandardPositionInCanvas1(p) : p; };
  return true;
}

void PlayOn(const std::shared_ptr<ShowInRun>& run, BattleCardBase* view, std::vector<VariablesFloat> sets,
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
    start(player, [run](ActionPlayer*) { run->CountDown(); });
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

std::shared_ptr<ShowInRun> ShowInRun::Start(int count, FCallBack callback) {
  // Nothing to bring in: go on at once rather than wait for a count that never falls.
  if (count <= 0) {
    if (callback) callback();
    return nullptr;
  }
  auto run = std::make_shared<ShowInRun>();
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

void ShowInRun::PlayCard(const std::shared_ptr<ShowInRun>& run, FCard* card, int scriptId, float delay) {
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
  engine::Vector3 p = view->position();
  std::map<std::string, float> vars{{"x0", p.x}, {"y0", p.y}, {"z0", p.z}, {"delay", delay}};
  std::string text = *script;
  PlayOn(run, view, {ToVariables(vars)},
         [text](ActionPlayer* player, ActionPlayer::ActionPlayerDelegate done) { player->playAction(text, done); });
}

FCardShowIn::FCardShowIn() : cards(FCardRegistry::getSelfCards()) {}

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

FEnemyShowIn::FEnemyShowIn() : cards(FCardRegistry::getEnemyCards()) {}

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
