/*
 * Expands a template in two passes, first the function calls, then the parameters. The second pass
 * reads the text the first one produced, so a placeholder inside a function's result is expanded
 * too. Handlers are looked up by name in one of four maps, chosen by argument count, which share
 * one lazily created table. init adds the default handlers only while no table exists, so it has
 * to run before anything else touches the maps if the defaults are wanted.
 */
#include "widgets/enricher/game_string_enricher.h"

#include <memory>
#include <regex>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "player/model/equip_team.h"
#include "player/model/player_data.h"
#include "widgets/colors/const_define.h"
#include "uikit/ui_text.h"

namespace {

// One map per argument count, so the same name may be registered once for each count.
struct Tables {
  std::map<std::string, GameStringEnricher::EnrichFunctionDelegate0> f0;
  std::map<std::string, GameStringEnricher::EnrichFunctionDelegate1> f1;
  std::map<std::string, GameStringEnricher::EnrichFunctionDelegate2> f2;
  std::map<std::string, GameStringEnricher::EnrichFunctionDelegate3> f3;
};

// A null pointer means that nothing has been registered yet; init relies on that to decide whether
// the defaults are due.
std::unique_ptr<Tables>& TablesHolder() {
  static std::unique_ptr<Tables> tables;
  return tables;
}

// Creates an empty table, without the defaults; those come from init alone.
Tables& EnsureTables() {
  auto& holder = TablesHolder();
  if (!holder) holder = std::make_unique<Tables>();
  return *holder;
}

// Null when the table itself is not available, so callers have one check for a missing table and a
// missing row.
const HeroConfigData* Hero(int32_t id) {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(id) : nullptr;
}

const ItemConfigData* Item(int32_t id) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  return items ? items->getItemConfigData(id) : nullptr;
}

// The text around the name comes from the language entry, which receives the encoded colour first
// and the name second.
std::string Colored(int quality, const std::string& name) {
  return LanguageUtil::Get("Common_Color", std::vector<std::string>{uikit::UIText::EncodeColor(ConstDefine::GetColor(quality)), name});
}

// Each handler falls back to the digits of the id when there is no row, so HeroName(999) gives
// "999" and the gap shows in the text instead of an empty name.
void RegisterDefaults(Tables& t) {
  t.f1["HeroName"] = [](int32_t id) {
    const HeroConfigData* row = Hero(id);
    return row ? row->heroName : std::to_string(id);
  };
  t.f1["ColoredHeroName"] = [](int32_t id) {
    const HeroConfigData* row = Hero(id);
    return row ? Colored(row->color, row->heroName) : std::to_string(id);
  };
  t.f1["HeroColor"] = [](int32_t id) {
    const HeroConfigData* row = Hero(id);
    return row ? ConstDefine::GetColorString(row->color) : std::to_string(id);
  };
  t.f1["HeroAptitude"] = [](int32_t id) {
    const HeroConfigData* row = Hero(id);
    return std::to_string(row ? row->aptitude : id);
  };
  t.f1["ItemName"] = [](int32_t id) {
    const ItemConfigData* row = Item(id);
    return row ? row->ItemName : std::to_string(id);
  };
  t.f1["ColoredItemName"] = [](int32_t id) {
    const ItemConfigData* row = Item(id);
    return row ? Colored(row->ItemColor, row->ItemName) : std::to_string(id);
  };
  t.f1["ItemColor"] = [](int32_t id) {
    const ItemConfigData* row = Item(id);
    return row ? ConstDefine::GetColorString(row->ItemColor) : std::to_string(id);
  };
}

// The message values stand for their names; everything else is read as a number.
int32_t ArgumentValue(const std::string& text, const CommonData* data) {
  if (data) {
    if (text == "Value1") return data->Value1;
    if (text == "Value2") return data->Value2;
    if (text == "Value3") return data->Value3;
  }
  // Without a message "Value1" is no number either, and so becomes 0.
  return GameStringEnricher::GetValueInt(text);
}

// Values of the message go first; other names, such as PlayerName or plain digits, fall through to
// GetValue. An empty Info1 ends there as well and reads "0".
std::string ParameterValue(const std::string& name, const CommonData* data) {
  if (!data) return GameStringEnricher::GetValue(name);
  // The records keep no null text: an empty one falls back as a missing one would.
  if (name == "Info1") return data->Info1.empty() ? GameStringEnricher::GetValue(name) : data->Info1;
  if (name == "Info2") return data->Info2.empty() ? GameStringEnricher::GetValue(name) : data->Info2;
  if (name == "Value1") return std::to_string(data->Value1);
  if (name == "Value2") return std::to_string(data->Value2);
  if (name == "Value3") return std::to_string(data->Value3);
  return GameStringEnricher::GetValue(name);
}

}  // namespace

std::map<std::string, GameStringEnricher::EnrichFunctionDelegate0>& GameStringEnricher::EnrichFunctions0() {
  return EnsureTables().f0;
}
std::map<std::string, GameStringEnricher::EnrichFunctionDelegate1>& GameStringEnricher::EnrichFunctions1() {
  return EnsureTables().f1;
}
std::map<std::string, GameStringEnricher::EnrichFunctionDelegate2>& GameStringEnricher::EnrichFunctions2() {
  return EnsureTables().f2;
}
std::map<std::string, GameStringEnricher::EnrichFunctionDelegate3>& GameStringEnricher::EnrichFunctions3() {
  return EnsureTables().f3;
}

void GameStringEnricher::init() {
  if (TablesHolder()) return;
  RegisterDefaults(EnsureTables());
}

// References obtained from the EnrichFunctions accessors are invalid after this; the next access
// starts a new table.
void GameStringEnricher::Reset() { TablesHolder().reset(); }

std::string GameStringEnricher::GetValue(const std::string& valueName) {
  if (valueName == "PlayerName") return PlayerData::Instance().roleName;
  return std::to_string(GetValueInt(valueName));
}

int32_t GameStringEnricher::GetValueInt(const std::string& valueName) {
  return textutil::TryParseInt32(valueName).value_or(0);
}

std::optional<std::string> GameStringEnricher::CompressFunction(const std::string& funcName,
                                                                const std::vector<int32_t>& funcParam) {
  Tables& t = EnsureTables();
  // The number of arguments picks the map, and the name is searched in that map alone.
  switch (funcParam.size()) {
    case 0: {
      auto it = t.f0.find(funcName);
      if (it == t.f0.end()) return std::nullopt;
      return it->second();
    }
    case 1: {
      auto it = t.f1.find(funcName);
      if (it == t.f1.end()) return std::nullopt;
      return it->second(funcParam[0]);
    }
    case 2: {
      auto it = t.f2.find(funcName);
      if (it == t.f2.end()) return std::nullopt;
      return it->second(funcParam[0], funcParam[1]);
    }
    case 3: {
      auto it = t.f3.find(funcName);
      if (it == t.f3.end()) return std::nullopt;
      return it->second(funcParam[0], funcParam[1], funcParam[2]);
    }
    default:
      return std::nullopt;
  }
}

std::string GameStringEnricher::EnrichString(const std::string& str) { return EnrichString(str, nullptr); }

std::string GameStringEnricher::EnrichString(const std::string& str, const CommonData* data) {
  // Must precede the first CompressFunction, which would otherwise create an empty table and so
  // keep the defaults out.
  init();
  // Static, so the patterns are compiled once and not for each message.
  static const std::regex funcRegex(func_pattern);
  static const std::regex paraRegex(para_pattern);
  static const std::regex wordRegex(R"(\w+)");

  // Replacements go into a copy, because the iterator and its matches point into str.
  std::string result = str;
  for (auto it = std::sregex_iterator(str.begin(), str.end(), funcRegex); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    // A repeated group keeps its last match, so "{@HeroName(3,10002)}" yields "10002". With empty
    // parentheses the group is unmatched and the argument becomes 0.
    const std::string param = match[2].matched ? match[2].str() : std::string();
    std::optional<std::string> value = CompressFunction(match[1].str(), {ArgumentValue(param, data)});
    // Replaces every copy of the call at once; a later identical match finds nothing left to
    // replace. An unknown function or an empty result leaves the call standing in the text.
    if (value && !value->empty()) result = textutil::ReplaceAll(result, match[0].str(), *value);
  }

  // A fixed snapshot for the iterator, since result is reassigned inside the loop.
  const std::string afterCalls = result;
  for (auto it = std::sregex_iterator(afterCalls.begin(), afterCalls.end(), paraRegex); it != std::sregex_iterator();
       ++it) {
    // Needs a named string: word keeps iterators into it.
    const std::string placeholder = it->str();
    std::smatch word;
    // Takes the name out of its braces, "Info1" from "{#Info1}".
    if (!std::regex_search(placeholder, word, wordRegex)) continue;
    const std::string value = ParameterValue(word.str(), data);
    if (!value.empty()) result = textutil::ReplaceAll(result, placeholder, value);
  }
  return result;
}
