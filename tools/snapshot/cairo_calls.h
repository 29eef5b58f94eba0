#pragma once
// The drawing library's calls, opened by the first picture rather than linked:
// a run that takes no pictures maps neither it nor the font, image and X
// libraries it stands on (fifteen libraries, about 2 MB resident).
#include <cairo.h>

namespace snapshot {

// Every call the pictures make, without its "cairo_" prefix.
#define SNAPSHOT_CAIRO_CALLS(X)                                                                                   \
  X(arc) X(clip) X(close_path) X(create) X(debug_reset_static_data) X(destroy) X(fill) X(fill_preserve)          \
  X(image_surface_create) X(image_surface_create_from_png) X(image_surface_get_data) X(image_surface_get_height) \
  X(image_surface_get_stride) X(image_surface_get_width) X(line_to) X(matrix_init) X(move_to) X(new_path)        \
  X(paint) X(pattern_create_for_surface) X(pattern_destroy) X(pattern_set_extend) X(pattern_set_matrix)         \
  X(rectangle) X(restore) X(save) X(scale) X(select_font_face) X(set_antialias) X(set_dash) X(set_font_size)    \
  X(set_line_width) X(set_source) X(set_source_rgba) X(set_source_surface) X(show_text) X(status)               \
  X(status_to_string) X(stroke) X(stroke_preserve) X(surface_destroy) X(surface_flush) X(surface_mark_dirty)    \
  X(surface_status) X(surface_write_to_png_stream) X(text_extents) X(text_path) X(translate)

struct CairoCalls {
#define SNAPSHOT_CAIRO_MEMBER(name) decltype(&::cairo_##name) name = nullptr;
  SNAPSHOT_CAIRO_CALLS(SNAPSHOT_CAIRO_MEMBER)
#undef SNAPSHOT_CAIRO_MEMBER
  // The font library's end, reached through the drawing library it came with.
  void (*font_config_fini)() = nullptr;
};

// Opens the library on the first call and keeps it for the process. Null,
// logged once, when it or one of its calls cannot be found.
const CairoCalls* OpenCairo();

// The calls, once OpenCairo has answered them.
const CairoCalls& Cairo();

}  // namespace snapshot
