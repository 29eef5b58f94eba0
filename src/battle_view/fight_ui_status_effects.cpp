// The battle screen's floating numbers and status words: copies of one
// template filled with atlas sprite names, each shown 1.5 s. A list of values
// is staggered 0.1 s apart; a word that carries a number shows the number 0.3 s
// later at the requested point. A copy whose time is over is hidden and taken
// again, as the template left it: a fight makes as many as it can show at once as it
// starts, and more only for a hit past them all.
#include "battle_view/fight_ui_popup.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "battle_view/hud/floating_motion.h"
#include "config/proto_manager.h"
#include "config/tables/skill.h"
#include "engine/animation.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "tween/tweener/f_timer.h"
#include "uikit/ui_panel.h"
#include "widgets/kit/grey_brighten.h"
#include "widgets/render/ui_sprites.h"

namespace {

constexpr float kLife = 1.5f;
constexpr float kFollowUp = 0.3f;
// The copies made as a fight starts: every card of both sides (seven a side) showing a word
// and the number it carries at once, more than a fight's fastest hits (0.4 s apart, a few cards
// each) show within one life. A hit past them makes one more.
constexpr size_t kNumbersAhead = 2 * 7 * 2;
// The screen's first frame makes a few, each frame after a few more: made all at once they were
// most of that frame, and the walk in shows no number for many frames.
constexpr size_t kNumbersAtStart = 4;
constexpr size_t kNumbersAFrame = 2;

// The stagger of the i-th value: 50, 100, 150 below the point, then again from 50.
engine::Vector3 Stagger(size_t i) { return engine::Vector3(0, static_cast<float>(i % 3) * 50.0f + 50.0f, 0); }

UISprites* Row(engine::GameObject* go, const char* path) {
  engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<UISprites>() : nullptr;
}

void PlayClip(engine::GameObject* go, const char* clip) {
  if (auto* anim = go->GetComponent<engine::Animation>()) anim->Play(clip);
}

constexpr const char* kRows[] = {"Offset/NumEffect", "Offset/StatusEffect"};
// The most sprites each row shows: a sign and the ten digits of any value (or a buff's two
// names), and one word.
constexpr size_t kRowRoom[] = {11, 1};

// A used copy as the template left it: its rows, their motion and its clip.
void RenewFromTemplate(engine::GameObject* go, engine::GameObject* proto) {
  engine::Transform* offset = go->transform()->Find("Offset");
  const engine::Transform* like = proto->transform()->Find("Offset");
  if (offset && like) {
    offset->set_localPosition(like->localPosition());
    offset->set_localScale(like->localScale());
  }
  for (const char* path : kRows) {
    UISprites* row = Row(go, path);
    const UISprites* first = Row(proto, path);
    if (!row || !first) continue;
    row->gameObject()->SetActive(first->gameObject()->activeSelf());
    row->transform()->set_localPosition(first->transform()->localPosition());
    row->set_spriteNames(first->spriteNames());
    row->set_alpha(first->alpha());
    if (row->saturation != first->saturation) GreyBrighten::SetSaturation(row, first->saturation);
  }
  if (auto* anim = go->GetComponent<engine::Animation>()) anim->Stop();
  if (auto* motion = go->GetComponent<FloatingMotion>()) motion->Restart();
}

// The digit sprites of a value after `out`'s sign: short names, kept inline by the strings.
void AppendDigits(std::vector<std::string>& out, const char* prefix, int HP) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", HP);
  for (int i = 0; i < n; ++i) {
    out.emplace_back(prefix);
    out.back().push_back(digits[i]);
  }
}

}  // namespace

std::vector<std::string> FightUIPopup::getHp(const std::string& prefix, int HP) {
  std::vector<std::string> names;
  for (char c : std::to_string(HP)) names.push_back(prefix + c);
  return names;
}

// A copy is made in a frame that makes objects anyway: whatever its later showings would grow
// grows now. Hidden and shown again for every later number, its rows keep room for the longest
// they show; the lists the numbers are written through and queued in get the same room.
void FightUIPopup::MakeRoomInCopy(engine::GameObject* go) {
  for (size_t i = 0; i < std::size(kRows); ++i) {
    UISprites* row = Row(go, kRows[i]);
    if (!row) continue;
    row->keepBuffersWhileHidden = true;
    row->ReserveBuffers(kRowRoom[i]);
    const std::vector<std::string> names = row->spriteNames();
    row->set_spriteNames(std::vector<std::string>(kRowRoom[i]));
    row->set_spriteNames(names);  // the row's list keeps the room
    // The screen's lists and batches as well, for the row shown with the others.
    if (uikit::UIPanel* panel = uikit::UIPanel::Find(row->transform())) panel->ReserveRoom(row, 1, kRowRoom[i]);
  }
  mNumberNames.reserve(kRowRoom[0]);
  mWordNames.reserve(kRowRoom[1]);
  // Every copy shown may queue a follow-up, and every value of a list waits its turn.
  const size_t waiting = std::max<size_t>(16, mNumbers.size() * 2);
  mData.reserve(waiting);
  mDue.reserve(waiting);
  // Its parts' look-ups by type are answered once now.
  go->GetComponent<FloatingMotion>();
}

void FightUIPopup::MakeNumbersAhead() {
  mNumbersAheadLeft = kNumbersAhead;
  MakeNumbersAheadStep(kNumbersAtStart);
}

void FightUIPopup::MakeNumbersAheadStep(size_t most) {
  const size_t count = std::min(most, mNumbersAheadLeft);
  mNumbersAheadLeft -= count;
  MakeNumbersAhead(count);
}

void FightUIPopup::MakeNumbersAhead(size_t count) {
  if (!StatusEffect || count == 0) return;
  if (mNumbers.capacity() < kNumbersAhead) mNumbers.reserve(kNumbersAhead);
  mNumbers.reserve(mNumbers.size() + count);
  // Beside the copies made before, as if all were made together: what the screen made meanwhile
  // stays after them.
  int at = -1;
  for (const FloatingNumber& n : mNumbers)
    if (n.go) at = std::max(at, n.go->transform()->GetSiblingIndex());
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(StatusEffect.get(), transform());
    go->SetActive(false);  // as the template is: shown by the hit that takes it
    if (at < 0)
      go->transform()->SetAsLastSibling();
    else
      go->transform()->SetSiblingIndex(++at);
    at = go->transform()->GetSiblingIndex();
    mNumbers.push_back({engine::Ref<engine::GameObject>(go), 0});
    MakeRoomInCopy(go);
  }
}

engine::GameObject* FightUIPopup::CloneStatusEffect(engine::Vector3 position) {
  if (!StatusEffect) return nullptr;
  engine::GameObject* go = nullptr;
  for (FloatingNumber& n : mNumbers) {
    if (!n.go || n.left > 0) continue;
    go = n.go.get();
    n.left = kLife;
    RenewFromTemplate(go, StatusEffect.get());
    break;
  }
  if (go == nullptr) {
    go = engine::Instantiate(StatusEffect.get(), transform());
    mNumbers.push_back({engine::Ref<engine::GameObject>(go), kLife});
    MakeRoomInCopy(go);
  }
  // Drawn over the older ones, and before the hidden copies, which wait at the end: a look for a
  // number by its path, which takes the first copy, finds a shown one.
  go->transform()->SetAsLastSibling();
  int firstHidden = go->transform()->GetSiblingIndex();
  for (const FloatingNumber& n : mNumbers)
    if (n.go && n.left <= 0) firstHidden = std::min(firstHidden, n.go->transform()->GetSiblingIndex());
  go->transform()->SetSiblingIndex(firstHidden);
  go->transform()->set_localPosition(position);
  go->transform()->set_localScale(engine::Vector3::one());
  go->SetActive(true);
  ++mNumbersShown;
  return go;
}

void FightUIPopup::AgeStatusEffects(float dt) {
  for (FloatingNumber& n : mNumbers) {
    if (n.left <= 0) continue;
    n.left -= dt;
    if (n.left > 0) continue;
    n.left = 0;
    if (!n.go) continue;
    n.go->SetActive(false);
    n.go->transform()->SetAsLastSibling();
  }
}

engine::Vector3 FightUIPopup::HudPoint(float x, float y) {
  // The screen's middle stands over the battle canvas's middle, at the same scale.
  return engine::Vector3(x - kStandardWidth / 2, y - kStandardHeight / 2, 0);
}

void FightUIPopup::PlayFightUIEffect(float x, float y, int type, int value) {
  PlayFightUIEffect(HudPoint(x, y), type, value);
}

void FightUIPopup::PlayFightUIEffect(engine::Vector3 position, int uiType, const std::vector<int>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    DamageData d;
    d.offsetPos = Stagger(i);
    d.position = position - d.offsetPos;
    d.Hp = values[i];
    d.uiType = uiType;
    d.delta = static_cast<float>(i) * 0.1f;
    mData.push_back(d);
  }
  timer = true;
}

void FightUIPopup::PlayFightUIEffect(engine::Vector3 position, int uiType, int HP) {
  engine::GameObject* go = CloneStatusEffect(position);
  if (!go) return;
  SetStatusEffect(position, go, uiType, HP);
  PlayClip(go, uiType == Critical ? fight_crit : fight_damage);
}

void FightUIPopup::SetStatusEffect(engine::Vector3 pos, engine::GameObject* go, int uiType, int HP) {
  UISprites* numbers = Row(go, "Offset/NumEffect");
  UISprites* words = Row(go, "Offset/StatusEffect");
  if (words) words->gameObject()->SetActive(false);
  for (UISprites* row : {numbers, words})
    if (row) row->transform()->set_localPosition(engine::Vector3());
  std::vector<std::string>& num = mNumberNames;
  std::vector<std::string>& word = mWordNames;
  num.clear();
  word.clear();
  bool moved = false;
  int followType = -1;
  auto digits = [&](const char* sign, const char* prefix) {
    num.emplace_back(sign);
    AppendDigits(num, prefix, HP);
  };
  auto says = [&](const char* name) { word.emplace_back(name); };
  switch (uiType) {
    case AddHP: digits("+", "green_"); break;
    case SubHP:
      if (HP != 0) digits("-", "red_");
      break;
    case Dodge:
      says("shanbi");
      if (HP > 0) digits("_", "red_"), moved = true;
      break;
    case Critical:
      digits("bao_-", "bao_");
      says("baoji");
      moved = true;
      break;
    case Block: says("gedang"), followType = SubHP; break;
    case CritBlock: says("gedang"), followType = Critical; break;
    case BuQu: says("buqu"), followType = HP > 0 ? SubHP : -1; break;
    case JianRen: says("jianren"), followType = HP > 0 ? SubHP : -1; break;
    case Fanji: says("fanji"), followType = SubHP; break;
    case Lianji: says("lianji"), followType = SubHP; break;
    default: break;
  }
  if (moved) {
    if (words) words->transform()->set_localPosition(engine::Vector3(0, 45, 0));
    if (numbers) numbers->transform()->set_localPosition(engine::Vector3(0, -45, 0));
  }
  if (!word.empty() && words) words->gameObject()->SetActive(true);
  if (numbers) numbers->set_spriteNames(num);
  if (words) words->set_spriteNames(word);
  if (uiType >= AddHP && uiType <= Critical) PlayClip(go, uiType == Critical ? fight_crit : fight_damage);
  if (followType >= 0) {
    // The number the word carries, at the word's point once its wait is over.
    DamageData later;
    later.position = pos;
    later.Hp = HP;
    later.uiType = followType;
    later.delta = kFollowUp;
    mData.push_back(later);
    timer = true;
  }
}

void FightUIPopup::PlayBuffEffect(engine::Vector3 position, int buffId, bool) {
  BuffConfig* table = ProtoManager::Instance().getProto<BuffConfig>();
  const BuffConfigData* buff = table ? table->getBuff(buffId) : nullptr;
  if (!buff) return;
  engine::GameObject* go = CloneStatusEffect(position);
  if (!go) return;
  if (UISprites* row = Row(go, "Offset/NumEffect")) {
    std::vector<std::string> names;
    for (const std::string* n : {&buff->AttackedEffectName1, &buff->AttackedEffectName2})
      if (!n->empty()) names.push_back(*n);
    row->set_spriteNames(names);
    if (buff->Status < 0) GreyBrighten::SetSaturation(row, 0);
  }
  PlayClip(go, fight_crit);
}

void FightUIPopup::PlayBuffEffect(engine::Vector3 position, const std::vector<int>& buffIds) {
  if (buffIds.size() == 1) {
    PlayBuffEffect(position, buffIds[0], false);
    return;
  }
  for (size_t i = 0; i < buffIds.size(); ++i) {
    const engine::Vector3 at = position - Stagger(i);
    const int id = buffIds[i];
    FTimer::addTimer(static_cast<float>(i) * 0.1f + 0.01f,
                     engine::Bind(this, [at, id](FightUIPopup* self) { self->PlayBuffEffect(at, id, false); }));
  }
}

// The pending list and the shown copies, once per frame from the screen's update.
void FightUIPopup::UpdateStatusEffects(float dt) {
  if (mNumbersAheadLeft > 0) MakeNumbersAheadStep(kNumbersAFrame);
  AgeStatusEffects(dt);
  if (!timer) return;
  if (mData.empty()) {
    timer = false;
    return;
  }
  mDue.clear();
  for (auto it = mData.begin(); it != mData.end();) {
    if (it->delta > 0) {
      it->delta -= dt;
      ++it;
      continue;
    }
    mDue.push_back(*it);
    it = mData.erase(it);
  }
  // Showing one may queue its follow-up in the pending list, never in this one; making a copy
  // gives this one more room, so each entry is read by its place, before it is shown.
  for (size_t i = 0; i < mDue.size(); ++i) {
    const DamageData d = mDue[i];
    if (engine::GameObject* go = CloneStatusEffect(d.position)) SetStatusEffect(d.position + d.offsetPos, go, d.uiType, d.Hp);
  }
}
