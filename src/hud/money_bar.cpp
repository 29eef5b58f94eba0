/*
 * Fills a bar of up to three cells with the player's currencies, item counts or fixed texts. A
 * caller creates the bar, records a type per cell in mvalue and then calls ShowBar, which turns
 * each type into a numerical value type and has the cell draw it. Amounts are read from PlayerData
 * and PackData at refresh time, so UpdateNumericalValue must be called after they change. A cell's
 * button leads to the place where more of its currency can be got.
 */
#include "hud/money_bar.h"

#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/model/player_energy_data.h"
#include "props/module_props.pb.h"
#include "hud/screen_opener.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

// Valid cells are 0, 1 and 2; any other index is logged and the caller returns without changing
// anything.
bool InRange(int index) {
  if (index >= 0 && index <= 2) return true;
  engine::Debug::LogError("Money cell limit!");
  return false;
}

// none, endurance and txt have no numerical value and fall to NUMERICAL_NON.
int ValueTypeOf(MCType type) {
  switch (type) {
    case MCType::silver: return module_props::NUMERICAL_SILVER;
    case MCType::gold: return module_props::NUMERICAL_GOLD;
    case MCType::energy: return module_props::NUMERICAL_ENERGY;
    case MCType::hero_soul_x: return module_props::NUMERICAL_HERO_SOUL_X;
    case MCType::reiki: return module_props::NUMERICAL_REIKI;
    case MCType::xinji: return module_props::NUMERICAL_XINJI_EXP;
    case MCType::guild_contribution: return module_props::NUMERICAL_GUILD_CONTRIBUTION;
    default: return module_props::NUMERICAL_NON;
  }
}

}  // namespace

// ---- a cell ----

void MoneyCell::Start() {
  // Bound to this cell, which may be destroyed before its button.
  if (m_btn) {
    uikit::OnClick(m_btn.get(), this, &MoneyCell::btnCallback);
  }
  // Draws a value type that was set before Start; with none set, the label and icon stay as they
  // are.
  InitValue(mValueType);
}

// Switches the cell to a currency. The item id is cleared and the button hidden first, because
// setNumerical only ever turns the button on; without this a gold cell changed to honour would
// keep its button.
void MoneyCell::InitValue(int type) {
  if (!mPlayer) mPlayer = &PlayerData::Instance();
  mValueType = type;
  mPropsId = 0;
  if (m_btn) m_btn->SetActive(false);
  RefreshData();
}

void MoneyCell::InitProps(int propsId) {
  // RefreshData looks at the value type first, so it must be none for the item count to show.
  mValueType = module_props::NUMERICAL_NON;
  mPropsId = propsId;
  if (m_btn) m_btn->SetActive(false);
  RefreshData();
}

void MoneyCell::setPropsbyString(const std::string& str) {
  if (m_label) m_label->set_text(str);
  if (m_btn) m_btn->SetActive(false);
  if (m_icon) m_icon->gameObject()->SetActive(false);
}

void MoneyCell::ResetData() {
  mValueType = module_props::NUMERICAL_NON;
  if (m_btn) m_btn->transform()->set_localScale({0, 0, 0});
}

void MoneyCell::RefreshData() {
  // A hidden cell keeps its last amount and needs another refresh once it is shown again.
  if (!gameObject()->activeSelf()) return;
  // A value type wins over an item id; with neither, the cell is left untouched.
  if (mValueType != module_props::NUMERICAL_NON) {
    setNumerical();
  } else if (mPropsId != 0) {
    if (m_label) m_label->set_text(LanguageUtil::CompressNumber(PackData::Instance().GetPropNumById(mPropsId)));
    if (m_icon) m_icon->set_spriteName(ConsumeIcon::getIconNameByItem(mPropsId));
  }
}

void MoneyCell::setNumerical() {
  // A refresh can come before InitValue has set the player, so it is fetched here as well.
  if (!mPlayer) mPlayer = &PlayerData::Instance();
  const PlayerData& p = *mPlayer;
  std::string text;
  // Cleared for types without an amount here, such as reiki: their label keeps its text while the
  // icon is still set.
  bool hasText = true;
  bool button = false;
  switch (mValueType) {
    case module_props::NUMERICAL_SILVER:
      text = LanguageUtil::CompressNumber(p.silver);
      button = true;
      break;
    case module_props::NUMERICAL_GOLD:
      text = LanguageUtil::CompressNumber(p.gold);
      button = true;
      break;
    case module_props::NUMERICAL_ENERGY:
      // Shows the current and the maximum energy in one text, for example 40/60 for 40 of 60.
      text = LanguageUtil::Get("Common_Num1OfNum2",
                               std::vector<std::string>{std::to_string(p.energy), std::to_string(p.energyMax)});
      button = true;
      break;
    case module_props::NUMERICAL_HERO_SOUL_X:
      text = LanguageUtil::CompressNumber(p.soulValue);
      button = true;
      break;
    case module_props::NUMERICAL_HONOUR: text = LanguageUtil::CompressNumber(p.honour); break;
    case module_props::NUMERICAL_GUILD_CONTRIBUTION:
      // guildBase may be null, in which case the contribution shows as 0.
      text = LanguageUtil::CompressNumber(p.guildBase ? p.guildBase->guild_contribution() : 0);
      break;
    case module_props::NUMERICAL_XINJI_EXP: text = LanguageUtil::CompressNumber(p.xinjiExp); break;
    default: hasText = false; break;
  }
  if (hasText && m_label) m_label->set_text(text);
  if (button && m_btn) m_btn->SetActive(true);
  if (m_icon) m_icon->set_spriteName(ConsumeIcon::getIconName(mValueType));
}

// Handles the same four currencies for which setNumerical shows the button; any other type does
// nothing.
void MoneyCell::btnCallback(engine::GameObject*) {
  NetGameRequest& request = NetManager::Instance().GameRequest();
  switch (mValueType) {
    case module_props::NUMERICAL_SILVER:
      // On the lucky-cat screen itself the tap sends no request.
      if (PanelManager::Instance().GetCurrentScenePath() != "panels/LuckyCatPanel") request.RequestBuyMoneyInfo(true);
      break;
    case module_props::NUMERICAL_GOLD: request.EnterChargePage(); break;
    case module_props::NUMERICAL_ENERGY: PlayerEnergyData::showAddEnergy(false); break;
    case module_props::NUMERICAL_HERO_SOUL_X: hud::OpenScreen("panels/SmithyPanel", nullptr); break;
    default: break;
  }
}

// ---- the bar ----

NewMoneyBar* NewMoneyBar::Create(engine::Transform* trans) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPath);
  // Callers must be ready for a null bar when the prefab cannot be loaded.
  if (!prefab) {
    engine::Debug::LogError(std::string("cannot find ") + kPath);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, trans);
  // Position and scale are reset so that the bar sits at its parent's origin at normal size,
  // whatever the prefab holds.
  go->transform()->set_localPosition({0, 0, 0});
  go->transform()->set_localScale({1, 1, 1});
  go->SetActive(true);
  return go->GetComponent<NewMoneyBar>();
}

// Only records the types; the cells change at the next ShowBar.
void NewMoneyBar::SetMoneyCells(MCType ev1, MCType ev2, MCType ev3) {
  SetMoneyCellbyIndex(0, ev1);
  SetMoneyCellbyIndex(1, ev2);
  SetMoneyCellbyIndex(2, ev3);
}

void NewMoneyBar::SetMoneyCellbyIndex(int index, MCType value) {
  if (!InRange(index)) return;
  // Grows the list just far enough and fills the gap with none: setting index 2 on an empty list
  // gives three entries, the first two none.
  if (mvalue.size() <= static_cast<size_t>(index)) mvalue.resize(static_cast<size_t>(index) + 1, MCType::none);
  mvalue[static_cast<size_t>(index)] = value;
}

void NewMoneyBar::SetMoneyCellbyString(int index, const std::string& str) {
  if (!InRange(index)) return;
  if (mvalue.size() <= static_cast<size_t>(index)) mvalue.resize(static_cast<size_t>(index) + 1, MCType::none);
  mvalue[static_cast<size_t>(index)] = MCType::txt;
  // The text goes to the cell at once, because ShowBar passes over txt entries and the bar itself
  // stores no text. The entry is recorded even if the bar has no such cell.
  if (static_cast<size_t>(index) < m_moneyCells.size() && m_moneyCells[static_cast<size_t>(index)]) {
    m_moneyCells[static_cast<size_t>(index)]->setPropsbyString(str);
  }
}

void NewMoneyBar::InitMoneyCellType(int index, MCType type) {
  if (!InRange(index)) return;
  if (static_cast<size_t>(index) >= m_moneyCells.size() || !m_moneyCells[static_cast<size_t>(index)]) return;
  // These types leave the cell as it is, whereas none goes on to InitValue and hides the button.
  if (type == MCType::endurance || type == MCType::txt) return;
  m_moneyCells[static_cast<size_t>(index)]->InitValue(ValueTypeOf(type));
}

void NewMoneyBar::ShowBar() {
  // Stops at the shorter list, so cells without a recorded type are not initialized.
  for (size_t i = 0; i < m_moneyCells.size() && i < mvalue.size(); ++i) {
    if (mvalue[i] != MCType::txt) InitMoneyCellType(static_cast<int>(i), mvalue[i]);
  }
  UpdateNumericalValue();
  SetPosAlignStyle();
}

void NewMoneyBar::UpdateNumericalValue() {
  for (auto& cell : m_moneyCells) {
    if (cell) cell->RefreshData();
  }
}

void NewMoneyBar::set_alignStyle(AlignStyle style) {
  m_style = style;
  SetPosAlignStyle();
}

void NewMoneyBar::SetPosAlignStyle() {
  if (!m_pos) return;
  engine::Vector3 p = m_pos->transform()->localPosition();
  // Moves only x: 220 for left, 280 for center and 340 for right. y and z keep the values they
  // had.
  p.x = m_style == AlignStyle::left ? 220.0f : m_style == AlignStyle::center ? 280.0f : 340.0f;
  m_pos->transform()->set_localPosition(p);
}
