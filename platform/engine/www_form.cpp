/*
 * Builds the body WWW::Post sends; even an empty first field leaves "=", so the separator test
 * holds.
 */
#include "engine/www_form.h"

#include "engine/www.h"

namespace engine {

std::string WWWForm::data() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    if (!out.empty()) out += '&';
    out += WWW::EscapeURL(name);
    out += '=';
    out += WWW::EscapeURL(value);
  }
  return out;
}

}  // namespace engine
