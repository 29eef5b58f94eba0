#pragma once
// The kinds a chat line carries (PBChatContent's channel_type and
// content_type), for the player state, the handlers and the chat screens.
#include <cstdint>

enum class ChannelType : int32_t {
  Default = 0,
  PublicChannel = 1,
  GuildChannel = 2,
  PrivateChannel = 3,
  SystemChannel = 4,
  LoudSpeakerChannel = 5
};

enum class ChatContentType : int32_t { Default = 0, Word = 1, Record = 2, RedPack = 3, Hyperlink = 4, LoudSpeaker = 5 };

// The value a message field holds.
constexpr int32_t ChatKind(ChannelType t) { return static_cast<int32_t>(t); }
constexpr int32_t ChatKind(ChatContentType t) { return static_cast<int32_t>(t); }
