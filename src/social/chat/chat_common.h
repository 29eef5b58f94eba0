#pragma once
// What every chat screen shares about a message's content: the channel and
// content kinds, the emoticon codes and the prefabs that draw them, the
// channels' colours, hyperlink texts and taps, and the length cuts of what
// the player types.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "player/model/chat_kinds.h"

namespace module_hyperlink {
class PBHyperLink;
class PBHyperLinkParam;
}  // namespace module_hyperlink
namespace module_chat {
class PBChatContent2;
}

class ChatCommon {
 public:
  static constexpr const char* DefaultColor = "ffffff";
  static constexpr const char* SystemColor = "e10000";
  static constexpr const char* PublicColor = "f47900";
  static constexpr const char* PrivateColor = "c800ff";
  static constexpr const char* GuildColor = "00b4ff";
  static constexpr const char* LoudSpeakerColor = "ffff00";
  static constexpr const char* DefaultContentColor = "000000";
  static constexpr int wq_face_num = 21;
  static constexpr int hf_face_num = 20;
  static constexpr int hh_face_num = 20;
  // The emoticon sets: "<prefix>_1" .. "<prefix>_<count>".
  struct FaceSet {
    const char* prefix;
    int count;
  };
  static constexpr FaceSet kFaceSets[] = {{"wq", wq_face_num}, {"hf", hf_face_num}, {"hh", hh_face_num}};
  // What a voice message's text starts with, before its record id.
  static constexpr const char* mRecordSign = "#:Record:#";
  // The longest texts the player may send: a chat line, a loudspeaker call.
  static constexpr int kMaxChatUnits = 70;
  static constexpr int kMaxLoudSpeakerUnits = 30;

  // Emoticon code ("#wq_5#") -> the prefab that draws it ("face_Ani/face_wq_5"), in table order.
  static const std::vector<std::pair<std::string, std::string>>& mSymbols();
  static void AddSymbols();
  // The prefab that draws face `n` of the set `prefix` ("face_Ani/face_wq_5").
  static std::string FacePath(const char* prefix, int n);
  static bool CheckFace(std::string_view str);
  static std::string GetFace(std::string_view str);

  static std::string getColorStr(const std::string& str, int32_t channel_type);
  static std::string getChannelColor(int32_t channel_type);
  static std::string getMiniChatChannelColor(int32_t channel_type);
  static std::string getMiniChatColorStr(const std::string& str, int32_t channel_type);
  static std::string getGovernmentClassName(const module_chat::PBChatContent2& data);

  // The first `maxUnits` UTF-16 units of what was typed, never half a character.
  static std::string CutText(std::string_view text, int maxUnits);
  // The system speaker's template text: "Chat_System_Content_Tpl<id>", or the
  // general one when the table has no such key.
  static std::string SystemContent(int32_t templateId);
};

class HyperLinkCommon {
 public:
  static constexpr int kPalaceLink = 1011;

  // The shown text of a hyperlink: its template filled with its parameters (empty without a template).
  static std::string LinkText(const module_hyperlink::PBHyperLink& link);
  static std::vector<std::string> ResolveHyperlinkData(const module_hyperlink::PBHyperLink& link);
  static std::string ResolveLinkContentData(const module_hyperlink::PBHyperLinkParam& param);
  static void JumpLinkClick(const module_hyperlink::PBHyperLink& linkData);
  static void LinkFunction1011(const module_hyperlink::PBHyperLink& linkData);
};
