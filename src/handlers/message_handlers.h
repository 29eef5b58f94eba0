#pragma once
// The feature handlers of server messages: Install adds their rows to the
// receive table of every network manager (the current one and those created
// later). Start-up calls it once; further calls do nothing.
class MessageHandlers {
 public:
  static void Install();
};
