#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "debug/console/debug_commands.h"
#include "debug/console/debug_ui.h"
#include "debug/console/log_trace.h"
#include "engine/collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/test_support.h"
#include "player/model/player_data.h"
#include "uikit/text_layout.h"
#include "uikit/ui_label.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    DebugUI::RegisterPrefab();
    DebugUI::SetSender([this](const std::string& line) { sent.push_back(line); });
    PlayerData::Instance().isDebugOpen = true;
    go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(DebugUI::kPrefab));
    ui = go->GetComponent<DebugUI>();
    player.StepFrame(0.02f);
  }
  ~ConsoleTest() override {
    engine::Object::DestroyImmediate(go);
    DebugUI::SetSender(nullptr);
    PlayerData::clearInstance();
    LogTrace::ResetShared();
  }
  void Submit(const std::string& text) {
    ui->debug->set_value(text);
    ui->onSubmit();
  }

  engine::Player player;
  engine::GameObject* go = nullptr;
  DebugUI* ui = nullptr;
  std::vector<std::string> sent;
};

TEST_F(ConsoleTest, LinesRunAWordOrGoToTheServerWhole) {
  struct Row {
    const char* line;
    const char* sentLine;  // null: nothing reaches the server
    bool showLog;          // the log's state afterwards (log words change it)
  };
  const Row rows[] = {
      {"log", nullptr, true},
      {"log 1", nullptr, true},
      {"log 1 2", "log 1 2", false},
      {"log  1", "log  1", false},
      {" log", " log", false},
      {"Log", "Log", false},
      {"broadcast hello world", nullptr, false},
      {"toast hello world", "toast hello world", false},
      {"executeCommand a b", "executeCommand a b", false},
      {"log\t1", "log\t1", false},
      {"", nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    sent.clear();
    LogTrace::ResetShared();
    engine::LogCapture log;
    Submit(row.line);
    if (row.sentLine)
      EXPECT_EQ(sent, std::vector<std::string>{row.sentLine});
    else
      EXPECT_TRUE(sent.empty());
    EXPECT_EQ(LogTrace::show_log, row.showLog);
    EXPECT_EQ(ui->debug->value(), row.line);  // the input keeps its text
  }
}

TEST_F(ConsoleTest, AFailingConversionIsLoggedAsAnExceptionAndNothingIsSent) {
  engine::LogCapture log;
  Submit("broadcast hello world");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
}

TEST_F(ConsoleTest, TheRegistryKeysAreNameUnderscoreCount) {
  DebugCommands* commands = go->GetComponent<DebugCommands>();
  ASSERT_TRUE(commands);
  struct Row {
    const char* name;
    size_t params;
  };
  for (Row row : {Row{"log", 0}, {"log", 1}, {"broadcast", 1}, {"broadcast", 2}, {"calc", 1}, {"newstage", 0},
                  {"sorttest", 1}, {"testReport", 0}, {"fight", 0}, {"testskill", 1}, {"maxlogs", 1},
                  {"guideNext", 0}, {"HeroU", 0}}) {
    const DebugWord* word = commands->find(row.name, row.params);
    ASSERT_TRUE(word) << row.name << "_" << row.params;
    EXPECT_STREQ(word->name, row.name);
    EXPECT_EQ(static_cast<size_t>(word->params), row.params);
  }
  for (Row row : {Row{"log", 2}, {"Log", 0}, {"", 1}, {"toast", 2}, {"executeCommand", 2}, {"log ", 0}, {"lo", 0}})
    EXPECT_FALSE(commands->find(row.name, row.params)) << row.name << "_" << row.params;
  // Every word of the table is found under its own name and count.
  for (std::span<const DebugWord> half : {ScreenEventRequestWords(), CheckSampleTestWords()})
    for (const DebugWord& word : half)
      EXPECT_EQ(commands->find(word.name, static_cast<size_t>(word.params)), &word) << word.name;
  // Both halves of the table, with the sample report word of the developers.
  EXPECT_EQ(ScreenEventRequestWords().size(), 77u);
  EXPECT_EQ(CheckSampleTestWords().size(), 29u);
  EXPECT_EQ(commands->wordCount(), 106u);
  EXPECT_FALSE(commands->executeCommand("log", {"1", "2"}));
  EXPECT_TRUE(commands->executeCommand("maxlogs", {"250"}));
  EXPECT_EQ(LogTrace::max_logs, 250);
  for (const char* bad : {"0", "-3", "x"}) {
    EXPECT_TRUE(commands->executeCommand("maxlogs", {bad}));
    EXPECT_EQ(LogTrace::max_logs, 250) << bad;
  }
}

TEST_F(ConsoleTest, OnlyAPermittedPlayerOpensTheConsole) {
  ASSERT_TRUE(ui->debugContent);
  EXPECT_FALSE(ui->debugContent->activeSelf());
  PlayerData::Instance().isDebugOpen = false;
  player.StepFrame(0.02f);
  // Nothing of the console shows or takes a tap.
  ASSERT_TRUE(ui->face);
  EXPECT_FALSE(ui->face->activeSelf());
  ASSERT_TRUE(go->GetComponent<engine::Collider>());
  EXPECT_FALSE(go->GetComponent<engine::Collider>()->enabled);
  ui->OnClick();
  EXPECT_FALSE(ui->isOpen());
  PlayerData::Instance().isDebugOpen = true;
  player.StepFrame(0.02f);
  EXPECT_TRUE(ui->face->activeSelf());
  EXPECT_TRUE(go->GetComponent<engine::Collider>()->enabled);
  ui->OnClick();
  EXPECT_TRUE(ui->isOpen());
  EXPECT_TRUE(ui->debugContent->activeSelf());
  ui->OnClick();
  EXPECT_FALSE(ui->isOpen());
}

TEST_F(ConsoleTest, WithdrawingThePermissionClosesTheConsoleAndRefusesLines) {
  ui->OnClick();
  ASSERT_TRUE(ui->isOpen());
  PlayerData::Instance().isDebugOpen = false;
  player.StepFrame(0.02f);
  EXPECT_FALSE(ui->isOpen());
  EXPECT_FALSE(ui->debugContent->activeSelf());
  Submit("toast hello world");
  Submit("log");
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(LogTrace::show_log);
}

TEST_F(ConsoleTest, TheLogWordsSwitchTheSharedState) {
  DebugCommands* commands = go->GetComponent<DebugCommands>();
  ASSERT_TRUE(commands);
  commands->executeCommand("log", {});
  EXPECT_TRUE(LogTrace::show_log);
  commands->executeCommand("log", {});
  EXPECT_FALSE(LogTrace::show_log);
  const std::pair<const char*, bool> rows[] = {{"1", true}, {"0", false}, {"x", false}, {"5", true}};
  for (auto [arg, stack] : rows) {
    commands->executeCommand("log", {arg});
    EXPECT_TRUE(LogTrace::show_log) << arg;
    EXPECT_EQ(LogTrace::show_stack, stack) << arg;
  }
}

class LogTraceTest : public ::testing::Test {
 protected:
  ~LogTraceTest() override {
    if (go) engine::Object::DestroyImmediate(go);
    LogTrace::ResetShared();
    engine::Screen::Reset();
  }
  LogTrace* Make(int height, int fontSize) {
    engine::Screen::SetResolution(640, height);
    go = engine::GameObject::Create("Log");
    LogTrace* trace = go->AddComponent<LogTrace>();
    trace->styleD.fontSize = fontSize;
    player.StepFrame(0.02f);
    return trace;
  }
  engine::Player player;
  engine::GameObject* go = nullptr;
};

TEST_F(LogTraceTest, TheLimitIsTheScreenHeightOverTheFontSizeWhenLarger) {
  const struct {
    int height, font, limit;
  } rows[] = {{1136, 10, 113}, {1136, 20, 100}, {960, 0, 100}, {2000, 10, 200}};
  for (auto row : rows) {
    SCOPED_TRACE(std::to_string(row.height) + "/" + std::to_string(row.font));
    LogTrace::ResetShared();
    if (go) engine::Object::DestroyImmediate(go);
    Make(row.height, row.font);
    EXPECT_EQ(LogTrace::max_logs, row.limit);
  }
}

TEST_F(LogTraceTest, TheNewestEntriesAreKeptOldestFirst) {
  LogTrace* trace = Make(960, 20);
  engine::QuietLog quiet;
  for (int i = 1; i <= 101; ++i) engine::Debug::Log("message " + std::to_string(i));
  ASSERT_EQ(trace->count(), 100u);
  EXPECT_EQ(trace->conditions().front(), "message 2");
  EXPECT_EQ(trace->conditions().back(), "message 101");
  // A lower limit trims only when the next entry arrives.
  LogTrace::max_logs = 10;
  EXPECT_EQ(trace->count(), 100u);
  engine::Debug::LogWarning("late");
  EXPECT_EQ(trace->count(), 10u);
  EXPECT_EQ(trace->logTypes().back(), LogTrace::LogType::Warning);
}

TEST_F(LogTraceTest, EntriesAreDrawnInTheStyleOfTheirKindOnlyWhileShown) {
  LogTrace* trace = Make(960, 20);
  trace->styleW.fontSize = 22;
  trace->styleE.fontSize = 24;
  EXPECT_EQ(&trace->StyleOf(LogTrace::LogType::Error), &trace->styleE);
  EXPECT_EQ(&trace->StyleOf(LogTrace::LogType::Exception), &trace->styleE);
  EXPECT_EQ(&trace->StyleOf(LogTrace::LogType::Warning), &trace->styleW);
  EXPECT_EQ(&trace->StyleOf(LogTrace::LogType::Assert), &trace->styleD);
  EXPECT_EQ(&trace->StyleOf(LogTrace::LogType::Log), &trace->styleD);
  engine::QuietLog quiet;
  engine::Debug::Log("one");
  engine::Debug::LogError("two");
  player.StepFrame(0.02f);
  EXPECT_EQ(trace->view(), nullptr);  // hidden: nothing drawn, yet recorded
  EXPECT_EQ(trace->count(), 2u);
  LogTrace::show_log = true;
  player.StepFrame(0.02f);
  ASSERT_TRUE(trace->view());
  EXPECT_FLOAT_EQ(trace->contentHeight(), 20 + 24);
  LogTrace::show_stack = true;
  player.StepFrame(0.02f);
  EXPECT_FLOAT_EQ(trace->contentHeight(), 2 * 20 + 2 * 24);
}

// An entry's height is its line count at the list's width, as the text layout (markup taken
// as text) wraps it; short lines on either side of the one-line width and wide characters
// included. The list is 600 wide (the screen's 640 less its margin), 60 ASCII characters of 20.
TEST_F(LogTraceTest, AnEntryIsAsHighAsItsLaidOutLines) {
  LogTrace* trace = Make(20000, 20);
  const std::string cjk = "\xE4\xB8\xAD";  // a full-width character
  std::string thirtyWide;
  for (int i = 0; i < 30; ++i) thirtyWide += cjk;
  const std::vector<std::string> texts = {
      "",
      "one line",
      std::string(60, 'a'),
      std::string(61, 'a'),
      std::string(59, 'a') + " " + std::string(5, 'b'),
      std::string(200, 'x'),
      thirtyWide,
      thirtyWide + "a",
      thirtyWide + cjk,
      "first\nsecond",
      "ends with a break\n",
      "\r",
      "[ff0000]" + std::string(56, 'c') + "[-]",
      "\xC3(" + std::string(50, 'd'),
      std::string(60, ' ') + "e",
  };
  auto laidOut = [](const std::string& text) {
    uikit::TextSettings settings;
    settings.fontSize = 20;
    settings.maxWidth = 600;
    settings.encoding = false;
    const size_t lines = uikit::TextLayout::Layout(text, settings).lines.size();
    return static_cast<float>(std::max<size_t>(lines, 1) * 20);
  };
  engine::QuietLog quiet;
  for (const std::string& text : texts) engine::Debug::Log(text);
  LogTrace::show_log = true;
  player.StepFrame(0.02f);
  float expected = 0;
  for (const std::string& text : texts) expected += laidOut(text);
  EXPECT_FLOAT_EQ(trace->contentHeight(), expected);
  // The same one by one, so a wrong row names itself.
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    LogTrace::ResetShared();
    if (go) engine::Object::DestroyImmediate(go);
    go = nullptr;
    LogTrace* one = Make(20000, 20);
    engine::Debug::Log(text);
    LogTrace::show_log = true;
    player.StepFrame(0.02f);
    EXPECT_FLOAT_EQ(one->contentHeight(), laidOut(text));
  }
}

// A long list draws only the entries on the screen, from the oldest down; the content
// counts them all. An entry logged later takes the next label when it reaches the screen.
TEST_F(LogTraceTest, OnlyTheEntriesOnTheScreenGetALabel) {
  LogTrace* trace = Make(200, 20);
  engine::QuietLog quiet;
  for (int i = 0; i < 30; ++i) engine::Debug::Log("entry " + std::to_string(i));
  LogTrace::show_log = true;
  player.StepFrame(0.02f);
  auto shown = [&] {
    std::vector<std::string> texts;
    for (auto* label : trace->view()->GetComponentsInChildren<uikit::UILabel>())
      if (label->gameObject()->activeSelf()) texts.push_back(label->text());
    return texts;
  };
  std::vector<std::string> first10;
  for (int i = 0; i < 10; ++i) first10.push_back("entry " + std::to_string(i));
  EXPECT_EQ(shown(), first10);
  EXPECT_FLOAT_EQ(trace->contentHeight(), 30 * 20);
  LogTrace::show_stack = true;  // empty stacks: a line each
  player.StepFrame(0.02f);
  EXPECT_EQ(shown().size(), 10u);
  EXPECT_FLOAT_EQ(trace->contentHeight(), 30 * 20 + 30 * 20);
}

// The content is the last pass's, whatever is logged after it: entries logged later are not
// in it, and entries the limit drops after it, on the screen or below it, still are.
TEST_F(LogTraceTest, TheContentStaysThePassesWhileLaterEntriesComeAndGo) {
  LogTrace* trace = Make(200, 20);
  engine::QuietLog quiet;
  // Two lines each at the list's 600 (60 ASCII characters of 20), a hundred: the limit.
  const std::string twoLines(90, 'w');
  for (int i = 0; i < 100; ++i) engine::Debug::Log(i % 3 ? "entry " + std::to_string(i) : twoLines);
  LogTrace::show_log = true;
  player.StepFrame(0.02f);
  LogTrace::show_log = false;
  player.StepFrame(0.02f);
  const float pass = 100 * 20 + 34 * 20;
  engine::Debug::Log("after the pass");
  EXPECT_FLOAT_EQ(trace->contentHeight(), pass);
  for (int i = 0; i < 150; ++i) engine::Debug::Log("later " + std::to_string(i));
  EXPECT_EQ(trace->count(), 100u);
  EXPECT_FLOAT_EQ(trace->contentHeight(), pass);
  // The next pass counts what is kept then.
  LogTrace::show_log = true;
  player.StepFrame(0.02f);
  EXPECT_FLOAT_EQ(trace->contentHeight(), 100 * 20);
}

// Each entry keeps the stack of its logging call while the traces are switched
// on; the list draws it under its message.
TEST_F(LogTraceTest, WithStackTracesOnEachEntryCarriesItsCallersStack) {
  LogTrace* trace = Make(960, 20);
  engine::QuietLog quiet;
  engine::Debug::Log("before");
  LogTrace::show_stack = true;
  LogTrace::show_log = true;
  player.StepFrame(0.02f);
  engine::Debug::LogError("with a stack");
  LogTrace::show_stack = false;
  player.StepFrame(0.02f);
  engine::Debug::Log("after");
  ASSERT_EQ(trace->count(), 3u);
  EXPECT_EQ(trace->stacktraces()[0], "");
  EXPECT_EQ(trace->stacktraces()[2], "");
  const std::string& stack = trace->stacktraces()[1];
  // Several frames, one a line, from the test's own program.
  EXPECT_GE(std::count(stack.begin(), stack.end(), '\n'), 2) << stack;
  EXPECT_EQ(stack.find("LogStack::Capture"), std::string::npos) << "the capture leaves itself out";
  LogTrace::show_stack = true;
  player.StepFrame(0.02f);
  bool drawn = false;
  for (auto* label : trace->view()->GetComponentsInChildren<uikit::UILabel>())
    drawn = drawn || (label->gameObject()->activeSelf() && label->text() == stack);
  EXPECT_TRUE(drawn);
}

TEST_F(LogTraceTest, TheGestureRightLeftDownAndADownSlideTogglesTheList) {
  LogTrace* trace = Make(960, 20);
  using D = LogTrace::Directions;
  engine::QuietLog quiet;
  auto gesture = [&](std::initializer_list<D> drags) {
    trace->onPress(nullptr, true);
    for (D d : drags) trace->onDragDirection(d);
  };
  auto slide = [&](D d) { trace->onSlide(nullptr, d, {}); };
  engine::LogCapture log;
  gesture({D::Right, D::Right, D::Left, D::Down});
  EXPECT_EQ(trace->lastDirection(), D::Down);
  slide(D::Down);
  EXPECT_TRUE(LogTrace::show_log);
  EXPECT_FALSE(LogTrace::show_stack);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "on slide..... Down  Down"));
  gesture({D::Right, D::Left, D::Down});
  slide(D::Down);
  EXPECT_FALSE(LogTrace::show_log);
  // The second opening by gesture switches the stack traces on.
  gesture({D::Right, D::Left, D::Down});
  slide(D::Down);
  EXPECT_TRUE(LogTrace::show_log);
  EXPECT_TRUE(LogTrace::show_stack);
  // A wrong turn blocks the gesture until the next press; other slides are only logged.
  gesture({D::Right, D::Up, D::Left, D::Down});
  EXPECT_EQ(trace->lastDirection(), D::Up);
  slide(D::Down);
  EXPECT_TRUE(LogTrace::show_log);
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "on slide..... Up  Down"));
  gesture({D::Right, D::Left, D::Down});
  slide(D::Left);
  EXPECT_TRUE(LogTrace::show_log);
}

}  // namespace
