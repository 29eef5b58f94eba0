#pragma once
// Fills the text templates of server broadcasts. A template holds function
// calls, "{@Name(param)}", replaced by what a registered function returns for
// an integer (a hero's or item's name, colour or aptitude), and parameters,
// "{#Name}", replaced by a value of the message or of the player. The result
// is a label text with the kit's inline colour codes.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CommonData;

class GameStringEnricher {
 public:
  using EnrichFunctionDelegate0 = std::function<std::string()>;
  using EnrichFunctionDelegate1 = std::function<std::string(int32_t val1)>;
  using EnrichFunctionDelegate2 = std::function<std::string(int32_t val1, int32_t val2)>;
  using EnrichFunctionDelegate3 = std::function<std::string(int32_t val1, int32_t val2, int32_t val3)>;

  static constexpr const char* func_pattern = R"(\{@(\w+)\((?:#{0,1}(\w+),*){0,2}\)\})";
  static constexpr const char* para_pattern = R"(\{#\w+\})";
  static constexpr int min_params = 0;
  static constexpr int max_params = 2;

  static std::string EnrichString(const std::string& str);
  static std::string EnrichString(const std::string& str, const CommonData* data);

  // The role name for "PlayerName"; otherwise the name read as a decimal
  // number ("0" when it is none).
  static std::string GetValue(const std::string& valueName);
  static int32_t GetValueInt(const std::string& valueName);
  // None when the name is not registered for that many arguments, or there
  // are more than three.
  static std::optional<std::string> CompressFunction(const std::string& funcName, const std::vector<int32_t>& funcParam);

  static void init();
  // Drops the tables (tests register their own functions after it).
  static void Reset();

  static std::map<std::string, EnrichFunctionDelegate0>& EnrichFunctions0();
  static std::map<std::string, EnrichFunctionDelegate1>& EnrichFunctions1();
  static std::map<std::string, EnrichFunctionDelegate2>& EnrichFunctions2();
  static std::map<std::string, EnrichFunctionDelegate3>& EnrichFunctions3();
};
