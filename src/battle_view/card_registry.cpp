#include "battle_view/card_registry.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_art.h"
#include "battle_view/battle_card_prefab.h"
#include "battle_view/battle_res_manager.h"
#include "battle_view/battle_result_player.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_drop_item.h"
#include "battle_view/card_position.h"
#include "battle_view/f_control.h"
#include "battle_view/f_move_control.h"
#include "battle_view/f_show_in.h"
#include "battle_view/f_tween.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/npc.h"
#include "config/tables/skill.h"
#include "engine/debug.h"
#include "player/model/player_data.h"
#include "tween/tweener/f_timer.h"

namespace {

constexpr int kNpcHeroIds = 1000000;

bool IsLeaderLook(int id) { return (id >= 300000 && id <= 300999) || (id >= 390000 && id <= 399999); }

const HeroConfigData* HeroRow(int id) { return FCardRegistry::HeroRowOf(id); }

const NPCHeroConfigData* NpcRow(int id) { return FCardRegistry::NpcRowOf(id); }

// The frame's colour level of the row of `id`; `missing` without a row.
int ColourOf(int id, int missing) {
  if (const NPCHeroConfigData* npc = NpcRow(id)) return npc->color;
  if (const HeroConfigData* hero = HeroRow(id)) return hero->color;
  return missing;
}

// The class icon a card of `id` shows, as its view finds it; empty without one.
std::string ClassIconOf(int id) {
  int orientationId = -1;
  if (const NPCHeroConfigData* npc = NpcRow(id)) orientationId = npc->orientationId;
  else if (const HeroConfigData* hero = HeroRow(id)) orientationId = hero->orientationId;
  if (orientationId < 0) return "";
  auto* orientations = ProtoManager::Instance().getProto<HeroOrientationConfig>();
  const HeroOrientationConfigData* o = orientations ? orientations->getHeroOrientationConfigData(orientationId) : nullptr;
  return o ? o->orientationIcon : std::string();
}

constexpr float kAheadFrame = 1.0f / 30;

// The buffs a fight can show are the rows of the buff table.
const std::vector<int>& BuffEffects() {
  static const std::vector<int> kNone;
  BuffConfig* buffs = ProtoManager::Instance().getProto<BuffConfig>();
  return buffs ? buffs->effectIds() : kNone;
}

// The parts atlas, then each colour's frame, then each class icon, one a frame from the next frame on;
// the delay of the last.
float PrepareLooks(const std::vector<int>& looks) {
  std::vector<int> levels;
  std::vector<std::string> icons;
  for (const int look : looks) {
    const int level = ColourOf(look, 0);
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    std::string icon = ClassIconOf(look);
    if (!icon.empty() && std::find(icons.begin(), icons.end(), icon) == icons.end()) icons.push_back(std::move(icon));
  }
  constexpr float kFrame = kAheadFrame;
  // The art's description is read on the worker meanwhile and taken here the first time, not with
  // the first view built ahead.
  BattleArt::ReadAhead();
  FTimer::addTimer(kFrame, [] {
    BattleArt::Instance();
    battle_card_prefab::PartsAtlas();
  });
  // Their pictures are read and the frames drawn on the worker meanwhile: the cell is only filled
  // and the texture made in its frame.
  for (const std::string& icon : icons) battle_card_prefab::ReadClassIconAhead(icon);
  battle_card_prefab::DrawFramesAhead(levels);
  float delay = kFrame;
  for (const int level : levels)
    FTimer::addTimer(delay += kFrame, [level] { battle_card_prefab::PrepareFrame(level); });
  for (const std::string& icon : icons)
    FTimer::addTimer(delay += kFrame, [icon] { battle_card_prefab::AddClassIcon(battle_card_prefab::PartsAtlas(), icon); });
  return delay;
}

ResType TypeOf(const FCard& c) {
  ResType t;
  t.type = 0;
  t.index = c.hero_index;
  t.heroId = c.face_change_hero_id > 0 ? c.face_change_hero_id : c.hero_id;
  t.true_hero_id = c.hero_id;
  t.square_point = c.square_point;
  t.square_hero_type = c.square_hero_type;
  t.colorLevel = c.hero_color;
  return t;
}

}  // namespace

const HeroConfigData* FCardRegistry::HeroRowOf(int id) {
  auto* heroes = id < kNpcHeroIds ? ProtoManager::Instance().getProto<HeroConfig>() : nullptr;
  return heroes ? heroes->getHeroConfigData(id) : nullptr;
}

const NPCHeroConfigData* FCardRegistry::NpcRowOf(int id) {
  auto* npcs = ProtoManager::Instance().getProto<NPCHeroConfig>();
  if (npcs == nullptr || (id < kNpcHeroIds && HeroRowOf(id) != nullptr)) return nullptr;
  // The table remembers the rows it read, not the ids it has none for: those are remembered here
  // (for the table they were asked of, from a wave's ask ahead on), or each look-up of one would read
  // the table's file again, in a wave's frame too.
  if (npcMissesOf_ != npcs) {
    npcMissesOf_ = npcs;
    npcMisses_.clear();
  }
  if (std::find(npcMisses_.begin(), npcMisses_.end(), id) != npcMisses_.end()) return nullptr;
  const NPCHeroConfigData* row = npcs->getNPCHeroConfigData(id);
  if (row == nullptr) npcMisses_.push_back(id);
  return row;
}

void FCardRegistry::addCardHero(std::shared_ptr<FCard> card) {
  if (!card) return;
  if (!card->isEnable()) {
    engine::Debug::LogError("CardHero's index or heroid is zero");
    return;
  }
  if (getCardHeroByIndex(card->hero_index) != nullptr) return;
  entries_.push_back({std::move(card), nullptr});
}

int FCardRegistry::AppearanceId(const FCard& card) {
  const int face = card.isEnemy() ? enemyLeaderFaceId_ : selfLeaderFaceId_;
  return PlayerData::getFaceId(card.hero_id, face, true);
}

const std::string& FCardRegistry::NameOf(const FCard& card, int appearanceId) {
  static const std::string kNone;
  if (IsLeaderLook(appearanceId)) return card.isSelf() ? selfLeaderName_ : enemyLeaderName_;
  if (const HeroConfigData* hero = HeroRow(appearanceId)) return hero->heroName;
  if (const NPCHeroConfigData* npc = NpcRow(appearanceId)) return npc->npcName();
  return kNone;
}

void FCardRegistry::setAllCardName(bool active) {
  for (auto& e : entries_)
    if (e.model) e.model->setHeroNameActive(active);
}

void FCardRegistry::setAllCardName() {
  for (auto& e : entries_)
    if (e.model) e.model->setHeroNameActive();
}

FCard* FCardRegistry::getCardHeroByIndex(int index) {
  for (auto& e : entries_)
    if (e.card->hero_index == index) return e.card.get();
  return nullptr;
}

BattleCardBase* FCardRegistry::getModel(int index) {
  for (auto& e : entries_)
    if (e.card->hero_index == index) return e.model.get();
  return nullptr;
}

void FCardRegistry::setModel(int index, BattleCardBase* model) {
  for (auto& e : entries_)
    if (e.card->hero_index == index) e.model = model;
}

FCard* FCardRegistry::getSelfCardByPoint(int point) {
  for (auto& e : entries_)
    if (e.card->isSelf() && e.card->square_point == point) return e.card.get();
  return nullptr;
}

std::vector<FCard*> FCardRegistry::getAllCardHeros() {
  std::vector<FCard*> out;
  for (auto& e : entries_) out.push_back(e.card.get());
  return out;
}

std::vector<FCard*> FCardRegistry::getSelfCards() {
  std::vector<FCard*> out;
  for (auto& e : entries_)
    if (e.card->isSelf()) out.push_back(e.card.get());
  return out;
}

std::vector<FCard*> FCardRegistry::getEnemyCards() {
  std::vector<FCard*> out;
  for (auto& e : entries_)
    if (e.card->isEnemy()) out.push_back(e.card.get());
  return out;
}

bool FCardRegistry::AllDie(int side) {
  for (auto& e : entries_) {
    const FCard& c = *e.card;
    if ((side > 0 ? c.isSelf() : c.isEnemy()) && c.square_hero_type != 2 && !c.isDeath) return false;
  }
  return true;
}

bool FCardRegistry::IsEnemyAllDie() { return AllDie(-1); }
bool FCardRegistry::IsSelfAllDie() { return AllDie(1); }

bool FCardRegistry::IsCanReleaseSkill() {
  for (auto& e : entries_)
    if (e.card->isSelf() && !e.card->isDeath && e.card->isMoralReady()) return true;
  return false;
}

// A card that fell in an earlier wave stays hidden.
void FCardRegistry::ShowSelf(bool show) {
  for (auto& e : entries_)
    if (e.card->isSelf() && e.model) {
      e.model->gameObject()->SetActive(show && !e.card->isDeath);
      e.model->set_visible(show && !e.card->isDeath);
    }
}

void FCardRegistry::ShowEnemy(bool show) {
  for (auto& e : entries_)
    if (e.card->isEnemy() && e.model) {
      e.model->gameObject()->SetActive(show && !e.card->isDeath);
      e.model->set_visible(show && !e.card->isDeath);
    }
}

void FCardRegistry::ClearAllStatus() {
  for (auto& e : entries_) {
    if (!e.model) continue;
    e.model->stopMoralEffect();
    e.model->stopAllBuff();
    e.model->hideMoralFull();
  }
}

void FCardRegistry::Clear() {
  for (auto& e : entries_) BattleResManager::Instance().DestroyCard(TypeOf(*e.card));
  entries_.clear();
}

void FCardRegistry::ClearEnemy() {
  std::vector<CardEntry> kept;
  for (auto& e : entries_) {
    if (e.card->isEnemy())
      BattleResManager::Instance().DestroyCard(TypeOf(*e.card));
    else
      kept.push_back(e);
  }
  entries_ = std::move(kept);
}

void FCardRegistry::GuideTrigger() {
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (FBattleControl::IsMoralReleaseGuide || IsEnemyAllDie() || root == nullptr) return;
  // Automatic play guides no card (it is asked at every anger change).
  if (FTween::autoFight) return;
  const FightData& data = FightData::Instance();
  // The own cards by slot, the highest first (those of one slot in the registry's order): walked
  // in place, since it is asked at every section.
  for (int below = std::numeric_limits<int>::max();;) {
    int slot = std::numeric_limits<int>::min();
    bool any = false;
    for (const auto& e : entries_)
      if (e.card->isSelf() && e.card->square_point < below) {
        slot = std::max(slot, e.card->square_point);
        any = true;
      }
    if (!any) return;
    below = slot;
    for (auto& entry : entries_) {
      if (!entry.card->isSelf() || entry.card->square_point != slot) continue;
      CardEntry* e = &entry;
      BattleCardBase* view = e->model.get();
      if (!e->card->isMoralReady() || view == nullptr) continue;
      const engine::Vector3 pos = root->getStandardPositionInCanvas1(view->transform()->localPosition());
      if (data.fightType == FightData::BattleType::FirstBattle && data.decId == FControl::specialDecid) {
        if (data.loop < 2) return;
        for (FCard* enemy : getEnemyCards())
          if (enemy->isMoralReady()) return;
        auto& queue = FControl::firstBattleSkillQuene;
        while (!queue.empty()) {
          FCard* standing = getSelfCardByPoint(queue.front());
          if (standing != nullptr && !standing->isDeath) break;
          queue.erase(queue.begin());
        }
        if (!queue.empty() && queue.front() != view->square_point) continue;
        if (BattleServices::guide().StartScriptedGuide(view->square_point + 1001, pos)) {
          FBattleControl::IsMoralReleaseGuide = true;
          FBattleControl::guidedIndex = e->card->hero_index;
          view->IsMoralFull(e->card->isMoralReady());
          return;
        }
      }
      FBattleControl::IsMoralReleaseGuide = BattleServices::guide().OfferMoralReleaseGuide(e->card->hero_index);
      if (FBattleControl::IsMoralReleaseGuide) FBattleControl::guidedIndex = e->card->hero_index;
      return;
    }
  }
}

void FCardRegistry::CreateObject(CardEntry& e) {
  if (e.model) return;
  FCard& card = *e.card;
  const int look = AppearanceId(card);
  card.face_change_hero_id = look;
  card.hero_color = ColourOf(look, 1);
  ResType type = TypeOf(card);
  // Not switched on and off again here: a whole card's walk each way, a sixth of the wave's frame.
  BattleCardBase* view = BattleResManager::Instance().getBattleCard(type, true);
  const NPCHeroConfigData* npc = NpcRow(look);
  card.isBoss = npc != nullptr && npc->isBoss;
  view->index = card.hero_index;
  view->square_point = card.square_point;
  view->square_hero_type = card.square_hero_type;
  view->hero_square = card.hero_square;
  view->set_position(CardPosition::getHeroPosition(card.isEnemy(), card.square_point, card.square_hero_type, false));
  view->set_FloodMax(static_cast<float>(card.army_max));
  view->set_FloodCurrent(static_cast<float>(card.army_count));
  view->set_MoralMax(static_cast<float>(card.moral_max));
  view->set_MoralCurrent(static_cast<float>(card.morale()));
  view->setBloodValue(static_cast<float>(card.army_count), 0);
  view->setMoralValue(static_cast<float>(card.morale()), 0);
  view->IsMoralFull(card.isMoralReady());
  // A view named so ahead keeps its name and the merge made with it.
  const std::string& name = NameOf(card, look);
  const auto* model = dynamic_cast<const BattleCardModel*>(view);
  const bool named = !name.empty() && view->HeroName() == name && view->nameColor() == card.hero_color &&
                     (model == nullptr || model->nameActive() == (result_player::BattleIsShowName() != 0));
  if (!named) view->setHeroName(name, card.hero_color, card.isBoss);
  // Built by the wave's preload without its merge: merged here with its picture and name; the
  // bars draw their set lengths at their first step, after the show-in, and merge again then.
  view->MergeIfDeferred();
  e.model = view;
  // The show-ins reveal it.
  view->gameObject()->SetActive(false);
  // What it drops when it falls is made with it.
  if (const std::shared_ptr<IFightReportProvider>& provider = FControl::reportProvider)
    if (const module_drop::PBDropList* drops = provider->getHeroDrop(card.hero_index)) CardDropItem::MakeAhead(*drops);
}

void FCardRegistry::PrepareArt(const std::vector<std::shared_ptr<FCard>>& cards, int selfLeaderFaceId,
                               int enemyLeaderFaceId) {
  // Rows read afresh: a table read again since may have the ids an earlier one had not.
  npcMisses_.clear();
  // The looks as CreateCard will find them.
  std::vector<int> looks;
  auto types = std::make_shared<std::vector<ResType>>();
  // The name each view shows, as CreateObject gives it; none for a leader's, whose name the wave brings.
  std::vector<std::pair<std::string, int>> names;
  for (const auto& card : cards) {
    if (!card) continue;
    const int face = card->isEnemy() ? enemyLeaderFaceId : selfLeaderFaceId;
    const int look = PlayerData::getFaceId(card->hero_id, face, true);
    looks.push_back(look > 0 ? look : card->hero_id);
    ResType t = TypeOf(*card);
    t.heroId = looks.back();
    t.colorLevel = ColourOf(t.heroId, 0);
    types->push_back(t);
    names.emplace_back(IsLeaderLook(look) ? std::string() : NameOf(*card, look), ColourOf(look, 1));
  }
  const float looksDone = PrepareLooks(looks);
  waveTypes_.reserve(cards.size());
  entries_.reserve(cards.size());
  // Beside them, from the frame after the parts atlas, the views themselves two a frame, then the
  // dead cards they may become four a frame, each a quarter of a view's work: a walk gives a dozen
  // frames, and at two a frame a wave of fourteen left a quarter of its dead cards to the wave's
  // frame. The wave's build takes what is ready by then and builds only the rest in its frame.
  const uint64_t run = BattleResManager::Instance().aheadRun();
  float delay = kAheadFrame * 1.5f;
  for (size_t i = 0; i < types->size(); ++i)
    FTimer::addTimer(delay += kAheadFrame / 2, [t = (*types)[i], name = std::move(names[i]), run] {
      auto* model = dynamic_cast<BattleCardModel*>(BattleResManager::Instance().BuildAhead(t, run));
      if (model == nullptr) return;
      // Its name, and with it its first merge: the wave's frame finds it made.
      if (!name.first.empty()) model->setHeroName(name.first, name.second, false);
    });
  delay = std::max(delay, looksDone);
  // With each dead card the effects of a view, once its picture is in: a view placing its parts
  // under its picture's renderer then (a boss's grown) would leave the holders made before out of
  // place, and the wave's frame would make them again.
  for (size_t i = 0; i < types->size(); ++i)
    FTimer::addTimer(delay += kAheadFrame / 4, [types, i, run] {
      BattleResManager& views = BattleResManager::Instance();
      views.PrepareDeadAhead(*types, run);
      if (auto* model = dynamic_cast<BattleCardModel*>(views.aheadOf((*types)[i], run)); model && model->loaded())
        model->MakeEffectsAhead(BuffEffects());
    });
  // Then what brings the wave in, a piece a frame: the bullets and stand-ins its skills take (a fight's
  // first wave makes them) and the camera's tween, the show-ins' runs, lists and script trees, and
  // its pets' items.
  FTimer::addTimer(delay += kAheadFrame, [] {
    FTween::PrepareKept();
    if (Battle3DRoot* root = Battle3DRoot::Instance())
      if (FMoveControl* camera = root->moveControl()) camera->PrepareTweens();
  });
  FTimer::addTimer(delay += kAheadFrame, [count = cards.size()] {
    ShowInRun::PrepareRuns();
    ShowInRun::PrepareLists(count);
    ShowInRun::PrepareScripts(count);
  });
  size_t advisers = 0;
  for (const auto& card : cards)
    if (card && card->square_hero_type == 2) ++advisers;
  FTimer::addTimer(delay += kAheadFrame, [advisers] { BattleServices::hud().PreparePets(advisers); });
  FTimer::addTimer(delay + kAheadFrame / 4, [asked = ++artAsked_] { artDone_ = std::max(artDone_, asked); });
}

float FCardRegistry::PrepareArtOf(const std::vector<int>& heroIds) { return PrepareLooks(heroIds); }

void FCardRegistry::CreateCard(int selfLeaderFaceId, const std::string& selfLeaderName, int enemyLeaderFaceId,
                               const std::string& enemyLeaderName, std::function<void()> complete) {
  selfLeaderFaceId_ = selfLeaderFaceId;
  selfLeaderName_ = selfLeaderName;
  enemyLeaderFaceId_ = enemyLeaderFaceId;
  enemyLeaderName_ = enemyLeaderName;
  // A list kept from wave to wave, its room made before the wave.
  std::vector<ResType>& types = waveTypes_;
  types.clear();
  for (auto& e : entries_) {
    e.card->face_change_hero_id = AppearanceId(*e.card);
    ResType t = TypeOf(*e.card);
    t.colorLevel = ColourOf(t.heroId, 0);
    types.push_back(t);
  }
  // The cards merge in CreateObject, once their bars and names are set. The callback holds nothing:
  // what follows waits here.
  createDone_ = std::move(complete);
  BattleResManager::Instance().Preload(
      types,
      [] {
        const std::vector<int>& buffEffects = BuffEffects();
        for (auto& e : entries_) {
          CreateObject(e);
          // Every effect a card can show later is made by now: with a view built ahead, only what a
          // one-off took from the pool since.
          if (auto* model = dynamic_cast<BattleCardModel*>(e.model.get())) model->MakeEffectsAhead(buffEffects);
        }
        std::function<void()> done = std::move(createDone_);
        createDone_ = nullptr;
        if (done) done();
      },
      true);
}
