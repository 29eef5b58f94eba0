/*
 * Copies the timings into a plain value on request, so a caller holding a UITiming sees later
 * changes in TestParam only by calling Current() again.
 */
#pragma once
// The scene's UI timing values, or their defaults when the scene has none.
#include "uikit/test_param.h"

struct UITiming {
  float enter_scene = 0.5f, fade_in_scene = 0.5f, exit_scene = 0.5f, fade_out_scene = 0.5f;
  float mask_open_fade = 0.4f, mask_close_fade = 0.1f, loading_close_fade = 0.6f;
  float toast_stay_short = 1.5f, toast_stay_m = 3.0f, toast_stay_long = 4.5f;

  static UITiming Current() {
    UITiming t;
    // A scene with a TestParam replaces every default, so a new field needs its own copy line
    // here.
    if (const TestParam* p = TestParam::Instance()) {
      t.enter_scene = p->enter_scene;
      t.fade_in_scene = p->fade_in_scene;
      t.exit_scene = p->exit_scene;
      t.fade_out_scene = p->fade_out_scene;
      t.mask_open_fade = p->mask_open_fade;
      t.mask_close_fade = p->mask_close_fade;
      t.loading_close_fade = p->loading_close_fade;
      t.toast_stay_short = p->toast_stay_short;
      t.toast_stay_m = p->toast_stay_m;
      t.toast_stay_long = p->toast_stay_long;
    }
    return t;
  }
};
