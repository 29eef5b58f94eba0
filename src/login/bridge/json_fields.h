#pragma once
// The SDK's flat JSON texts (every value a string), written field by field.
#include <string>
#include <string_view>

namespace bridge_json {

// Appends one `,"key":"value"` (the first opens the object; the caller closes
// it with '}'). The value is written as the JSON library writes a string (no
// ASCII escaping, broken UTF-8 replaced), so a plain printable ASCII value is
// copied as it is rather than built into a JSON tree and dumped.
void AppendField(std::string& out, std::string_view key, std::string_view value);

}  // namespace bridge_json
