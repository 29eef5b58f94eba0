/*
 * Hands out small icons as a shared material plus a UV rectangle, all drawn into one render
 * texture. A get looks for the path among the icons in use, then among the released ones, and only
 * then allocates a cell, takes a record from the pool and requests the picture. Pictures arrive
 * later through a callback that draws them into the cell, so a caller may hold a valid UV whose
 * cell is still empty. A release that drops the last reference moves the record to the unused
 * list, from which a full texture reclaims cells. A check in every late update and on resume
 * rebuilds a lost texture.
 */
#include "widgets/atlas/icon_atlas.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/life_circle_callback.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/graphics.h"
#include "engine/shader.h"
#include "widgets/atlas/draw_rect_shader.h"

namespace {
// 92 + 1 = 93 pixels from one cell to the next. 11 steps make 1023, which fits in 1024, so the
// texture holds 11 x 11 = 121 cells.
constexpr int kStep = IconAtlas::ICON_SIZE + IconAtlas::MARGIN;
}  // namespace

// Both lists outlive every atlas: an atlas kept by a static returns its
// records to them at exit.
std::vector<std::unique_ptr<IconData>>& IconData::all_instances() {
  static auto* all = new std::vector<std::unique_ptr<IconData>>;
  return *all;
}

std::vector<IconData*>& IconData::cached_instances() {
  static auto* cached = new std::vector<IconData*>;
  return *cached;
}

// Reuses the record returned last, if there is one. The reference count is not set here: it is
// zero because a new record starts at zero and destroy() clears it, and get_icon relies on that
// when it retains the result.
IconData* IconData::create(std::string path, bool isLocal, int x, int y, engine::Rect uv) {
  auto& cached = cached_instances();
  IconData* d;
  if (!cached.empty()) {
    d = cached.back();
    cached.pop_back();
  } else {
    // Records are never freed, so a late picture's request still points at one.
    all_instances().push_back(std::make_unique<IconData>());
    d = all_instances().back().get();
  }
  d->mPath = std::move(path);
  d->mIsLocal = isLocal;
  d->mX = x;
  d->mY = y;
  d->mUV = uv;
  // Together with the step in destroy() this outdates requests made for an earlier use: a record
  // requested at generation 1 is at 2 once destroyed and at 3 when reused, so the old request no
  // longer matches.
  ++d->mGeneration;
  return d;
}

// The caller must already have taken the record out of the dictionaries, or be about to clear
// them, since the next create() may hand it to another icon.
void IconData::destroy() {
  mPath.clear();
  mRefCount = 0;
  ++mGeneration;
  cached_instances().push_back(this);
}

IconAtlas::IconAtlas() {
  auto* rt = engine::RenderTexture::Create(RENDERTEXTURE_WIDTH, RENDERTEXTURE_HEIGHT, 0,
                                           engine::RenderTextureFormat::ARGB32);
  rt->set_name("icon atlas rendertexture");
  rt->Create();
  rt->DiscardContents();
  mRenderTexture = rt;
  mBlitMaterial = engine::Material::Create(draw_rect_shader::Find());
  mMaterialParamId = engine::Shader::PropertyToID(draw_rect_shader::kRectProperty);
  mMaterial1 = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored"));
  mMaterial1->set_mainTexture(rt);
  mMaterial2 = engine::Material::Create(engine::Shader::Find("Unlit/Transparent Colored Saturation"));
  mMaterial2->set_mainTexture(rt);
  MsgManager::Instance().AddMsgHandler(MsgID::ON_APPLICATION_RESUME, this);
  auto* go = engine::GameObject::Create("IconAtlas Checker");
  engine::Object::DontDestroyOnLoad(go);
  // The checker object survives scene changes and reaches the atlas through the singleton, not a
  // captured pointer, so a late update that runs once the atlas is gone does nothing.
  LifeCircleCallback::Get(go)->onLateUpdate = [](LifeCircleCallback*) {
    if (IconAtlas::isInstance()) IconAtlas::Instance().checkRenderTexture();
  };
  mChecker = go;
}

IconAtlas::~IconAtlas() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  if (engine::GameObject* go = mChecker.get()) engine::Object::Destroy(go);
  for (engine::Object* o : std::initializer_list<engine::Object*>{mRenderTexture.get(), mBlitMaterial.get(),
                                                                   mMaterial1.get(), mMaterial2.get(),
                                                                   mClearTexture.get()})
    if (o) engine::Object::DestroyImmediate(o);
  // Records go back to the pool and are not freed. Their generation moves on, so requests still
  // under way for them are outdated.
  for (auto* icons : {&mCurrentIcons, &mUnusedIcons}) {
    for (const auto& [path, data] : *icons) data->destroy();
    icons->Clear();
  }
}

void IconAtlas::initialize(const IconAtlasInitializedDelegate& onFinished) {
  if (onFinished) onFinished();
}

engine::Texture2D* IconAtlas::clearTexture() {
  if (!mClearTexture) {
    auto* tex = engine::Texture2D::Create(2, 2, engine::TextureFormat::RGBA32, false);
    tex->set_name("clear texture for icon atlas");
    tex->SetPixels(std::vector<engine::Color>(4, engine::Color::clear()));
    tex->Apply(false, false);
    mClearTexture = tex;
  }
  return mClearTexture.get();
}

bool IconAtlas::getItem(const std::string& path, engine::Material*& mat, engine::Rect& uv) {
  return get_icon(path, true, {}, mat, uv, false);
}

bool IconAtlas::getItemSaturation(const std::string& path, engine::Material*& mat, engine::Rect& uv) {
  return get_icon(path, true, {}, mat, uv, true);
}

std::string IconAtlas::AvatarPath(int resId) {
  HeroResConfig* table = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* row = table ? table->getHeroResConfigData(resId) : nullptr;
  return row ? row->iconName : std::string();
}

bool IconAtlas::getHeroAvatar(int resId, engine::Material*& mat, engine::Rect& uv) {
  return getAvatar(resId, mat, uv, false);
}

bool IconAtlas::getHeroAvatarSaturation(int resId, engine::Material*& mat, engine::Rect& uv) {
  return getAvatar(resId, mat, uv, true);
}

// Without a row no reference is taken, so the caller owes no release. The UV is then the whole
// rectangle, unlike the empty one get_icon gives when no cell is free.
bool IconAtlas::getAvatar(int resId, engine::Material*& mat, engine::Rect& uv, bool saturation) {
  std::string path = AvatarPath(resId);
  if (path.empty()) {
    mat = nullptr;
    uv = {0, 0, 1, 1};
    return false;
  }
  return get_icon(path, true, {}, mat, uv, saturation);
}

bool IconAtlas::getOnlinePhoto(const std::string& url, engine::Material*& mat, engine::Rect& uv, bool saturation) {
  return get_icon(url, false, {}, mat, uv, saturation);
}

void IconAtlas::releaseItem(const std::string& path) { release_icon(path, {}); }

bool IconAtlas::retainItem(const std::string& path) {
  IconData** found = mCurrentIcons.Find(path);
  if (!found) return false;
  (*found)->retain();
  return true;
}

// Resolves the path through the same table as the get, so a resId without a row is ignored here
// just as it was refused there.
void IconAtlas::releaseHeroAvatar(int resId) {
  std::string path = AvatarPath(resId);
  if (!path.empty()) release_icon(path, {});
}

// On success the caller owns one reference, whichever of the three ways the record was found. On
// failure nothing is registered or counted. The saturation flag picks only the material, so both
// variants of a path share one record.
bool IconAtlas::get_icon(const std::string& path, bool isLocal, engine::Rect /*rect*/, engine::Material*& mat,
                         engine::Rect& uv, bool saturation) {
  IconData* data = nullptr;
  if (IconData** found = mCurrentIcons.Find(path)) {
    data = *found;
  } else if (IconData** kept = mUnusedIcons.Find(path)) {
    // Its pixels are still in the cell: nothing to load.
    data = *kept;
    // The record must be in just one dictionary: left among the unused, its cell could be
    // reclaimed while a widget shows it.
    mUnusedIcons.Remove(path);
    mCurrentIcons.Set(path, data);
  } else {
    int x = 0, y = 0;
    if (!getNewIconPosition(x, y)) {
      mat = nullptr;
      uv = {0, 0, 0, 0};
      engine::Debug::LogError("icon atlas no free space...");
      return false;
    }
    // Only the 92 pixels of the icon are covered, not the margin: the second cell has x = 93/1024
    // and width 92/1024.
    const engine::Rect cell(static_cast<float>(x) * mWidthDiv, static_cast<float>(y) * mHeightDiv, mSizeX, mSizeY);
    data = IconData::create(path, isLocal, x, y, cell);
    mCurrentIcons.Set(path, data);
    requestPicture(data);
  }
  data->retain();
  mat = saturation ? mMaterial2.get() : mMaterial1.get();
  uv = data->uv();
  return true;
}

// The callback holds the atlas weakly, so a pending load does not keep it alive, and a texture
// that arrives after its end is unloaded. The generation is copied now, to be compared on arrival.
void IconAtlas::requestPicture(IconData* data) {
  std::weak_ptr<IconAtlas> self = InstancePtr();
  auto onLoaded = [self](engine::Texture2D* tex, Request request) {
    if (auto atlas = self.lock()) {
      atlas->onImgLoaded(tex, request);
    } else {
      TextureLoader::Unload(tex);
    }
  };
  const Request request{data, data->generation()};
  if (data->isLocal()) {
    TextureLoader::LoadQueue<Request>(data->path(), onLoaded, request, false, true);
  } else {
    TextureLoader::LoadOnlinePhoto<Request>(data->path(), onLoaded, request);
  }
}

// A rebuild asks again under the same generation, so a picture already on its way at that moment
// is still accepted and drawn.
void IconAtlas::onImgLoaded(engine::Texture2D* tex, Request request) {
  IconData* data = request.data;
  // The record went to another icon meanwhile: its cell is not this picture's any more.
  if (data->generation() != request.generation) {
    TextureLoader::Unload(tex);
    return;
  }
  // Fetched before the null check because it has two uses: it stands in for a picture that failed
  // to load, and the comparison at the end keeps this shared texture from being unloaded.
  engine::Texture2D* clear = clearTexture();
  if (!tex) {
    // A load given up (the game quitting) is no fault of the picture's.
    if (!TextureLoader::givingUp()) engine::Debug::LogError("Fail to load texture : " + data->path());
    tex = clear;
  }
  drawInto(tex, *data);
  if (tex != clear) TextureLoader::Unload(tex);  // local or photo: either way the texture is ours to free
}

void IconAtlas::drawInto(engine::Texture* tex, const IconData& data) {
  engine::RenderTexture* rt = mRenderTexture.get();
  // A lost texture is drawn again by the render-texture check.
  if (!rt || !rt->IsCreated()) return;
  rt->MarkRestoreExpected();
  const engine::Rect r = data.uv();
  // The blit targets the whole render texture; these UV corners, xMin, yMin, xMax, yMax, tell the
  // shader which cell to fill.
  mBlitMaterial->SetVector(mMaterialParamId, {r.xMin(), r.yMin(), r.xMax(), r.yMax()});
  engine::Graphics::Blit(tex, rt, mBlitMaterial.get());
}

// Gives out fresh cells left to right, row by row, and turns to the unused icons only when none
// are left. False, with both coordinates -1, means all cells are in use.
bool IconAtlas::getNewIconPosition(int& x, int& y) {
  // Once full, the counters stay past the end and every allocation reclaims.
  const bool full = mCurY + kStep > RENDERTEXTURE_HEIGHT;
  if (!full && mCurX + kStep > RENDERTEXTURE_WIDTH) {
    const int row = mCurY;
    mCurY += kStep;
    // After the last row, at y = 930, 930 + 186 exceeds 1024, so x stays at 1023 while y becomes
    // 1023. Neither then leaves room for a cell, and the counters stop moving.
    if (row + 2 * kStep <= RENDERTEXTURE_HEIGHT) mCurX = 0;
  }
  if (mCurX + kStep <= RENDERTEXTURE_WIDTH && mCurY + kStep <= RENDERTEXTURE_HEIGHT) {
    x = mCurX;
    y = mCurY;
    mCurX += kStep;
    return true;
  }
  const auto* first = mUnusedIcons.First();
  if (!first) {
    x = y = -1;
    return false;
  }
  IconData* data = first->second;
  x = data->x();
  y = data->y();
  mUnusedIcons.Remove(first->first);
  // Wipes the old picture at once, so the new icon's widget does not show it while its own picture
  // loads.
  drawInto(clearTexture(), *data);
  data->destroy();
  return true;
}

// A path that is not in use is ignored, so a surplus release cannot push a count below zero. With
// two references the first release only counts down; the second moves the record to the unused
// list, its pixels untouched.
void IconAtlas::release_icon(const std::string& path, engine::Rect /*rect*/) {
  IconData** found = mCurrentIcons.Find(path);
  if (!found) return;
  IconData* data = *found;
  if (data->release()) return;
  mCurrentIcons.Remove(path);
  mUnusedIcons.Set(path, data);
}

void IconAtlas::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::ON_APPLICATION_RESUME) checkRenderTexture();
}

void IconAtlas::checkRenderTexture() {
  engine::RenderTexture* rt = mRenderTexture.get();
  if (rt && !rt->IsCreated()) rebuildRenderTexture();
}

// Cells, UVs and counts stay as they are, so widgets need not ask again: their icons reappear in
// place as the pictures arrive.
void IconAtlas::rebuildRenderTexture() {
  engine::RenderTexture* rt = mRenderTexture.get();
  rt->Create();
  rt->DiscardContents();
  mMaterial1->set_mainTexture(rt);
  mMaterial2->set_mainTexture(rt);
  for (const auto& [path, data] : mCurrentIcons) requestPicture(data);
  // Unused pictures are gone: their cells stay reclaimable, under names no path has.
  std::vector<IconData*> unused;
  // Collected first, because the dictionary is cleared and refilled under new names. Keeping the
  // old paths would let get_icon hand out an empty cell as if its picture were still there.
  for (const auto& [path, data] : mUnusedIcons) unused.push_back(data);
  mUnusedIcons.Clear();
  for (size_t i = 0; i < unused.size(); ++i) {
    std::string name = "//" + std::to_string(i) + "//";
    unused[i]->set_path(name);
    mUnusedIcons.Set(std::move(name), unused[i]);
  }
}

const IconData* IconAtlas::current(const std::string& path) const {
  IconData* const* found = mCurrentIcons.Find(path);
  return found ? *found : nullptr;
}

const IconData* IconAtlas::unused(const std::string& path) const {
  IconData* const* found = mUnusedIcons.Find(path);
  return found ? *found : nullptr;
}

// The copy holds a path only if the atlas granted it a reference; otherwise it stays empty and
// later releases nothing.
HeldIcon::HeldIcon(const HeldIcon& other) {
  if (!other.path_.empty() && IconAtlas::isInstance() && IconAtlas::Instance().retainItem(other.path_))
    path_ = other.path_;
}

// The caller must have obtained the new reference beforehand. Adopting the path already held is
// then fine: the get raised its count from 1 to 2, and reset() brings it back to 1.
void HeldIcon::adopt(std::string path) {
  reset();
  path_ = std::move(path);
}

// Does not touch the atlas if it no longer exists. Clearing the path makes a second reset, or the
// destructor after it, do nothing.
void HeldIcon::reset() {
  if (!path_.empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(path_);
  path_.clear();
}
