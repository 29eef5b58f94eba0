/*
 * Picks the slots a battle action applies to, then runs the actions on the heroes standing there.
 * CSkillTargetAction::LoadJson looks a selector name up once and keeps the function pointer, so
 * RegisterTarget has to run before templates load. In a fight, ActionDoing fills a stSquare, the
 * selector writes a side and an ordered slot list into a stTarget, and the actions follow that
 * order. The list builders append and keep what a list already holds, which lets selectors combine
 * them. Slots 0 to 2 are the front row, 3 to 5 the back row, and slot s + 3 stands behind slot s.
 */
#include "battle/rules/skill_target.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "battle/rules/action.h"
#include "battle/rules/dice.h"
#include "battle/rules/fight_logic.h"
#include "battle/rules/fight_process.h"
#include "battle/rules/formula.h"
#include "battle/rules/square.h"
#include "battle/rules/square_hero.h"
#include "fight/module_fight.pb.h"

bool SlotList::contains(int slot) const { return std::find(begin(), end(), slot) != end(); }

const std::array<int, 6> CSkillTarget::allPoint = {0, 1, 2, 3, 4, 5};
// Indexed by the acting slot; the row is the order in which opposing slots are tried. The front
// row comes before the back row and the actor's own column leads each, so slots 1 and 4 share the
// order 1, 0, 2, 4, 3, 5.
const std::array<std::array<int, 6>, 6> CSkillTarget::pointList = {{
    {0, 1, 2, 3, 4, 5},
    {1, 0, 2, 4, 3, 5},
    {2, 1, 0, 5, 4, 3},
    {0, 1, 2, 3, 4, 5},
    {1, 0, 2, 4, 3, 5},
    {2, 1, 0, 5, 4, 3},
}};
const std::array<std::array<int, 2>, 6> CSkillTarget::colAttack = {{{0, 3}, {1, 4}, {2, 5}, {0, 3}, {1, 4}, {2, 5}}};
const std::array<std::array<int, 3>, 6> CSkillTarget::rowAttack = {
    {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {3, 4, 5}, {3, 4, 5}, {3, 4, 5}}};
// The whole row of the indexed slot plus the slot of the same column in the other row: index 4
// gives 3, 4, 5 and 1. Entries ascend, so the indexed slot is not necessarily hit first.
const std::array<std::array<int, 4>, 6> CSkillTarget::fourAttack = {{
    {0, 1, 2, 3},
    {0, 1, 2, 4},
    {0, 1, 2, 5},
    {0, 3, 4, 5},
    {1, 3, 4, 5},
    {2, 3, 4, 5},
}};
// The counterpart of pointList with the back row tried first; the own column still leads within
// each row.
const std::array<std::array<int, 6>, 6> CSkillTarget::backoneAttack = {{
    {3, 4, 5, 0, 1, 2},
    {4, 3, 5, 1, 0, 2},
    {5, 4, 3, 2, 1, 0},
    {3, 4, 5, 0, 1, 2},
    {4, 3, 5, 1, 0, 2},
    {5, 4, 3, 2, 1, 0},
}};

namespace {

bool InRow(int point) { return point >= 0 && point <= 5; }
// The one test of a valid target used by the slot tables and the draws: a null hero means the slot
// cannot be chosen, so an absent square counts as having nobody.
bool Lives(const CSquare* square, int slot) { return square && square->getSquareHero(slot) != nullptr; }

// Keeps the order of the table it is given, so the tables decide the order in which targets are
// hit. It does not look for duplicates; a caller that mixes sources has to exclude slots itself.
template <size_t N>
int AppendLiving(const CSquare* square, const std::array<int, N>& row, SlotList& list) {
  for (int slot : row)
    if (Lives(square, slot)) list.push_back(slot);
  return 0;
}

// Few names, looked up while templates load: a list searched by name.
std::vector<std::pair<std::string_view, LogicCallTarget>>& Registry() {
  // Built on first use, so it does not depend on the initialization order of other files. Until
  // RegisterTarget fills it, lookups find nothing.
  static std::vector<std::pair<std::string_view, LogicCallTarget>> registry;
  return registry;
}

bool OutsideHeroIds(const CSquareHero& hero) { return hero.heroId < 300100 || hero.heroId > 300299; }

// The registered selectors.
int des_one(const stSquare& in, stTarget& t) {
  t.square = in.des;
  // An actor outside slots 0 to 5 has no match, and neither does a side with nobody left. Both
  // fall through to a random draw over the six slots, which in the second case spends six draws
  // and still lists nobody.
  int m = CSkillTarget::GetMatchPoint(in.des, in.point);
  if (m >= 0)
    t.pList.push_back(m);
  else
    CSkillTarget::skill_target_des_random(in, t, 1, true);
  return 0;
}
int des_random_three(const stSquare& in, stTarget& t) { return CSkillTarget::skill_target_des_random(in, t, 3, true); }
int des_col(const stSquare& in, stTarget& t) {
  t.square = in.des;
  int m = CSkillTarget::GetMatchPoint(in.des, in.point);
  // Without a match the list stays empty and the selector still returns 0; there is no random
  // fallback as in des_one.
  if (m >= 0) CSkillTarget::get_col_target_list(in.des, m, t.pList);
  return 0;
}
int des_row(const stSquare& in, stTarget& t) {
  t.square = in.des;
  int m = CSkillTarget::GetMatchPoint(in.des, in.point);
  if (m >= 0) CSkillTarget::get_row_target_list(in.des, m, t.pList);
  return 0;
}
int des_all(const stSquare& in, stTarget& t) {
  t.square = in.des;
  return CSkillTarget::get_all_target_list(in.des, 0, t.pList);
}
int des_back(const stSquare& in, stTarget& t) {
  t.square = in.des;
  return CSkillTarget::get_back_target_list(in.des, 0, t.pList);
}
int des_four(const stSquare& in, stTarget& t) {
  t.square = in.des;
  int m = CSkillTarget::GetMatchPoint(in.des, in.point);
  if (m >= 0) CSkillTarget::get_four_target_list(in.des, m, t.pList);
  return 0;
}
int des_three_life_less(const stSquare& in, stTarget& t) {
  t.square = in.des;
  return CSkillTarget::get_life_less_target_list(in.des, t.pList, 3, -1);
}
int des_one_life_less(const stSquare& in, stTarget& t) {
  t.square = in.des;
  return CSkillTarget::get_life_less_target_list(in.des, t.pList, 1, -1);
}
int des_one_life_less_except_self(const stSquare& in, stTarget& t) {
  t.square = in.des;
  return CSkillTarget::get_life_less_target_list(in.des, t.pList, 1, in.point);
}
int des_one_life_most(const stSquare& in, stTarget& t) {
  t.square = in.des;
  return CSkillTarget::get_life_most_target_list(in.des, t.pList, 1);
}
int des_one_back(const stSquare& in, stTarget& t) {
  t.square = in.des;
  // The adviser has no row in the table: nothing.
  return CSkillTarget::get_back_one_target_list(in.des, in.point, t.pList);
}
int des_random_one_except_match(const stSquare& in, stTarget& t) {
  return CSkillTarget::skill_target_des_random(in, t, 1, false);
}
int des_geshandaniu(const stSquare& in, stTarget& t) {
  t.square = in.des;
  // The match is listed first, then the slot behind it when the match stands in the front row. A
  // match of 2 with slot 5 alive gives 2, 5; a match in the back row stays alone because m + 3
  // would leave the table.
  int m = CSkillTarget::GetMatchPoint(in.des, in.point);
  if (m < 0) return 0;
  t.pList.push_back(m);
  if (m <= 2 && Lives(in.des, m + 3)) t.pList.push_back(m + 3);
  return 0;
}
int des_and_life_less(const stSquare& in, stTarget& t) {
  // des_one must run first, since its pick is both the first target and the slot excluded below.
  // The 2 is the total length of the list, so at most one more slot is added: armies 500, 50 and
  // 20 in slots 0, 3 and 4 give 0, 4.
  des_one(in, t);
  if (t.pList.empty()) return 0;
  return CSkillTarget::get_life_less_target_list(in.des, t.pList, 2, t.pList[0]);
}
int self(const stSquare& in, stTarget& t) {
  t.square = in.src;
  // The acting slot is listed without checking that it is alive. An actor outside the table, such
  // as slot 6, has no slot to list and gets one random living ally from slots 0 to 5 instead.
  if (InRow(in.point)) {
    t.pList.push_back(in.point);
    return 0;
  }
  return CSkillTarget::skill_target_self_random(in, t, 1, false);
}
int self_before(const stSquare& in, stTarget& t) {
  t.square = in.src;
  return CSkillTarget::get_before_target_list(in.src, 0, t.pList);
}
int self_all(const stSquare& in, stTarget& t) {
  t.square = in.src;
  return CSkillTarget::get_all_target_list(in.src, 0, t.pList);
}
int src_one_life_less(const stSquare& in, stTarget& t) {
  // The side has to be set before the call, because the helper reads it from the target and not
  // from the stSquare.
  t.square = in.src;
  return CSkillTarget::skill_target_src_one_life_rate_less(t, 1, -1);
}
int src_random_one_except_self(const stSquare& in, stTarget& t) {
  t.square = in.src;
  return CSkillTarget::skill_target_random(*in.dice, t, 1, in.point);
}
int self_all_male(const stSquare& in, stTarget& t) {
  t.square = in.src;
  return CSkillTarget::get_all_target_list_sex(in.src, 1, t.pList);
}
int self_all_female(const stSquare& in, stTarget& t) {
  t.square = in.src;
  return CSkillTarget::get_all_target_list_sex(in.src, 2, t.pList);
}

}  // namespace

// Replaces the whole registry, so calling it again leaves no duplicate names. The names are string
// literals, which outlive the string_views stored here.
void CSkillTarget::RegisterTarget() {
  auto& r = Registry();
  r.clear();
  r.assign({
      {"skill_target_des_one", des_one},
      {"skill_target_des_random_three", des_random_three},
      {"skill_target_des_col", des_col},
      {"skill_target_des_row", des_row},
      {"skill_target_des_all", des_all},
      {"skill_target_des_back", des_back},
      {"skill_target_des_four", des_four},
      {"skill_target_des_three_life_less", des_three_life_less},
      {"skill_target_des_one_life_less", des_one_life_less},
      {"skill_target_des_one_life_less_except_self", des_one_life_less_except_self},
      {"skill_target_des_one_life_most", des_one_life_most},
      {"skill_target_des_one_back", des_one_back},
      {"skill_target_des_random_one_except_match", des_random_one_except_match},
      {"skill_target_des_geshandaniu", des_geshandaniu},
      {"skill_target_des_and_life_less", des_and_life_less},
      {"skill_target_self", self},
      {"skill_target_self_before", self_before},
      {"skill_target_self_all", self_all},
      {"skill_target_src_one_life_less", src_one_life_less},
      {"skill_target_src_random_one_except_self", src_random_one_except_self},
      {"skill_target_self_all_male", self_all_male},
      {"skill_target_self_all_female", self_all_female},
  });
}

// Returns nullptr for an unknown name. LoadJson stores that null, and ActionDoing then uses the
// hero handed to it as the target.
LogicCallTarget CSkillTarget::GetTargetFun(std::string_view pFunc) {
  for (const auto& [name, fun] : Registry())
    if (name == pFunc) return fun;
  return nullptr;
}

// An unknown name also returns 0 and leaves the target untouched, so the result alone does not
// tell whether a selector ran.
int CSkillTarget::GetTarget(const stSquare& pInfo, stTarget& target, std::string_view pFunc) {
  LogicCallTarget fun = GetTargetFun(pFunc);
  return fun ? fun(pInfo, target) : 0;
}

// Walks the pointList row and returns the first living slot. From point 4 with slots 1 and 3 alive
// it tries 1 and stops there. The -1 covers a null square, a point outside 0 to 5 and a side with
// no living slot.
int CSkillTarget::GetMatchPoint(const CSquare* square, int point) {
  if (!square || !InRow(point)) return -1;
  for (int slot : pointList[point])
    if (Lives(square, slot)) return slot;
  return -1;
}

int CSkillTarget::get_col_target_list(const CSquare* square, int point, SlotList& list) {
  if (!square || !InRow(point)) return -1;
  return AppendLiving(square, colAttack[point], list);
}

int CSkillTarget::get_row_target_list(const CSquare* square, int point, SlotList& list) {
  if (!square || !InRow(point)) return -1;
  return AppendLiving(square, rowAttack[point], list);
}

int CSkillTarget::get_four_target_list(const CSquare* square, int point, SlotList& list) {
  if (!square || !InRow(point)) return -1;
  return AppendLiving(square, fourAttack[point], list);
}

// Here, and in the back and before lists, point is only range-checked; it has no effect on which
// slots are listed, which is why the selectors pass 0.
int CSkillTarget::get_all_target_list(const CSquare* square, int point, SlotList& list) {
  if (!square || !InRow(point)) return -1;
  return AppendLiving(square, allPoint, list);
}

int CSkillTarget::get_back_target_list(const CSquare* square, int point, SlotList& list) {
  if (!square || !InRow(point)) return -1;
  // The size is compared with its starting value, not with zero, so entries already in the list do
  // not hide an empty back row. The front row is used only when the back row added nobody.
  const size_t before = list.size();
  AppendLiving(square, std::array<int, 3>{3, 4, 5}, list);
  if (list.size() == before) AppendLiving(square, std::array<int, 3>{0, 1, 2}, list);
  return 0;
}

int CSkillTarget::get_before_target_list(const CSquare* square, int point, SlotList& list) {
  if (!square || !InRow(point)) return -1;
  return AppendLiving(square, std::array<int, 3>{0, 1, 2}, list);
}

int CSkillTarget::get_back_one_target_list(const CSquare* square, int point, SlotList& list) {
  // Returns 0 and not -1 here, because des_one_back passes the result straight on and an actor
  // outside the table counts as picking nobody, not as a failure.
  if (!square || !InRow(point)) return 0;
  for (int slot : backoneAttack[point]) {
    if (Lives(square, slot)) {
      list.push_back(slot);
      break;
    }
  }
  return 0;
}

int CSkillTarget::get_all_target_list_sex(const CSquare* square, int sex, SlotList& list) {
  if (!square) return 0;
  for (int slot : allPoint) {
    const CSquareHero* hero = square->getSquareHero(slot);
    // Heroes with ids from 300100 to 300299, both ends included, are left out whatever their sex.
    if (hero && hero->hero_sex_ == sex && OutsideHeroIds(*hero)) list.push_back(slot);
  }
  return 0;
}

namespace {

// Keys army x 10 + slot, 64-bit so a large army keeps its order.
size_t LifeKeys(const CSquare* square, std::array<int64_t, 6>& keys) {
  size_t n = 0;
  if (!square) return 0;
  // Multiplying by 10 leaves the last digit for the slot, so one comparison orders by army first
  // and slot second. Army 300 in slots 2 and 5 gives 3002 and 3005.
  for (int slot : CSkillTarget::allPoint)
    if (const CSquareHero* hero = square->getSquareHero(slot)) keys[n++] = static_cast<int64_t>(hero->CurArmy()) * 10 + slot;
  return n;
}

// At most six keys: an insertion sort, ascending or descending.
void SortKeys(std::array<int64_t, 6>& keys, size_t n, bool descending) {
  for (size_t i = 1; i < n; ++i) {
    const int64_t key = keys[i];
    size_t j = i;
    while (j > 0 && (descending ? keys[j - 1] < key : keys[j - 1] > key)) {
      keys[j] = keys[j - 1];
      --j;
    }
    keys[j] = key;
  }
}

void TakeKeys(const std::array<int64_t, 6>& keys, size_t n, SlotList& list, int find_num, int except) {
  for (size_t i = 0; i < n; ++i) {
    // find_num limits the total length of the list, including slots added before this call. With
    // fewer living heroes than asked for, the list simply ends short.
    if (static_cast<int>(list.size()) >= find_num) break;
    const int slot = static_cast<int>(keys[i] % 10);
    if (except >= 0 && except == slot) continue;
    list.push_back(slot);
  }
}

}  // namespace

int CSkillTarget::get_life_less_target_list(const CSquare* square, SlotList& list, int find_num, int except_poing) {
  std::array<int64_t, 6> keys{};
  size_t n = LifeKeys(square, keys);
  SortKeys(keys, n, false);
  TakeKeys(keys, n, list, find_num, except_poing);
  return 0;
}

int CSkillTarget::get_life_most_target_list(const CSquare* square, SlotList& list, int find_num) {
  std::array<int64_t, 6> keys{};
  size_t n = LifeKeys(square, keys);
  SortKeys(keys, n, true);
  TakeKeys(keys, n, list, find_num, -1);
  return 0;
}

namespace {

// Draws from `candidates` until `wanted` targets are listed; a dead slot uses up its draw.
void DrawFrom(IDiceSource& dice, const CSquare* square, SlotList& candidates, SlotList& list, int wanted) {
  std::array<int, 8> pool{};
  size_t n = 0;
  for (int slot : candidates) pool[n++] = slot;
  // wanted also counts slots that were listed before the draw, such as a match put first. The loop
  // ends when the pool is empty, so it finishes even if too few heroes live.
  while (n > 0 && static_cast<int>(list.size()) < wanted) {
    const int r = dice.Range(DiceSite::TargetDraw, 0, static_cast<int>(n));
    // A roll below 0 is taken as the first entry and one past the end as the last, so pick is a
    // valid index for whatever the dice source returns.
    const size_t pick = static_cast<size_t>(r < 0 ? 0 : (static_cast<size_t>(r) >= n ? n - 1 : r));
    if (Lives(square, pool[pick])) list.push_back(pool[pick]);
    // Closing the gap keeps the remaining slots in order, and the next roll indexes this shorter
    // pool. From 1, 2, 3, 4, 5 a roll of 0 takes slot 1; a following 3 then takes slot 5, not 4.
    for (size_t i = pick; i + 1 < n; ++i) pool[i] = pool[i + 1];
    --n;
  }
}

}  // namespace

int CSkillTarget::skill_target_des_random(const stSquare& pInfo, stTarget& target, int num, bool match) {
  target.square = pInfo.des;
  SlotList candidates;
  int skip = -1;
  // With match set, the matched slot is listed first without a roll, counts towards num and leaves
  // the pool, so it cannot be drawn twice. Otherwise skip stays -1 and the pool holds all six
  // slots.
  if (match) {
    skip = GetMatchPoint(pInfo.des, pInfo.point);
    if (skip >= 0 && Lives(pInfo.des, skip)) target.pList.push_back(skip);
  }
  for (int slot : allPoint)
    if (slot != skip) candidates.push_back(slot);
  DrawFrom(*pInfo.dice, pInfo.des, candidates, target.pList, num);
  return 0;
}

int CSkillTarget::skill_target_self_random(const stSquare& pInfo, stTarget& target, int num, bool own) {
  target.square = pInfo.src;
  SlotList candidates;
  // With own set, the acting slot takes one of the num places without a living check and is kept
  // out of the pool below.
  if (own) target.pList.push_back(pInfo.point);
  for (int slot : allPoint)
    if (!own || slot != pInfo.point) candidates.push_back(slot);
  DrawFrom(*pInfo.dice, pInfo.src, candidates, target.pList, num);
  return 0;
}

int CSkillTarget::skill_target_random(IDiceSource& dice, stTarget& target, int random_num, int except_point) {
  SlotList candidates;
  for (int slot : allPoint)
    if (slot != except_point) candidates.push_back(slot);
  // Draws on target.square, so the caller has to fill it first. An except_point outside 0 to 5
  // excludes nobody.
  DrawFrom(dice, target.square, candidates, target.pList, random_num);
  return 0;
}

int CSkillTarget::skill_target_src_one_life_rate_less(stTarget& target, int num, int except_point) {
  std::array<int64_t, 6> keys{};
  size_t n = 0;
  for (int slot : allPoint) {
    if (slot == except_point) continue;
    const CSquareHero* hero = target.square ? target.square->getSquareHero(slot) : nullptr;
    if (!hero) continue;
    // A hero without a maximum army counts as rate 0.
    const int64_t max = hero->GetArmyCountMax();
    // The share of the maximum in ten-thousandths; multiplying first keeps the integer division
    // from dropping it to 0. 500 of 1000 and 50 of 100 both give 5000, and the lower slot then
    // wins the tie.
    const int64_t rate = max > 0 ? static_cast<int64_t>(hero->CurArmy()) * 10000 / max : 0;
    keys[n++] = rate * 10 + slot;
  }
  SortKeys(keys, n, false);
  // num counts the slots added by this call, unlike find_num in TakeKeys, which limits the whole
  // list.
  for (size_t i = 0; i < n && static_cast<int>(i) < num; ++i) {
    int64_t slot = keys[i] % 10;
    // The remainder of a negative key is negative in C++, so 10 is added to recover the slot: rate
    // -1 in slot 3 gives key -7, and -7 + 10 is 3.
    if (slot < 0) slot += 10;
    target.pList.push_back(static_cast<int>(slot));
  }
  return 0;
}

// Defined here and not in the header because the header only declares CAction, while destroying a
// unique_ptr to it needs the full type.
CSkillTargetAction::CSkillTargetAction() = default;
CSkillTargetAction::~CSkillTargetAction() = default;
CSkillTargetAction::CSkillTargetAction(CSkillTargetAction&&) noexcept = default;

namespace {

// Selector names are few; every entry points at one copy that lives for the process.
std::string_view InternTargetName(std::string_view name) {
  static std::deque<std::string> names;  // a deque keeps its strings in place
  for (const std::string& known : names)
    if (known == name) return known;
  return names.emplace_back(name);
}

}  // namespace

void CSkillTargetAction::LoadJson(const tpl_json::Value& json, int type) {
  // target_ is a view, so it must point at the interned copy; a view of the string read from the
  // JSON could dangle once that string is gone.
  target_ = InternTargetName(tpl_read::RequiredString(json, "target"));
  target_fun_ = CSkillTarget::GetTargetFun(target_);
  tpl_json::Value actions = tpl_read::RequiredMember(json, "action");
  if (!actions.isArray()) throw TemplateFault("\"action\" of a target entry is not an array");
  action_list_.reserve(actions.size());
  // An element for which CreateAction returns null is dropped, so action_list_ can be shorter than
  // the JSON array. Loading appends to the list and does not clear it.
  for (tpl_json::Value element : actions)
    if (std::unique_ptr<CAction> action = CAction::CreateAction(element, type)) action_list_.push_back(std::move(action));
  dodge_ = tpl_read::OptionalInt(json, "dodge", 1);
}

void CSkillTargetAction::ActionDoing(CFightLogic& fight, CSquare* src_square, CSquare* dec_square,
                                     CSquareHero* src_hero, int skill_id, CSquareHero* target_hero,
                                     bool is_add_anger) const {
  if (!src_hero) return;
  stSquare info{src_square, dec_square, src_hero->heroPoint, &fight.Dice()};
  stTarget target;
  // The targets are fixed here, before any action runs; actions applied to early targets do not
  // change which slots are visited later.
  if (target_fun_) {
    target_fun_(info, target);
  } else {
    if (!target_hero) return;
    target.square = target_hero->square_;
    target.pList.push_back(target_hero->heroPoint);
  }
  for (size_t i = 0; i < target.pList.size(); ++i) {
    // The hero is looked up again for each slot, since the list holds slot numbers and may name
    // one with nobody to act on.
    CSquareHero* hero = CFightProcess::GetSquareHero(stPoint{target.square, target.pList[i]});
    if (!hero) continue;
    if (skill_id != 0) CFightProcess::addReport(fight, *hero, module_fight::HIT, 0, 0);
    // Order matters: IsHit is reached only when dodging is allowed and the target is on the other
    // side. Other targets are hit without passing the dice to it, so moving that call forward
    // could shift later rolls.
    const bool hits =
        dodge_ == 0 || target.square == src_square || CSkillFunc::IsHit(fight.Dice(), *src_hero, *hero);
    if (!hits) {
      // With a non-zero skill_id the HIT report has already gone out, so a dodging target is
      // reported as HIT and then Dodge.
      CFightProcess::addReport(fight, *hero, module_fight::Dodge, 0, 0);
      continue;
    }
    for (const auto& action : action_list_) {
      if (!is_add_anger && action->action_name_ == "add_anger") continue;
      // i is the position in the selected list, and skipped targets keep theirs: if the second of
      // three dodges, the third still gets index 2.
      action->ActionEffect(fight, src_hero, hero, static_cast<int>(i));
    }
  }
}
