#include "codec/png.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <png.h>

namespace codec {

// What one read holds: libpng's structs, where the bytes come from, and why it ended.
struct PngReader::State {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string_view bytes;  // when read from memory
  std::size_t at = 0;
  std::FILE* file = nullptr;
  std::string error;
  png_uint_32 width = 0, height = 0, rowsRead = 0;
  bool interlaced = false;
  // An 8-bit palette file read as its indices, each looked up in `colours` (what libpng's
  // expansion makes of each entry: its colour, and its alpha from the tRNS chunk or full).
  bool indexed = false;
  std::array<std::uint32_t, 256> colours{};
  std::vector<png_byte> indices;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { Release(); }

  void Release() {
    if (png) png_destroy_read_struct(&png, &info, nullptr);
    png = nullptr;
    info = nullptr;
    if (file) std::fclose(file);
    file = nullptr;
  }
  // The first reason stays: later ones follow from it.
  bool Fail(std::string_view why) {
    if (error.empty()) error = why;
    Release();
    return false;
  }
  bool Take(png_bytep out, std::size_t count) {
    if (file) return std::fread(out, 1, count, file) == count;
    if (bytes.size() - at < count) return false;
    std::memcpy(out, bytes.data() + at, count);
    at += count;
    return true;
  }
};

namespace {

using State = PngReader::State;

void ReadSource(png_structp png, png_bytep out, png_size_t count) {
  if (!static_cast<State*>(png_get_io_ptr(png))->Take(out, count)) png_error(png, "the file ends early");
}

// Errors end the read through the jump libpng keeps, their text kept for the
// caller to log; warnings (an ancillary chunk dropped) change no pixel.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<State*>(png_get_error_ptr(png));
  if (state->error.empty()) state->error = message ? message : "libpng failed";
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// A plain 8-bit palette file comes out as indices, which a table of 256 colours expands at a
// load and a store a pixel: libpng's own expansion takes a branch and four stores a pixel.
// Only where nothing but the expansion would touch the pixels (no gamma nor colour space
// named, which libpng would apply to the palette; no passes).
bool ReadsIndexed(State& s) {
  if (png_get_color_type(s.png, s.info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(s.png, s.info) != 8 ||
      s.interlaced || png_get_valid(s.png, s.info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM))
    return false;
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(s.png, s.info, &palette, &entries) == 0 || !palette) return false;
  png_bytep alpha = nullptr;
  int alphas = 0;
  png_color_16p unused = nullptr;
  if (png_get_tRNS(s.png, s.info, &alpha, &alphas, &unused) == 0 || !alpha) alphas = 0;
  // An index past the palette reads black, as libpng's palette of 256 zeroed entries gives it.
  for (int i = 0; i < 256; ++i) {
    const png_color c = i < entries ? palette[i] : png_color{0, 0, 0};
    const png_byte a = i < alphas ? alpha[i] : png_byte{0xff};
    const png_byte rgba[4] = {c.red, c.green, c.blue, a};
    std::memcpy(&s.colours[static_cast<std::size_t>(i)], rgba, 4);
  }
  s.indexed = true;
  return true;
}

// Indices at the start of `row` made RGBA in place, from the end back so that none is
// written over before it is read.
void ExpandIndices(const State& s, png_bytep row) {
  for (std::size_t x = s.width; x-- > 0;) std::memcpy(row + x * 4, &s.colours[row[x]], 4);
}

// The header, and every kind of PNG set to come out as 8-bit RGBA.
bool Open(State& s) {
  png_byte signature[8];
  if (!s.Take(signature, sizeof signature) || png_sig_cmp(signature, 0, sizeof signature) != 0)
    return s.Fail("not a PNG file");
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, OnPngError, OnPngWarning);
  if (s.png) s.info = png_create_info_struct(s.png);
  if (!s.info) return s.Fail("libpng cannot start a read");
  // Nothing in this frame is made after this point, so a jump back leaks nothing.
  if (setjmp(png_jmpbuf(s.png))) return s.Fail("libpng failed");
  png_set_read_fn(s.png, &s, ReadSource);
  png_set_sig_bytes(s.png, sizeof signature);
  png_read_info(s.png, s.info);
  s.width = png_get_image_width(s.png, s.info);
  s.height = png_get_image_height(s.png, s.info);
  s.interlaced = png_get_interlace_type(s.png, s.info) != PNG_INTERLACE_NONE;
  if (ReadsIndexed(s)) {
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != static_cast<std::size_t>(s.width)) png_error(s.png, "its rows are not indices");
    s.indices.resize(s.width);
    return true;
  }
  const bool sixteen = png_get_bit_depth(s.png, s.info) == 16;
  png_set_expand(s.png);
  if ((png_get_color_type(s.png, s.info) & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(s.png);
  // The gamma a file that names none is taken at; the second call sets the output's.
  png_set_alpha_mode(s.png, PNG_ALPHA_PNG, sixteen ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
  png_set_scale_16(s.png);
  png_set_add_alpha(s.png, 0xff, PNG_FILLER_AFTER);
  png_set_alpha_mode(s.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_interlace_handling(s.png);
  png_read_update_info(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != static_cast<std::size_t>(s.width) * 4)
    png_error(s.png, "its rows are not RGBA");
  return true;
}

bool ReadOneRow(State& s, png_bytep row) {
  if (setjmp(png_jmpbuf(s.png))) return s.Fail("libpng failed");
  png_read_row(s.png, s.indexed ? s.indices.data() : row, nullptr);
  if (s.indexed)
    for (std::size_t x = 0; x < s.width; ++x) std::memcpy(row + x * 4, &s.colours[s.indices[x]], 4);
  if (++s.rowsRead == s.height) {
    png_read_end(s.png, nullptr);
    s.Release();
  }
  return true;
}

bool ReadEveryRow(State& s, png_bytepp rows) {
  if (setjmp(png_jmpbuf(s.png))) return s.Fail("libpng failed");
  png_read_image(s.png, rows);
  png_read_end(s.png, nullptr);
  if (s.indexed)
    for (png_uint_32 y = 0; y < s.height; ++y) ExpandIndices(s, rows[y]);
  s.rowsRead = s.height;
  s.Release();
  return true;
}

// Misuse and a read already ended give false; only misuse is an error.
bool Readable(State* s, std::size_t room, std::size_t needed) {
  if (!s || !s->png) return false;
  if (room < needed) return s->Fail("no room for the rows asked");
  return true;
}

}  // namespace

PngReader::PngReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
PngReader::PngReader(PngReader&&) noexcept = default;
PngReader& PngReader::operator=(PngReader&&) noexcept = default;
PngReader::~PngReader() = default;

PngReader PngReader::FromBytes(std::string_view bytes) {
  auto state = std::make_unique<State>();
  state->bytes = bytes;
  Open(*state);
  return PngReader(std::move(state));
}

PngReader PngReader::FromFile(const std::filesystem::path& file) {
  auto state = std::make_unique<State>();
  state->file = std::fopen(file.c_str(), "rb");
  if (!state->file)
    state->Fail(std::string("the file cannot be opened: ") + std::strerror(errno));
  else
    Open(*state);
  return PngReader(std::move(state));
}

bool PngReader::ok() const { return state_ && state_->error.empty(); }

const std::string& PngReader::error() const {
  static const std::string kMoved = "no file";
  return state_ ? state_->error : kMoved;
}

std::uint32_t PngReader::width() const { return state_ ? state_->width : 0; }
std::uint32_t PngReader::height() const { return state_ ? state_->height : 0; }
bool PngReader::interlaced() const { return state_ && state_->interlaced; }

bool PngReader::ReadRow(std::span<std::uint8_t> row) {
  State* s = state_.get();
  if (!Readable(s, row.size(), rowBytes())) return false;
  if (s->interlaced) return s->Fail("an interlaced file is read whole");
  return ReadOneRow(*s, row.data());
}

bool PngReader::ReadAll(std::span<std::uint8_t> pixels, Order order) {
  State* s = state_.get();
  if (!Readable(s, pixels.size(), rowBytes() * height())) return false;
  if (s->rowsRead != 0) return s->Fail("rows were already read one at a time");
  std::vector<png_bytep> rows(s->height);
  for (png_uint_32 y = 0; y < s->height; ++y)
    rows[y] = pixels.data() + static_cast<std::size_t>(order == Order::TopFirst ? y : s->height - 1 - y) * rowBytes();
  return ReadEveryRow(*s, rows.data());
}

namespace {

// Sums of the source rows that fall in one output row, a pixel's block at a time.
struct Reducer {
  unsigned factor = 1;
  unsigned width = 0;  // of the source
  RgbImage out;
  std::vector<std::uint32_t> sums;  // out.width * 3
  unsigned rowsIn = 0;              // of the output row being summed

  // One source row, RGBA: each pixel laid on black.
  void Add(const std::uint8_t* rgba) {
    for (unsigned x = 0; x < width; ++x) {
      const std::uint8_t* p = rgba + static_cast<std::size_t>(x) * 4;
      std::uint32_t* s = &sums[static_cast<std::size_t>(x / factor) * 3];
      for (int c = 0; c < 3; ++c) s[c] += static_cast<std::uint32_t>(p[c]) * p[3] / 255;
    }
    if (++rowsIn == factor) Flush();
  }
  // The row being summed, as the mean of its blocks (the last ones may be narrower or shorter).
  void Flush() {
    if (rowsIn == 0) return;
    for (std::size_t x = 0; x < static_cast<std::size_t>(out.width); ++x) {
      const unsigned columns = std::min(factor, width - static_cast<unsigned>(x) * factor);
      const std::uint32_t count = columns * rowsIn;
      for (int c = 0; c < 3; ++c) {
        out.pixels.push_back(static_cast<std::uint8_t>((sums[x * 3 + c] + count / 2) / count));
        sums[x * 3 + c] = 0;
      }
    }
    rowsIn = 0;
  }
};

}  // namespace

std::optional<RgbImage> DecodePngScaled(std::string_view bytes, double scale, std::string* error) {
  PngReader png = PngReader::FromBytes(bytes);
  const auto fail = [error](std::string_view why) -> std::optional<RgbImage> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!png.ok()) return fail(png.error());
  const std::uint32_t width = png.width(), height = png.height();
  unsigned factor = std::max(1u, static_cast<unsigned>(1 / std::clamp(scale, 1e-6, 1.0)));
  // A block of more pixels than a sum holds at full value is not asked for.
  while ((width + factor - 1) / factor > static_cast<std::uint32_t>(kMaxPictureSide) ||
         (height + factor - 1) / factor > static_cast<std::uint32_t>(kMaxPictureSide))
    ++factor;
  if (factor > 4096) return fail("too large to reduce");
  Reducer reducer;
  reducer.factor = factor;
  reducer.width = width;
  reducer.out.width = static_cast<int>((width + factor - 1) / factor);
  reducer.out.height = static_cast<int>((height + factor - 1) / factor);
  reducer.sums.assign(static_cast<std::size_t>(reducer.out.width) * 3, 0);
  reducer.out.pixels.reserve(static_cast<std::size_t>(reducer.out.width) * reducer.out.height * 3);
  if (png.interlaced()) {
    // The passes fill the whole picture in turn: it is held whole, as any decoder holds it.
    if (!PictureSizeAllowed(width, height)) return fail("an interlaced picture too large to hold");
    std::vector<std::uint8_t> pixels(png.rowBytes() * height);
    if (!png.ReadAll(pixels)) return fail(png.error());
    for (std::uint32_t y = 0; y < height; ++y) reducer.Add(&pixels[y * png.rowBytes()]);
  } else {
    std::vector<std::uint8_t> row(png.rowBytes());
    for (std::uint32_t y = 0; y < height; ++y) {
      if (!png.ReadRow(row)) return fail(png.error());
      reducer.Add(row.data());
    }
  }
  reducer.Flush();
  return std::move(reducer.out);
}

namespace {

// One write: libpng's structs, the file as it grows, and why it failed.
struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string* out = nullptr;
  std::string error;
};

void AppendOut(png_structp png, png_bytep data, png_size_t count) {
  static_cast<WriteState*>(png_get_io_ptr(png))->out->append(reinterpret_cast<const char*>(data), count);
}
void FlushOut(png_structp) {}

[[noreturn]] void OnWriteError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  if (state->error.empty()) state->error = message ? message : "libpng failed";
  png_longjmp(png, 1);
}

// libpng's jump lands here: nothing in this frame has a destructor to run.
bool WriteRows(WriteState& s, std::uint32_t width, std::uint32_t height, png_bytep row,
               const std::function<void(std::uint32_t, std::span<std::uint8_t>)>& fill) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_set_write_fn(s.png, &s, AppendOut, FlushOut);
  png_set_IHDR(s.png, s.info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(s.png, s.info);
  const std::size_t bytes = static_cast<std::size_t>(width) * 4;
  for (std::uint32_t y = 0; y < height; ++y) {
    fill(y, std::span<std::uint8_t>(row, bytes));
    png_write_row(s.png, row);
  }
  png_write_end(s.png, s.info);
  return true;
}

}  // namespace

std::string EncodePngRows(std::uint32_t width, std::uint32_t height,
                          const std::function<void(std::uint32_t, std::span<std::uint8_t>)>& row, std::string* error) {
  std::string file;
  WriteState s;
  s.out = &file;
  // libpng's memory goes however the write ends.
  struct Release {
    WriteState& s;
    ~Release() {
      if (s.png) png_destroy_write_struct(&s.png, &s.info);
    }
  } release{s};
  bool done = false;
  if (width == 0 || height == 0) {
    s.error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  } else {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * 4);
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s, OnWriteError, OnPngWarning);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.info) s.error = "libpng cannot start a write";
    else done = WriteRows(s, width, height, buffer.data(), row);
  }
  if (done) return file;
  if (error) *error = s.error.empty() ? std::string("libpng failed") : s.error;
  return {};
}

}  // namespace codec
