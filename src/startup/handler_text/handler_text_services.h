#pragma once
// The message handlers' text helpers over the string enricher and the
// quality colours: broadcast templates filled from their record, names in
// their quality's colour code. Start-up installs them with one call.
#include <memory>

#include "handlers/handler_services.h"

class EnrichedHandlerText final : public HandlerText {
 public:
  std::string EnrichString(const std::string& templateText, const CommonData& data) override;
  std::string GetColoredString(const std::string& text, int32_t color) override;
  // No emoticon table is read yet: no text counts as one emoticon code.
  bool CheckFace(const std::string& text) override;
};

namespace HandlerTextServices {

// Puts EnrichedHandlerText in HandlerServices::text().
void Install();

}  // namespace HandlerTextServices
