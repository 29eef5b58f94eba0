#include "battle_view/test_support/whole_fight.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "battle/report/fight_report_provider.h"
#include "battle/rules/dice.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "battle/test_support/sample_fight.h"
#include "battle/test_support/template_lines.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_card.h"
#include "battle_view/battle_hooks.h"
#include "battle_view/card_registry.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/scene_effect_prefabs.h"
#include "battle_view/f_control.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_sounds.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/move_enemy_show.h"
#include "config/config_test_support.h"
#include "config/proto_manager.h"
#include "config/wrapper_support.h"
#include "config_rows/skill_config.pb.h"
#include "config/tables/audio_effect.h"
#include "config/tables/guide.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/skill.h"
#include "core/main_state.h"
#include "core/msg_manager.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/time.h"
#include "guide/tutorial/guide_manager.h"
#include "tween/audio/audio_manager.h"
#include "tools/config-pack/pack_builder.h"
#include "ui/ui_config.h"
#include "uikit/ui_label.h"
#include "uikit/ui_root.h"
#include "widgets/render/render_texture_atlas.h"
#include "world/shading/merge_mesh_manager.h"

namespace whole_fight {

uint64_t FightState() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](int64_t v) { h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
  const CFightManager& manager = CFightManager::Instance();
  mix(manager.StepCount());
  mix(static_cast<int64_t>(manager.Pushes().size()));
  for (const CardEntry& entry : FCardRegistry::entries()) {
    if (const FCard* card = entry.card.get()) {
      mix(card->army_count);
      mix(card->morale());
      mix(card->isDeath ? 1 : 0);
    }
    if (const BattleCardBase* view = entry.model.get()) {
      mix(view->visible() ? 1 : 0);
      if (const auto* model = dynamic_cast<const BattleCardModel*>(view)) {
        mix(model->dead() ? 1 : 0);
        mix(static_cast<int64_t>(model->buffs().size()));
        for (int buff : model->buffs()) mix(buff);
      }
    }
  }
  return h;
}

namespace {

void CopyShipped(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::initializer_list<std::string_view> names) {
  std::error_code ec;
  std::filesystem::create_directories(to, ec);
  for (std::string_view name : names)
    std::filesystem::copy_file(from / name, to / name, std::filesystem::copy_options::overwrite_existing, ec);
}

// The heroes' and enemies' rows with battle pictures (the shipped ones, copied into the
// benchmark's data folder) and the screens of a fight.
struct FightArt {
  engine::ScopedAppFolders folders;
  FightArt() {
    const std::filesystem::path shipped = std::filesystem::path(BATTLE_VIEW_DATA_DIR).parent_path() / "Raw" / "textures" / "heros";
    const std::filesystem::path pictures = std::filesystem::path(engine::Application::dataPath()) / "Raw" / "textures" / "heros";
    CopyShipped(shipped, pictures, {"battle_10001.png", "battle_10002.png", "battle_10003.png"});
    // The battle screen's art, and the effects' atlas.
    CopyShipped(shipped.parent_path() / "battle_hud", pictures.parent_path() / "battle_hud", {"battle_hud.png", "battle_hud.txt"});
    CopyShipped(shipped.parent_path() / "ui_effects", pictures.parent_path() / "ui_effects", {"ui_effects.png", "ui_effects.txt"});
    // The fight's sounds and its music.
    const std::filesystem::path sounds = std::filesystem::path(BATTLE_VIEW_DATA_DIR).parent_path() / "Resources";
    std::vector<std::string_view> clips(fight_sounds::All().begin(), fight_sounds::All().end());
    clips.push_back("audio/music/battle");
    for (std::string_view clip : clips) {
      const std::filesystem::path file = std::filesystem::path(clip).replace_extension(".wav");
      CopyShipped(sounds / file.parent_path(), std::filesystem::path(engine::Resources::root()) / file.parent_path(),
                  {file.filename().string()});
    }
    config_pack::PackBuilder pack;
    std::string rows, npcs, error;
    for (int i = 1; i <= 6; ++i)
      rows += "row { HeroId: " + std::to_string(10000 + i) + " HeroName: \"Hero " + std::to_string(i) +
              "\" Color: " + std::to_string(1 + i % 5) + " ResId: " + std::to_string(10001 + i % 3) + " }\n";
    for (int w = 1; w <= 3; ++w)
      for (int slot = 0; slot < 6; ++slot) {
        const int id = 1000000 + 20 * w + slot;
        npcs += "row { NPCHeroID: " + std::to_string(id) + " Name: \"Foe " + std::to_string(id % 100) + "\" Color: " +
                std::to_string(1 + slot % 5) + " Boss: " + (slot == 4 ? "1" : "0") + " ResId: " +
                std::to_string(10001 + slot % 3) + " }\n";
      }
    // The skills and their action scripts as they ship.
    const std::filesystem::path tables = std::filesystem::path(BATTLE_VIEW_DATA_DIR).parent_path() / "config";
    auto shippedTable = [&tables](const char* name) {
      std::ifstream in(tables / name);
      std::ostringstream text;
      text << in.rdbuf();
      return text.str();
    };
    if (!config_pack::AddTableSource(pack, ConfigFile::hero_config, rows, &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::npc_hero_config, npcs, &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::hero_res_config, shippedTable("hero_res_config.txtpb"), &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::action_config, shippedTable("action_config.txtpb"), &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::skill_config, shippedTable("skill_config.txtpb"), &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::effect_config, shippedTable("effect_config.txtpb"), &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::audio_config, shippedTable("audio_config.txtpb"), &error) ||
        !config_pack::AddTableSource(pack, ConfigFile::guide_config, shippedTable("guide_config.txtpb"), &error) ||
        !pack.WriteTo(std::filesystem::path(engine::Application::streamingAssetsPath()) / kConfigFolderName, &error))
      std::fprintf(stderr, "fight art: %s\n", error.c_str());
    ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(NPCHeroConfig), WRAPPER_ENTRY(HeroResConfig),
                                     WRAPPER_ENTRY(ActionConfig), WRAPPER_ENTRY(SkillConfig), WRAPPER_ENTRY(EffectConfig),
                                     WRAPPER_ENTRY(AudioConfig), WRAPPER_ENTRY(GuideConfig)});
    MainState::g_isProtoInited = true;
    FightUIPopup::RegisterPrefab();
    MoveEnemyShow::RegisterPrefab();
    // The names drawn into the atlas, and the card parts placed in it, as the client installs them.
    engine::Resources::RegisterPrefab(RenderTextureAtlas::kLabelPrefab, [] {
      auto* go = engine::GameObject::Create("Name");
      go->AddComponent<uikit::UILabel>()->SetDimensions(200, 30);
      return go;
    });
    MergeMeshManager::SetTextureAtlas([](engine::Texture* texture) {
      if (texture == nullptr) return engine::Rect(0, 0, 1, 1);
      const engine::Rect place = RenderTextureAtlas::Instance()->addTexture(texture);
      return place.width > 0 && place.height > 0 ? place : engine::Rect(0, 0, 1, 1);
    });
    // The shipped effects, drawn from the shipped atlas.
    SceneEffectPrefabs::Register();
  }
};

}  // namespace

void SetUpArt() {
  static FightArt art;
}

engine::PlayerSettings Folders() {
  engine::PlayerSettings settings;
  settings.data_path = engine::Application::dataPath();
  settings.documents_path = engine::Application::persistentDataPath();
  settings.cache_path = engine::Application::temporaryCachePath();
  return settings;
}

bool LoadTemplates(std::string* error) {
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CSkillMgr::SetLineSource({});
  CFightManager::Instance();  // its creation loads the (empty) template source: load the fight's after it
  // The sample's advisers' common skill strikes nothing; here it strikes, as every shipped skill does.
  std::vector<std::string> lines = battle_test::SampleTemplates();
  constexpr int kAdviserSkill = 20009;
  using namespace battle_test::tpl;
  const std::string adviser = Skill(kAdviserSkill, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 8000}})})});
  for (std::string& line : lines)
    if (line.find("\"skillid\":" + std::to_string(kAdviserSkill) + ",") != std::string::npos) line = adviser;
  TemplateLoadResult loaded = CSkillMgr::Instance().OnJsonLoadSkill(lines);
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok;
}

const std::vector<ScriptSet>& ShippedScriptSets() {
  static const std::vector<ScriptSet> sets = [] {
    std::vector<ScriptSet> found;
    for (const config::skill_config& row : wrapper_support::ReadWholeTable<config::skill_config>(ConfigFile::skill_config)) {
      const ScriptSet set{row.cardaction(), row.bulletaction(), row.attackedaction(), row.skillid()};
      if (std::find(found.begin(), found.end(), set) == found.end()) found.push_back(set);
    }
    return found;
  }();
  return sets;
}

namespace {

// The fight's skills that strike one card (the others strike a column, a row, a side, or nothing):
// a set that flies no bullet plays only for these, since a close strike shows its other targets'
// damage with an error that it strikes only one.
constexpr int kSingleStrikes[] = {20001, 20002, 20003};
constexpr int kOtherStrikes[] = {20004, 10001, 10002, 10003, 20009};

// The shipped script set each skill of the fight plays, so that between them they play every set:
// the close ones on the single strikes first, the flying ones on the skills left, in turn.
int SetOf(int skillId) {
  static const std::vector<std::pair<int, size_t>> played = [] {
    const std::vector<ScriptSet>& sets = ShippedScriptSets();
    std::vector<size_t> close, flying;
    for (size_t i = 0; i < sets.size(); ++i) (sets[i].bullet == -1 ? close : flying).push_back(i);
    std::vector<int> skills(std::begin(kSingleStrikes), std::end(kSingleStrikes));
    skills.insert(skills.end(), std::begin(kOtherStrikes), std::end(kOtherStrikes));
    std::vector<std::pair<int, size_t>> given;
    size_t nextClose = 0, nextFlying = 0;
    for (int skill : skills) {
      const bool single = std::find(std::begin(kSingleStrikes), std::end(kSingleStrikes), skill) != std::end(kSingleStrikes);
      if (single && nextClose < close.size())
        given.emplace_back(skill, close[nextClose++]);
      else if (!flying.empty())
        given.emplace_back(skill, flying[nextFlying++ % flying.size()]);
    }
    return given;
  }();
  for (const auto& [skill, set] : played)
    if (skill == skillId) return static_cast<int>(set);
  return played.empty() ? -1 : static_cast<int>(played.front().second);
}

}  // namespace

std::optional<BattleSkillRow> Scripts::getSkill(int skillId) {
  const int set = SetOf(skillId);
  if (set < 0) return std::nullopt;
  if (asked_.size() < ShippedScriptSets().size()) asked_.resize(ShippedScriptSets().size());
  ++asked_[static_cast<size_t>(set)];
  const ScriptSet& scripts = ShippedScriptSets()[static_cast<size_t>(set)];
  auto* table = ProtoManager::Instance().getProto<SkillConfig>();
  const SkillConfigData* row = table ? table->getSkill(scripts.skillId) : nullptr;
  if (row == nullptr) return std::nullopt;
  return BattleSkillRow{skillId, row->skillName, row->cardActionId, row->bulletActionId, row->attackedActionId};
}

int64_t Scripts::asked(size_t set) const { return set < asked_.size() ? asked_[set] : 0; }

namespace {

// The fight's report, with the dice it is computed with.
module_fight::PBFightReport SeededFight() {
  CFightManager::Instance().SetDice(std::make_shared<SeededDice>(7));
  battle_test::SampleFightOptions options;
  options.waves = 3;
  options.heroesPerSide = 6;
  // The player's side strong enough to beat every wave: each wave is set up and played.
  options.srcArmy = 20000;
  options.decArmy = 1000;
  return battle_test::SampleFight(options);
}

}  // namespace

Session::Session(Play play, bool walk) : play_(play) {
  BattleServices::Set(&scripts_);
  module_fight::PBFightReport report = SeededFight();
  if (!walk && report.control_list().control_size() > 0) report.mutable_control_list()->mutable_control(0)->set_walk(false);
  Open(std::make_shared<FightReportProvider>(std::move(report), std::nullopt));
}

Session::Session(const module_fight::PBFightEndReportList& replay) {
  BattleServices::Set(&scripts_);
  Open(std::make_shared<FightReportReplayProvider>(replay));
}

module_fight::PBFightEndReportList Session::EndReports() {
  module_fight::PBFightEndReportList reports;
  int own = 0, enemy = 0;
  CFightManager::Instance().RequestFightReport(reports, own, enemy);
  // The server marks the waves won, which the rules leave to it: every one but a last lost.
  const bool won = CFightManager::Instance().FightLogic().FightResult() == Ret::Win;
  for (int i = 0; i < reports.end_report_size(); ++i)
    reports.mutable_end_report(i)->set_fight_result(won || i + 1 < reports.end_report_size() ? 1 : 0);
  return reports;
}

void Session::Open(std::shared_ptr<IFightReportProvider> provider) {
  log_ = std::make_unique<LogSeen>();
  log_->handle = engine::Debug::AddReceiver([seen = log_.get()](const engine::LogEntry& entry) {
    if (entry.message.find("no scene effect") == std::string::npos) return;
    if (seen->missing++ == 0) seen->first = entry.message;
  });
  player_ = std::make_unique<engine::Player>(Folders());
  // The client's sound, tutorial and effect hooks, over its audio and guide managers.
  battle_hooks::Install();
  AudioManager::Init(engine::Vector3::zero());
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundVolumn(1.0f);
  engine::GameObject::Create("GuideManager")->AddComponent<GuideManager>();
  // The UI root the screens fit the design canvas by (the advisers' places read it).
  // With its canvases, as the client's prefab has them: without, it goes at its wake.
  engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
  uiRoot->SetActive(false);
  uiRoot->AddComponent<uikit::UIRoot>();
  auto* config = uiRoot->AddComponent<UIConfig>();
  for (auto [canvas, name] : {std::pair{&config->contentCanvas, "ContentCanvas"}, {&config->popupCanvas, "PopupCanvas"},
                              {&config->alertCanvas, "AlertCanvas"}}) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(uiRoot->transform(), false);
    *canvas = child->transform();
  }
  uiRoot->SetActive(true);
  FightData::ResetInstance();
  FightData::Instance().SetFightData(nullptr, 101, FightData::BattleType::Normal, false);
  fight_ = Battle3DRoot::Create()->gameObject()->GetComponent<Fight>();
  // The battle screen over the field, as the fight entry opens it.
  hud_ = engine::Instantiate(engine::Resources::Load<engine::GameObject>(FightUIPopup::kPath));
  fight_->setAuto(play_ == Play::Auto);
  fight_->InitFightData(std::move(provider), nullptr);
}

Session::~Session() {
  if (log_) engine::Debug::RemoveReceiver(log_->handle);
  FCardRegistry::Clear();
  if (hud_) engine::Object::DestroyImmediate(hud_);
  player_.reset();
  MsgManager::clearInstance();
  FControl::ResetStatics();
  battle_hooks::Reset();
  BattleServices::Set(static_cast<IBattleScripts*>(nullptr));
}

void Session::StepFrame() {
  player_->StepFrame(1.0f / 30.0f);
  MsgManager::Instance().Update(engine::Time::deltaTime());
  // A wave comes on with enemy cards of its own (a replay names no enemy square).
  int firstEnemy = 0;
  for (const CardEntry& entry : FCardRegistry::entries())
    if (entry.card && entry.card->isEnemy()) {
      firstEnemy = entry.card->hero_index;
      break;
    }
  if (firstEnemy != 0 && firstEnemy != lastEnemy_) {
    lastEnemy_ = firstEnemy;
    ++waves_;
    framesIntoWave_ = 0;
    betweenWaves_ = false;
  } else if (waves_ > 0 && !betweenWaves_ && FCardRegistry::IsEnemyAllDie()) {
    betweenWaves_ = true;  // the next wave's set-up begins: its square read, the walk to it
  }
  ++framesIntoWave_;
}

bool Session::ended() const { return fight_->IsQuitFight; }

int64_t Session::numbersShown() const {
  const FightUIPopup* hud = hud_ ? hud_->GetComponent<FightUIPopup>() : nullptr;
  return hud ? hud->numbersShown() : 0;
}

}  // namespace whole_fight
