/*
 * Shows short-lived pop-ups for damage, cures, status words, buffs and skill banners, each cloned
 * from a prefab and destroyed after a fixed time. A single amount is shown at once, while a list
 * of amounts goes into `mData` and is released over time by `Update`. Both routes meet in
 * `SetStatusEffect`, which turns a type and an amount into rows of sprite names. Word types come
 * back through `PlayFightUIEffect` on a timer to show their amount, and a list of buffs is spread
 * out with timers too.
 */
#include "debug/tests/test_fight_ui_popup.h"

#include <stdexcept>

#include "config/tables/skill.h"
#include "debug/console/word_support.h"
#include "debug/tests/test_script_editor.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "tween/tweener/f_timer.h"
#include "uikit/tweens.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

namespace {

using Type = TestFightUIPopup::UIEffectType;

// Throws with the path when the child or its component is absent, so a changed prefab fails by
// name and not on a null pointer.
UISprites* Row(engine::GameObject* go, const char* path) {
  engine::Transform* child = go->transform()->Find(path);
  UISprites* row = child ? child->gameObject()->GetComponent<UISprites>() : nullptr;
  if (!row) throw std::runtime_error(std::string("the pop-up has no sprite row ") + path);
  return row;
}

// Block and CritBlock share a word and differ only in the amount that follows. Types without a
// case here give an empty string.
const char* WordOf(Type type) {
  switch (type) {
    case Type::Block:
    case Type::CritBlock: return "gedang";
    case Type::BuQu: return "buqu";
    case Type::JianRen: return "jianren";
    case Type::Fanji: return "fanji";
    case Type::Lianji: return "lianji";
    default: return "";
  }
}

// The drop repeats every three entries: i = 0, 1, 2, 3 lowers by 50, 100, 150 and 50 again.
engine::Vector3 Lower(engine::Vector3 p, int i) { return {p.x, p.y - static_cast<float>((i % 3) * 50 + 50), p.z}; }

}  // namespace

void TestFightUIPopup::Awake() {
  // The first instance to wake stays the shared one; later ones do not replace it.
  if (!instance_) instance_ = this;
  mData.clear();
}

// One sprite name per character: "red_" with 120 gives red_1, red_2, red_0. Callers put the sign
// in front as a sprite of its own.
std::vector<std::string> TestFightUIPopup::getHp(const std::string& s, int HP) {
  std::vector<std::string> names;
  for (char c : std::to_string(HP)) names.push_back(s + c);
  return names;
}

engine::GameObject* TestFightUIPopup::NewPopup(engine::Vector3 localPosition) {
  if (!StatusEffect) throw std::runtime_error("the pop-up prefab is missing");
  engine::GameObject* go = engine::Instantiate(StatusEffect.get(), gameObject()->transform());
  go->SetActive(true);
  go->transform()->set_localPosition(localPosition);
  go->transform()->set_localScale({1, 1, 1});
  return go;
}

// Fills the two rows of `go` but does not move it; `pos` is only where a follow-up pop-up will
// appear.
void TestFightUIPopup::SetStatusEffect(engine::Vector3 pos, engine::GameObject* go, UIEffectType uiType, int HP) {
  UISprites* numbers = Row(go, "Offset/NumEffect");
  UISprites* words = Row(go, "Offset/StatusEffect");
  // Hidden until a word is known to be needed, so types with only a number do not show the word
  // row.
  words->gameObject()->SetActive(false);
  std::vector<std::string> number;
  std::vector<std::string> word;
  float numberY = 0;
  float wordY = 0;
  // The values are captured by copy because the timer fires after this call has returned. The
  // chain ends after one step, since SubHP and Critical schedule nothing more.
  auto later = [this, pos](Type type, int hp) {
    FTimer::addTimer(
        0.3f, engine::Bind(this, [pos, type, hp](TestFightUIPopup* self) { self->PlayFightUIEffect(pos, type, hp); }));
  };
  auto append = [&number](std::vector<std::string> more) { number.insert(number.end(), more.begin(), more.end()); };
  switch (uiType) {
    case Type::AddHP:
      number.push_back("+");
      append(getHp("green_", HP));
      break;
    case Type::SubHP:
      // A loss of 0 leaves the row empty, without even a minus sign.
      if (HP != 0) {
        number.push_back("-");
        append(getHp("red_", HP));
      }
      break;
    case Type::Dodge:
      word.push_back("shanbi");
      if (HP >= 1) {
        number.push_back("_");
        append(getHp("red_", HP));
        // With both rows in use, the word moves up 45 and the number down 45 so that they do not
        // overlap; a lone row stays at 0.
        wordY = 45;
        numberY = -45;
      }
      break;
    case Type::Critical:
      number.push_back("bao_-");
      append(getHp("bao_", HP));
      word.push_back("baoji");
      wordY = 45;
      numberY = -45;
      break;
    case Type::Block:
    case Type::CritBlock:
    case Type::BuQu:
    case Type::JianRen:
    case Type::Fanji:
    case Type::Lianji: {
      // A word now, and its amount in a pop-up of its own a moment later.
      word.push_back(WordOf(uiType));
      // These two words may appear without any loss, and then no amount follows. The other word
      // types always schedule theirs, even for 0.
      const bool onlyWhenHurt = uiType == Type::BuQu || uiType == Type::JianRen;
      if (!onlyWhenHurt || HP >= 1) later(uiType == Type::CritBlock ? Type::Critical : Type::SubHP, HP);
      break;
    }
  }
  if (!word.empty()) words->gameObject()->SetActive(true);
  numbers->transform()->set_localPosition({0, numberY, 0});
  words->transform()->set_localPosition({0, wordY, 0});
  numbers->set_spriteNames(std::move(number));
  words->set_spriteNames(std::move(word));
}

void TestFightUIPopup::PlayFightUIEffect(engine::Vector3 position, UIEffectType uiType, int HP) {
  engine::GameObject* go = NewPopup(position);
  SetStatusEffect(position, go, uiType, HP);
  engine::Object::Destroy(go, 1.0f);
}

// Queues one entry per amount behind those still waiting. For {300, 200, 100, 50} the drops are
// 50, 100, 150 and 50, and the delays 0, 0.1, 0.2 and 0.3 seconds.
void TestFightUIPopup::PlayFightUIEffect(engine::Vector3 position, UIEffectType uiType, const std::vector<int>& data) {
  for (size_t i = 0; i < data.size(); ++i) {
    DamageData d;
    d.offsetPos = {0, static_cast<float>((i % 3) * 50 + 50), 0};
    // The stored position is already lowered; `Update` uses `offsetPos` to get back to the
    // position passed in.
    d.position = {position.x, position.y - d.offsetPos.y, position.z};
    d.Hp = data[i];
    d.delta = static_cast<float>(i) * 0.1f;
    d.uiType = uiType;
    mData.push_back(d);
  }
  timer = true;
}

void TestFightUIPopup::Update() {
  if (!timer) return;
  if (mData.empty()) {
    timer = false;
    return;
  }
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < mData.size();) {
    DamageData& d = mData[i];
    if (d.delta > 0) {
      // An entry whose delay runs out here is shown on the next frame, because the loop moves on
      // after counting down.
      d.delta -= dt;
      ++i;
      continue;
    }
    // Copied because `d` refers to the element about to be erased. The index stays put afterwards,
    // as the next entry has moved into this place.
    const DamageData entry = d;
    mData.erase(mData.begin() + static_cast<std::ptrdiff_t>(i));
    engine::GameObject* go = NewPopup(entry.position);
    // `p` is the height before lowering, used for follow-up amounts, and `q` is where this pop-up
    // starts. For a position with y = 200 and a drop of 50, `p` is at 200, `q` at 150, and the
    // rise ends at 240.
    const engine::Vector3 p = go->transform()->localPosition() + entry.offsetPos;
    SetStatusEffect(p, go, entry.uiType, entry.Hp);
    const engine::Vector3 q = p - entry.offsetPos;
    uikit::TweenPosition* rise = uikit::TweenPosition::Begin(go, 1.0f, {q.x, q.y + 90, q.z});
    rise->from = q;
    rise->method = uikit::UITweener::Method::EaseOut;
    // Outlasts the one-second rise by half a second, so the pop-up rests at the top before it
    // goes.
    engine::Object::Destroy(go, 1.5f);
  }
}

// Shows the buff's own sprites; an id that is not in the table shows nothing.
void TestFightUIPopup::PlayBuffEffect(engine::Vector3 position, int buffId, bool isTween) {
  const BuffConfigData* buff = debug_words::Table<BuffConfig>().getBuff(buffId);
  if (!buff) return;
  engine::GameObject* go = NewPopup(position);
  std::vector<std::string> names;
  if (!buff->AttackedEffectName1.empty()) names.push_back(buff->AttackedEffectName1);
  // The second sprite depends on the sign of Status: 1 or more uses the table's name, -1 or less
  // uses a fixed one, and 0 adds none.
  if (!buff->AttackedEffectName2.empty()) {
    if (buff->Status >= 1) names.push_back(buff->AttackedEffectName2);
    if (buff->Status <= -1) names.push_back("jiantou_hui");
  }
  UISprites* row = Row(go, "Offset/NumEffect");
  if (buff->Status <= -1) {
    row->saturation = 0;
    row->MarkAsChanged();
  }
  row->set_spriteNames(std::move(names));
  if (isTween) {
    uikit::TweenPosition* rise = uikit::TweenPosition::Begin(go, 0.1f, {position.x, position.y + 100, position.z});
    rise->from = position;
  }
  engine::Object::Destroy(go, 1.0f);
}

// A single buff appears at once, at the position given and without a rise. Several are staggered
// and lowered: the third comes after 0.21 seconds, 150 lower. A null or empty list shows nothing.
void TestFightUIPopup::PlayBuffEffect(engine::Vector3 position, const std::vector<int>* buffIds) {
  if (!buffIds) return;
  if (buffIds->size() == 1) {
    PlayBuffEffect(position, buffIds->front(), false);
    return;
  }
  for (size_t i = 0; i < buffIds->size(); ++i) {
    // The id is copied out so that the timer does not depend on the caller's list still existing.
    const int id = (*buffIds)[i];
    const engine::Vector3 at = Lower(position, static_cast<int>(i));
    FTimer::addTimer(static_cast<float>(i) * 0.1f + 0.01f,
                     engine::Bind(this, [at, id](TestFightUIPopup* self) { self->PlayBuffEffect(at, id, true); }));
  }
}

// The argument is not read; the skill is the one set in `TestScriptEditor::SkillId`.
void TestFightUIPopup::PlaySkillAnim(int) {
  if (!SkillEffect) throw std::runtime_error("the banner prefab is missing");
  engine::GameObject* go = engine::Instantiate(SkillEffect.get(), Parent ? Parent.get() : gameObject()->transform());
  go->SetActive(true);
  go->transform()->set_localPosition({0, 200, 0});
  go->transform()->set_localScale({1, 1, 1});
  // The scene's edited row first, then the skill table.
  std::string name;
  const TestScriptEditor* scene = TestScriptEditor::Current();
  if (const TestScriptEditor::SkillRow* row = scene ? scene->skill(TestScriptEditor::SkillId) : nullptr)
    name = row->SkillSprite;
  else if (const SkillConfigData* skill = debug_words::Table<SkillConfig>().getSkill(TestScriptEditor::SkillId))
    name = skill->skillSpriteName;
  // Without a name, or without the named child and its sprite, the banner still appears, with the
  // prefab's own picture.
  if (!name.empty()) {
    engine::Transform* tex = go->transform()->Find("SkillNameTex");
    if (uikit::UISprite* sprite = tex ? tex->gameObject()->GetComponent<uikit::UISprite>() : nullptr)
      sprite->set_spriteName(name);
  }
  engine::Object::Destroy(go, 1.5f);
}
