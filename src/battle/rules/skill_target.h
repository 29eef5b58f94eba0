#pragma once
// Target selection: the registry of named selectors with their slot tables,
// tie-breaks and fallbacks, and one target-action entry (a selector plus the
// actions applied to each target it picks).
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/template_json.h"

class CAction;
class CFightLogic;
class CSquare;
class CSquareHero;
class IDiceSource;

// Selected slots in order; a square has at most seven.
class SlotList {
 public:
  void push_back(int slot) {
    if (size_ < items_.size()) items_[size_++] = slot;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  int operator[](size_t i) const { return items_[i]; }
  bool contains(int slot) const;
  const int* begin() const { return items_.data(); }
  const int* end() const { return items_.data() + size_; }

 private:
  std::array<int, 8> items_{};
  size_t size_ = 0;
};

struct stSquare {
  CSquare* src = nullptr;  // the acting hero's side
  CSquare* des = nullptr;  // the other side
  int point = 0;           // the acting hero's slot
  IDiceSource* dice = nullptr;
};

struct stTarget {
  CSquare* square = nullptr;  // the side the targets belong to
  SlotList pList;
};

using LogicCallTarget = int (*)(const stSquare& pInfo, stTarget& pTarget);

struct stPoint {
  CSquare* square = nullptr;
  int point = 0;
};

class CSkillTarget {
 public:
  static const std::array<int, 6> allPoint;
  static const std::array<std::array<int, 6>, 6> pointList;
  static const std::array<std::array<int, 2>, 6> colAttack;
  static const std::array<std::array<int, 3>, 6> rowAttack;
  static const std::array<std::array<int, 4>, 6> fourAttack;
  static const std::array<std::array<int, 6>, 6> backoneAttack;

  static void RegisterTarget();
  static LogicCallTarget GetTargetFun(std::string_view pFunc);
  static int GetTarget(const stSquare& pInfo, stTarget& target, std::string_view pFunc);
  static int GetMatchPoint(const CSquare* square, int point);

  static int get_col_target_list(const CSquare* square, int point, SlotList& list);
  static int get_row_target_list(const CSquare* square, int point, SlotList& list);
  static int get_four_target_list(const CSquare* square, int point, SlotList& list);
  static int get_all_target_list(const CSquare* square, int point, SlotList& list);
  static int get_back_target_list(const CSquare* square, int point, SlotList& list);
  static int get_before_target_list(const CSquare* square, int point, SlotList& list);
  static int get_back_one_target_list(const CSquare* square, int point, SlotList& list);
  static int get_all_target_list_sex(const CSquare* square, int sex, SlotList& list);
  static int get_life_less_target_list(const CSquare* square, SlotList& list, int find_num, int except_poing);
  static int get_life_most_target_list(const CSquare* square, SlotList& list, int find_num);

  static int skill_target_des_random(const stSquare& pInfo, stTarget& target, int num, bool match);
  static int skill_target_self_random(const stSquare& pInfo, stTarget& target, int num, bool own);
  static int skill_target_random(IDiceSource& dice, stTarget& target, int random_num, int except_point);
  static int skill_target_src_one_life_rate_less(stTarget& target, int num, int except_point);
};

class CFightProcess;

class CSkillTargetAction {
 public:
  CSkillTargetAction();
  ~CSkillTargetAction();
  CSkillTargetAction(CSkillTargetAction&&) noexcept;

  // Throws TemplateFault on a bad entry.
  void LoadJson(const tpl_json::Value& json, int type);
  void ActionDoing(CFightLogic& fight, CSquare* src_square, CSquare* dec_square, CSquareHero* src_hero, int skill_id,
                   CSquareHero* target_hero, bool is_add_anger) const;

  std::string_view target_;  // the selector name, kept once for all entries that name it
  std::vector<std::unique_ptr<CAction>> action_list_;
  LogicCallTarget target_fun_ = nullptr;
  int dodge_ = 1;
};
