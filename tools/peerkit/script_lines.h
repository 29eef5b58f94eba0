#pragma once
// How the peers read their scripts: one command a line, its first word
// saying which.
#include <functional>
#include <sstream>
#include <string>

namespace peerkit {

// One line of a script: its first word and a stream over the words after it.
struct ScriptLine {
  std::string word;
  std::istringstream words;
  // What is left of the line, without its leading blanks.
  std::string Rest();
  // The one word left on the line; false when there is none or more than one.
  bool Only(std::string* word);
};

// Reads `text` a line at a time, skipping blank lines (spaces and tabs at
// most) and lines whose first word starts with '#' (a line may end in "\r\n"). `command` reads one line and answers
// empty, or why the line is wrong: the first wrong line stops the reading
// with "line N: why" in `*error`.
bool ParseLines(const std::string& text, const std::function<std::string(ScriptLine&)>& command, std::string* error);

// A scripted reply's "[status=N] [delay=MS] BODY": sets what the options in
// front give, the body in `*body`. Answers empty, or why the reply is wrong (a
// status that is no HTTP status, 100 to 599, or a delay that is no whole number
// of milliseconds: "status=200x" is wrong, not 200).
std::string TakeReply(const std::string& text, int* status, int* delayMs, std::string* body);

// A "WORD SECONDS" line's seconds, read as the peers' --lifetime option reads
// them (a number above 0, nothing after it): empty, or why the line is wrong.
std::string TakeSeconds(ScriptLine& line, double* seconds);

}  // namespace peerkit
