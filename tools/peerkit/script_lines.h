#pragma once
// How the peers read their scripts: one command a line, its first word
// saying which.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace peerkit {

// The four peers read their scripts' lines by one rule. A line is a first word and either
// words or a text: words end at a word that starts with '#' (the rest of the line is a
// comment, "lifetime 5 # the run's"), and a line of words takes only as many as it names; a
// text (a reply's body, a JSON value) runs to the end of the line, '#' and all. Numbers are
// peer_program.h's: decimal digits, nothing else.

// The text without the blanks (spaces, tabs, a carriage return) around it.
std::string Trim(const std::string& text);
// The words of a text up to the first one that starts with '#'.
std::vector<std::string> Words(const std::string& text);

// One line of a script: its first word and a stream over the words after it.
struct ScriptLine {
  std::string word;
  std::istringstream words;
  // What is left of the line, without its leading blanks: a text.
  std::string Rest();
  // The words left on the line (Words of the rest).
  std::vector<std::string> Left();
  // The one word left on the line; false when there is none or more than one.
  bool Only(std::string* word);
  // The words left, from `fewest` to `most` of them; false for fewer or more.
  bool Take(size_t fewest, size_t most, std::vector<std::string>* words);
  // The script's next line as it stands (without a "\r" at its end), for a text that goes
  // on over more lines than its first; false at the script's end. The reading goes on after
  // the lines taken, and a wrong text is told at its first line.
  std::function<bool(std::string* line)> NextLine;
};

// Reads `text` a line at a time, skipping blank lines (spaces and tabs at
// most) and lines whose first word starts with '#' (a line may end in "\r\n"). `command` reads one line
// (and the lines after it it takes) and answers empty, or why the line is wrong: the first wrong
// line stops the reading with "line N: why" in `*error`.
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
