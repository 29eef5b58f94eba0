// The text form of a game-server script (see README.md).
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "codec/hex.h"
#include "tools/gameserver/game_server.h"
#include "tools/peerkit/peer_program.h"
#include "tools/peerkit/script_lines.h"

namespace gameserver {

namespace {

using peerkit::Trim;

// How many more braces the text opens than it closes, outside quoted strings
// and '#' comments (the text form's own rules).
int OpenBraces(const std::string& text) {
  int depth = 0;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quote) {
      if (ch == '\\') {
        ++i;
      } else if (ch == quote || ch == '\n') {
        quote = 0;
      }
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (ch == '{') {
      ++depth;
    } else if (ch == '}') {
      --depth;
    }
  }
  return depth;
}

}  // namespace

bool ParseScript(const std::string& text, Script* script, std::string* error) {
  Script s;
  std::vector<Action>* block = nullptr;
  int blockId = -1;
  std::string wrong;
  const bool read = peerkit::ParseLines(text, [&](peerkit::ScriptLine& line) -> std::string {
    const std::string& verb = line.word;
    const std::string rest = line.Rest();
    // A reply's text may hold '#'; the other lines are words, and a comment may follow them.
    const std::vector<std::string> args = peerkit::Words(rest);
    auto argsAre = [&](size_t n) { return args.size() == n; };
    const std::string arg = args.size() == 1 ? args[0] : "";
    long n = 0;
    if (verb != "reply" && verb != "raw" && verb != "burst" && verb != "on" && verb != "chunk" &&
        verb != "connect" && verb != "lifetime" && !argsAre(0)) {
      return "\"" + verb + "\" takes no words after it";
    }
    if (verb == "then") {
      if (!block || blockId < 0) return "\"then\" outside an \"on\" block of a request id";
      block = &s.later[blockId].emplace_back();
    } else if (verb == "on") {
      if (!argsAre(1)) return "\"on\" takes a request id, \"connect\" or \"paid\"";
      if (arg == "connect" || arg == "paid") {
        block = &s.answers[arg == "connect" ? Script::kOnConnect : Script::kOnPaid];
        block->clear();
        blockId = -1;
      } else if (peerkit::ParseWhole(arg, 0, 65535, &n)) {
        // A further block of an id answered already answers its next frame.
        const int id = static_cast<int>(n);
        block = s.answers.count(id) ? &s.later[id].emplace_back() : &s.answers[id];
        blockId = id;
      } else {
        return "\"on\" takes a request id, \"connect\" or \"paid\"";
      }
    } else if (verb == "reply" || verb == "raw" || verb == "close" || verb == "burst" || verb == "silence") {
      if (!block) return "\"" + verb + "\" outside an \"on\" block";
      if (verb == "reply") {
        std::istringstream rw(Trim(rest));
        std::string idWord;
        rw >> idWord;
        std::string body;
        std::getline(rw, body);
        if (!peerkit::ParseWhole(idWord, 0, 65535, &n)) return "\"reply\" takes a message id";
        // A text that opens more braces than it closes goes on over the next lines.
        for (std::string more; OpenBraces(body) > 0; body += "\n" + more)
          if (!line.NextLine(&more)) return "the reply's text opens a brace it never closes";
        // A whole text may stand in braces of its own: "reply ID {", its fields, "}".
        body = Trim(body);
        if (body.size() >= 2 && body.front() == '{' && body.back() == '}') body = Trim(body.substr(1, body.size() - 2));
        std::string encoded, why;
        // Checked now so that a bad script fails at start-up; encoded again when sent.
        if (!EncodeText(static_cast<uint16_t>(n), body, &encoded, &why)) return why;
        block->push_back(ReplyText(static_cast<uint16_t>(n), body));
      } else if (verb == "raw") {
        std::string hex;
        for (const std::string& word : args) hex += word;
        const std::optional<std::vector<uint8_t>> bytes = codec::FromHex(hex);
        if (!bytes || bytes->empty()) return "\"raw\" takes hexadecimal bytes";
        block->push_back(Raw(std::string(bytes->begin(), bytes->end())));
      } else if (verb == "close") {
        block->push_back(Close());
      } else if (verb == "burst") {
        long id = 0, size = 0, count = 0;
        if (!argsAre(3) || !peerkit::ParseWhole(args[0], 0, 65535, &id) || !peerkit::ParseWhole(args[1], 0, 65531, &size) ||
            !peerkit::ParseWhole(args[2], 1, 1000000, &count)) {
          return "\"burst\" takes an id, a body size up to 65531 and a count";
        }
        block->push_back(Burst(static_cast<uint16_t>(id), static_cast<int>(size), static_cast<int>(count)));
      }
      // "silence" adds nothing: the request is recorded and not answered.
    } else if (verb == "chunk") {
      if (!argsAre(1) || !peerkit::ParseWhole(arg, 1, 1 << 20, &n)) return "\"chunk\" takes a size in bytes";
      s.chunk = static_cast<size_t>(n);
      block = nullptr;
    } else if (verb == "merge") {
      s.merge = true;
      block = nullptr;
    } else if (verb == "silent") {
      s.silent = true;
      block = nullptr;
    } else if (verb == "connect") {
      if (arg == "accept") {
        s.connect = ConnectBehaviour::kAccept;
      } else if (arg == "refuse") {
        s.connect = ConnectBehaviour::kRefuse;
      } else if (arg == "hang") {
        s.connect = ConnectBehaviour::kNeverComplete;
      } else {
        return "\"connect\" takes accept, refuse or hang";
      }
      block = nullptr;
    } else if (verb == "lifetime") {
      if (!argsAre(1) || !peerkit::ParseSeconds(arg, &s.lifetimeSeconds))
        return "\"lifetime\" takes a number of seconds above 0";
      block = nullptr;
    } else {
      return "unknown word \"" + verb + "\"";
    }
    return {};
  }, &wrong);
  if (!read) {
    *error = wrong;
    return false;
  }
  *script = std::move(s);
  return true;
}

}  // namespace gameserver
