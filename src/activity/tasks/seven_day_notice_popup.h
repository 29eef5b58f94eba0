#pragma once
// The rules of an event, opened by the seven-day event and the spending and
// ranking pages: the notice board's text and title at a path of its own.
#include <string>

#include "hud/notice_board_popup.h"

class SevenDayNoticePopup : public NoticeBoardPopup {
 public:
  static constexpr const char* kPath = "panels/SevenDayNoticePopup";

  SevenDayNoticePopup() = default;
  SevenDayNoticePopup(const SevenDayNoticePopup&) = default;
  std::string panelClassName() const override { return "SevenDayNoticePopup"; }
};
