/*
 * Adapts the handlers' text interface to static helper functions; the object holds no state, so a
 * single shared instance serves all callers.
 */
#include "startup/handler_text/handler_text_services.h"

#include "player/model/equip_team.h"
#include "social/chat/chat_common.h"
#include "widgets/colors/const_define.h"
#include "widgets/enricher/game_string_enricher.h"

std::string EnrichedHandlerText::EnrichString(const std::string& templateText, const CommonData& data) {
  return GameStringEnricher::EnrichString(templateText, &data);
}

std::string EnrichedHandlerText::GetColoredString(const std::string& text, int32_t color) {
  return ConstDefine::GetColoredString(text, color);
}

bool EnrichedHandlerText::CheckFace(const std::string& text) { return ChatCommon::CheckFace(text); }

namespace HandlerTextServices {

// Replaces the default text service, which returns templates and names unchanged, so texts handled
// before this call stay plain.
void Install() { HandlerServices::SetText(std::make_shared<EnrichedHandlerText>()); }

}  // namespace HandlerTextServices
