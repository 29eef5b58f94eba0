#pragma once
// The claim of a VIP level's reward that offers a choice: the award-choice
// popup calls it with the alternative the player chose, and it asks the
// server for that level's reward with the index.
#include <cstdint>
#include <optional>

// The VIP grid's row being claimed; only its level is read.
struct VipGridRow {
  int32_t mVipLevel = 0;
};

class VipAwardChoice {
 public:
  explicit VipAwardChoice(std::optional<VipGridRow> row) : p(row) {}
  // Without the row or without a network client nothing is sent.
  void operator()(int index) const;

 private:
  std::optional<VipGridRow> p;
};
