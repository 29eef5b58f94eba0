#include "battle_view/battle_res_manager.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_art.h"
#include "battle_view/battle_card_prefab.h"
#include "widgets/controls/own_tweens.h"
#include "battle_view/f_control.h"
#include "battle_view/f_tween.h"
#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_transform.h"

std::string ResType::key() const {
  return std::to_string(index) + "_" + std::to_string(square_point) + "_" + std::to_string(heroId);
}

BattleResManager& BattleResManager::Instance() {
  static BattleResManager manager;
  return manager;
}

BattleCardBase* BattleResManager::Build(const ResType& type) {
  BattleCardBase* card = Make(type);
  mCards[type.key()] = card;
  return card;
}

BattleCardBase* BattleResManager::Make(const ResType& type) {
  const BattleArt& art = BattleArt::Instance();
  BattleCardBase* card = nullptr;
  if (type.square_hero_type == 2) {
    engine::GameObject* go = engine::GameObject::Create("EmptyCard");
    card = go->AddComponent<EmptyCard>();
    mPrefabs[type.key()] = "EmptyCard";
  } else {
    std::string prefab = art.card_prefab + art.ColourName(type.colorLevel);
    engine::GameObject* go = engine::GameObject::Create(prefab);
    auto* model = go->AddComponent<BattleCardModel>();
    battle_card_prefab::Build(go, model, type.colorLevel);
    card = model;
    go->AddComponent<FControl>();
    mPrefabs[type.key()] = prefab;
  }
  FTween::PrepareScriptHost(card->gameObject());
  // A boss's show-in grows and shrinks it.
  TweenerBase::Prepare<TweenerScale>(card->gameObject());
  ++mBuilt;
  card->index = type.index;
  card->square_point = type.square_point;
  card->square_hero_type = type.square_hero_type;
  card->true_hero_id = type.true_hero_id;
  return card;
}

BattleCardBase* BattleResManager::BuildAhead(const ResType& type, uint64_t run) {
  if (run != mAheadRun) return nullptr;
  // Room to let go of as many views as are built ahead, in the wave's frame.
  mRetired.reserve(mAhead.size() + mCards.size() + 1);
  const std::string key = type.key();
  if (auto it = mAhead.find(key); it != mAhead.end() && it->second) return nullptr;
  BattleCardBase* card = Make(type);
  mAhead[key] = card;
  card->DeferLoadMerge();
  card->set_heroId(type.heroId);
  // Drawn and tapped by nothing until its wave takes it.
  card->gameObject()->SetActive(false);
  // On the card layer already, as getBattleCard puts it: the layer's list of children grows now.
  if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->canvas1()) {
    engine::Transform* t = card->transform();
    t->SetParent(root->canvas1(), false);
    t->set_localScale(engine::Vector3::one());
    t->set_localRotation(engine::Quaternion::identity());
  }
  return card;
}

BattleCardBase* BattleResManager::aheadOf(const ResType& type, uint64_t run) const {
  if (run != mAheadRun) return nullptr;
  auto it = mAhead.find(type.key());
  return it == mAhead.end() ? nullptr : it->second.get();
}

void BattleResManager::PrepareDeadAhead(const std::vector<ResType>& types, uint64_t run) {
  if (run == mAheadRun) PrepareDeadCards(types, 1);
}

BattleCardBase* BattleResManager::getBattleCard(const ResType& type, bool hidden) {
  auto it = mCards.find(type.key());
  BattleCardBase* card = it != mCards.end() && it->second ? it->second.get() : nullptr;
  if (card == nullptr) {
    card = Build(type);
    card->set_heroId(type.heroId);
  }
  // On the card layer of the battle scene; without one the card stays where it is.
  if (Battle3DRoot* root = Battle3DRoot::Instance(); root && root->canvas1()) {
    engine::Transform* t = card->transform();
    t->SetParent(root->canvas1(), false);
    if (!hidden) card->gameObject()->SetActive(true);
    t->set_localScale(engine::Vector3::one());
    t->set_localRotation(engine::Quaternion::identity());
  }
  return card;
}

BattleCardDead* BattleResManager::getBattleCardDead(const BattleCardBase& card, int colorLevel) {
  const BattleArt& art = BattleArt::Instance();
  const std::string& colour = art.ColourName(colorLevel);
  BattleCardDead* dead = nullptr;
  // The last put away first.
  for (size_t i = mKeptDead.size(); i-- > 0 && dead == nullptr;) {
    BattleCardDead* kept = mKeptDead[i].get();
    if (kept == nullptr) {  // gone with its scene
      mKeptDead.erase(mKeptDead.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const std::string& name = kept->gameObject()->name();
    if (name.size() == art.dead_card_prefab.size() + colour.size() && name.starts_with(art.dead_card_prefab) &&
        name.ends_with(colour)) {
      dead = kept;
      mKeptDead.erase(mKeptDead.begin() + static_cast<std::ptrdiff_t>(i));
      dead->gameObject()->SetActive(true);
    }
  }
  if (dead == nullptr) dead = NewDeadCard(colorLevel);
  dead->index = card.index;
  dead->set_heroId(card.heroId());
  return dead;
}

void BattleResManager::ReturnBattleCardDead(BattleCardDead* dead) {
  if (dead == nullptr) return;
  dead->Release();
  dead->gameObject()->SetActive(false);
  if (mKeptDead.capacity() == 0) mKeptDead.reserve(8);
  mKeptDead.emplace_back(dead);
}

void BattleResManager::Preload(const std::vector<ResType>& types, std::function<void()> done, bool deferMerge) {
  PrepareDeadCards(types);
  // What was asked ahead of this wave and not built yet is built below, not later.
  ++mAheadRun;
  // A wave's views report to this load alone: one still loading for an earlier load reports nothing.
  const uint64_t load = ++mLoad;
  mLoadDone = std::move(done);
  mLoadLeft = 0;
  for (const ResType& t : types) {
    auto it = mCards.find(t.key());
    if (it == mCards.end() || !it->second) ++mLoadLeft;
  }
  if (mLoadLeft == 0) {
    FinishLoad();
    return;
  }
  // Counted before any reports: a view built ahead and loaded reports at once.
  for (const ResType& t : types) {
    const std::string key = t.key();
    auto it = mCards.find(key);
    if (it != mCards.end() && it->second) continue;
    BattleCardBase* card = nullptr;
    if (auto ahead = mAhead.find(key); ahead != mAhead.end()) {
      // The map's node moves with its view: taking a view made ahead allocates nothing.
      auto node = mAhead.extract(ahead);
      card = node.mapped().get();
      if (card) {
        if (it != mCards.end()) mCards.erase(it);
        mCards.insert(std::move(node));
      }
    }
    const bool ahead = card != nullptr;
    if (!ahead) card = Build(t);
    card->OnFinish = [load](BattleCardBase* c) {
      c->OnFinish = nullptr;  // destroys this lambda: nothing of it is used below
      BattleResManager& views = BattleResManager::Instance();
      if (views.mLoad == load && views.mLoadLeft > 0 && --views.mLoadLeft == 0) views.FinishLoad();
    };
    if (ahead) {
      if (!deferMerge) card->MergeIfDeferred();
      // One still loading reports at its load's end.
      if (card->loaded()) card->OnFinish(card);
      continue;
    }
    if (deferMerge) card->DeferLoadMerge();
    card->set_heroId(t.heroId);
  }
}

void BattleResManager::FinishLoad() {
  std::function<void()> done = std::move(mLoadDone);
  mLoadDone = nullptr;
  if (done) done();
}

size_t BattleResManager::PrepareDeadCards(const std::vector<ResType>& types, size_t most) {
  // A dead card for each card of the wave, built with the wave: a death in the fight builds nothing.
  // Counted by colour in place (a wave's frame comes here too): a dead card's prefab is the dead
  // prefab's name and its colour's.
  const BattleArt& art = BattleArt::Instance();
  struct Need {
    const std::string* colour;
    const ResType* first;
    size_t count;
  };
  std::array<Need, 16> needed{};
  size_t kinds = 0;
  for (const ResType& t : types) {
    if (t.square_hero_type == 2) continue;
    const std::string& colour = art.ColourName(t.colorLevel);
    Need* need = nullptr;
    for (size_t i = 0; i < kinds && need == nullptr; ++i)
      if (*needed[i].colour == colour) need = &needed[i];
    if (need == nullptr && kinds < needed.size()) need = &(needed[kinds++] = {&colour, &t, 0});
    if (need) ++need->count;
  }
  std::erase_if(mKeptDead, [](const engine::Ref<BattleCardDead>& d) { return !d; });
  const std::string& prefix = art.dead_card_prefab;
  for (const auto& dead : mKeptDead) {
    const std::string& name = dead->gameObject()->name();
    for (size_t i = 0; i < kinds; ++i) {
      const std::string& colour = *needed[i].colour;
      if (needed[i].count > 0 && name.size() == prefix.size() + colour.size() && name.starts_with(prefix) &&
          name.ends_with(colour)) {
        --needed[i].count;
        break;
      }
    }
  }
  // By prefab name, as a wave's deaths find them.
  std::sort(needed.begin(), needed.begin() + static_cast<std::ptrdiff_t>(kinds),
            [](const Need& a, const Need& b) { return *a.colour < *b.colour; });
  size_t built = 0;
  for (size_t k = 0; k < kinds; ++k)
    for (size_t i = 0; i < needed[k].count; ++i) {
      if (built == most) return built;
      ++built;
      const ResType& first = *needed[k].first;
      BattleCardDead* dead = NewDeadCard(first.colorLevel);
      // Given a picture now, so that its mesh copies exist before any death needs them.
      dead->set_heroId(first.heroId);
      dead->gameObject()->SetActive(false);
      mKeptDead.emplace_back(dead);
    }
  return built;
}

BattleCardDead* BattleResManager::NewDeadCard(int colorLevel) {
  const BattleArt& art = BattleArt::Instance();
  engine::GameObject* go = engine::GameObject::Create(art.dead_card_prefab + art.ColourName(colorLevel));
  auto* dead = go->AddComponent<BattleCardDead>();
  battle_card_prefab::BuildDead(go, dead, colorLevel);
  // The fall's tween waits on the animation's object, with room for its finish: a death adds nothing.
  // A revival sets its finish from inside the fall's, where the kit keeps the fall's one too: two.
  auto* fall = dead->_animation->gameObject()->AddComponent<TweenAnimation>();
  fall->set_enabled(false);
  fall->onFinished.reserve(2);
  return dead;
}

void BattleResManager::DestroyCard(const ResType& type) {
  auto it = mCards.find(type.key());
  if (it == mCards.end()) return;
  if (BattleCardBase* card = it->second.get()) {
    // Switched off now and destroyed in the next frame: the frame a wave comes on, which lets go
    // of the last wave's views, does not take them apart as well. A timer lost with its scene (the
    // fight left in the frame) is asked again.
    card->gameObject()->SetActive(false);
    std::erase_if(mRetired, [](const engine::Ref<engine::GameObject>& go) { return !go; });
    if (mRetired.empty() || engine::Time::frameCount() > mRetireAsked + 1) {
      mRetireAsked = engine::Time::frameCount();
      FTimer::addTimer(1.0f / 30, [] { BattleResManager::Instance().DestroyRetired(); });
    }
    mRetired.emplace_back(card->gameObject());
  }
  mCards.erase(it);
}

void BattleResManager::DestroyRetired() {
  for (auto& go : mRetired)
    if (go) engine::Object::Destroy(go.get());
  mRetired.clear();
}

void BattleResManager::DestroyAll() {
  DestroyRetired();
  for (auto& [key, card] : mCards)
    if (card) engine::Object::Destroy(card->gameObject());
  mCards.clear();
  for (auto& [key, card] : mAhead)
    if (card) engine::Object::Destroy(card->gameObject());
  mAhead.clear();
  ++mAheadRun;
  for (auto& dead : mKeptDead)
    if (dead) engine::Object::Destroy(dead->gameObject());
  mKeptDead.clear();
}

const std::string& BattleResManager::prefabOf(const std::string& key) const {
  static const std::string none;
  auto it = mPrefabs.find(key);
  return it == mPrefabs.end() ? none : it->second;
}
