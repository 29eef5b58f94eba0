#include "config/wrapper_registry.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "config/config_log.h"
#include "engine/background_jobs.h"
#include "engine/debug.h"

namespace {

const char* const kCreationOrder[] = {
    "GameConfig",
    "ItemConfig",
    "BackgroundTexConfig",
    "NPCHeroConfig",
    "GovernmentClassConfig",
    "ActiveBattleConfig",
    "ActiveCodeErrorConfig",
    "ActionConfig",
    "ErrorConfig",
    "SkillConfig",
    "SkillDescConfig",
    "ExpItemConfig",
    "ImperialexamConfig",
    "GlyphConfig",
    "GlyhpUnlockConfig",
    "GlyphIconConfig",
    "FragmentConfig",
    "FairAwardConfigs",
    "BarrageConfig",
    "NPCConfig",
    "SoulConfig",
    "GuildBossAwardConfig",
    "GuildBossConfig",
    "AreaConfig",
    "StageConfig",
    "HeroSeriesConfig",
    "HeroTalentConfig",
    "HeroResConfig",
    "HeroJoinSeriesConfig",
    "BattleConfig",
    "HeroOrientationConfig",
    "ChatFaceConfig",
    "EquipConfig",
    "EquipJoinConfig",
    "EquipEvoConfig",
    "HeroExpConfig",
    "TaskConfig",
    "MaterialConfig",
    "OtherConfig",
    "ShopSortConfig",
    "BuffConfig",
    "ArenaAwardConfig",
    "GuideTalkNodeConfig",
    "AwardConfig",
    "BroadcastConfig",
    "QingAnGiftConfig",
    "VIPRoleConfig",
    "QinganSpecialConfig",
    "LoadingTipConfig",
    "CollectConfig",
    "CollectTaskConfig",
    "BattleSceneConfig",
    "OperaConfig",
    "ConcubineEventConfig",
    "ConcubineConfig",
    "GuildConfig",
    "GuildLogConfig",
    "HeroConfig",
    "HeroJoinConfig",
    "EquipUpgradeCostConfig",
    "EquipGrowConfig",
    "GuideActionConfig",
    "TalkNodeConfig",
    "StoryConfig",
    "GuideConfig",
    "GuideLinkPanelConfig",
    "EffectConfig",
    "ProperityConfig",
    "BattleBezierConfig",
    "EquipResonateConfig",
    "TokenConfig",
    "XinjiLevelConfig",
    "XinjiSkillConfig",
    "XinjiUnlockConfig",
    "GemConfig",
    "ActiveBattleListConfig",
    "ModuleUnlockConfig",
    "PalaceNewConfig",
    "ItemDropConfig",
    "DropInfoConfig",
    "GemShopConfig",
    "GemShopCategory",
    "LevelUpUnlockConfig",
    "StageBoxConfig",
    "PvpConfig",
    "GoodsConfig",
    "TokenDefineConfig",
    "PackTabConfig",
    "QltAwardDescriptionConfig",
    "ActiveCoolpltaformBattleConfig",
    "ActiveChallengeAwardDescriptionConfig",
    "QinquConfig",
    "QinquNodeConfig",
    "QinquPoemConfig",
    "ComicTriggerConfig",
    "ComicTplConfig",
    "ComicCellConfig",
    "ComicNodeConfig",
    "UIEffectConfig",
    "AudioConfig",
    "TaskDayConfig",
    "HyperLinkConfig",
    "PetConfig",
    "PetExpConfig",
    "VipBuyConfig",
    "VipPrivilegeConfig",
    "FightSkipConfig",
    "FightAudioConfig",
    "EffectFixConfig",
    "ChargeLogoConfig",
    "KitchenNotificationConfig",
    "NaughtyConfig",
    "AwardConsumeActiveConfig",
    "ShareConfig",
    "StoryReiviewConfig",
    "HeroFaceConfig"

};

// Kept in position order as they are added (before main): the start-up's frames only copy it.
std::vector<ConfigWrapperRegistration>& Registrations() {
  static std::vector<ConfigWrapperRegistration> registrations;
  return registrations;
}

bool PositionBefore(const ConfigWrapperRegistration& a, const ConfigWrapperRegistration& b) {
  return a.position < b.position;
}

// By position; registrations at one position keep their order. A list already
// in order (the registry's) is only checked.
void SortByPosition(std::vector<ConfigWrapperRegistration>& registrations) {
  if (std::is_sorted(registrations.begin(), registrations.end(), PositionBefore)) return;
  std::stable_sort(registrations.begin(), registrations.end(), PositionBefore);
}

}  // namespace

std::span<const char* const> ConfigWrapperCreationOrder() { return kCreationOrder; }

int ConfigWrapperPlace(std::string_view name) {
  auto order = ConfigWrapperCreationOrder();
  auto it = std::find(order.begin(), order.end(), name);
  return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

void ConfigWrapperRegistry::Add(ConfigWrapperRegistration registration) {
  std::vector<ConfigWrapperRegistration>& list = Registrations();
  // After every registration at its position or before: one position keeps the order of adding.
  auto at = std::upper_bound(list.begin(), list.end(), registration, PositionBefore);
  list.insert(at, std::move(registration));
}

std::vector<ConfigWrapperRegistration> ConfigWrapperRegistry::Sorted() { return Registrations(); }

// The worker's share. Entries are the registrations built apart, in their order;
// the list is fixed before the worker starts, so an entry stays where it is.
// The worker reads only `store` (immutable index, mapped file, counts behind
// the store's locks) and the wrapper it builds, whose constructor touches
// nothing shared (REGISTER_CONFIG_WRAPPER_APART); everything else here is
// behind `mutex`. A step takes an entry only once it is Built, and the
// wrapper is registered by the step on the main thread.
struct ConfigWrapperCreator::Apart {
  enum class State { Waiting, Building, Built, Taken };
  struct Entry {
    std::unique_ptr<BaseProtoData> (*build)() = nullptr;
    State state = State::Waiting;
    std::unique_ptr<BaseProtoData> wrapper;
    std::optional<std::string> failure;  // what the constructor threw
    std::vector<engine::LogEntry> log;   // what it logged, written at its turn
  };

  ConfigStore* store = nullptr;
  std::vector<Entry> entries;
  std::mutex mutex;
  std::condition_variable changed;
  bool stopped = false;
  bool building = false;  // the worker is inside a constructor (and so reads the store)

  void Work();
};

namespace {

thread_local ConfigStore* t_buildStore = nullptr;

}  // namespace

ConfigStore* ConfigWrapperBuildStore() { return t_buildStore; }

void ConfigWrapperCreator::Apart::Work() {
  for (Entry& entry : entries) {
    {
      std::lock_guard lock(mutex);
      if (stopped) return;
      if (entry.state != State::Waiting) continue;  // a step got there first
      entry.state = State::Building;
      building = true;
    }
    std::unique_ptr<BaseProtoData> wrapper;
    std::optional<std::string> failure;
    std::vector<engine::LogEntry> log;
    {
      config_log::Held held;
      t_buildStore = store;
      try {
        wrapper = entry.build();
      } catch (const std::exception& e) {
        // The entry must end Built whatever happens, or its step would wait for ever.
        try {
          failure = e.what();
        } catch (...) {
          failure.emplace();
        }
      } catch (...) {
        try {
          failure = "unknown exception";
        } catch (...) {
          failure.emplace();
        }
      }
      t_buildStore = nullptr;
      log = held.Take();
    }
    std::lock_guard lock(mutex);
    entry.wrapper = std::move(wrapper);
    entry.failure = std::move(failure);
    entry.log = std::move(log);
    entry.state = State::Built;
    building = false;
    changed.notify_all();
  }
}

ConfigWrapperCreator::ConfigWrapperCreator(std::vector<ConfigWrapperRegistration> registrations, bool checkOrder)
    : registrations_(std::move(registrations)) {
  SortByPosition(registrations_);
  refusals_.resize(registrations_.size());
  if (!checkOrder) return;
  auto order = ConfigWrapperCreationOrder();
  std::vector<bool> taken(order.size() + 1, false);  // by position
  for (size_t i = 0; i < registrations_.size(); ++i) {
    const ConfigWrapperRegistration& r = registrations_[i];
    bool inRange = r.position >= 1 && r.position <= static_cast<int>(order.size());
    if (!inRange || r.name != order[r.position - 1]) {
      refusals_[i] = "config wrapper " + r.name + " registered at position " + std::to_string(r.position) +
                     (inRange ? std::string(", which belongs to ") + order[r.position - 1] : std::string(", out of range"));
    } else if (taken[static_cast<size_t>(r.position)]) {
      refusals_[i] = "config wrapper " + r.name + " registered twice at position " + std::to_string(r.position);
    } else {
      taken[static_cast<size_t>(r.position)] = true;
    }
  }
}

ConfigWrapperCreator::~ConfigWrapperCreator() { Stop(); }

ConfigWrapperCreator::ConfigWrapperCreator(ConfigWrapperCreator&& other) noexcept
    : registrations_(std::move(other.registrations_)),
      next_(std::exchange(other.next_, 0)),
      result_(std::move(other.result_)),
      refusals_(std::move(other.refusals_)),
      apart_(std::move(other.apart_)),
      nextApart_(std::exchange(other.nextApart_, 0)) {
  other.registrations_.clear();
}

ConfigWrapperCreator& ConfigWrapperCreator::operator=(ConfigWrapperCreator&& other) noexcept {
  if (this == &other) return *this;
  Stop();
  registrations_ = std::move(other.registrations_);
  next_ = std::exchange(other.next_, 0);
  result_ = std::move(other.result_);
  refusals_ = std::move(other.refusals_);
  apart_ = std::move(other.apart_);
  nextApart_ = std::exchange(other.nextApart_, 0);
  other.registrations_.clear();
  return *this;
}

void ConfigWrapperCreator::StartApart(ConfigStore& store) {
  if (apart_) return;
  auto apart = std::make_shared<Apart>();
  apart->store = &store;
  for (size_t i = next_; i < registrations_.size(); ++i) {
    const ConfigWrapperRegistration& r = registrations_[i];
    if (!r.build || !r.publish || !refusals_[i].empty()) continue;
    Apart::Entry& entry = apart->entries.emplace_back();
    entry.build = r.build;
  }
  if (apart->entries.empty()) return;
  apart_ = apart;
  // The job holds the entries; the store only while the creator has not stopped.
  engine::BackgroundJobs::Run([apart]() -> engine::BackgroundJobs::Result {
    apart->Work();
    return {};
  });
}

void ConfigWrapperCreator::Stop() {
  if (!apart_) return;
  std::shared_ptr<Apart> apart = std::move(apart_);
  std::unique_lock lock(apart->mutex);
  apart->stopped = true;
  apart->changed.wait(lock, [&apart] { return !apart->building; });
}

bool ConfigWrapperCreator::Step(size_t count) {
  auto fail = [this](std::string text) {
    engine::Debug::LogError(text);
    result_.failures.push_back(std::move(text));
  };
  for (size_t taken = 0; taken < count && next_ < registrations_.size(); ++taken) {
    const size_t index = next_++;
    const ConfigWrapperRegistration& r = registrations_[index];
    if (!refusals_[index].empty()) {
      fail(refusals_[index]);
      continue;
    }
    // A wrapper the worker built (or is building) is taken from it; one it has
    // not begun is built here, now, like any other.
    Apart::Entry* built = nullptr;
    if (apart_ && r.build && r.publish && nextApart_ < apart_->entries.size()) {
      Apart& apart = *apart_;
      Apart::Entry& entry = apart.entries[nextApart_++];
      std::unique_lock lock(apart.mutex);
      if (entry.state == Apart::State::Waiting) {
        entry.state = Apart::State::Taken;
      } else {
        apart.changed.wait(lock, [&entry] { return entry.state == Apart::State::Built; });
        entry.state = Apart::State::Taken;
        built = &entry;
      }
    }
    if (built) {
      config_log::Write(built->log);
      built->log.clear();
      if (built->failure) {
        fail("config wrapper " + r.name + " could not be created: " + *built->failure);
        continue;
      }
      r.publish(std::move(built->wrapper));
      ++result_.created;
      continue;
    }
    try {
      r.create();
      ++result_.created;
    } catch (const std::exception& e) {
      fail("config wrapper " + r.name + " could not be created: " + e.what());
    } catch (...) {
      fail("config wrapper " + r.name + " could not be created: unknown exception");
    }
  }
  // Every entry taken: the worker has nothing left to build.
  if (done() && apart_) Stop();
  return done();
}
