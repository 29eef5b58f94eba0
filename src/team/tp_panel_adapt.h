#pragma once
// Tab pages that fill the screen: tpPanelAdapt places a page's top, centre and
// bottom blocks for the screen's height, the paddings growing from the short
// design screen to the tall one; TpGlyph is a page that shows nothing.
#include "core/mono_base.h"
#include "team/hero_team_base.h"

class tpPanelAdapt : public MonoBase {
 public:
  static constexpr float screen_min = 960.0f;
  static constexpr float screen_max = 1136.0f;

  tpPanelAdapt() = default;
  tpPanelAdapt(const tpPanelAdapt&) = default;

  float paddingTop960 = 0;
  float paddingTop1136 = 40.0f;
  float paddingBottom960 = 0;
  float paddingBottom1136 = 40.0f;

  // Places the blocks once; false when the page hangs under no UI root.
  bool init();
  bool placed() const { return mPlaced; }

 protected:
  void Start() override { init(); }

 private:
  bool mPlaced = false;
};

class TpGlyph : public HeroTeamBase {
 public:
  TpGlyph() = default;
  TpGlyph(const TpGlyph&) = default;
};
