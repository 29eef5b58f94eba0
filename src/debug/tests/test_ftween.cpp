/*
 * Plays one skill between the cards of a test scene. It looks up the skill's card, bullet and hit
 * scripts, runs the card script on the attacker and one bullet per target, and lets the scripts
 * call back into the tween through registered names; the verb attack is what starts a target's hit
 * script. Each script started is counted, and playComplete is called when the count falls back to
 * zero. The callbacks hold the tween weakly, so the caller of Start must keep the returned pointer
 * for as long as the verbs are to act.
 */
#include "debug/tests/test_ftween.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "battle/report/section.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/f_scene_effects.h"
#include "battle_view/f_shake.h"
#include "config/tables/audio_effect.h"
#include "config/proto_manager.h"
#include "config/tables/skill.h"
#include "core/textutil/cs_number.h"
#include "debug/console/debug_numbers.h"
#include "debug/console/word_support.h"
#include "debug/tests/test_fight_ui_popup.h"
#include "debug/tests/test_script_editor.h"
#include "engine/debug.h"
#include "engine/random.h"
#include "tween/action/action_player.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "widgets/controls/time_scale_manager.h"

namespace {

constexpr int kFallbackSkill = 49;

// The table, which a scene with rows of its own may do without; without a scene it must be there.
template <class T>
T* Lookup(const TestScriptEditor* scene) {
  return scene ? ProtoManager::Instance().getProto<T>() : &debug_words::Table<T>();
}

// A row of the scene's own wins over the table. The text is copied into a shared string, so target
// data can hold it independently of the row; null means there is no such script.
std::shared_ptr<const std::string> ActionScript(int id) {
  const TestScriptEditor* scene = TestScriptEditor::Current();
  if (const std::string* text = scene ? scene->action(id) : nullptr) return std::make_shared<const std::string>(*text);
  ActionConfig* table = Lookup<ActionConfig>(scene);
  std::optional<std::string> text = table ? table->getActionScript(id) : std::nullopt;
  return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
}

// The skill's three action ids, or none.
std::optional<std::array<int, 3>> SkillActions(int id) {
  const TestScriptEditor* scene = TestScriptEditor::Current();
  if (const TestScriptEditor::SkillRow* row = scene ? scene->skill(id) : nullptr)
    return std::array<int, 3>{row->CardAction, row->BulletAction, row->AttackedAction};
  SkillConfig* table = Lookup<SkillConfig>(scene);
  if (const SkillConfigData* row = table ? table->getSkill(id) : nullptr)
    return std::array<int, 3>{row->cardActionId, row->bulletActionId, row->attackedActionId};
  return std::nullopt;
}

TestFightUIPopup& Popups() {
  TestFightUIPopup* layer = TestFightUIPopup::Instance();
  if (!layer) throw std::runtime_error("the test scene has no fight pop-up layer");
  return *layer;
}

Battle3DRoot& Root() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (!root) throw std::runtime_error("the test scene has no battle root");
  return *root;
}

// Both conversions ask for the root at each call, not once at the start; while there is none,
// positions pass through unchanged.
void Convert(ActionPlayer* player) {
  player->positionInvert = [](engine::Vector3 p) {
    return Battle3DRoot::Instance() ? Battle3DRoot::Instance()->getPositionInCanvas1(p) : p;
  };
  player->positionRevert = [](engine::Vector3 p) {
    return Battle3DRoot::Instance() ? Battle3DRoot::Instance()->getStandardPositionInCanvas1(p) : p;
  };
}

// A uniform draw from 10 to 9998.
int RandomAmount() { return engine::Random::Range(10, 9999); }

}  // namespace

std::shared_ptr<TestFTween> TestFTween::Start(BattleCardBase* card1, const std::vector<BattleCardBase*>& card2s,
                                              int skillId, FCallBack tweenComplete) {
  // A shared_ptr must own the tween before playSkill runs, since weak_from_this, which the
  // callbacks are built on, is empty until then. playComplete is stored first because a null
  // attacker calls it at once, before Start has returned.
  std::shared_ptr<TestFTween> tween(new TestFTween());
  tween->playComplete = std::move(tweenComplete);
  tween->playSkill(card1, card2s, skillId);
  return tween;
}

void TestFTween::playSkill(BattleCardBase* card1, const std::vector<BattleCardBase*>& hiters, int skillId) {
  mAttacker = card1;
  if (!mAttacker) {
    engine::Debug::LogError("attacker is null");
    if (playComplete) playComplete();
    return;
  }
  std::optional<std::array<int, 3>> actions = SkillActions(skillId);
  // An unknown skill is logged and replaced by the fallback; if that has no row either, there is
  // nothing to play and it throws.
  if (!actions) {
    const std::string id = std::to_string(skillId);
    engine::Debug::LogError("@VeZaz----SkillId" + id + "(" + id + ") can not find, please check skillConfig!!!");
    actions = SkillActions(kFallbackSkill);
    if (!actions) throw std::runtime_error("no skill " + std::to_string(kFallbackSkill) + " to fall back on");
  }
  const std::shared_ptr<const std::string> cardScript = ActionScript((*actions)[0]);
  const std::shared_ptr<const std::string> bulletScript = ActionScript((*actions)[1]);
  const std::shared_ptr<const std::string> hitScript = ActionScript((*actions)[2]);
  ActionPlayer::play_shake = [](engine::GameObject* go, engine::Vector3 amplitude, float t) {
    FShake::Shake(go, amplitude, t);
  };
  ActionPlayer::play_earth_quake = [](engine::Vector3 amplitude, float t) { FShake::EarthQuake(amplitude, t); };
  ActionPlayer::play_sound = [](const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(name);
  };
  mBuffer = std::make_shared<BufferData>();
  mBuffer->card = mAttacker;
  const bool noBullet = !bulletScript || bulletScript->empty();
  const engine::Vector3 a = mAttacker->position();
  mVariables = ScriptVariables{};
  mVariables.x0 = a.x;
  mVariables.y0 = a.y;
  mVariables.z0 = a.z;
  mVariables.up = static_cast<float>(mAttacker->hero_square);
  // Needs x0, y0, z0 and up filled in already, as it copies mVariables and adds the target. The
  // angle runs from attacker to target: a target 100 to the right and 100 up gives 45, one
  // straight to the left 180.
  auto targetSet = [this, a](BattleCardBase* target) {
    const engine::Vector3 t = target->position();
    // The attacker's set joined by the target's place and its direction in degrees.
    ScriptVariables joined = mVariables;
    std::tie(joined.hasTarget, joined.x1, joined.y1, joined.z1) = std::make_tuple(true, t.x, t.y, t.z);
    joined.angle = std::atan2(t.y - a.y, t.x - a.x) * 180.0f / 3.1415927f;
    return joined;
  };
  for (BattleCardBase* target : hiters) {
    // Each target gets data of its own, held by both the buffer and the card. Without a bullet
    // script the loop stops there, and the hit waits for the card script to call attack.
    auto td = std::make_shared<TargetData>();
    td->target = target;
    td->actionAttacked = hitScript;
    td->variables = targetSet(target);
    target->targetData = td;
    mBuffer->targets.push_back(td);
    if (noBullet) continue;
    Battle3DRoot& root = Root();
    engine::GameObject* bullet = engine::GameObject::Create("bullet", root.canvas1());
    bullet->transform()->set_localScale({1, 1, 1});
    bullet->transform()->set_localEulerAngles({0, 0, 0});
    bullet->transform()->set_localPosition(mAttacker->transform()->localPosition());
    // The bullet carries this one target's data, so attack called from its script finds the right
    // card.
    auto* model = bullet->AddComponent<BattleBulletModel>();
    model->bufferData = mBuffer;
    model->targetData = td;
    ActionPlayer* player = ActionPlayer::Get(bullet);
    Convert(player);
    Bind(player, 3);
    ++mBullets;
    Play(player, *bulletScript, &td->variables, [](engine::GameObject* go) { engine::Object::Destroy(go); });
  }
  mAttacker->bufferData = mBuffer;
  if (!mBuffer->targets.empty()) {
    // The attacker may be among its own targets. Its targetData is then the first other card's,
    // replacing what the loop set, or an empty record that playAttack ignores. The script
    // variables still describe the first target, even if that is the attacker.
    std::shared_ptr<TargetData> other;
    for (const auto& td : mBuffer->targets)
      if (td->target->index != mAttacker->index) {
        other = td;
        break;
      }
    mAttacker->targetData = other ? other : std::make_shared<TargetData>();
    mAttackerTargetSet = targetSet(mBuffer->targets.front()->target);
  } else {
    mAttackerTargetSet = mVariables;
  }
  if (!cardScript) return;
  ActionPlayer* player = ActionPlayer::Get(mAttacker->gameObject());
  Convert(player);
  Bind(player, 2);
  Play(player, *cardScript, &mAttackerTargetSet, nullptr);
}

// Counts the player before starting it, as the end callback takes the count down again. vars is
// kept as a bare pointer and read whenever the script asks for a name, so it must outlive the run.
// When the tween is gone by the end, onEnd still runs, so a bullet is destroyed all the same.
void TestFTween::Play(ActionPlayer* player, const std::string& script, const ScriptVariables* vars,
                      std::function<void(engine::GameObject*)> onEnd) {
  ++mPlayerCount;
  player->clearVariables();
  player->variableGetterFunction = VariableGetterDelegate([vars](const std::string& name) { return vars->Get(name); });
  std::weak_ptr<TestFTween> weak = weak_from_this();
  player->playAction(script, [weak, onEnd = std::move(onEnd)](ActionPlayer* p) {
    engine::GameObject* go = p->gameObject();
    p->variableGetterFunction = VariableGetterDelegate();
    if (auto self = weak.lock()) self->decreasePlayerCount(go);
    if (onEnd) onEnd(go);
  });
}

// Serves a script that has ended and one about to be replaced: it drops the player's verbs and
// stops it. The count does not go below zero, and playComplete fires only on the step from 1 to 0.
// With a card script and two bullets running and no hits, the third end fires it.
void TestFTween::decreasePlayerCount(engine::GameObject* go) {
  if (go)
    if (ActionPlayer* player = go->GetComponent<ActionPlayer>()) {
      player->clearRegisteredFunctions();
      player->stop();
    }
  if (mPlayerCount < 1) return;
  if (--mPlayerCount == 0 && playComplete) playComplete();
}

// Groups add up: 1 is the common set, 2 adds the verbs for cards, and 3, used for bullets, adds
// playDamagePercent with two parameters.
void TestFTween::Bind(ActionPlayer* player, int groups) {
  registerFunction1(player);
  if (groups >= 2) registerFunction2(player);
  if (groups >= 3) registerFunction3(player);
}

void TestFTween::registerFunction1(ActionPlayer* player) {
  std::weak_ptr<TestFTween> weak = weak_from_this();
  // Wraps a member function as a verb. If the tween is gone when a script calls it, the verb does
  // nothing.
  auto verb = [weak](void (TestFTween::*fn)(engine::GameObject*)) {
    return ActionFunctions::CallFuncDelegateG([weak, fn](engine::GameObject* go) {
      if (auto self = weak.lock()) ((*self).*fn)(go);
    });
  };
  auto verb1 = [weak](void (TestFTween::*fn)(engine::GameObject*, const std::string&)) {
    return ActionFunctions::CallFuncDelegate1G([weak, fn](engine::GameObject* go, const std::string& p) {
      if (auto self = weak.lock()) ((*self).*fn)(go, p);
    });
  };
  auto nothing = ActionFunctions::CallFuncDelegateG([](engine::GameObject*) {});
  player->registerFunction("attack", verb(&TestFTween::playAttack));
  player->registerFunction("playSkillMovie", verb(&TestFTween::playSkillMovie));
  player->registerFunction("playDamage", verb(&TestFTween::playDamage));
  player->registerFunction("playCure", verb(&TestFTween::playCure));
  // These three names are registered with an empty body: a script can call them and nothing
  // happens.
  player->registerFunction("releaseMoral", nothing);
  player->registerFunction("integrateMoral", nothing);
  player->registerFunction("heroTalk", nothing);
  player->registerFunction("playEffectHere", verb1(&TestFTween::playEffectHere));
  player->registerFunction("playTailEffect", verb1(&TestFTween::playTailEffect));
}

void TestFTween::registerFunction2(ActionPlayer* player) {
  std::weak_ptr<TestFTween> weak = weak_from_this();
  auto verb1 = [weak](void (TestFTween::*fn)(engine::GameObject*, const std::string&)) {
    return ActionFunctions::CallFuncDelegate1G([weak, fn](engine::GameObject* go, const std::string& p) {
      if (auto self = weak.lock()) ((*self).*fn)(go, p);
    });
  };
  player->registerFunction("playDamagePercent", verb1(&TestFTween::playDamagePercent2));
  player->registerFunction("cameraAction", verb1(&TestFTween::cameraAction));
  player->registerFunction("timeScaleTo", verb1(&TestFTween::timeScaleTo));
  player->registerFunction("timeScaleIf", verb1(&TestFTween::timeScaleTo));
}

void TestFTween::registerFunction3(ActionPlayer* player) {
  std::weak_ptr<TestFTween> weak = weak_from_this();
  player->registerFunction("playDamagePercent", ActionFunctions::CallFuncDelegate2G(
                                                    [weak](engine::GameObject* go, const std::string& p0,
                                                           const std::string& p1) {
                                                      if (auto self = weak.lock()) self->playDamagePercent3(go, p0, &p1);
                                                    }));
}

void TestFTween::playAttack(engine::GameObject* go) {
  // The attacker's card and a bullet are both looked up as BattleObjectBase, so the target comes
  // from whichever object runs the script.
  auto* obj = go ? go->GetComponent<BattleObjectBase>() : nullptr;
  if (!obj) throw std::runtime_error("attack on an object that is no battle object");
  std::shared_ptr<TargetData> td = obj->targetData;
  if (!td || !td->actionAttacked || td->actionAttacked->empty() || !td->target) return;
  // A card never plays the hit script on itself.
  if (td->target->index == mAttacker->index) return;
  engine::GameObject* targetGo = td->target->gameObject();
  ActionPlayer* player = ActionPlayer::Get(targetGo);
  Convert(player);
  // A target still playing gives up its script first: a count of 3 falls to 2, and Play lifts it
  // to 3 again. This also clears its verbs, so Bind has to come afterwards.
  if (player->isPlaying()) decreasePlayerCount(targetGo);
  player->clearRegisteredFunctions();
  Bind(player, 2);
  Play(player, *td->actionAttacked, &td->variables, nullptr);
}

void TestFTween::playSkillMovie(engine::GameObject*) { Popups().PlaySkillAnim(0); }

void TestFTween::playDamage(engine::GameObject* go) {
  if (TestCard* card = go ? go->GetComponent<TestCard>() : nullptr) playDamageShow(card, false, 0);
}

// The number shown is drawn afresh on each call and is not the share taken from damageLeft.
// Passing a list instead of an int picks the pop-up layer's queueing overload.
void TestFTween::playDamageShow(BattleCardBase* cardModel, bool isUseDamageValueShow, float offsety) {
  const FDamage damage(cardModel->index, RandomAmount());
  engine::Vector3 p = Root().getStandardPositionInCanvas1(cardModel->transform()->localPosition());
  if (isUseDamageValueShow) p.y += offsety;
  Popups().PlayFightUIEffect(p, TestFightUIPopup::UIEffectType::SubHP, std::vector<int>{damage.get_value()});
}

void TestFTween::playDamagePercent2(engine::GameObject* go, const std::string& p0) { playDamagePercent3(go, p0, nullptr); }

void TestFTween::playDamagePercent3(engine::GameObject* go, const std::string& p0, const std::string* p1) {
  const float percent = debug_numbers::ReadFloat(p0);
  const float offset = p1 == nullptr || p1->empty() ? 0.0f : debug_numbers::ReadFloat(*p1);
  TestCard* card = go ? go->GetComponent<TestCard>() : nullptr;
  if (!card) return;
  if (std::shared_ptr<TargetData> td = card->targetData) {
    // A percent of 0 or less takes all that is left. Otherwise it is a share of the whole damage,
    // with halves rounded to even: 25 percent of 10 is 2.5 and takes 2, 35 percent is 3.5 and
    // takes 4. An amount below 1 leaves damageLeft alone.
    const int amount =
        percent <= 0 ? td->damageLeft : static_cast<int>(textutil::RoundHalfToEven(percent * td->damage() / 100.0));
    if (amount >= 1) td->damageLeft -= amount;
  }
  playDamageShow(card, true, offset);
}

void TestFTween::playCure(engine::GameObject* go) {
  if (!go || !go->GetComponent<TestCard>()) return;
  const engine::Vector3 p = Root().getStandardPositionInCanvas1(go->transform()->localPosition());
  Popups().PlayFightUIEffect(p, TestFightUIPopup::UIEffectType::AddHP, RandomAmount());
}

void TestFTween::playEffectHere(engine::GameObject* go, const std::string& eid) {
  const int id = debug_numbers::ReadInt(eid);
  EffectManager* effects = EffectManager::Instance();
  if (!effects) throw std::runtime_error("no effect manager in the test scene");
  effects->ShowSceneEffect(id, go->transform()->parent(), go->transform()->localPosition());
}

void TestFTween::playTailEffect(engine::GameObject* go, const std::string& eid) {
  // The object may be destroyed before the timer fires, so it is held by a Ref and checked again
  // then. eid is copied because the timer runs after this call has returned.
  engine::Ref<engine::GameObject> target(go);
  FTimer::addTimer(0.5f, [target, eid] {
    engine::GameObject* g = target.get();
    if (!g || g->GetComponent<FTailEffect>()) return;
    BaseEffect* effect = g->GetComponentInChildren<BaseEffect>();
    if (!effect) {
      engine::Debug::LogError("can not find BaseEffct!!!!");
      return;
    }
    effect->gameObject()->AddComponent<FTailEffect>()->SetData(eid);
  });
}

void TestFTween::cameraAction(engine::GameObject*, const std::string& p0) {
  const int id = debug_numbers::ReadInt(p0);
  Battle3DRoot& root = Root();
  engine::Camera* camera = root.cameraBattle();
  if (!camera) throw std::runtime_error("the battle root has no camera");
  engine::GameObject* cameraGo = camera->gameObject();
  ActionPlayer* player = ActionPlayer::Get(cameraGo);
  player->positionInvert = [](engine::Vector3 p) {
    return Battle3DRoot::Instance() ? Battle3DRoot::Instance()->getCameraPositionInCanvas1(p) : p;
  };
  player->positionRevert = [](engine::Vector3 p) {
    return Battle3DRoot::Instance() ? Battle3DRoot::Instance()->getCameraStandardPositionInCanvas1(p) : p;
  };
  // A running camera script is stopped even when the new id has no script. The new one sees the
  // attacker's variables without a target, and no verbs are bound for it.
  if (player->isPlaying()) decreasePlayerCount(cameraGo);
  std::shared_ptr<const std::string> script = ActionScript(id);
  if (!script) return;
  Play(player, *script, &mVariables, nullptr);
}

// p0 is a whole percentage of the fight speed: at speed 2, 50 gives a scale of 1 and 100 gives 2.
void TestFTween::timeScaleTo(engine::GameObject*, const std::string& p0) {
  mTimeScaleFactor = debug_numbers::ReadInt(p0);
  TimeScaleManager::ChangeTimeScale(TimeScaleManager::fightSpeed() * static_cast<float>(mTimeScaleFactor) / 100.0f);
}
