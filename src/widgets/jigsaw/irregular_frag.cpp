/*
 * Builds and fills two kinds of jigsaw: IrregularFrag clones a prefab whose sprites overlap, PinTu
 * clones slices that each show a part of one texture. PinTuManager holds a whole picture and maps
 * item ids to piece indices, which refreshPintu uses to show the player's counts and new marks.
 * The jigsaw_prefab part assembles an IrregularFrag in code and paints its atlas, on the spot or
 * ahead in a background job whose result the next Build takes. Its pieces appear only once init is
 * called on the board.
 */
#include "widgets/jigsaw/irregular_frag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/media/texture_loader.h"
#include "engine/background_jobs.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/shader.h"
#include "player/palace/where_go_info.h"
#include "uikit/ui_atlas.h"

namespace {
// Neighbouring pieces overlap by this much, across and down.
constexpr int kOverlap = 32;

// A clone starts with its prefab's scale and rotation, so both are reset together with the
// position.
void Place(engine::Transform* t, engine::Vector3 pos) {
  t->set_localPosition(pos);
  t->set_localScale(engine::Vector3::one());
  t->set_localEulerAngles({0, 0, 0});
}
}  // namespace

// ---- IrregularFragItem

void IrregularFragItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_labelNumber);
  v.Visit(_texFrag);
  v.Visit(_newFlag);
}

// The id also selects the sprite, by the shared name prefix plus the number. A negative id is
// ignored and the old one stays.
void IrregularFragItem::set_Id(int32_t value) {
  if (value < 0) return;
  _id = value;
  if (_texFrag) _texFrag->set_spriteName(_texName + std::to_string(value));
}

// The size comes from the atlas sprite, so set_Id must have named it first; without a sprite the
// size is 0.
int IrregularFragItem::FargWidth() const {
  const uikit::UISpriteData* s = _texFrag ? _texFrag->GetAtlasSprite() : nullptr;
  return s ? s->width : 0;
}

int IrregularFragItem::FargHeight() const {
  const uikit::UISpriteData* s = _texFrag ? _texFrag->GetAtlasSprite() : nullptr;
  return s ? s->height : 0;
}

void IrregularFragItem::set_width(int w) {
  if (_texFrag) _texFrag->set_width(w);
}

void IrregularFragItem::set_height(int h) {
  if (_texFrag) _texFrag->set_height(h);
}

// A piece that is not visible is still drawn, only without colour. The saturation is a plain
// field, so the sprite has to be told that it changed.
void IrregularFragItem::set_Visible(bool value) {
  _visible = value;
  if (!_texFrag) return;
  _texFrag->saturation = value ? 1.0f : 0.0f;
  _texFrag->MarkAsChanged();
}

// The badge is whatever object holds the count label. Hiding it hides the label and everything
// else under that parent.
engine::GameObject* IrregularFragItem::badge() const {
  engine::Transform* parent = _labelNumber ? _labelNumber->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void IrregularFragItem::set_Number(int32_t value) {
  _number = value;
  // The two bytes are the multiplication sign in UTF-8, so a count of 3 reads "×3".
  if (_labelNumber) _labelNumber->set_text("\xC3\x97" + std::to_string(value));
  engine::GameObject* b = badge();
  if (!b) return;
  // Zero or less hides the badge in any case; a positive count shows it only while numbers are
  // switched on.
  if (value <= 0)
    b->SetActive(false);
  else if (_isShowNumber)
    b->SetActive(true);
}

void IrregularFragItem::set_ShowNumber(bool value) {
  _isShowNumber = value;
  if (engine::GameObject* b = badge()) b->SetActive(value);
}

void IrregularFragItem::set_IsNew(bool value) {
  _isNew = value;
  if (_newFlag) _newFlag->SetActive(value);
}

// The first pair places the badge, with y counted downwards and negated here. The second pair is
// the new mark's x and y, used as given. Without a new mark neither is moved.
void IrregularFragItem::fixedPostion(int x, int y, int x1, int x2) {
  if (!_newFlag) return;
  if (engine::GameObject* b = badge()) {
    const engine::Vector3 p = b->transform()->localPosition();
    b->transform()->set_localPosition({static_cast<float>(x), static_cast<float>(-y), p.z});
  }
  const engine::Vector3 q = _newFlag->transform()->localPosition();
  _newFlag->transform()->set_localPosition({static_cast<float>(x1), static_cast<float>(x2), q.z});
}

// ---- IrregularFrag

void IrregularFrag::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemPerfab);
  v.VisitAll(_itemArray);
}

// Works once: later calls return at once, whatever their sizes. A null prefab keeps the one
// already set, as Build does; the two unnamed sizes are not used.
void IrregularFrag::init(int row, int col, int, int, IrregularFragItem* perfab) {
  if (_init) return;
  _init = true;
  if (perfab) _itemPerfab = perfab;
  createItem(row, col);
}

// Here row is the number of pieces in a line and col the number of lines. Pieces are numbered line
// by line from the top left, so with row 3 the second piece of the second line is 4.
void IrregularFrag::createItem(int row, int col) {
  if (row <= 0 || col <= 0 || !_itemArray.empty() || !_itemPerfab) return;
  engine::Transform* parent = _itemPerfab->transform()->parent();
  _itemArray.resize(static_cast<size_t>(row * col));
  int index = 0;
  int y = 0;
  for (int line = 0; line < col; ++line) {
    int x = 0;
    int h = 0;
    for (int place = 0; place < row; ++place, ++index) {
      engine::GameObject* go = engine::Instantiate(_itemPerfab->gameObject(), parent);
      go->SetActive(true);
      auto* piece = go->GetComponent<IrregularFragItem>();
      _itemArray[static_cast<size_t>(index)] = piece;
      // The id comes before the size, because the width and height are read from the sprite it
      // selects.
      piece->set_Id(index);
      const int w = piece->FargWidth();
      h = piece->FargHeight();
      piece->set_width(w);
      piece->set_height(h);
      Place(go->transform(), {static_cast<float>(x), static_cast<float>(y), 0});
      // For pieces 70 wide, k is 38, where the next piece begins to cover this one; the last piece
      // in a line is not covered and keeps 70. Badge and new mark both use it as their x.
      const int k = place == row - 1 ? w : w - kOverlap;
      piece->fixedPostion(k, h - 20, k, line == 0 ? -30 : -62);
      // Steps by the width less the overlap: 70 wide pieces start at 0, 38 and 76.
      x += w - kOverlap;
    }
    // The next line starts lower by the height of this line's last piece, less the overlap.
    y -= h - kOverlap;
  }
  // The prefab stays in the scene as the template and is hidden so that it does not show beside
  // its clones.
  _itemPerfab->gameObject()->SetActive(false);
}

// Null for an index outside the board, which lets setData, setNew and isNew accept any index.
IrregularFragItem* IrregularFrag::item(int index) const {
  return index >= 0 && index < count() ? _itemArray[static_cast<size_t>(index)].get() : nullptr;
}

void IrregularFrag::setData(int index, bool visible, int number) {
  if (IrregularFragItem* piece = item(index)) {
    piece->set_Visible(visible);
    piece->set_Number(number);
  }
}

void IrregularFrag::showCount(bool show) {
  for (auto& piece : _itemArray)
    if (piece) piece->set_ShowNumber(show);
}

void IrregularFrag::setNew(int index, bool isNew) {
  if (IrregularFragItem* piece = item(index)) piece->set_IsNew(isNew);
}

bool IrregularFrag::isNew(int index) const {
  IrregularFragItem* piece = item(index);
  return piece && piece->IsNew();
}

// Clears the nine pieces first, because frag need not list them all and an unlisted piece would
// keep its old count. With onlyNew set, a listed fragment is marked only if it is itself flagged
// as new; otherwise each listed one is marked.
void IrregularFrag::refreshPintu(IrregularFrag* pintu, const Frags* frag, bool onlyNew) {
  if (!pintu || !frag) return;
  for (int i = 0; i < 9; ++i) {
    pintu->setNew(i, false);
    pintu->setData(i, false, 0);
  }
  for (const module_props::PBPropsInfo& p : *frag)
    pintu->setData(PinTuManager::getIndex(p.props_info_id()), p.props_num() > 0, p.props_num());
  for (const WhereGoNewFrag& s : WhereGoInfo::Instance().NewFragList)
    if (!onlyNew || s.isNew) pintu->setNew(PinTuManager::getIndex(s.fragId), true);
}

// ---- PinTuManager

void PinTuManager::init(const std::string& imgPath, int row, int col, LoadedHandler callback) {
  _row = row;
  _col = col;
  _callBack = std::move(callback);
  TextureLoader::Load<int>(
      imgPath,
      [](engine::Texture2D* tex, int) {
        // The load may end after the manager is gone. The handler therefore captures nothing and
        // looks the instance up again.
        if (!PinTuManager::isInstance()) return;
        PinTuManager& self = PinTuManager::Instance();
        self._texWhole = tex;
        if (self._callBack) self._callBack(tex);
      },
      0);
}

void PinTuManager::setTexture(engine::Texture2D* tex, int row, int col) {
  _texWhole = tex;
  _row = row;
  _col = col;
}

// Texture coordinates start at the bottom while indices start at the top, hence the 1 minus. In a
// 3 by 3 picture index 0 gives (0, 2/3) and index 4 gives (1/3, 1/3), each a third wide and high.
engine::Rect PinTuManager::getRect(int index) const {
  if (index < 0 || !_texWhole || _row <= 0 || _col <= 0) return {0, 0, 0, 0};
  const float row = static_cast<float>(_row), col = static_cast<float>(_col);
  return {static_cast<float>(index % _row) / row, 1.0f - static_cast<float>(index / _row + 1) / col, 1.0f / row,
          1.0f / col};
}

// The last digit of the id, counted from 1, is the piece: an id ending in 5 gives index 4. A last
// digit of 0 and negative ids give 0.
int PinTuManager::getIndex(int itemId) {
  const int digit = itemId % 10;
  return digit <= 0 ? 0 : digit - 1;
}

// Destroys the texture for everyone who still shows it, also one handed in through setTexture.
// Clearing the reference makes a second call harmless.
void PinTuManager::destroy() {
  if (_texWhole) engine::Object::DestroyImmediate(_texWhole.get());
  _texWhole = nullptr;
}

// ---- PinTuItem and PinTu

void PinTuItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_labelNumber);
  v.Visit(_texSlice);
  v.Visit(_newFlag);
}

// Must run before set_Id, which uses the counts and fractions stored here. Counts below 1 are
// taken as 1, which keeps the divisions valid.
void PinTuItem::init(int rowNum, int colNum, engine::Texture2D* tex) {
  _row = rowNum > 0 ? rowNum : 1;
  _width = 1.0f / static_cast<float>(_row);
  _height = 1.0f / static_cast<float>(colNum > 0 ? colNum : 1);
  if (_texSlice) _texSlice->set_mainTexture(tex);
}

// Moves the uv window to the slice: in a 3 by 3 picture id 5 gives x = 2/3 and y = 1 - 2/3 = 1/3.
// The window's width and height stay as the prefab has them.
void PinTuItem::set_Id(int32_t value) {
  if (value < 0) return;
  _id = value;
  if (!_texSlice) return;
  engine::Rect r = _texSlice->uvRect();
  r.x = static_cast<float>(value % _row) * _width;
  r.y = 1.0f - _height * static_cast<float>(value / _row + 1);
  _texSlice->set_uvRect(r);
}

// Here a hidden slice becomes fully transparent, unlike the grey piece of IrregularFragItem.
void PinTuItem::set_Visible(bool value) {
  _visible = value;
  if (_texSlice) _texSlice->set_color(value ? engine::Color::white() : engine::Color(1, 1, 1, 0));
}

void PinTuItem::set_Number(int32_t value) {
  _number = value;
  if (_labelNumber) _labelNumber->set_text(std::to_string(value));
  set_ShowNumber(value > 0);
}

void PinTuItem::set_ShowNumber(bool value) {
  engine::Transform* parent = _labelNumber ? _labelNumber->transform()->parent() : nullptr;
  if (parent) parent->gameObject()->SetActive(value);
}

void PinTuItem::set_IsNew(bool value) {
  if (_newFlag) _newFlag->SetActive(value);
}

void PinTu::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemPerfab);
  v.VisitAll(_itemArray);
  v.Visit(_texKing);
}

void PinTu::init(engine::Texture2D* tex, int row, int col, int width, int height, PinTuItem* perfab) {
  _itemPerfab = perfab;
  _texKing = tex;
  createItem(row, col, width, height);
}

void PinTu::createItem(int row, int col, int itemW, int itemH) {
  if (row <= 0 || col <= 0 || !_itemArray.empty() || !_itemPerfab) return;
  engine::Transform* parent = _itemPerfab->transform()->parent();
  for (int line = 0; line < col; ++line) {
    for (int place = 0; place < row; ++place) {
      engine::GameObject* go = engine::Instantiate(_itemPerfab->gameObject(), parent);
      go->SetActive(true);
      auto* slice = go->GetComponent<PinTuItem>();
      // Centres the grid on the parent's origin: three slices 100 wide lie at -100, 0 and 100, and
      // the lines run from the top down in the same way.
      const float x = static_cast<float>(itemW) * static_cast<float>(1 - row) * 0.5f + static_cast<float>(place * itemW);
      const float y = static_cast<float>(itemH) * static_cast<float>(col - 1) * 0.5f - static_cast<float>(line * itemH);
      Place(go->transform(), {x, y, 0});
      slice->init(row, col, _texKing.get());
      // The size before the append is the slice's index, so ids and array positions agree.
      slice->set_Id(static_cast<int32_t>(_itemArray.size()));
      _itemArray.emplace_back(slice);
    }
  }
  _itemPerfab->gameObject()->SetActive(false);
}

PinTuItem* PinTu::item(int index) const {
  return index >= 0 && index < static_cast<int>(_itemArray.size()) ? _itemArray[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

void PinTu::setData(int index, bool visible, int number) {
  if (PinTuItem* slice = item(index)) {
    slice->set_Visible(visible);
    slice->set_Number(number);
  }
}

namespace jigsaw_prefab {

namespace {
constexpr int kPiece = 70;
constexpr int kPortraitSize = kPiece * 3;
// The pieces lie kPiece - 32 apart (the layout's overlap), so the picture they make is this wide;
// a piece owns the middle of its square and lends the rest, 16 pixels each side, to its tabs.
constexpr int kStep = kPiece - 32;
// 38 * 2 + 70 = 146 pixels.
constexpr int kPicture = kStep * 2 + kPiece;
constexpr int kMargin = (kPiece - kStep) / 2;
// A tab ends less than 6 + 9 = 15 pixels past its seam, inside the 16 pixel margin. A larger one
// would be cut off, because a piece is painted only within its own square.
constexpr int kTabRadius = 9;
constexpr int kTabReach = 6;  // how far past the seam a tab's centre lies

// Where line (or place) `i` of three begins and ends in the picture: the seams lie in the overlaps.
constexpr int SeamBefore(int i) { return i == 0 ? 0 : kStep * i + kMargin; }
// The seams fall at 54 and 92 and the picture ends at 146. SeamBefore of one part equals SeamAfter
// of the part before it, so the bodies leave no gap.
constexpr int SeamAfter(int i) { return i == 2 ? kPicture : kStep * i + kMargin + kStep; }
int BodyOf(int at) { return at < SeamAfter(0) ? 0 : at < SeamAfter(1) ? 1 : 2; }

// The piece (line * 3 + place) that shows the picture's pixel (x, y from the top left): the one
// whose middle holds it, unless a neighbour's tab reaches over the seam there. Every pixel has
// one owner, so the pieces' tabs and holes fit.
int OwnerAt(int x, int y) {
  const int line = BodyOf(y), place = BodyOf(x);
  auto inTab = [](int dx, int dy) { return dx * dx + dy * dy < kTabRadius * kTabRadius; };
  // The seams beside this pixel's body: each tab points into the piece of the other parity.
  for (int seam = 0; seam < 2; ++seam) {
    const int sx = SeamAfter(seam), mid = (SeamBefore(line) + SeamAfter(line)) / 2;
    const bool leftOwns = (line + seam) % 2 == 0;
    const int cx = leftOwns ? sx + kTabReach : sx - kTabReach;
    if (inTab(x - cx, y - mid)) return line * 3 + (leftOwns ? seam : seam + 1);
    const int sy = SeamAfter(seam), midX = (SeamBefore(place) + SeamAfter(place)) / 2;
    // The parity is reversed for the seams between lines: at place 0 the lower piece owns the
    // first tab, and pixel (27, 48) goes to piece 3.
    const bool upperOwns = (place + seam) % 2 == 1;
    const int cy = upperOwns ? sy + kTabReach : sy - kTabReach;
    if (inTab(x - midX, y - cy)) return (upperOwns ? seam : seam + 1) * 3 + place;
  }
  return line * 3 + place;
}

// A stand-in for the portrait's art: a figure in yellow robes under a red sky, at the picture's
// pixel (x, y from the top left).
engine::Color PortraitAt(int x, int y) {
  const float size = static_cast<float>(kPicture), c = size * 0.5f;
  const float up = size - 1 - static_cast<float>(y);  // rows from the bottom
  const float t = up / size;
  const float dx = static_cast<float>(x) - c, head = up - size * 0.68f;
  // The head is a circle of radius 0.3 c, centred 68 percent of the way up.
  if (dx * dx + head * head < c * c * 0.09f) return {0.96f, 0.82f, 0.62f, 1};
  // The robe fills the lower half, its half width growing from 0.25 c at the middle to 0.6 c at
  // the bottom.
  if (up < size / 2 && std::abs(dx) < c * (0.25f + 0.7f * (0.5f - t))) return {0.95f, 0.78f, 0.1f, 1};
  return {0.9f - 0.35f * t, 0.38f - 0.2f * t, 0.15f, 1};
}

// The pieces' atlas: three by three squares of kPiece, each the picture where its piece lies,
// clear where its neighbours own it, its edge drawn darker so the shape reads (rows from the
// bottom). Pure, so the worker paints it too: the buffer comes from the main thread, so that
// its bytes sit where the texture's would.
void PaintPortrait(std::vector<engine::Color32>& pixels, int size) {
  // Starts fully clear, so pixels skipped below stay transparent.
  pixels.assign(static_cast<size_t>(size * size), engine::Color32(0, 0, 0, 0));
  for (int ay = 0; ay < size && ay < kPortraitSize; ++ay) {
    for (int ax = 0; ax < size && ax < kPortraitSize; ++ax) {
      const int piece = (ay / kPiece) * 3 + ax / kPiece;
      // Maps an atlas pixel to the picture: (75, 10) is piece 1 at its local x 5, thus picture x
      // 38 + 5 = 43. Piece 0 owns that pixel, so it stays clear in piece 1.
      const int x = kStep * (piece % 3) + ax % kPiece, y = kStep * (piece / 3) + ay % kPiece;
      if (x >= kPicture || y >= kPicture || OwnerAt(x, y) != piece) continue;
      // A pixel is on the edge when a direct neighbour has another owner. The bounds checks leave
      // the picture's outer border undarkened.
      const bool edge = (x > 0 && OwnerAt(x - 1, y) != piece) || (x + 1 < kPicture && OwnerAt(x + 1, y) != piece) ||
                        (y > 0 && OwnerAt(x, y - 1) != piece) || (y + 1 < kPicture && OwnerAt(x, y + 1) != piece);
      engine::Color color = PortraitAt(x, y);
      if (edge) color = {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1};
      // The loops count rows from the top but the buffer starts with the bottom row, so at size
      // 210 row 0 is written to row 209.
      pixels[static_cast<size_t>((size - 1 - ay) * size + ax)] = engine::Color32::FromColor(color);
    }
  }
}

// The portrait's pixels made ahead on the worker, waiting for the next jigsaw built. A
// result that lands after a jigsaw was built without it, or after it was let go, is stale.
struct AheadPortrait {
  std::vector<engine::Color32> pixels;
  bool pending = false;
  // Goes up each time the pixels are taken or dropped; a job remembers the value it started with.
  uint64_t generation = 0;
};

// There is no lock, so the job's painting step works on its own buffer and leaves this state to
// the function it returns.
AheadPortrait& Ahead() {
  static AheadPortrait ahead;
  return ahead;
}

// Empties the store and raises the generation, so a job still running will find its result
// outdated. Clearing pending lets a new one start at once.
std::vector<engine::Color32> TakeAheadPixels() {
  AheadPortrait& ahead = Ahead();
  std::vector<engine::Color32> pixels;
  pixels.swap(ahead.pixels);
  ++ahead.generation;
  ahead.pending = false;
  return pixels;
}

engine::Texture2D* Portrait(int size) {
  engine::Texture2D* tex = engine::Texture2D::Create(size, size);
  std::vector<engine::Color32> pixels = TakeAheadPixels();
  // An empty buffer, with nothing prepared or the job still running, or one of another size is
  // painted here instead.
  if (pixels.size() != static_cast<size_t>(size * size)) PaintPortrait(pixels, size);
  tex->SetPixels32(std::move(pixels));
  tex->Apply();
  return tex;
}
}  // namespace

// Does nothing while a job is under way or its result is still waiting, so repeated calls are
// cheap.
void PreparePortrait() {
  AheadPortrait& ahead = Ahead();
  if (ahead.pending || !ahead.pixels.empty()) return;
  ahead.pending = true;
  const uint64_t generation = ahead.generation;
  // Shared by the painting step and the function it returns, so the buffer lives until both are
  // done.
  auto pixels = std::make_shared<std::vector<engine::Color32>>();
  // Reserved before the job starts, so the fill of 210 * 210 pixels in PaintPortrait needs no
  // allocation on the worker.
  pixels->reserve(static_cast<size_t>(kPortraitSize * kPortraitSize));
  engine::BackgroundJobs::Run([generation, pixels]() -> engine::BackgroundJobs::Result {
    PaintPortrait(*pixels, kPortraitSize);
    return [generation, pixels] {
      AheadPortrait& ahead = Ahead();
      // If the job started at generation 4 and a Build has since raised it to 5, the pixels are
      // dropped. pending is left alone, as it may belong to a newer job.
      if (ahead.generation != generation) return;
      ahead.pending = false;
      ahead.pixels = std::move(*pixels);
    };
  });
}

// Discards the waiting pixels, and through the generation also those of a job still running.
void DropPreparedPortrait() { TakeAheadPixels(); }

// Stays false while the job runs and turns true only once its result has been stored.
bool PortraitPrepared() { return !Ahead().pixels.empty(); }

// Returns a board with its template piece but no clones; init with 3 and 3 and a null prefab then
// makes the nine. The atlas has exactly that many sprites.
IrregularFrag* Build(engine::GameObject* parent, const std::string& name, engine::Vector3 pos, int depth) {
  engine::GameObject* root = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  root->transform()->set_localPosition(pos);
  auto* atlas = root->AddComponent<uikit::UIAtlas>();
  auto* material = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
  material->set_mainTexture(Portrait(kPortraitSize));
  atlas->set_spriteMaterial(material);
  // The rectangles count from the top left, matching the layout PaintPortrait uses: sprite 5
  // starts at (140, 70).
  for (int i = 0; i < 9; ++i)
    atlas->AddSprite(uikit::UISpriteData(IrregularFragItem::_texName + std::to_string(i), (i % 3) * kPiece,
                                         (i / 3) * kPiece, kPiece, kPiece));
  auto* frag = root->AddComponent<IrregularFrag>();
  engine::GameObject* piece = engine::GameObject::Create("Piece", root->transform());
  auto* item = piece->AddComponent<IrregularFragItem>();
  auto* sprite = piece->AddComponent<uikit::UISprite>();
  sprite->set_atlas(atlas);
  // createItem places the pieces by their top left corner, with y going down.
  sprite->set_pivot(uikit::Pivot::TopLeft);
  sprite->set_depth(depth);
  sprite->SetDimensions(kPiece, kPiece);
  item->_texFrag = sprite;
  // The label needs a parent of its own, since showing and hiding the count switches that parent.
  // Directly under the piece it would switch the whole piece.
  engine::GameObject* badge = engine::GameObject::Create("Badge", piece->transform());
  auto* count = engine::GameObject::Create("Count", badge->transform())->AddComponent<uikit::UILabel>();
  count->set_fontSize(16);
  count->set_depth(depth + 2);
  item->_labelNumber = count;
  // Starts hidden; the clones inherit this until a count is set.
  badge->SetActive(false);
  engine::GameObject* mark = engine::GameObject::Create("New", piece->transform());
  auto* markSprite = mark->AddComponent<uikit::UISprite>();
  markSprite->set_spriteName("icon_new");
  markSprite->SetDimensions(30, 20);
  markSprite->set_depth(depth + 3);
  mark->SetActive(false);
  item->_newFlag = mark;
  // Stored here so that init can be called without a prefab.
  frag->_itemPerfab = item;
  return frag;
}

}  // namespace jigsaw_prefab
