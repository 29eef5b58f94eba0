#include "battle_view/f_tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <type_traits>
#include <unordered_map>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/f_control.h"
#include "battle_view/fight_data.h"
#include "widgets/controls/time_scale_manager.h"
#include "engine/debug.h"
#include "tween/action/action_player.h"
#include "tween/action/action_script_analysis.h"
#include "tween/action/action_tree_pool.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"
#include "engine/rounding.h"

namespace {

enum UIEffectType { AddHP = 0, SubHP = 1, Dodge = 2, Critical = 3, Block = 4, CritBlock = 5, BuQu = 6, JianRen = 7,
                    Fanji = 8, Lianji = 9 };

// A whole decimal text as a number; false for anything else (script arguments come from config).
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  try {
    size_t used = 0;
    if constexpr (std::is_same_v<T, int>)
      out = std::stoi(text, &used);
    else
      out = std::stof(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Scripts read their numbers through the player's getter: no variable sets are built per play.
// The getter holds a plain pointer (stored inside the std::function); it is dropped when the script ends.
void UseVariables(ActionPlayer* player, const ScriptVariables* vars) {
  player->clearVariables();
  player->variableGetterFunction = VariableGetterDelegate([vars](const std::string& name) { return vars->Get(name); });
}

void DropVariables(ActionPlayer* player) {
  if (player != nullptr) player->variableGetterFunction = VariableGetterDelegate();
}

// Every node of a script's tree, each before its children.
template <class Fn>
void EachNode(const ActionBase* action, Fn&& fn) {
  if (action == nullptr) return;
  fn(action);
  switch (action->type()) {
    case ActionBase::eType::Sequence:
    case ActionBase::eType::Spawn:
    case ActionBase::eType::Repeat:
      for (const auto& child : static_cast<const ActionCombine*>(action)->mActions) EachNode(child.get(), fn);
      break;
    default: break;
  }
}

void CollectEffects(const ActionBase* action, std::vector<int>& ids) {
  EachNode(action, [&ids](const ActionBase* node) {
    if (node->type() != ActionBase::eType::PlayEffect) return;
    int id = static_cast<const ActionPlayEffect*>(node)->effectId();
    if (id >= 1 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  });
}

// The camera scripts a script starts ("cameraAction" with the script's id).
void CollectCameraActions(const ActionBase* action, std::vector<int>& ids) {
  EachNode(action, [&ids](const ActionBase* node) {
    if (node->type() != ActionBase::eType::CallFunc) return;
    const auto* call = static_cast<const ActionCallFunc*>(node);
    int id = 0;
    if (call->function() == "cameraAction" && call->param() && ParseNumber(call->param()->front(), id) &&
        std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  });
}

// What a script starts that is readied before it plays: the effects it shows and the camera
// scripts it starts. Each text is read once (one that does not parse, too: it is logged once).
struct ScriptNeeds {
  std::vector<int> effects;
  std::vector<int> cameraScripts;
};
const ScriptNeeds& NeedsOf(const std::string& text) {
  static std::unordered_map<std::string, ScriptNeeds> known;
  if (auto it = known.find(text); it != known.end()) return it->second;
  ScriptNeeds& needs = known[text];
  ActionPtr tree = ActionScriptAnalysis::Instance().analysis(text);
  CollectEffects(tree.get(), needs.effects);
  CollectCameraActions(tree.get(), needs.cameraScripts);
  return needs;
}

}  // namespace

std::shared_ptr<FTween> FTween::Create(FSectionList list) { return Take(list); }

namespace {
std::string& WarningText() {
  static std::string text;
  return text;
}
}  // namespace

namespace {
// Lists are never freed: a script's end may still name one after it ended, and finds it
// there, told apart by its run.
std::vector<std::shared_ptr<FTween>>& TweenPool() {
  // Never destroyed: a fight driver a timer still holds at exit lets go of its tweens after
  // the statics of this file would be gone.
  static auto* pool = new std::vector<std::shared_ptr<FTween>>();
  return *pool;
}
}  // namespace

std::shared_ptr<FTween> FTween::Take(FSectionList& list) {
  std::vector<std::shared_ptr<FTween>>& pool = TweenPool();
  for (const std::shared_ptr<FTween>& t : pool)
    if (t.use_count() == 1 && !t->mBusy) {
      t->Restart(list);
      return t;
    }
  pool.push_back(std::make_shared<FTween>(Key()));
  pool.back()->Restart(list);
  return pool.back();
}

void FTween::Restart(FSectionList& list) {
  Abandon();  // stale callbacks of the last use no longer match
  sections.swap(list);
  mNext = 0;
  bugDamageList.clear();
  reportProvider = nullptr;
  attacker = nullptr;
  mPlayerCount = 0;
  mTimeScaleFactor = 100;
  mISPlayedStatus = false;
  mSectionDone = false;
  mDeathPlayed.clear();
  mPreloaded.clear();
}

void FTween::Ended() {
  mBusy = false;
  mHeld.clear();
}

void FTween::Abandon() {
  ++s_runs;
  mSectionRun = s_runs;
  mSectionDone = true;
  callBack = nullptr;
  tweenComplete = nullptr;
  mKeepAlive = nullptr;
  Ended();
}

void FTween::play(FCallBack callback) {
  s_playing = weak_from_this();
  mISPlayedStatus = false;
  callBack = std::move(callback);
  if (mNext >= sections.size()) {
    Ended();
    FCallBack done = std::move(callBack);
    callBack = nullptr;
    if (done) done();
    return;
  }
  mBusy = true;
  std::shared_ptr<FTween> keep = std::move(mKeepAlive);  // this call may drop the last other owner
  // Swapped, not moved: the played section's lists go back into the list with their room.
  std::swap(section, sections[mNext++]);
  if (mNext < sections.size()) {
    // The list owns itself until its next section starts; the callback, holding only a pointer,
    // needs no allocation. The callback itself is moved, not copied, section after section.
    mKeepAlive = shared_from_this();
    tweenComplete = [this] { play(std::move(callBack)); };
  } else {
    tweenComplete = [this] {  // the list's end: free for reuse before its owner goes on
      FCallBack done = std::move(callBack);
      callBack = nullptr;
      Ended();
      if (done) done();
    };
  }
  mSectionDone = false;
  mSectionRun = ++s_runs;
  mPlayerCount = 0;
  mDeathPlayed.clear();
  FightData::Instance().loop = section.loop;
  BattleServices::hud().updateLoopData(section.loop);
  playPreSkill();
}

void FTween::playRecovey(FCallBack callback, float delay) {
  play([callback = std::move(callback), delay] { FTimer::addTimer(delay, callback); });
}

void FTween::playComplete() {
  if (mSectionDone) return;
  mSectionDone = true;
  // Advisers' anger after the section.
  for (const CardEntry& e : FCardRegistry::entries())
    if (e.card && e.card->square_hero_type == 2) IntegrateMoral(modelObject(e.card->hero_index), false);
  // Taken out first: it may hold this player, which would then never be freed.
  FCallBack next = std::move(tweenComplete);
  tweenComplete = nullptr;
  std::shared_ptr<FTween> keep = std::move(mKeepAlive);  // until the next section has started
  if (next) next();
}

namespace {
// Where an object of the card layer stands in the battle's standard space (zero outside a battle).
engine::Vector3 StandardPosition(const engine::GameObject* go) {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr || go == nullptr) return engine::Vector3::zero();
  return root->getStandardPositionInCanvas1(go->transform()->localPosition());
}
}  // namespace

engine::GameObject* FTween::modelObject(int heroIndex) const {
  BattleCardBase* m = FCardRegistry::getModel(heroIndex);
  return m ? m->gameObject() : nullptr;
}

BattleCardBase* FTween::getCardModelByGo(engine::GameObject* go) const {
  if (go == nullptr) return nullptr;
  auto* base = go->GetComponent<BattleCardBase>();
  int index = base ? base->index : -1;
  if (FCardRegistry::getCardHeroByIndex(index) == nullptr) return nullptr;
  return FCardRegistry::getModel(index);
}

void FTween::playPreSkill() {
  for (const CardEntry& e : FCardRegistry::entries())
    if (e.card && e.card->square_hero_type == 2) {
      if (engine::GameObject* go = modelObject(e.card->hero_index)) IntegrateMoral(go, true);
    }
  bool preDeath = false;
  for (const FDeath& d : section.get_preDeathes()) {
    if (FCard* c = FCardRegistry::getCardHeroByIndex(d.hero_index)) c->isDeath = true;
    playDeath(d.hero_index, true);
    preDeath = true;
  }
  for (const FDeath& d : section.get_deathes())
    if (FCard* c = FCardRegistry::getCardHeroByIndex(d.hero_index)) c->isDeath = !d.isRelive;
  for (const FMoral& m : section.get_preMorals())
    if (engine::GameObject* go = modelObject(m.hero_index)) IntegrateMoral(go, true);
  for (const FCure& c : section.get_preCures())
    if (engine::GameObject* go = modelObject(c.get_hero_index())) playCure(go, true);
  for (const FDamage& d : section.get_preDamages())
    if (engine::GameObject* go = modelObject(d.get_hero_index())) playDamage(go, true);
  DeleteBuff(section.get_preBuffs());
  playBuff(section.get_preBuffs());
  DeleteBuff(section.get_preXinjiBuff());
  playBuff(section.get_preXinjiBuff());
  DeleteBuff(section.get_preShowIds());
  playBuff(section.get_preShowIds());

  if (section.attacker >= 1) {
    uint64_t run = mSectionRun;
    if (preDeath)
      FTimer::addTimer(1.0f, [t = this, run] {  // lists are never freed (see TweenPool)
        if (t->mSectionRun == run) t->playSkill();
      });
    else
      playSkill();
    return;
  }
  // Every hit record is shown right here; the catch-up of records no script showed would show them twice.
  mISPlayedStatus = true;
  std::vector<int>& dead = mDead;
  dead.clear();
  for (const FDeath& d : section.get_deathes()) dead.push_back(d.hero_index);
  for (int index : dead) playDeath(index, false);
  for (const FMoral& m : section.get_morals())
    if (engine::GameObject* go = modelObject(m.hero_index)) IntegrateMoral(go, false);
  for (const FCure& c : section.get_cures())
    if (engine::GameObject* go = modelObject(c.get_hero_index())) playCure(go, false);
  for (const FDamage& d : section.get_damages())
    if (engine::GameObject* go = modelObject(d.get_hero_index())) playDamage(go, false);
  // The buffs the catch-up would have shown.
  playHitBuffs();
  playComplete();
}

void FTween::playSkill() {
  attacker = FCardRegistry::getCardHeroByIndex(section.attacker);
  if (attacker == nullptr || FCardRegistry::getModel(section.attacker) == nullptr) {
    engine::Debug::LogError("attacker is null");
    playComplete();
    return;
  }
  if (Battle3DRoot::Instance() != nullptr) {
    // The banners stand over the attacker.
    const engine::Vector3 at = StandardPosition(FCardRegistry::getModel(section.attacker)->gameObject());
    if (section.getLianjiByHeroIndex(section.attacker)) BattleServices::hud().PlayFightUIEffect(at.x, at.y, Lianji, 0);
    if (section.getFanjiByHeroIndex(section.attacker)) BattleServices::hud().PlayFightUIEffect(at.x, at.y, Fanji, 0);
  }

  IBattleScripts& scripts = BattleServices::scripts();
  std::optional<BattleSkillRow> skill = scripts.getSkill(section.skillId);
  if (!skill) {
    engine::Debug::LogError("@VeZaz----SkillId" + std::to_string(section.skillId) + "(" +
                            std::to_string(section.skillId) + ") can not find, please check skillConfig!!!");
    skill = scripts.getSkill(kDefaultSkill);
    if (!skill) skill = BattleSkillRow{kDefaultSkill, "", 0, 0, 0};
  }
  // The config's own texts: the scripts are not copied each section.
  static const std::string kNone;
  auto scriptOf = [&scripts](int id, int reserved, bool allowNone) -> const std::string& {
    if (allowNone && id == -1) return kNone;
    const std::string* text = scripts.getActionScript(id);
    if (text && !text->empty()) return *text;
    engine::Debug::LogError("please check actionconfig, config id : " + std::to_string(id));
    text = scripts.getActionScript(reserved);
    return text ? *text : kNone;
  };
  const std::string& attackerScript = scriptOf(skill->cardActionId, kAttackerAction, false);
  const std::string& bulletScript = scriptOf(skill->bulletActionId, kBulletAction, true);
  const std::string& hitScript = scriptOf(skill->attackedActionId, kHitAction, true);
  preloadSkillEffects({attackerScript, bulletScript, hitScript});
  startSkill(attackerScript, bulletScript, hitScript, skill->skillId, skill->skillName);
}

void FTween::preloadSkillEffects(std::initializer_list<std::reference_wrapper<const std::string>> scripts) {
  // Effect prefabs are registered factories here, so each one is ready once its path is known.
  for (const std::string& text : scripts) {  // the texts themselves: no copies each section
    if (text.empty()) continue;
    try {
      for (int id : NeedsOf(text).effects)
        if (std::find(mPreloaded.begin(), mPreloaded.end(), id) == mPreloaded.end()) {
          BattleServices::scripts().getEffectPath(id);
          mPreloaded.push_back(id);
        }
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("skill script: ") + e.what());
    }
  }
}

const std::shared_ptr<const ActionFunctionTable>& FTween::Functions() {
  // One table for every player of the fight: the functions reach whichever list plays
  // now, so new cards and bullets need no registrations (and allocations) of their own.
  static const std::shared_ptr<const ActionFunctionTable> table = [] {
    auto functions = std::make_shared<ActionFunctionTable>();
    using G = ActionPlayer::CallFuncDelegateG;
    using G1 = ActionPlayer::CallFuncDelegate1G;
    using G2 = ActionPlayer::CallFuncDelegate2G;
    functions->registerFunction("attack", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->playAttack(go);
                                }));
    functions->registerFunction("playSkillMovie", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->playSkillMovie(go);
                                }));
    functions->registerFunction("releaseMoral", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->ReleaseMoral(go);
                                }));
    functions->registerFunction("playDamage", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->playDamage(go, false);
                                }));
    functions->registerFunction("playCure", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->playCure(go, false);
                                }));
    functions->registerFunction("integrateMoral", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->IntegrateMoral(go, false);
                                }));
    functions->registerFunction("heroTalk", G([](engine::GameObject* go) {
                                  if (auto t = s_playing.lock()) t->HeroTalk(go);
                                }));
    functions->registerFunction("playEffectHere", G1([](engine::GameObject* go, const std::string& p) {
                                  if (auto t = s_playing.lock()) t->playEffectHere(go, p);
                                }));
    functions->registerFunction("playTailEffect", G1([](engine::GameObject* go, const std::string& p) {
                                  if (auto t = s_playing.lock()) t->playTailEffect(go, p);
                                }));
    functions->registerFunction("cameraAction", G1([](engine::GameObject*, const std::string& p) {
                                  if (auto t = s_playing.lock()) t->cameraAction(p);
                                }));
    functions->registerFunction("timeScaleTo", G1([](engine::GameObject*, const std::string& p) {
                                  if (auto t = s_playing.lock()) t->timeScaleTo(p);
                                }));
    functions->registerFunction("timeScaleIf", G1([](engine::GameObject*, const std::string& p) {
                                  if (auto t = s_playing.lock()) t->timeScaleTo(p);
                                }));
    functions->registerFunction("playDamagePercent", G1([](engine::GameObject* go, const std::string& p) {
                                  if (auto t = s_playing.lock()) t->playDamagePercent(go, p, "");
                                }));
    functions->registerFunction("playDamagePercent",
                                G2([](engine::GameObject* go, const std::string& p0, const std::string& p1) {
                                  if (auto t = s_playing.lock()) t->playDamagePercent(go, p0, p1);
                                }));
    return std::shared_ptr<const ActionFunctionTable>(std::move(functions));
  }();
  return table;
}

void FTween::RegisterFunctions(ActionPlayer* player) {
  const auto& table = Functions();
  if (player->sharedFunctions() != table) player->useFunctions(table);
  // Scripts move in the standard space; the camera's own scripts without its offset.
  if (Battle3DRoot::Instance() == nullptr) return;
  Battle3DRoot* root = Battle3DRoot::Instance();
  const bool camera = root->cameraBattle() && player->gameObject() == root->cameraBattle()->gameObject();
  if (camera) {
    player->positionInvert = [](engine::Vector3 p) {
      Battle3DRoot* r = Battle3DRoot::Instance();
      return r ? r->getCameraPositionInCanvas1(p) : p;
    };
    player->positionRevert = [](engine::Vector3 p) {
      Battle3DRoot* r = Battle3DRoot::Instance();
      return r ? r->getCameraStandardPositionInCanvas1(p) : p;
    };
  } else {
    player->positionInvert = [](engine::Vector3 p) {
      Battle3DRoot* r = Battle3DRoot::Instance();
      return r ? r->getPositionInCanvas1(p) : p;
    };
    player->positionRevert = [](engine::Vector3 p) {
      Battle3DRoot* r = Battle3DRoot::Instance();
      return r ? r->getStandardPositionInCanvas1(p) : p;
    };
  }
}

void FTween::cameraAction(const std::string& p0) {
  int id = 0;
  if (!ParseNumber(p0, id)) {
    engine::Debug::LogError("cameraAction: not an action id: " + p0);
    return;
  }
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr || root->cameraBattle() == nullptr) return;
  engine::GameObject* camera = root->cameraBattle()->gameObject();
  ActionPlayer* player = ActionPlayer::Get(camera);
  // A camera script cut short by the next one counts as finished.
  if (player->isPlaying()) decreasePlayerCount(camera);
  const std::string* script = BattleServices::scripts().getActionScript(id);
  if (script == nullptr || script->empty()) return;
  RegisterFunctions(player);
  ++mPlayerCount;
  UseVariables(player, &mSharedVariables);
  player->playAction(*script, [t = this, run = mSectionRun](ActionPlayer* p) {
    DropVariables(p);
    if (t->mSectionRun == run) t->decreasePlayerCount(p->gameObject());
  });
}

void FTween::startSkill(const std::string& attackerScript, const std::string& bulletScript,
                        const std::string& hitScript, int skillId, const std::string& skillName) {
  std::vector<int>& hiters = mHiters;
  section.get_gethiters(hiters);
  if (hiters.empty()) {
    // Skills without targets are common (advisers'): the text is built in a kept buffer.
    std::string& text = WarningText();
    text.assign("can't find any hiter object!!! >> Section skill = ");
    char id[16];
    text.append(id, static_cast<size_t>(std::snprintf(id, sizeof id, "%d", skillId)));
    text.append(",").append(skillName);
    engine::Debug::LogWarning(text);
    playComplete();
    return;
  }
  BattleCardBase* attackerModel = FCardRegistry::getModel(section.attacker);
  // Kept across sections so the list of targets is not allocated each skill.
  std::vector<BattleCardBase*>& targets = mTargets;
  targets.clear();
  targets.reserve(hiters.size());
  for (int index : hiters)
    if (BattleCardBase* m = FCardRegistry::getModel(index)) targets.push_back(m);
  std::shared_ptr<BufferData> buffer = TakeBufferData();
  buffer->card = attackerModel;
  engine::Vector3 a = attackerModel->position();
  ScriptVariables base;
  base.x0 = a.x;
  base.y0 = a.y;
  base.z0 = a.z;
  base.up = static_cast<float>(attacker->hero_square);
  mSharedVariables = base;
  auto withTarget = [&a, &base](const BattleCardBase* t) {
    ScriptVariables v = base;
    engine::Vector3 p = t->position();
    v.hasTarget = true;
    v.x1 = p.x;
    v.y1 = p.y;
    v.z1 = p.z;
    v.angle = std::atan2(p.y - a.y, p.x - a.x) * 180.0f / 3.1415927f;
    return v;
  };
  // One copy of the hit script for all the targets, kept for the next skills that play it.
  const std::shared_ptr<const std::string>& hitText = SharedScript(hitScript);
  // Held while the scripts start, so one that ends at once cannot end the section before the others began.
  ++mPlayerCount;
  uint64_t run = mSectionRun;
  for (BattleCardBase* target : targets) {
    std::shared_ptr<TargetData> td = TakeTargetData();
    mHeld.push_back(td);
    const FDamage* dmg = section.getDamageByHeroIndex(target->index, false);
    td->set_damage(dmg ? dmg->get_value() : 0);
    td->target = target;
    td->actionAttacked = hitText;
    td->variables = withTarget(target);
    target->bufferData = buffer;
    target->targetData = td;
    buffer->targets.push_back(td);
    if (!bulletScript.empty()) {
      engine::GameObject* bullet = TakeBullet();
      if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->canvas1()) {
        engine::Transform* t = bullet->transform();
        t->SetParent(root->canvas1(), false);
        t->set_localScale(engine::Vector3::one());
        t->set_localRotation(engine::Quaternion::identity());
      }
      bullet->transform()->set_localPosition(attackerModel->transform()->localPosition());
      auto* model = bullet->GetComponent<BattleBulletModel>();
      model->bufferData = buffer;
      model->targetData = td;
      ActionPlayer* player = ActionPlayer::Get(bullet);
      RegisterFunctions(player);
      ++mPlayerCount;
      UseVariables(player, &td->variables);
      // A pointer and a run: small enough to be kept inside the callback (lists are never freed).
      player->playAction(bulletScript, [t = this, run](ActionPlayer* p) {
        DropVariables(p);
        engine::GameObject* go = p->gameObject();
        if (t->mSectionRun == run) t->decreasePlayerCount(go);
        ReturnBullet(go);
      });
    }
  }
  attackerModel->bufferData = buffer;
  attackerModel->targetData = nullptr;
  for (const auto& td : buffer->targets)
    if (td->target->index != attackerModel->index) {
      attackerModel->targetData = td;
      break;
    }
  if (!attackerModel->targetData) attackerModel->targetData = TakeTargetData();
  if (bulletScript.empty() && targets.size() >= 2) {
    bugDamageList.clear();
    for (BattleCardBase* t : targets)
      if (t != attackerModel->targetData->target) bugDamageList.push_back(t->index);
  }
  mAttackerVariables = attackerModel->targetData->target ? withTarget(attackerModel->targetData->target) : base;
  if (!attackerScript.empty()) {
    ActionPlayer* player = ActionPlayer::Get(attackerModel->gameObject());
    if (player->isPlaying()) player->stop();
    RegisterFunctions(player);
    ++mPlayerCount;
    UseVariables(player, &mAttackerVariables);
    player->playAction(attackerScript, [t = this, run](ActionPlayer* p) {
      DropVariables(p);
      if (t->mSectionRun == run) t->decreasePlayerCount(p->gameObject());
    });
  }
  // With no script started at all the hold above is the last count, and the section ends here.
  if (mSectionRun == run) decreasePlayerCount(nullptr);
}

void FTween::playAttack(engine::GameObject* go) {
  auto* obj = go ? go->GetComponent<BattleObjectBase>() : nullptr;
  if (obj == nullptr || !obj->targetData || !obj->targetData->actionAttacked || obj->targetData->actionAttacked->empty())
    return;
  std::shared_ptr<TargetData> td = obj->targetData;
  BattleCardBase* target = td->target;
  if (target == nullptr) return;
  // A card cannot play the hit on itself while it attacks, nor once its fall has ended and hidden it
  // (a long frame ends the fall before a later hit of the same skill lands): a script on a hidden
  // card never runs and the section would never end. An unseen stand-in at its place plays the hit.
  bool bothway = target->index == section.attacker || !target->gameObject()->activeInHierarchy();
  engine::GameObject* scriptGo = target->gameObject();
  if (bothway) {
    scriptGo = TakeEmptyCard(target);
  }
  ActionPlayer* player = ActionPlayer::Get(scriptGo);
  if (player->isPlaying()) {
    decreasePlayerCount(scriptGo);
    if (mSectionDone) return;
  }
  RegisterFunctions(player);
  ++mPlayerCount;
  UseVariables(player, &td->variables);
  const std::string* script = td->actionAttacked.get();  // `td` is held below until the script ends
  if (FightData::Instance().decId == 103 && section.skillId == 10900)
    if (const std::string* special = BattleServices::scripts().getActionScript(110)) script = special;
  // The script reads `td`'s numbers: the list holds it (mHeld). The run and whether the script
  // plays on a stand-in share one number, so the callback stays small enough to need no allocation.
  mHeld.push_back(std::move(td));
  uint64_t tag = mSectionRun << 1 | (bothway ? 1u : 0u);
  player->playAction(*script, [t = this, tag](ActionPlayer* p) {
    DropVariables(p);
    engine::GameObject* go = p->gameObject();
    if (t->mSectionRun == tag >> 1) t->decreasePlayerCount(go);
    if ((tag & 1u) != 0 && go->name().find("EmptyCard") != std::string::npos) ReturnEmptyCard(go);
  });
}

namespace {
// Hit records and skill buffers are kept for reuse: one is free again once no card, bullet
// or list holds it.
std::vector<std::shared_ptr<TargetData>>& TargetDataPool() {
  // Never destroyed, as the tweens' pool.
  static auto* pool = new std::vector<std::shared_ptr<TargetData>>();
  return *pool;
}
std::vector<std::shared_ptr<BufferData>>& BufferDataPool() {
  // Never destroyed, as the tweens' pool.
  static auto* pool = new std::vector<std::shared_ptr<BufferData>>();
  return *pool;
}
}  // namespace

std::shared_ptr<TargetData> FTween::TakeTargetData() {
  std::vector<std::shared_ptr<TargetData>>& pool = TargetDataPool();
  for (const std::shared_ptr<TargetData>& td : pool)
    if (td.use_count() == 1) {
      *td = TargetData();
      return td;
    }
  pool.push_back(std::make_shared<TargetData>());
  return pool.back();
}

std::shared_ptr<BufferData> FTween::TakeBufferData() {
  std::vector<std::shared_ptr<BufferData>>& pool = BufferDataPool();
  for (const std::shared_ptr<BufferData>& b : pool)
    if (b.use_count() == 1) {
      b->card = nullptr;
      b->targets.clear();  // keeps its room
      return b;
    }
  pool.push_back(std::make_shared<BufferData>());
  return pool.back();
}

const std::shared_ptr<const std::string>& FTween::SharedScript(const std::string& text) {
  // Skills alternate between a few hit scripts: each is copied once.
  static std::vector<std::shared_ptr<const std::string>> kept;
  for (const auto& k : kept)
    if (*k == text) return k;
  if (kept.size() >= 32) kept.erase(kept.begin());
  kept.push_back(std::make_shared<const std::string>(text));
  return kept.back();
}

namespace {
// A kept object that is still there, switched on; null when none is left.
engine::GameObject* TakeKept(std::vector<engine::Ref<engine::GameObject>>& kept) {
  while (!kept.empty()) {
    engine::Ref<engine::GameObject> ref = kept.back();
    kept.pop_back();
    if (ref) {
      ref->SetActive(true);
      return ref.get();
    }
  }
  return nullptr;
}

// Switched off and kept, its model holding on to nothing.
template <class Model>
void Keep(std::vector<engine::Ref<engine::GameObject>>& kept, engine::GameObject* go, size_t room) {
  if (auto* model = go->GetComponent<Model>()) {
    model->bufferData = nullptr;
    model->targetData = nullptr;
  }
  go->SetActive(false);
  if (kept.capacity() == 0) kept.reserve(room);
  kept.emplace_back(go);
}
}  // namespace

engine::GameObject* FTween::TakeEmptyCard(BattleCardBase* target) {
  engine::Transform* parent = target->transform()->parent();
  engine::GameObject* card = TakeKept(s_emptyCards);
  if (card) {
    card->transform()->SetParent(parent, false);
  } else {
    card = engine::GameObject::Create("EmptyCard", parent);
    card->AddComponent<EmptyCard>();
  }
  card->transform()->set_localPosition(target->transform()->localPosition());
  card->transform()->set_localScale(engine::Vector3(0, 0, 0));
  card->GetComponent<EmptyCard>()->index = target->index;
  return card;
}

void FTween::ReturnEmptyCard(engine::GameObject* card) { Keep<EmptyCard>(s_emptyCards, card, 8); }

engine::GameObject* FTween::TakeBullet() {
  if (engine::GameObject* bullet = TakeKept(s_bullets)) return bullet;
  engine::GameObject* bullet = engine::GameObject::Create("bullet");
  bullet->AddComponent<BattleBulletModel>();
  return bullet;
}

void FTween::PrepareScriptHost(engine::GameObject* go) {
  RegisterFunctions(ActionPlayer::Get(go));
  TweenerBase::PrepareInstance<TweenerDelay>(go);
  // The skills' moves (a card rising to throw, a bullet flown to its target, the camera's lean).
  TweenerBase::Prepare<TweenerPosition>(go);
}

namespace {
// A skill sends a bullet at each of up to seven targets; the skills it sets off (a counter, a
// combo) and the last one's may fly at the same time.
constexpr size_t kBullets = 16, kEmptyCards = 2;
constexpr size_t kTweenersPerHost = 8;
}  // namespace

void FTween::PrepareKept() {
  // The timers of the falls, the pauses and the show-ins of a wave.
  FTimer::Prepare(16);
  // As many falls at once as timers: the fight's first death finds its room.
  s_falls.reserve(16);
  // A fall its fight left unended (the fight closed while a card fell) would hold its list for
  // good, and the next fight would make lists of its own in its frames.
  for (Fall& fall : s_falls)
    if (fall.over()) fall = Fall{};
  std::erase_if(s_bullets, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  std::erase_if(s_emptyCards, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  while (s_bullets.size() < kBullets) {
    engine::GameObject* bullet = engine::GameObject::Create("bullet");
    bullet->AddComponent<BattleBulletModel>();
    PrepareScriptHost(bullet);
    ReturnBullet(bullet);
  }
  while (s_emptyCards.size() < kEmptyCards) {
    engine::GameObject* card = engine::GameObject::Create("EmptyCard");
    card->AddComponent<EmptyCard>();
    PrepareScriptHost(card);
    ReturnEmptyCard(card);
  }
  // The bullets wait where they fly, so the canvas's list of children grows now rather than at the first skill.
  if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->canvas1())
    for (const engine::Ref<engine::GameObject>& bullet : s_bullets)
      bullet->transform()->SetParent(root->canvas1(), false);
  // The camera plays the skills' camera scripts: readied once a fight, as its first wave loads.
  if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->cameraBattle()) {
    engine::GameObject* camera = root->cameraBattle()->gameObject();
    if (camera->GetComponent<TweenerPosition>() == nullptr) PrepareScriptHost(camera);
  }
}

namespace {
// At most this many lists are alive at once: the one playing, the wave's closing one and one
// a fall still holds.
constexpr size_t kLists = 3;
// Sections of one step: the opening one, its skill, and the counter and combo skills it sets off.
constexpr size_t kSectionsPerStep = 4;
}  // namespace

void FTween::ReserveFor(size_t cards) {
  // A skill's records: one when it starts and one when its hit lands, a target; a list plays a step.
  mHeld.reserve(2 * cards * kSectionsPerStep);
  mHiters.reserve(cards);
  mTargets.reserve(cards);
  mDamages.reserve(cards);
  // A hit's floating numbers: a stroke each of a many-stroke skill.
  mFigures.reserve(8);
  mDead.reserve(cards);
  mDeathPlayed.reserve(2 * cards);
  bugDamageList.reserve(cards);
  if (mBuffGroups.size() < cards) mBuffGroups.resize(cards);
  for (BuffGroup& group : mBuffGroups) group.ids.reserve(FSection::kRecordsPerList);
  sections.reserve(kSectionsPerStep);
}

namespace {

// A tree a player that may hold it (a player keeps its last), and one more while a player takes
// its next before it gives back its last. Per script text, the players that may hold a tree of it:
// an attacker's script is played by the heroes carrying its skills, a bullet's by the bullets, a
// hit's by any card or stand-in. The list is kept with its room from call to call: a wave readied
// ahead asks again as it comes on, in a frame that may be one of play.
const std::vector<std::pair<const std::string*, size_t>>& WantedScripts(const std::vector<int>& skillIds, size_t cards) {
  IBattleScripts& scripts = BattleServices::scripts();
  static std::vector<std::pair<const std::string*, size_t>> wanted;
  wanted.clear();
  auto want = [&scripts](int id, size_t players, bool add, size_t most) {
    const std::string* text = id > 0 ? scripts.getActionScript(id) : nullptr;
    if (text == nullptr || text->empty()) return;
    for (auto& [known, count] : wanted)
      if (*known == *text) {
        count = std::min(most, add ? count + players : std::max(count, players));
        return;
      }
    wanted.emplace_back(text, std::min(most, players));
  };
  for (int skillId : skillIds) {
    std::optional<BattleSkillRow> skill = scripts.getSkill(skillId);
    if (!skill) continue;
    want(skill->cardActionId, 1, true, cards);
    want(skill->bulletActionId, kBullets, false, kBullets);
    want(skill->attackedActionId, cards + kEmptyCards, false, cards + kEmptyCards);
  }
  return wanted;
}

// The trees of one skill script, and what it shows read now rather than at its first play; the
// camera scripts it starts are added to `cameraScripts`.
void PrepareScript(const std::string& text, size_t players, std::vector<int>& cameraScripts) {
  IBattleScripts& scripts = BattleServices::scripts();
  try {
    ActionTreePool::Instance().prepare(text, players + 1);
    const ScriptNeeds& needs = NeedsOf(text);
    for (int id : needs.effects) scripts.getEffectPath(id);
    for (int id : needs.cameraScripts)
      if (std::find(cameraScripts.begin(), cameraScripts.end(), id) == cameraScripts.end()) cameraScripts.push_back(id);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("skill script: ") + e.what());
  }
}

// The camera plays one script at a time; the next may start before the last gave its tree back.
void PrepareCameraScript(int id) {
  const std::string* text = BattleServices::scripts().getActionScript(id);
  if (text == nullptr || text->empty()) return;
  try {
    ActionTreePool::Instance().prepare(*text, 2);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("camera script: ") + e.what());
  }
}

}  // namespace

void FTween::PrepareFight(const std::vector<int>& skillIds, size_t cards) {
  PrepareRoom(cards);
  // The skills' scripts, parsed now unless their trees were readied ahead (the list kept with its room).
  static std::vector<int> cameraScripts;
  cameraScripts.clear();
  for (const auto& [text, players] : WantedScripts(skillIds, cards)) PrepareScript(*text, players, cameraScripts);
  for (int id : cameraScripts) PrepareCameraScript(id);
}

namespace {
// A hit record a target of each list, one on each card and bullet, and the attacker's own.
size_t RecordsFor(size_t cards) { return kLists * cards + cards + kBullets + 1; }
// A skill buffer a list, one on each card (it keeps the last skill that struck it) and bullet.
size_t BuffersFor(size_t cards) { return kLists + cards + kBullets; }
}  // namespace

bool FTween::HasRoomFor(size_t cards) {
  return TargetDataPool().size() >= RecordsFor(cards) && BufferDataPool().size() >= BuffersFor(cards);
}

void FTween::PrepareRoom(size_t cards) {
  std::vector<std::shared_ptr<FTween>>& lists = TweenPool();
  lists.reserve(kLists);
  while (lists.size() < kLists) lists.push_back(std::make_shared<FTween>(Key()));
  for (const std::shared_ptr<FTween>& list : lists) list->ReserveFor(cards);
  FReportParse::Prepare(kLists * kSectionsPerStep);
  const size_t records = RecordsFor(cards);
  std::vector<std::shared_ptr<TargetData>>& pool = TargetDataPool();
  pool.reserve(records);
  while (pool.size() < records) pool.push_back(std::make_shared<TargetData>());
  const size_t buffers = BuffersFor(cards);
  std::vector<std::shared_ptr<BufferData>>& buffersPool = BufferDataPool();
  buffersPool.reserve(buffers);
  while (buffersPool.size() < buffers) buffersPool.push_back(std::make_shared<BufferData>());
  for (const std::shared_ptr<BufferData>& b : buffersPool) b->targets.reserve(cards);
  WarningText().reserve(128);
  // Every card, bullet, stand-in and the camera plays a script of a few nested nodes at once.
  ActionPlayer::PrepareSteps(4 * (cards + kBullets + kEmptyCards + 1));
  // A stop lists the tweeners of its object: a host's delay and move, and what its scripts
  // run beside them (a scale, a turn, the delays of a spawn).
  ActionPlayer::PrepareStop(kTweenersPerHost);
}

void FTween::PrepareScriptsAhead(const std::vector<int>& skillIds, size_t cards, float delay, float step) {
  // The list itself is made by the first timer too: its tables may not be read yet, and the call
  // comes in the fight's opening frame. The texts are copied: a timer may outlive their table.
  FTimer::addTimer(delay, [skillIds, cards, step, asked = ++s_scriptsAsked] {
    float after = step;
    for (const auto& [text, players] : WantedScripts(skillIds, cards)) {
      FTimer::addTimer(after, [text = *text, players = players] {
        std::vector<int> cameraScripts;
        PrepareScript(text, players, cameraScripts);
        for (int id : cameraScripts) PrepareCameraScript(id);
      });
      after += step;
    }
    FTimer::addTimer(after, [cards, asked] {
      PrepareRoom(cards);
      s_scriptsDone = std::max(s_scriptsDone, asked);
    });
  });
}

void FTween::ReleaseHeld() {
  for (const std::shared_ptr<FTween>& list : TweenPool())
    if (!list->mBusy) list->mHeld.clear();
  for (const std::shared_ptr<BufferData>& b : BufferDataPool())
    if (b.use_count() == 1) {
      b->card = nullptr;
      b->targets.clear();
    }
  for (const std::shared_ptr<TargetData>& td : TargetDataPool())
    if (td.use_count() == 1) *td = TargetData();
}

void FTween::ReturnBullet(engine::GameObject* bullet) {
  if (bullet == nullptr) return;
  Keep<BattleBulletModel>(s_bullets, bullet, 16);
}

void FTween::decreasePlayerCount(engine::GameObject* go) {
  if (go != nullptr)
    if (auto* player = go->GetComponent<ActionPlayer>()) {
      if (player->isPlaying()) player->stop();
      DropVariables(player);
    }
  if (mPlayerCount <= 0) return;
  if (--mPlayerCount == 0) {
    TimeScaleManager::ResetToFightSpeed();
    playComplete();
  }
}

void FTween::timeScaleTo(const std::string& p0) {
  int factor = 0;
  if (!ParseNumber(p0, factor)) {
    engine::Debug::LogError("timeScaleTo: not a number: " + p0);
    return;
  }
  mTimeScaleFactor = factor;
  TimeScaleManager::ChangeTimeScale(TimeScaleManager::fightSpeed() * static_cast<float>(factor) / 100.0f);
}

void FTween::playSkillMovie(engine::GameObject* go) {
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr) return;
  FCard* card = FCardRegistry::getCardHeroByIndex(model->index);
  if (card && (card->isSelf() || card->isBoss))
    BattleServices::hud().PlaySkillAnim(section.skillId, model->heroId(), model->HeroName());
}

void FTween::changeCardBlood(int index, int value) {
  FCard* card = FCardRegistry::getCardHeroByIndex(index);
  if (card == nullptr) return;
  int64_t next = static_cast<int64_t>(card->army_count) + value;
  card->army_count = static_cast<int>(std::clamp<int64_t>(next, 0, card->army_max));
  if (BattleCardBase* m = FCardRegistry::getModel(index)) m->setBloodValue(static_cast<float>(card->army_count), 0.3f);
}

void FTween::playDamageShow(BattleCardBase* model, bool preCmd, bool useValue, int value, float offsety) {
  if (model == nullptr) return;
  int index = model->index;
  const FDamage* dmg = section.getDamageByHeroIndex(index, preCmd);
  bool dodge = section.getDodgeByHeroIndex(index) != nullptr;
  bool buqu = section.getBuQuByHeroIndex(index) != nullptr;
  bool jianren = section.getJianRenByHeroIndex(index) != nullptr;
  engine::Vector3 at = StandardPosition(model->gameObject());
  if (useValue) at.y += offsety;
  if (dmg == nullptr && !buqu && !jianren) {
    if (dodge) BattleServices::hud().PlayFightUIEffect(at.x, at.y, Dodge, 0);
    return;
  }
  bool crit = section.getCritByHeroIndex(index) != nullptr;
  bool block = section.getBlockByHeroIndex(index) != nullptr;
  int kind = crit && block ? CritBlock : crit ? Critical : block ? Block : dodge ? Dodge : buqu ? BuQu : jianren ? JianRen : SubHP;
  if (kind == Block || kind == CritBlock) model->playStatusEffect(EffectRes::Status_Block);
  int single = useValue ? value : 0;
  const int* first = &single;
  const int* last = &single + 1;
  int total = single;
  if (!useValue && dmg) {
    first = dmg->get_values().begin();
    last = dmg->get_values().end();
    total = dmg->get_value();
  }
  changeCardBlood(index, -total);
  mFigures.assign(first, last);
  BattleServices::hud().PlayFightUIEffectList(at.x, at.y, kind, mFigures);
}

void FTween::playDamage(engine::GameObject* go, bool preCmd) {
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr) return;
  playDamageShow(model, preCmd, false, 0, 0);
  if (!preCmd) playSelfStatus();
  if (section.getDeathByHeroIndex(model->index, false)) playDeath(model->index, false);
}

void FTween::playDamagePercent(engine::GameObject* go, const std::string& p0, const std::string& p1) {
  float percent = 0, offset = 0;
  if (!ParseNumber(p0, percent)) {
    engine::Debug::LogError("playDamagePercent: not a number: " + p0);
    return;
  }
  if (!p1.empty() && !ParseNumber(p1, offset)) offset = 0;
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr || !model->targetData) return;
  TargetData& td = *model->targetData;
  int piece = percent > 0 ? engine::RoundHalfAwayFromZeroToInt(percent * static_cast<float>(td.damage()) / 100.0f) : td.damageLeft;
  if (piece < 0) piece = 0;
  td.damageLeft -= piece;
  playDamageShow(model, false, true, piece, offset);
  if (percent < 0) playDeath(model->index, false);
  playSelfStatus();
}

void FTween::playCure(engine::GameObject* go, bool preCmd) {
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr && go != nullptr)
    if (auto* bullet = go->GetComponent<BattleBulletModel>(); bullet && bullet->targetData)
      model = bullet->targetData->target;
  if (model == nullptr) {
    engine::Debug::LogError("playCure could not find the BattleCardBase and BattleBulletModel");
    return;
  }
  if (const FCure* cure = section.getCureByHeroIndex(model->index, preCmd)) {
    // Over the healed object (a bullet's own place), shifted towards the card's own
    // side so that it does not cover a damage number.
    FCard* card = FCardRegistry::getCardHeroByIndex(model->index);
    engine::Vector3 at = StandardPosition(go);
    if (card) at.x += static_cast<float>(card->hero_square * 10);
    BattleServices::hud().PlayFightUIEffect(at.x, at.y, AddHP, cure->get_value());
    changeCardBlood(model->index, cure->get_value());
  }
  playSelfStatus();
}

void FTween::IntegrateMoral(engine::GameObject* go, bool preCmd) {
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr) {
    engine::Debug::LogError("skill error : " + (go ? go->name() : std::string("null")));
    return;
  }
  const FMoral* moral = section.getMoralByHeroIndex(model->index, preCmd);
  if (moral == nullptr) return;
  FCard* card = FCardRegistry::getCardHeroByIndex(model->index);
  card->set_morale(moral->get_value());
  model->setMoralValue(static_cast<float>(card->morale()), 0.3f);
  model->IsMoralFull(card->isMoralReady());
  if (card->square_hero_type == 2) BattleServices::hud().UpdatePetMoral(moral->hero_index, moral->get_value());
}

void FTween::ReleaseMoral(engine::GameObject* go) {
  BattleCardBase* model = getCardModelByGo(go);
  if (model == nullptr) {
    engine::Debug::LogError("skill error : " + (go ? go->name() : std::string("null")));
    return;
  }
  model->stopMoralEffect();
  if (FCard* card = FCardRegistry::getCardHeroByIndex(model->index)) card->isMoralPlaying = false;
}

void FTween::playDeath(int heroIndex, bool preCmd) {
  const auto& list = preCmd ? section.get_preDeathes() : section.get_deathes();
  bool has = std::any_of(list.begin(), list.end(), [heroIndex](const FDeath& d) { return d.hero_index == heroIndex; });
  if (!has) return;
  // One fall per hero and section part, however many scripts ask for it.
  int key = preCmd ? -heroIndex - 1 : heroIndex;
  if (std::find(mDeathPlayed.begin(), mDeathPlayed.end(), key) != mDeathPlayed.end()) return;
  mDeathPlayed.push_back(key);
  FCard* card = FCardRegistry::getCardHeroByIndex(heroIndex);
  BattleCardBase* model = FCardRegistry::getModel(heroIndex);
  if (card == nullptr || model == nullptr) return;
  const FDeath* hit = section.getDeathByHeroIndex(heroIndex, false);
  if (hit && !hit->isRelive) PlayDeathSound(heroIndex, model);
  model->stopAllBuff();
  BattleCardDead* dead = BattleResManager::Instance().getBattleCardDead(*model, card->hero_color);
  model->setHeroNameActive(false);
  model->setCardDead(dead);
  if (hit == nullptr) {
    dead->play(model, nullptr, BattleCardDead::DeathType::Normal, false, false);
    return;
  }
  size_t slot = TakeFall();
  Fall& fall = s_falls[slot];
  fall.tween = shared_from_this();
  fall.model = model;
  fall.dead = dead;
  fall.heroIndex = heroIndex;
  fall.blood = hit->blood;
  fall.revive = hit->isRelive;
  fall.reviving = false;
  uint64_t serial = fall.serial = ++s_fallSerial;
  dead->play(model, [slot, serial](BattleCardDead* d) { FallEnded(slot, serial, d); },
             BattleCardDead::DeathType::Normal, false, fall.revive);
  fall.deadRun = dead->run();
}

bool FTween::Fall::over() const {
  // Free, or its dead card was put away or destroyed before the fall ended.
  return !tween || !dead || dead->run() != deadRun;
}

size_t FTween::TakeFall() {
  for (size_t i = 0; i < s_falls.size(); ++i) {
    Fall& f = s_falls[i];
    if (f.over()) {
      f = Fall{};
      return i;
    }
  }
  s_falls.emplace_back();
  return s_falls.size() - 1;
}

void FTween::FallEnded(size_t slot, uint64_t serial, BattleCardDead* d) {
  if (slot >= s_falls.size() || s_falls[slot].serial != serial) return;
  Fall& fall = s_falls[slot];
  BattleCardBase* m = fall.model.get();
  if (m == nullptr) {
    fall = Fall{};
    return;
  }
  if (fall.revive) {
    // Revived: the fall is played backwards, and the card stands again at its end.
    fall.revive = false;
    fall.reviving = true;
    d->play(m, [slot, serial](BattleCardDead* dd) { FallEnded(slot, serial, dd); }, BattleCardDead::DeathType::Normal,
            true, true);
    fall.deadRun = d->run();
    return;
  }
  // Copied out and the slot freed first: what is called below may start another fall.
  std::shared_ptr<FTween> self = std::move(fall.tween);
  bool reviving = fall.reviving;
  int heroIndex = fall.heroIndex;
  int blood = fall.blood;
  fall = Fall{};
  if (reviving) {
    m->gameObject()->SetActive(true);
    self->changeCardBlood(heroIndex, blood);
    m->removeCardDead();
    BattleResManager::Instance().ReturnBattleCardDead(d);
    return;
  }
  if (auto* player = m->gameObject()->GetComponent<ActionPlayer>(); player && player->isPlaying())
    self->decreasePlayerCount(m->gameObject());
  m->gameObject()->SetActive(false);
  m->removeCardDead();
  m->set_visible(false);
  BattleResManager::Instance().ReturnBattleCardDead(d);
  if (FCard* card = FCardRegistry::getCardHeroByIndex(heroIndex)) self->playDeathDrop(*card);
}

void FTween::playSelfStatus() {
  if (mISPlayedStatus) return;
  mISPlayedStatus = true;
  std::vector<int>& hiters = mHiters;
  section.get_gethiters(hiters);
  auto inHit = [&hiters](int i) { return std::find(hiters.begin(), hiters.end(), i) != hiters.end(); };
  // A copy: showing a damage may play more of the section (kept, with its room, between sections).
  std::vector<FDamage>& damages = mDamages;
  damages.assign(section.get_damages().begin(), section.get_damages().end());
  for (const FDamage& d : damages) {
    int index = d.get_hero_index();
    engine::GameObject* go = modelObject(index);
    if (go == nullptr) continue;
    if (inHit(index)) {
      if (std::find(bugDamageList.begin(), bugDamageList.end(), index) == bugDamageList.end()) continue;
      playDamage(go, false);
      engine::Debug::LogError("this skill : " + std::to_string(section.skillId) +
                              " is only single attack, please check it!!!");
    } else {
      playDamage(go, false);
    }
  }
  for (const FCure& c : section.get_cures())
    if (!inHit(c.get_hero_index()))
      if (engine::GameObject* go = modelObject(c.get_hero_index())) playCure(go, false);
  for (const FMoral& m : section.get_morals())
    if (engine::GameObject* go = modelObject(m.hero_index)) IntegrateMoral(go, false);
  playHitBuffs();
}

void FTween::playHitBuffs() {
  DeleteBuff(section.get_hitBuffs());
  playBuff(section.get_hitBuffs());
  DeleteBuff(section.get_hitXinjiBuff());
  playBuff(section.get_hitXinjiBuff());
  DeleteBuff(section.get_hitShowIds());
  playBuff(section.get_hitShowIds());
}

void FTween::DeleteBuff(const std::vector<FBuff>& buffs) {
  for (const FBuff& b : buffs) {
    BattleCardBase* m = FCardRegistry::getModel(b.get_hero_index());
    if (m == nullptr) continue;
    for (int v : b.get_values())
      if (v <= 0) m->stopBuffEffect(-v);
  }
}

void FTween::playBuff(const std::vector<FBuff>& buffs) {
  if (buffs.empty()) return;
  // Each hero's added ids once, in first-seen order; heroes in the order they first appear.
  // Groups are reused with their id lists' room.
  mBuffGroupCount = 0;
  auto used = [this] { return mBuffGroups.begin() + static_cast<std::ptrdiff_t>(mBuffGroupCount); };
  for (const FBuff& b : buffs) {
    auto group = std::find_if(mBuffGroups.begin(), used(),
                              [&b](const BuffGroup& g) { return g.heroIndex == b.get_hero_index(); });
    if (group == used()) {
      if (mBuffGroupCount == mBuffGroups.size()) mBuffGroups.emplace_back();
      group = mBuffGroups.begin() + static_cast<std::ptrdiff_t>(mBuffGroupCount++);
      group->heroIndex = b.get_hero_index();
      group->ids.clear();
    }
    for (int v : b.get_values())
      if (v > 0 && std::find(group->ids.begin(), group->ids.end(), v) == group->ids.end()) group->ids.push_back(v);
  }
  for (size_t i = 0; i < mBuffGroupCount; ++i) {
    const BuffGroup& g = mBuffGroups[i];
    if (FCardRegistry::getCardHeroByIndex(g.heroIndex) == nullptr) continue;
    BattleCardBase* m = FCardRegistry::getModel(g.heroIndex);
    if (m == nullptr) continue;
    const engine::Vector3 at = StandardPosition(m->gameObject());
    BattleServices::hud().PlayBuffEffects(at.x, at.y, g.ids);
    for (int id : g.ids) m->playBuffEffect(id);
  }
}

void FTween::ReleaseSuperSkill(bool onlySelf) {
  // Asked before every section: a kept list, no new one each time.
  static std::vector<FCard*> cards;
  cards.clear();
  for (const CardEntry& e : FCardRegistry::entries())
    if (e.card) cards.push_back(e.card.get());
  // By slot, equal slots in their order (an insertion sort: a stable sort would take a buffer).
  for (size_t i = 1; i < cards.size(); ++i)
    for (size_t j = i; j > 0 && cards[j]->square_point < cards[j - 1]->square_point; --j) std::swap(cards[j], cards[j - 1]);
  for (FCard* c : cards) {
    BattleCardBase* m = FCardRegistry::getModel(c->hero_index);
    if (m == nullptr || !c->isMoralReady() || c->isMoralPlaying) continue;
    auto* control = m->gameObject()->GetComponent<FControl>();
    if (control == nullptr) continue;
    if (onlySelf) {
      if (c->isSelf() && autoFight) control->ReleaseSkill(true);
    } else if (c->isEnemy() || (c->isSelf() && autoFight)) {
      control->ReleaseSkill(true);
    }
  }
}
