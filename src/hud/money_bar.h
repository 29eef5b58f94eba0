#pragma once
// The strip of up to three currency cells many screens show at their top:
// each cell an icon, an amount and, for some currencies, a "+" button that
// leads to where more can be got; a cell may show an item's bag count or a
// fixed text instead.
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "engine/object.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"

class PlayerData;

enum class MCType {
  none = 0,
  silver = 1,
  gold = 2,
  energy = 3,
  endurance = 4,
  hero_soul_x = 5,
  reiki = 6,
  txt = 7,
  xinji = 8,
  guild_contribution = 9
};
enum class AlignStyle { left = 0, center = 1, right = 2 };

class MoneyCell : public MonoBase {
 public:
  MoneyCell() = default;
  MoneyCell(const MoneyCell&) = default;

  engine::Ref<uikit::UISprite> m_icon;
  engine::Ref<uikit::UILabel> m_label;
  engine::Ref<engine::GameObject> m_btn;
  // An ENumericalValueType; 0 for none.
  int mValueType = 0;
  int mPropsId = 0;

  void InitValue(int type);
  void InitProps(int propsId);
  void Init(const std::string& labstr) { setPropsbyString(labstr); }
  void setPropsbyString(const std::string& str);
  void RefreshData();
  void ResetData();
  void btnCallback(engine::GameObject* go);

  void VisitRefs(engine::RefVisitor& v) override {
    MonoBase::VisitRefs(v);
    v.Visit(m_icon);
    v.Visit(m_label);
    v.Visit(m_btn);
  }

 protected:
  void Start() override;

 private:
  void setNumerical();
  PlayerData* mPlayer = nullptr;
};

class NewMoneyBar : public MonoBase {
 public:
  static constexpr const char* kPath = "panels/NewMoneyBar";

  NewMoneyBar() = default;
  NewMoneyBar(const NewMoneyBar&) = default;

  std::vector<engine::Ref<MoneyCell>> m_moneyCells;
  engine::Ref<engine::GameObject> m_pos;
  std::vector<MCType> mvalue;

  // Null (logged) when the prefab is missing.
  static NewMoneyBar* Create(engine::Transform* trans);
  void SetMoneyCells(MCType ev1, MCType ev2, MCType ev3);
  void SetMoneyCellbyIndex(int index, MCType value);
  void SetMoneyCellbyString(int index, const std::string& str);
  void ShowBar();
  void UpdateNumericalValue();
  void UpdateMoney() { UpdateNumericalValue(); }
  AlignStyle alignStyle() const { return m_style; }
  void set_alignStyle(AlignStyle style);

  void VisitRefs(engine::RefVisitor& v) override {
    MonoBase::VisitRefs(v);
    for (auto& cell : m_moneyCells) v.Visit(cell);
    v.Visit(m_pos);
  }

 private:
  void InitMoneyCellType(int index, MCType type);
  void SetPosAlignStyle();

  AlignStyle m_style = AlignStyle::left;
};
