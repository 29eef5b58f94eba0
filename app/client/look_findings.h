#pragma once
// What the harness's looks found on a run's screens, as a player would see it: each finding's
// line but those the screens show so by design (the tables in look_findings.cpp, each entry
// with its reason). The client's run ends by telling them, and fails when there are any; the
// shipped roads' rows fail on each.
#include <string>
#include <vector>

#include "main_job.h"

namespace client {

// Whether a finding of each look is one the screens show by design.
bool SpriteWithoutArtByDesign(const std::string& sprite);
bool PictureWithoutArtByDesign(const std::string& picture);
bool WidgetWithoutArtByDesign(const std::string& path);
// "widget under ground", "label past room" and frame_room.h's lines, as the looks give them.
bool DrawnOverByDesign(const std::string& covered);
bool PrintedPastByDesign(const std::string& found);
bool PlacedSoByDesign(const std::string& found);

struct LookFindings {
  std::vector<std::string> lines;  // each finding not by design, as its look tells it
  int byDesign = 0;                // and how many were
};
LookFindings FindingsOf(const MainJobOutcome& outcome);

// "the looks found nothing", or "the looks found N things:" and a line each.
std::vector<std::string> DescribeFindings(const LookFindings& findings);

}  // namespace client
