#include "ui/prefabs/ui_effect_prefabs.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_path.h"
#include "engine/background_jobs.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "prefab_kit/prefab_kit.h"
#include "uikit/tweens.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_sprite.h"

namespace UiEffectPrefabs {
namespace {

// Over what the effect stands on in its panel (its icon, its caption, its card).
constexpr int kDepth = 30;

// The one-offs' lengths are the time their screens keep them (the hero level-up's 1.8 s, the
// evolution's 1.6 s, the plunder wheel's 1.2 s, the result card's and the equipment burst's 1.5 s).
// The pets' ready glow and segment flash are the fight HUD's own (PetItem::RegisterEffects).
constexpr std::array<Effect, 18> kEffects{{
    {"effects/UI/button_glow", Motion::Pulse, 0.9f},
    {"effects/UI/level_up", Motion::Bloom, 1.8f},
    {"effects/UI/kitchen_meal", Motion::Rise, 1.5f},
    {"effects/UI/plunder_compound", Motion::Ripple, 1.2f},
    {"effects/UI/plunder_container", Motion::Bloom, 1.2f},
    {"effects/UI/plunder_fragment", Motion::Twinkle, 0.8f},
    {"effects/UI/plunder_card", Motion::Bloom, 1.5f},
    {"effects/UI/campaign_button", Motion::Ripple, 1.5f},
    {"effects/UI/shop_icon", Motion::Twinkle, 1.2f},
    {"effects/UI/first_charge", Motion::Pulse, 1.0f},
    {"effects/UI/equip_burst", Motion::Bloom, 1.5f},
    {"effects/UI/month_card", Motion::Pulse, 1.0f},
    {"effects/UI/gold_palace", Motion::Pulse, 1.0f},
    {"effects/UI/hero_success", Motion::Bloom, 1.6f},
    {"effects/UI/xinji_level_up", Motion::Bloom, 1.5f},
    {"effects/UI/qinpu_unlock", Motion::Bloom, 1.5f},
    {"effects/UI/qinpu_upgrade", Motion::Bloom, 1.5f},
    // Loaded by its path, not by an id: the role level-up popup's, turning for as long as it shows.
    {"effects/UI/roleupgrade/ui_roleupgrade", Motion::Twinkle, 1.5f},
}};

constexpr std::array<std::string_view, kEffects.size()> kPaths = PathsOf(kEffects);

// A one-off played again: its screen restarts the effect's particles (or shows it again)
// for each new event on the same copy, and the swell and fade start over with them.
class OneOffReplay : public engine::Behaviour {
 public:
  OneOffReplay() = default;
  // A copy starts as new: what the original saw is not its own.
  OneOffReplay(const OneOffReplay& other) : engine::Behaviour(other) {}

 protected:
  // The effect's tweens, found once as it is made: a replay restarts them without a search.
  void Awake() override {
    for (uikit::UITweener* t : GetComponentsInChildren<uikit::UITweener>(true)) tweens_.emplace_back(t);
  }
  void OnEnable() override {
    if (shown_) Replay();
    shown_ = true;
  }
  void Update() override {
    const engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    const int plays = particles->playCount();
    if (plays_ >= 0 && plays != plays_) Replay();
    plays_ = plays;
  }

 private:
  void Replay() {
    for (const engine::Ref<uikit::UITweener>& t : tweens_) {
      if (!t) continue;
      t->ResetToBeginning();
      t->PlayForward();
    }
  }

  std::vector<engine::Ref<uikit::UITweener>> tweens_;
  bool shown_ = false;
  int plays_ = -1;  // the plays seen at the last frame; none yet
};

template <class T>
T* Tween(engine::GameObject* go, float seconds, uikit::UITweener::Style style, uikit::UITweener::Method method) {
  T* t = go->AddComponent<T>();
  t->duration = seconds;
  t->style = style;
  t->method = method;
  return t;
}

void Animate(engine::GameObject* go, const Effect& e) {
  using Style = uikit::UITweener::Style;
  using Method = uikit::UITweener::Method;
  const bool once = OnceOnly(e.motion);
  const Style style = e.motion == Motion::Ripple ? Style::Loop : once ? Style::Once : Style::PingPong;
  auto* alpha = Tween<uikit::TweenAlpha>(go, e.seconds, style, once ? Method::EaseIn : Method::EaseInOut);
  alpha->from = 1;
  alpha->to = e.motion == Motion::Pulse || e.motion == Motion::Twinkle ? 0.4f : 0.0f;
  switch (e.motion) {
    case Motion::Pulse: {
      auto* scale = Tween<uikit::TweenScale>(go, e.seconds, style, Method::EaseInOut);
      scale->from = {0.94f, 0.94f, 1};
      scale->to = {1.06f, 1.06f, 1};
      break;
    }
    case Motion::Ripple:
    case Motion::Bloom: {
      auto* scale = Tween<uikit::TweenScale>(go, e.seconds, style, Method::EaseOut);
      scale->from = {0.5f, 0.5f, 1};
      scale->to = {1.15f, 1.15f, 1};
      break;
    }
    case Motion::Twinkle: {
      auto* turn = Tween<uikit::TweenRotation>(go, e.seconds * 4, Style::Loop, Method::Linear);
      turn->to = {0, 0, -360};
      break;
    }
    case Motion::Rise: {
      auto* rise = Tween<uikit::TweenPosition>(go, e.seconds, style, Method::EaseOut);
      rise->to = {0, 60, 0};
      break;
    }
  }
  // Shown as it starts, not at full size and strength for the frame before its tweens run.
  for (uikit::UITweener* t : go->GetComponents<uikit::UITweener>()) t->Sample(0, false);
}

}  // namespace

bool OnceOnly(Motion m) { return m == Motion::Rise || m == Motion::Bloom; }

engine::GameObject* BuildEffect(const Effect& e) {
  const std::string name(e.path.substr(e.path.rfind('/') + 1));
  engine::GameObject* root = engine::GameObject::Create(name);
  uikit::UIAtlas* atlas = Atlas();
  // Drawn one atlas pixel to a screen pixel; a sprite the atlas lacks draws as missing.
  const uikit::UISpriteData* data = atlas->GetSprite(name);
  uikit::UISprite* sprite =
      prefab_kit::Sprite("fx", root, {}, data ? data->width : 64, data ? data->height : 64, name, kDepth);
  sprite->set_atlas(atlas);
  Animate(sprite->gameObject(), e);
  if (OnceOnly(e.motion)) {
    // Its particles' play is its own: once for as long as it lasts.
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    particles->loop = false;
    particles->duration = e.seconds;
    particles->Play();
    root->AddComponent<OneOffReplay>();
  }
  return root;
}

std::span<const std::string_view> Paths() { return kPaths; }

namespace {

engine::Ref<uikit::UIAtlas>& Made() {
  static engine::Ref<uikit::UIAtlas> atlas;
  return atlas;
}

// What a file was when it was read: bytes read ahead stand for it only while it still is.
struct Stamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> StampOf(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return Stamp{size, time};
}

struct ReadFiles {
  uikit::AtlasFiles files;
  std::optional<Stamp> picture, list;
};

std::optional<std::future<ReadFiles>>& Ahead() {
  static std::optional<std::future<ReadFiles>> ahead;
  return ahead;
}

ReadFiles Read(const std::string& picture, const std::string& list) {
  ReadFiles read;
  // Stamped before the read: a change while it reads shows as a different stamp later.
  read.picture = StampOf(picture);
  read.list = StampOf(list);
  read.files = uikit::ReadAtlasFiles(picture, list);
  return read;
}

}  // namespace

void ReadAhead() {
  if (Made() || Ahead()) return;
  auto promise = std::make_shared<std::promise<ReadFiles>>();
  Ahead() = promise->get_future();
  engine::BackgroundJobs::Run(
      [promise, picture = GetResourcePath(kPicture), list = GetResourcePath(kSpriteList)]() -> engine::BackgroundJobs::Result {
        promise->set_value(Read(picture, list));
        return {};
      });
}

bool ReadingAhead() { return Ahead().has_value(); }

uikit::UIAtlas* Atlas() {
  engine::Ref<uikit::UIAtlas>& atlas = Made();
  if (atlas) return atlas.get();
  const std::string picture = GetResourcePath(kPicture);
  const std::string list = GetResourcePath(kSpriteList);
  std::optional<uikit::AtlasFiles> files;
  if (std::optional<std::future<ReadFiles>> ahead = std::exchange(Ahead(), std::nullopt)) {
    ReadFiles read = ahead->get();
    // Taken only for the files the screens would read now, as they are now (an update may have put others in).
    if (read.files.picturePath == picture && read.files.listPath == list && read.picture == StampOf(picture) &&
        read.list == StampOf(list))
      files = std::move(read.files);
  }
  if (!files) files = uikit::ReadAtlasFiles(picture, list);
  atlas = uikit::MakeAtlas("ui_effects", std::move(*files));
  engine::Object::DontDestroyOnLoad(atlas->gameObject());
  return atlas.get();
}

void Register() {
  for (const Effect& e : kEffects) engine::Resources::RegisterPrefab(e.path, [&e] { return BuildEffect(e); });
}

}  // namespace UiEffectPrefabs
