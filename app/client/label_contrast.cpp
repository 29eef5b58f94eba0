#include "label_contrast.h"
#include "box_sieve.h"
#include "covered_widgets.h"
#include "harness_look.h"
#include "tween_kinds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "codec/deflate.h"
#include "engine/color32.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/texture.h"
#include "uikit/text_layout.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_text.h"
#include "uikit/ui_widget.h"

namespace client {

namespace {

// The channels a look reads come back again and again (a ground's few colours at each point):
// each value's linear one is kept by its very bits, so what is read is what pow gave.
double LinearKept(float v) {
  struct Entry {
    uint32_t bits = 0;
    bool held = false;
    double linear = 0;
  };
  thread_local std::array<Entry, 1024> kept;
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  Entry& e = kept[(bits ^ (bits >> 10) ^ (bits >> 20)) & 1023u];
  if (!e.held || e.bits != bits) e = Entry{bits, true, engine::LinearChannel(v)};
  return e.linear;
}

double RatioOf(double la, double lb) { return engine::ContrastOfLuminances(la, lb); }

}  // namespace

double KeptLuminance(const engine::Color& c) { return engine::RelativeLuminance(c, LinearKept); }

std::string Describe(const LowContrastLabel& l) {
  auto hex = [](const engine::Color& c) {
    const engine::Color32 b = engine::Color32::FromColor(c);
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", b.r, b.g, b.b);
    return std::string(out);
  };
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.1f:1", l.ratio);
  return l.label + " \"" + l.text + "\" on " + (l.ground.empty() ? "the screen" : l.ground) + " (" + hex(l.colour) +
         " on " + hex(l.groundColour) + ", " + ratio + ")";
}

namespace {

using engine::Color;

// What the pictures start from where nothing of the UI is drawn under a see-through ground.
constexpr Color kScreenGround(0.08f, 0.08f, 0.08f, 1);

Color Over(const Color& below, const Color& c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return Color(below.r + (c.r - below.r) * a, below.g + (c.g - below.g) * a, below.b + (c.b - below.b) * a, 1);
}


// A picture's colours a few pixels a cell (engine/picture_thumb.h): what lies under a text is
// read from it without the picture's pixels kept, nor the texture's own decoded; a band of
// its cells is unpacked when a look reads it.
struct Thumb : engine::PictureThumb {
  // The colour at the texture point (x, y) from the bottom left; clear outside.
  Color At(float x, float y) const;
};

// The bands last unpacked, the least lately read let go: a text's points read one or two, and
// the next look at the screen the same ones; a label lies on a few grounds, each read at its
// points in turn (16 of 8 KB are kept).
struct Unpacked {
  const Thumb* thumb = nullptr;
  int band = -1;
  uint64_t used = 0;
  std::vector<engine::Color32> cells;
};
std::array<Unpacked, 16>& UnpackedBands() {
  static std::array<Unpacked, 16> bands;
  return bands;
}
// A thumb let go takes its bands with it.
void LetUnpackedGo(const Thumb& thumb) {
  for (Unpacked& u : UnpackedBands())
    if (u.thumb == &thumb) {
      HarnessLook::Keeps(-static_cast<double>(u.cells.capacity() * sizeof(engine::Color32)));
      u = Unpacked{};
    }
}

Color Thumb::At(float x, float y) const {
  if (bands.empty() || x < 0 || y < 0 || x >= static_cast<float>(width) || y >= static_cast<float>(height))
    return Color::clear();
  const int cx = std::min(cols - 1, static_cast<int>(x) / cell), cy = std::min(rows - 1, static_cast<int>(y) / cell);
  const int band = cy / bandRows;
  static uint64_t reads = 0;
  std::array<Unpacked, 16>& held = UnpackedBands();
  Unpacked* u = std::find_if(held.begin(), held.end(), [&](const Unpacked& h) { return h.thumb == this && h.band == band; });
  if (u == held.end()) {
    u = std::min_element(held.begin(), held.end(), [](const Unpacked& a, const Unpacked& b) { return a.used < b.used; });
    const int first = band * bandRows, count = std::min(bandRows, rows - first);
    const size_t had = u->cells.capacity();
    u->cells.resize(static_cast<size_t>(count) * static_cast<size_t>(cols));
    HarnessLook::Keeps(static_cast<double>((u->cells.capacity() - had) * sizeof(engine::Color32)));
    const std::span<uint8_t> room(reinterpret_cast<uint8_t*>(u->cells.data()), u->cells.size() * sizeof(engine::Color32));
    u->thumb = this;
    u->band = band;
    if (!codec::Inflate(bands[static_cast<size_t>(band)], room)) {
      // Packed by this look's own code: it unpacks, or the look reads the band clear.
      std::fill(u->cells.begin(), u->cells.end(), engine::Color32{});
    }
  }
  u->used = ++reads;
  const size_t at = static_cast<size_t>(cy - band * bandRows) * static_cast<size_t>(cols) + static_cast<size_t>(cx);
  return u->cells[at].ToColor();
}

// The thumbs by picture, the least lately used let go once they hold more than this; none
// that the look under way has read (its grounds point at them).
constexpr size_t kThumbsHeld = 256u << 10;

struct Thumbs {
  struct Kept {
    Thumb thumb;
    uint64_t used = 0;
  };
  std::unordered_map<std::string, Kept> kept;
  size_t held = 0;
  uint64_t uses = 0;
  uint64_t lookFrom = 0;  // the first use of the look under way
};

Thumbs& KeptThumbs() {
  static Thumbs thumbs;
  return thumbs;
}

// The thumbs the look under way found by texture (an atlas's sprites share one): the texture
// and all its key reads, so that the key is not made again while they read the same.
struct FoundThumb {
  const engine::Texture2D* texture = nullptr;
  uint64_t lookFrom = 0;  // the look that found it
  int width = 0, height = 0, applyCount = 0;
  bool pending = false;
  size_t pendingBytes = 0;
  Thumbs::Kept* kept = nullptr;
  bool Reads(const engine::Texture2D& t, uint64_t look) const {
    return texture == &t && lookFrom == look && width == t.width() && height == t.height() &&
           applyCount == t.applyCount() && pending == t.decodePending() && pendingBytes == t.pendingFileBytes();
  }
};

const Thumb& ThumbOf(const engine::Texture2D& t) {
  Thumbs& thumbs = KeptThumbs();
  static std::array<FoundThumb, 64> found;
  FoundThumb& f = found[(reinterpret_cast<uintptr_t>(&t) >> 4) * 0x9e3779b97f4a7c15ULL >> 58];
  // (one found by this look is not let go before it ends: it was used in it)
  if (f.Reads(t, thumbs.lookFrom)) {
    f.kept->used = ++thumbs.uses;
    return f.kept->thumb;
  }
  const auto remember = [&](Thumbs::Kept& kept) -> const Thumb& {
    f = FoundThumb{&t, thumbs.lookFrom, t.width(), t.height(), t.applyCount(), t.decodePending(), t.pendingFileBytes(), &kept};
    return kept.thumb;
  };
  // A picture still waiting is known by its file (a screen loaded again makes a new texture of
  // it); one made or changed at run time by the texture and its uploads.
  const std::string key = t.decodePending() && !t.name().empty()
                              ? t.name() + "|" + std::to_string(t.width()) + "x" + std::to_string(t.height()) + "|" +
                                    std::to_string(t.pendingFileBytes())
                              : "#" + std::to_string(t.GetInstanceID()) + "|" + std::to_string(t.applyCount());
  if (auto it = thumbs.kept.find(key); it != thumbs.kept.end()) {
    it->second.used = ++thumbs.uses;
    return remember(it->second);
  }
  Thumb thumb{t.ReadThumb(kContrastThumbSide)};
  const size_t bytes = thumb.bytes();
  while (thumbs.held + bytes > kThumbsHeld) {
    auto oldest = std::min_element(thumbs.kept.begin(), thumbs.kept.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    if (oldest == thumbs.kept.end() || oldest->second.used >= thumbs.lookFrom) break;
    thumbs.held -= oldest->second.thumb.bytes();
    HarnessLook::Keeps(-static_cast<double>(oldest->second.thumb.bytes()));
    LetUnpackedGo(oldest->second.thumb);
    thumbs.kept.erase(oldest);
  }
  thumbs.held += bytes;
  HarnessLook::Keeps(static_cast<double>(bytes));
  return remember(thumbs.kept.insert_or_assign(key, Thumbs::Kept{std::move(thumb), ++thumbs.uses}).first->second);
}

// One quad of a ground on the screen: its corners 0 and 2 and their uvs.
struct Quad {
  engine::Vector2 s0, s2, uv0, uv2;
  Color color;
};

// A sprite or texture drawn under texts, as the pictures draw it.
struct Ground {
  const uikit::UIElement* e = nullptr;
  size_t at = 0;  // where it draws among all the panels' widgets
  engine::Rect box;
  bool read = false;
  bool surface = false;  // a picture drawn at run time: what it shows at a look is not judged
  int8_t drawnAtRunTime = -1;  // whether its texture is drawn at run time; -1 not asked yet
  const Thumb* thumb = nullptr;  // none: its quads are filled in their colours
  uint32_t quadsFrom = 0, quadsCount = 0;  // its quads in the look's QuadsRead
  uint64_t state = 0;  // PictureState, read once a look (0: not yet)
  bool textureRead = false;
  const engine::Texture* texture = nullptr;  // TextureOf, read once a look
};

// Asked at each point and for each print: the widget's texture is looked up once a look.
const engine::Texture* TextureOf(Ground& g) {
  if (g.textureRead) return g.texture;
  const uikit::UIWidget& w = *g.e->widget;
  g.texture = w.mainTexture();
  if (!g.texture && w.material()) g.texture = w.material()->mainTexture();
  g.textureRead = true;
  return g.texture;
}

// Known without reading the ground's picture.
// Asked at each point the ground's box holds: its texture is looked up once a look.
bool DrawnAtRunTime(Ground& g) {
  if (g.drawnAtRunTime < 0) g.drawnAtRunTime = dynamic_cast<const engine::RenderTexture*>(TextureOf(g)) ? 1 : 0;
  return g.surface || g.drawnAtRunTime == 1;
}

// The quads of the grounds read in the look under way, one ground's after another (its room
// kept for the next look).
std::vector<Quad>& QuadsRead() {
  static std::vector<Quad> quads;
  return quads;
}

void ReadQuads(Ground& g) {
  g.read = true;
  const uikit::UIWidget& w = *g.e->widget;
  const engine::Texture* tex = TextureOf(g);
  if (dynamic_cast<const engine::RenderTexture*>(tex)) {
    g.surface = true;
    return;
  }
  if (const auto* t2 = dynamic_cast<const engine::Texture2D*>(tex)) {
    const Thumb& thumb = ThumbOf(*t2);
    if (!thumb.bands.empty()) g.thumb = &thumb;
  }
  const uikit::UIGeometry& geo = w.geometry();
  const engine::Transform* t = w.transform();
  std::vector<Quad>& quads = QuadsRead();
  g.quadsFrom = static_cast<uint32_t>(quads.size());
  for (size_t q = 0; q + 3 < geo.verts.size(); q += 4) {
    Quad quad;
    quad.s0 = uikit::ScreenPointThrough(g.e->camera, t->TransformPoint(geo.verts[q]));
    quad.s2 = uikit::ScreenPointThrough(g.e->camera, t->TransformPoint(geo.verts[q + 2]));
    if (geo.uvs.size() >= q + 3) {
      quad.uv0 = geo.uvs[q];
      quad.uv2 = geo.uvs[q + 2];
    }
    quad.color = q < geo.cols.size() ? geo.cols[q] : w.color();
    quads.push_back(quad);
  }
  g.quadsCount = static_cast<uint32_t>(quads.size()) - g.quadsFrom;
}

// The colour the ground shows at the screen point, alpha for how much of what lies below
// shows through; none where it draws nothing there.
std::optional<Color> ColourAt(Ground& g, engine::Vector2 p) {
  if (!g.read) ReadQuads(g);
  for (const Quad& q : std::span<const Quad>(QuadsRead()).subspan(g.quadsFrom, g.quadsCount)) {
    const float dx = q.s2.x - q.s0.x, dy = q.s2.y - q.s0.y;
    if (std::abs(dx) < 1e-3f || std::abs(dy) < 1e-3f) continue;
    const float fx = (p.x - q.s0.x) / dx, fy = (p.y - q.s0.y) / dy;
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) continue;
    Color c = q.color;
    if (g.thumb) {
      // A greyed widget greys its picture, then tints it, as the pictures draw it.
      const float u = q.uv0.x + (q.uv2.x - q.uv0.x) * fx, v = q.uv0.y + (q.uv2.y - q.uv0.y) * fy;
      const Color texel = g.thumb->At(u * static_cast<float>(g.thumb->width), v * static_cast<float>(g.thumb->height))
                              .Desaturated(g.e->widget->saturation);
      c = Color(texel.r * c.r, texel.g * c.g, texel.b * c.b, texel.a * c.a);
    }
    return c;
  }
  return std::nullopt;
}

// The colours a label prints its visible characters in (its own colour under each code),
// each with how many characters it prints.
void PrintedColours(const uikit::UIElement& e, const uikit::UILabel& label, std::string& plain,
                    std::vector<std::pair<Color, int>>& out) {
  out.clear();
  const Color tint = label.color();
  const std::string_view text = e.text;
  auto visible = [](char32_t ch) { return ch != U' ' && ch != U'\n' && ch != U'\t' && ch != U'\u3000'; };
  // (a text without a code's bracket prints all of it in its own colour)
  if (!label.supportEncoding() || text.find('[') == std::string_view::npos) {
    int printed = 0;
    for (size_t i = 0; i < text.size();)
      if (visible(uikit::TextLayout::Decode(text, i))) ++printed;
    plain.append(text);
    if (printed > 0) out.emplace_back(Color(tint.r, tint.g, tint.b, e.alpha), printed);
    for (char& c : plain)
      if (c == '\n') c = ' ';
    return;
  }
  std::vector<Color> stack;
  Color code = Color::white();
  for (size_t i = 0; i < text.size();) {
    if (const size_t n = label.supportEncoding() ? uikit::TextLayout::CodeLength(text, i) : 0) {
      const std::string_view c = text.substr(i, n);
      Color parsed;
      if (c == "[-]") {
        code = stack.empty() ? Color::white() : stack.back();
        if (!stack.empty()) stack.pop_back();
      } else if (n > 2 && uikit::UIText::ParseColor(c.substr(1, n - 2), parsed)) {
        stack.push_back(code);
        code = parsed;
      }
      i += n;
      continue;
    }
    const size_t from = i;
    const char32_t ch = uikit::TextLayout::Decode(text, i);
    plain.append(text.substr(from, i - from));
    if (!visible(ch)) continue;
    const Color printed(tint.r * code.r, tint.g * code.g, tint.b * code.b, code.a * e.alpha);
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& p) {
      return p.first.r == printed.r && p.first.g == printed.g && p.first.b == printed.b && p.first.a == printed.a;
    });
    if (it == out.end()) out.emplace_back(printed, 1);
    else ++it->second;
  }
  for (char& c : plain)
    if (c == '\n') c = ' ';
}

// An outline in a colour that stands off the text's colour rings each of its characters; the
// ring gives them a ground of their own only where it stands off what lies under it (a black
// ring on a brown plate is lost in it), which the points judge. A text faded is judged
// against what shows through it and its ring.
// `ring` is the label's drawn effect colour.
bool OutlinedOff(const uikit::UILabel& label, const Color& colour, const Color& ring) {
  if (label.effectStyle != uikit::UILabel::Effect::Outline && label.effectStyle != uikit::UILabel::Effect::Outline8)
    return false;
  if (colour.a < 0.9f || ring.a < 0.9f) return false;
  return RatioOf(KeptLuminance(colour), KeptLuminance(ring)) >= kLeastTextContrast;
}

bool Inside(const engine::Rect& r, engine::Vector2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// Whether a tween plays on the object or one above it: a text fading or sliding in (a toast
// as it comes and goes) is read once it rests. Each object is judged once a look: what a look
// judged is kept in a table of open addressing, its room kept for the next look.
class MovingObjects {
 public:
  // Forgets what the last look judged.
  void NewLook() {
    if (++look_ == 0) {
      std::fill(slots_.begin(), slots_.end(), Slot{});
      look_ = 1;
    }
    used_ = 0;
  }
  bool Of(const engine::GameObject* go) {
    if (!go) return false;
    if (const Slot* s = Find(go); s->look == look_) return s->moving;
    bool moving = false;
    for (const auto& c : go->components())
      if (c->isBehaviour())
        if (const auto* b = static_cast<const engine::Behaviour*>(c.get()); b->enabled() && TweenKindOf(*b) != 0)
          moving = true;
    if (!moving) moving = Of(go->parentObject());
    // (the walk up may have grown the table: the slot is found again)
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Slot* s = Find(go);
    *s = Slot{go, look_, moving};
    ++used_;
    return moving;
  }

 private:
  struct Slot {
    const engine::GameObject* go = nullptr;
    uint32_t look = 0;
    bool moving = false;
  };
  // The object's slot, or the free one where it would go.
  Slot* Find(const engine::GameObject* go) {
    if (slots_.empty()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(go) >> 4) * 0x9e3779b97f4a7c15ULL >> 20 & mask;
    while (slots_[i].look == look_ && slots_[i].go != go) i = (i + 1) & mask;
    return &slots_[i];
  }
  void Grow() {
    std::vector<Slot> had = std::move(slots_);
    slots_.assign(std::max<size_t>(64, had.size() * 2), Slot{});
    for (const Slot& s : had)
      if (s.look == look_) *Find(s.go) = s;
  }
  std::vector<Slot> slots_;
  size_t used_ = 0;
  uint32_t look_ = 1;
};

// The middle of the sorted values (`v` is reordered).
double Median(std::vector<double>& v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// What a ground's picture is now: another picture, or the same one loaded or written again.
// Read once a look, as it stood when the look first asked (one that changes meanwhile is read
// again at the next look, as a change).
uint64_t PictureState(Ground& g) {
  if (g.state != 0) return g.state;
  const engine::Texture* tex = TextureOf(g);
  uint64_t h = Mix(0, reinterpret_cast<uintptr_t>(tex));
  if (const auto* t2 = dynamic_cast<const engine::Texture2D*>(tex)) {
    h = Mix(h, static_cast<uint64_t>(t2->width()) << 32 | static_cast<uint32_t>(t2->height()));
    h = Mix(h, static_cast<uint64_t>(t2->applyCount()));
    h = Mix(h, t2->pendingFileBytes());
  }
  g.state = h == 0 ? 1 : h;
  return g.state;
}

// What a look keeps for the next: the tables' room.
// A ground as the records give it, before the grounds are put in their order.
struct GroundFound {
  size_t at;
  const uikit::UIElement* e;
  engine::Rect box;
};

struct ContrastBuffers {
  std::vector<GroundFound> found;
  std::vector<Ground> grounds;
  std::vector<std::pair<const uikit::UIElement*, size_t>> labels;
  MovingObjects moving;
  std::vector<engine::Rect> boxes;  // the grounds', in their order
  BoxSieve sieve;
};

// Past this many labels the judged ones are let go (objects gone leave theirs behind).
constexpr size_t kJudgedHeld = 8192;
constexpr double kJudgedEntryBytes = 48;

void Find(std::span<const uikit::UIElement> records, const DrawOrder& order, std::vector<LowContrastLabel>& out,
          ContrastLook::Judged* judged, const uint64_t* since, std::span<const engine::Rect> changed) {
  // What a look keeps for the next: the room of its lists and tables (a few KB).
  static ContrastBuffers kept;
  std::vector<Ground>& grounds = kept.grounds;
  std::vector<std::pair<const uikit::UIElement*, size_t>>& labels = kept.labels;
  grounds.clear();
  labels.clear();
  QuadsRead().clear();
  for (const uikit::UIElement& e : records) {
    if (!e.isLabel || !e.widget || !e.drawn || e.alpha < 0.02f) continue;
    // Unchanged, on grounds that did not change: read as at the last look.
    if (since && e.readAt <= *since && !MeetsAny(e.screenRect, changed)) continue;
    size_t at = 0;
    if (order.Of(e.widget, at)) labels.emplace_back(&e, at);
  }
  // (no label to read: the grounds are not gathered)
  if (labels.empty()) return;
  std::vector<GroundFound>& found = kept.found;
  found.clear();
  for (const uikit::UIElement& e : records) {
    if (e.isLabel || !e.widget || !e.drawn || e.alpha < 0.02f) continue;
    size_t at = 0;
    if (!order.Of(e.widget, at)) continue;
    if (e.widget->geometry().hasVertices() && !(std::string_view(e.kind) == "UITexture" && !e.widget->mainTexture()) &&
        !(!e.sprite.empty() && !e.spriteFound)) {
      const engine::Rect box = SeenPart(e, e.screenRect);
      if (box.width > 0 && box.height > 0) found.push_back({at, &e, box});
    }
  }
  // (sorted as the narrow entries they were found in, then laid out)
  std::sort(found.begin(), found.end(), [](const GroundFound& a, const GroundFound& b) { return a.at < b.at; });
  for (const GroundFound& f : found) grounds.push_back(Ground{.e = f.e, .at = f.at, .box = f.box});
  kept.moving.NewLook();
  kept.boxes.clear();
  for (const Ground& g : grounds) kept.boxes.push_back(g.box);
  kept.sieve.Take(kept.boxes);
  // The grounds a label's points may fall on, in their order: those drawn before it by its
  // camera whose box meets its printed block (a screen holds hundreds, a text lies on a few).
  std::vector<Ground*> near;
  // What a point read of each near ground (none: not read yet at that point).
  std::vector<std::optional<std::optional<Color>>> read;
  // A label's own, kept from one to the next.
  std::string plain;
  std::vector<std::pair<Color, int>> colours;
  std::vector<Color> under;
  std::vector<double> ratios, lit, ringLit;
  for (const auto& entry : labels) {
    const uikit::UIElement* e = entry.first;
    const size_t at = entry.second;
    const auto& label = static_cast<const uikit::UILabel&>(*e->widget);
    const engine::Rect box = SeenPart(*e, PrintedBox(*e));
    if (box.width < 1 || box.height < 1) continue;
    // Points over the printed block: a row a line, a point about every character's height.
    const int lines = std::clamp(static_cast<int>(std::count(e->text.begin(), e->text.end(), '\n')) + 1, 1, 4);
    const float lineHeight = box.height / static_cast<float>(lines);
    const int across = std::clamp(static_cast<int>(std::lround(box.width / std::max(1.0f, lineHeight))), 1, 12);
    near.clear();
    const size_t before = static_cast<size_t>(
        std::partition_point(grounds.begin(), grounds.end(), [at](const Ground& g) { return g.at < at; }) - grounds.begin());
    kept.sieve.Meeting(box, before, [&](size_t i) {
      Ground& g = grounds[i];
      if (g.e->camera == e->camera && g.box.x <= box.xMax() && g.box.xMax() >= box.x && g.box.y <= box.yMax() &&
          g.box.yMax() >= box.y)
        near.push_back(&g);
      return false;
    });
    // Read as at its last judgement: found then, if at all. (asked before whether it moves,
    // which walks up its objects: most labels read as they did)
    const bool keyed = judged && e->readAt != 0;
    uint64_t print = 0;
    if (keyed) {
      print = Mix(Mix(Mix(0, reinterpret_cast<uintptr_t>(e->object)), e->readAt), at);
      for (Ground* g : near)
        print = Mix(Mix(Mix(Mix(print, reinterpret_cast<uintptr_t>(g->e->object)), g->e->readAt), g->at), PictureState(*g));
      if (const auto it = judged->find(e->object); judged->size() < kJudgedHeld && it != judged->end() && it->second == print)
        continue;
    }
    if (kept.moving.Of(e->object)) continue;
    if (keyed) {
      if (judged->size() >= kJudgedHeld) {
        HarnessLook::Keeps(-static_cast<double>(judged->size()) * kJudgedEntryBytes);
        ContrastLook::Judged().swap(*judged);
      }
      auto [it, fresh] = judged->try_emplace(e->object, print);
      if (fresh) HarnessLook::Keeps(kJudgedEntryBytes);
      else if (it->second == print) continue;
      it->second = print;
    }
    plain.clear();
    PrintedColours(*e, label, plain, colours);
    under.clear();
    const Ground* top = nullptr;
    for (int row = 0; row < lines; ++row)
      for (int col = 0; col < across; ++col) {
        const engine::Vector2 p(box.x + box.width * (static_cast<float>(col) + 0.5f) / static_cast<float>(across),
                                box.y + lineHeight * (static_cast<float>(row) + 0.5f));
        Color ground = kScreenGround;
        bool onUi = false, unknown = false;
        const Ground* topHere = nullptr;
        // The topmost ground that lets nothing through there hides what lies under it: the
        // ground is laid from it up, and the pictures under it are not read (a text on a plate
        // needs nothing of the page under the plate); one drawn at run time still leaves the point out.
        // Each ground's colour there is read once: the search down from the top keeps what it read.
        size_t cut = 0;
        read.assign(near.size(), std::nullopt);
        for (size_t i = near.size(); i-- > 0;) {
          Ground& g = *near[i];
          if (!Inside(g.box, p) || DrawnAtRunTime(g)) continue;
          read[i].emplace(ColourAt(g, p));
          if (const std::optional<Color>& c = *read[i]; c && c->a >= 1.0f) {
            cut = i;
            break;
          }
        }
        for (size_t i = 0; i < near.size(); ++i) {
          Ground& g = *near[i];
          if (!Inside(g.box, p)) continue;
          if (i < cut) {
            if (DrawnAtRunTime(g)) unknown = true;
            continue;
          }
          const std::optional<Color> c = read[i] ? *read[i] : ColourAt(g, p);
          if (g.surface) unknown = true;
          if (!c || c->a < 0.02f) continue;
          ground = Over(ground, *c);
          onUi = true;
          if (c->a >= 0.5f) topHere = &g;
        }
        if (!onUi || unknown) continue;
        under.push_back(ground);
        if (topHere) top = topHere;
      }
    if (under.empty()) continue;
    // Each colour the text prints in, read against the ground at each point (a see-through text
    // over it): the text is hard to read where most of its points are.
    double worst = 1e9;
    Color worstColour;
    // Only an outline's colour is read against the ground.
    const bool outlined = label.effectStyle == uikit::UILabel::Effect::Outline ||
                          label.effectStyle == uikit::UILabel::Effect::Outline8;
    const Color ring = outlined ? label.drawnEffectColor() : Color();
    // Each point's ground's luminance, and its ring's over it, read once for all the colours.
    lit.resize(under.size());
    ringLit.clear();
    for (size_t i = 0; i < under.size(); ++i) lit[i] = KeptLuminance(under[i]);
    for (const auto& [colour, count] : colours) {
      ratios.clear();
      // A ring that stands off the text reads as its edge: the better of the two against the ground.
      const bool ringed = OutlinedOff(label, colour, ring);
      if (ringed && ringLit.empty())
        for (const Color& g : under) ringLit.push_back(KeptLuminance(Over(g, ring)));
      for (size_t i = 0; i < under.size(); ++i)
        ratios.push_back(std::max(RatioOf(KeptLuminance(Over(under[i], colour)), lit[i]),
                                  ringed ? RatioOf(ringLit[i], lit[i]) : 0.0));
      if (const double ratio = Median(ratios); ratio < worst) {
        worst = ratio;
        worstColour = colour;
      }
    }
    if (worst >= kLeastTextContrast) continue;
    std::string text = plain.size() > 40 ? plain.substr(0, 40) + "..." : plain;
    out.push_back({e->path, std::move(text), top ? top->e->path : std::string(), worst, worstColour,
                   under[under.size() / 2]});
  }
}

}  // namespace

std::vector<LowContrastLabel> ContrastLook::Look(const std::vector<std::span<const uikit::UIElement>>& roots) {
  return Look(roots, nullptr);
}

std::vector<LowContrastLabel> ContrastLook::Look(const std::vector<std::span<const uikit::UIElement>>& roots,
                                                 Judged* judged, const OnlyChanged* only) {
  KeptThumbs().lookFrom = KeptThumbs().uses + 1;
  DrawOrder order;
  order.Take();
  std::vector<LowContrastLabel> out;
  for (std::span<const uikit::UIElement> records : roots)
    Find(records, order, out, judged, only ? &only->since : nullptr, only ? only->boxes : std::span<const engine::Rect>());
  return out;
}

ContrastLook::~ContrastLook() { HarnessLook::Keeps(-static_cast<double>(judged_.size()) * kJudgedEntryBytes); }

void ContrastLook::Note(const std::string& screen, const ScreenWalk& walk, std::map<std::string, std::string>& found) {
  // (a picture written again where it stands changes no record: the count tells it)
  if (looked_ && lookedAt_ == walk.walks() && lookedPictures_ == engine::Texture2D::ChangeCount()) return;
  changed_.clear();
  const bool onlyChanged =
      looked_ && lookedPictures_ == engine::Texture2D::ChangeCount() && walk.FewChangedSince(lookedUpdate_, changed_);
  const OnlyChanged only{lookedUpdate_, changed_};
  looked_ = true;
  lookedAt_ = walk.walks();
  lookedUpdate_ = walk.update();
  std::vector<std::span<const uikit::UIElement>> roots;
  for (size_t i = 0; i < walk.roots(); ++i) roots.push_back(walk.Of(i));
  for (const LowContrastLabel& l : Look(roots, &judged_, onlyChanged ? &only : nullptr))
    found.try_emplace(Describe(l), screen);
  // (what the look itself decoded to read it changed nothing it reads)
  lookedPictures_ = engine::Texture2D::ChangeCount();
}

ThumbCells ThumbCellsOf(const engine::Texture2D& t) {
  const Thumb thumb{engine::MakePictureThumb(t, kContrastThumbSide)};
  ThumbCells out{.cell = thumb.cell, .cols = thumb.cols, .rows = thumb.rows, .cells = {}};
  if (thumb.bands.empty()) return out;
  out.cells.resize(static_cast<size_t>(thumb.cols) * static_cast<size_t>(thumb.rows));
  const size_t band = static_cast<size_t>(thumb.bandRows) * static_cast<size_t>(thumb.cols);
  for (size_t i = 0, from = 0; i < thumb.bands.size(); ++i, from += band) {
    const size_t n = std::min(band, out.cells.size() - from);
    if (!codec::Inflate(thumb.bands[i], std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.cells.data() + from),
                                                            n * sizeof(engine::Color32))))
      return ThumbCells{};
  }
  return out;
}

std::vector<LowContrastLabel> LowContrastLabels(engine::GameObject* root) {
  if (!root) return {};
  ContrastLook look;
  return look.Look({uikit::CollectUI(root, uikit::TapTests::Skip)});
}

}  // namespace client
