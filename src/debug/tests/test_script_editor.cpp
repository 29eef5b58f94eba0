/*
 * Builds a board of twelve cards, parses three semicolon-separated tables into maps by id, and
 * turns a card click into a skill replay. Update compares each text with the copy kept from the
 * last read and calls CreateConfig on a difference; the id lookups then serve the replay from
 * those maps. CreateCard wires the cards to OnCardClick, which picks the targets, raises the busy
 * flag and starts the replay, whose completion lowers it. Cards convert between local and standard
 * layout coordinates through the battle root and recompute their shadow after each placement.
 */
#include "debug/tests/test_script_editor.h"

#include <cmath>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "battle_view/battle3d_root.h"
#include "core/textutil/cs_number.h"
#include "debug/tests/test_ftween.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "uikit/ui_event_listener.h"

namespace {

// A missing cell throws out_of_range and a malformed number invalid_argument; both reach Update's
// handler as std::exception.
int Int(const std::vector<std::string>& fields, size_t i) {
  const std::string& cell = fields.at(i);
  if (auto v = textutil::TryParseInt32(cell)) return *v;
  throw std::invalid_argument("\"" + cell + "\" is not a decimal integer");
}

// Keeps empty cells, so column numbers stay fixed: "1;;a;" gives four fields, the second and the
// last empty.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ';')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// The rows after the two header lines, up to the first empty line.
template <class Fn>
void ReadRows(const std::string& text, Fn row) {
  std::istringstream in(text);
  std::string line;
  for (int skip = 0; skip < 2 && std::getline(in, line); ++skip) {}
  while (std::getline(in, line)) {
    // getline leaves the '\r' of a CRLF ending in place; with it, a blank line would not count as
    // empty and the last cell would carry an extra character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    row(Split(line));
  }
}

engine::GameObject* BuildCard() {
  engine::GameObject* card = engine::GameObject::Create("TestCard");
  engine::GameObject* shadow = engine::GameObject::Create("Shadow", card->transform());
  engine::GameObject::Create("Plane", shadow->transform());
  card->AddComponent<engine::BoxCollider>()->size = {120, 160, 0};
  card->AddComponent<TestCard>()->shadow = shadow->transform();
  return card;
}

}  // namespace

void TestCard::RegisterPrefab() { engine::Resources::RegisterPrefab(kPrefab, BuildCard); }

// The copy constructor leaves the click handler out, so a copied card ignores clicks until this
// has run.
void TestCard::setData(onCardClick click, int square, int idx) {
  mClickEvent = std::move(click);
  hero_square = square;
  index = idx;
  uikit::UIEventListener::Get(gameObject())->onClick = engine::Bind(this, &TestCard::OnClick);
}

Battle3DRoot* TestCard::battle3dRoot() const { return Battle3DRoot::Instance(); }

engine::Vector3 TestCard::position() const {
  const engine::Vector3 local = transform()->localPosition();
  const engine::Vector3 d = local - mTransPos;
  // Squared distance, so moves shorter than about 0.00001 units reuse the cached value. mTransPos
  // starts at 1e30 on each axis, which puts the first read far above the limit and forces a
  // conversion.
  if (d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f) return mCachedPosition;
  Battle3DRoot* root = battle3dRoot();
  if (!root) throw std::runtime_error("no battle root to place the test card");
  mCachedPosition = root->getStandardPositionInCanvas1(local);
  mTransPos = local;
  ++mDerivations;
  return mCachedPosition;
}

void TestCard::set_position(engine::Vector3 value) {
  mCachedPosition = value;
  Battle3DRoot* root = battle3dRoot();
  if (!root) return;
  transform()->set_localPosition(root->getPositionInCanvas1(value, !mPositionSet));
  // Recording the resulting local position makes the next position() return the value just set
  // instead of converting it back. fixShadow reads the same local position, so it has to come
  // after the move.
  mTransPos = transform()->localPosition();
  mPositionSet = true;
  fixShadow();
}

// Projects the card from the light onto the plane z = 0, then scales the result by its depth
// relative to the camera distance. With no tilt, s = 0, D = 10 and p.z = -5, k is -20 / -15 =
// 1.333 and m is 0.5, so the shadow's scale is 0.667. Subtracting p turns the projected point into
// an offset from the card.
void TestCard::fixShadow() {
  if (!shadow) return;
  const engine::Vector3 p = transform()->localPosition();
  const float s = shadow->localPosition().z;
  const float D = baseCameraDistance;
  const engine::Vector3 euler = transform()->localEulerAngles();
  const engine::Vector3 o{s * std::sin(euler.y * angle_to_rad), s * std::sin(euler.x * angle_to_rad), s};
  const float k = kLight.z / (kLight.z - p.z);
  const float m = (p.z + D + o.z) / D;
  shadow->set_localPosition({m * (kLight.x + k * (p.x - kLight.x - o.x)) - p.x,
                             m * (kLight.y + k * (p.y - kLight.y + o.y)) - p.y, s});
  shadow->set_localScale({m * k, m * k, m * k});
}

void TestCard::OnClick() {
  if (mClickEvent) mClickEvent.get()(this);
}

// Blanks go first, so a ';' and '<' that were apart become neighbours and then end a record.
// Original line breaks vanish in that pass too, which lets a script span lines but means the two
// header rows also need their ";<".
std::string TestScriptEditor::replace(std::string str) {
  std::string out;
  for (char c : str)
    if (c != '\n' && c != '\t' && c != ' ' && c != '\r') out += c;
  std::string result;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == ';' && i + 1 < out.size() && out[i + 1] == '<') {
      result += '\n';
      ++i;
    } else {
      result += out[i];
    }
  }
  return result;
}

// The stored copies start unset, so the first pass with all three tables present reads them. One
// CreateConfig call refreshes all three copies, which keeps the later comparisons from reading
// again.
void TestScriptEditor::Update() {
  try {
    if (!_effect || !_action || !_skill) throw std::runtime_error("the test scene's text tables are missing");
    if (!mEffectStr || *mEffectStr != _effect->text()) CreateConfig();
    if (!mActionStr || *mActionStr != _action->text()) CreateConfig();
    if (!mSkillStr || *mSkillStr != _skill->text()) CreateConfig();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

void TestScriptEditor::CreateConfig() {
  // The edited rows feed the replay's lookups; the config tables stay as they are.
  current_ = this;
  // The copies are taken before parsing, so a bad row is reported once per edit rather than on
  // each Update.
  mSkillStr = _skill ? _skill->text() : std::string();
  mEffectStr = _effect ? _effect->text() : std::string();
  mActionStr = _action ? _action->text() : std::string();
  std::map<int, SkillRow> skills;
  ReadRows(*mSkillStr, [&skills](const std::vector<std::string>& f) {
    SkillRow row{Int(f, 0), f.at(1), f.at(2), Int(f, 3), Int(f, 4), Int(f, 5)};
    skills[row.SkillId] = row;
  });
  std::map<int, std::string> effects;
  ReadRows(*mEffectStr, [&effects](const std::vector<std::string>& f) { effects[Int(f, 0)] = f.at(1); });
  std::map<int, std::string> actions;
  ReadRows(replace(*mActionStr), [&actions](const std::vector<std::string>& f) { actions[Int(f, 0)] = f.at(2); });
  // The maps are replaced only after all three tables have parsed; a throw above leaves the
  // previous rows in use. Within a table, the last row with a repeated id wins.
  mSkills = std::move(skills);
  mEffects = std::move(effects);
  mActions = std::move(actions);
}

// The pointer is into the current map and dies when CreateConfig replaces it; an unknown id gives
// null.
const TestScriptEditor::SkillRow* TestScriptEditor::skill(int id) const {
  auto it = mSkills.find(id);
  return it == mSkills.end() ? nullptr : &it->second;
}

const std::string* TestScriptEditor::action(int id) const {
  auto it = mActions.find(id);
  return it == mActions.end() ? nullptr : &it->second;
}

const std::string* TestScriptEditor::effect(int id) const {
  auto it = mEffects.find(id);
  return it == mEffects.end() ? nullptr : &it->second;
}

engine::Vector3 TestScriptEditor::getHeroPosition(bool team2, int index) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float a = w / h;
  // Canvas height for a width of 640, held between 960 (2:3 screens and wider) and 1137.78 (9:16
  // and narrower). At 640x960, slot 4 has x = 320 and y0 = 137.14 + 200 = 337.14, so team two
  // stands at y = 817.14 and team one at 142.86.
  const float H = a > 0.6666667f ? 960.0f : a < 0.5625f ? 1137.7778f : (h / w) * 640.0f;
  const float x = static_cast<float>((index % 3) - 1) * 200 + 320;
  const float y0 = H / 7 + static_cast<float>(index / 3) * 200;
  return {x, team2 ? y0 + 480 : 480 - y0, 0};
}

void TestScriptEditor::CreateCard() {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(TestCard::kPrefab);
  if (!prefab || !prefab->GetComponent<TestCard>()) throw std::runtime_error("no test card prefab");
  for (int d = 0; d < 12; ++d) {
    engine::GameObject* go = engine::Instantiate(prefab);
    TestCard* card = go->GetComponent<TestCard>();
    card->setData(engine::Bind(this, &TestScriptEditor::OnCardClick), d < 6 ? 1 : -1, d);
    go->SetActive(true);
    go->transform()->SetParent(_parent.get(), false);
    go->transform()->set_localScale({1, 1, 1});
    go->transform()->set_localEulerAngles({0, 0, 0});
    // Placed after parenting and the rotation reset, because the shadow is computed from the local
    // position and angles.
    card->set_position(getHeroPosition(d >= 6, d < 6 ? d : d - 6));
    (d < 6 ? mTeam1 : mTeam2).push_back(card);
  }
  engine::Resources::UnloadUnusedAssets();
}

void TestScriptEditor::OnCardClick(TestCard* card) {
  if (mIsRuning) return;
  // Raised before Start, so a completion that runs inside Start is not overwritten afterwards.
  mIsRuning = true;
  try {
    const bool team2 = card->index > 5;
    // Friend picks the clicked card's own team, otherwise the opposing one: a team-two card with
    // Friend off gives false == true, hence mTeam1.
    const std::vector<TestCard*>& team = Friend == team2 ? mTeam2 : mTeam1;
    std::vector<BattleCardBase*> targets;
    for (size_t i = 0; i < position.size(); ++i)
      if (position[i]) targets.push_back(team.at(i));
    if (targets.empty()) {
      if (team.empty()) throw std::runtime_error("the target team has no cards");
      targets.push_back(team.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(team.size())))));
    }
    mReplay = TestFTween::Start(card, targets, SkillId,
                                engine::Bind(this, [](TestScriptEditor* self) { self->mIsRuning = false; }));
  } catch (const std::exception& e) {
    // The scene stays busy: later clicks are ignored until it is set up again.
    engine::Debug::LogError(e.what());
  }
}
