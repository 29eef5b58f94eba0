#include "tools/peerkit/script_lines.h"

#include <cstdlib>

#include "tools/peerkit/peer_program.h"

namespace peerkit {

std::string ScriptLine::Rest() {
  std::string tail;
  std::getline(words, tail);
  const size_t from = tail.find_first_not_of(' ');
  return from == std::string::npos ? std::string() : tail.substr(from);
}

bool ParseLines(const std::string& text, const std::function<std::string(ScriptLine&)>& command, std::string* error) {
  std::istringstream in(text);
  int number = 0;
  auto next = [&in, &number](std::string* line) {
    if (!std::getline(in, *line)) return false;
    ++number;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  };
  std::string line;
  while (next(&line)) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const int at = number;
    ScriptLine parsed;
    parsed.words.str(line);
    parsed.words >> parsed.word;
    parsed.NextLine = next;
    const std::string why = command(parsed);
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(at) + ": " + why;
      return false;
    }
  }
  return true;
}

std::string TakeReply(const std::string& text, int* status, int* delayMs, std::string* body) {
  size_t at = text.find_first_not_of(' ');
  while (at != std::string::npos && (text.compare(at, 7, "status=") == 0 || text.compare(at, 6, "delay=") == 0)) {
    const size_t end = text.find(' ', at);
    const std::string option = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    long v = 0;
    if (option[0] == 's') {
      if (!ParseWhole(option.substr(7), 100, 599, &v)) return "a status from 100 to 599";
      *status = static_cast<int>(v);
    } else {
      if (!ParseWhole(option.substr(6), 0, 3600 * 1000, &v)) return "a delay of 0 to 3600000 milliseconds";
      *delayMs = static_cast<int>(v);
    }
    at = end == std::string::npos ? end : text.find_first_not_of(' ', end);
  }
  *body = at == std::string::npos ? std::string() : text.substr(at);
  return {};
}

std::string Trim(const std::string& text) {
  const size_t from = text.find_first_not_of(" \t\r");
  if (from == std::string::npos) return {};
  return text.substr(from, text.find_last_not_of(" \t\r") - from + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word && word[0] != '#') words.push_back(word);
  return words;
}

std::vector<std::string> ScriptLine::Left() { return Words(Rest()); }

bool ScriptLine::Take(size_t fewest, size_t most, std::vector<std::string>* taken) {
  *taken = Left();
  return taken->size() >= fewest && taken->size() <= most;
}

bool ScriptLine::Only(std::string* word) {
  std::vector<std::string> left;
  if (!Take(1, 1, &left)) return false;
  *word = left[0];
  return true;
}

std::string TakeSeconds(ScriptLine& line, double* seconds) {
  std::string word;
  if (!line.Only(&word) || !ParseSeconds(word, seconds)) return line.word + " SECONDS (a number above 0)";
  return {};
}

}  // namespace peerkit
