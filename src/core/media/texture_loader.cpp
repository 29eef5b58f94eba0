/*
 * Loads pictures into textures, each loader being a coroutine on a game object of its own.
 * StartDirect gives a request its own loader, LoadQueue shares at most max_loaders among the
 * requests and keeps the rest in load_queue, and StartPhoto fetches a web address. While a request
 * is loading, mCurrentLoading holds it, so that OnDestroy can still answer it with null if the
 * loader is destroyed early. Names whose download fails in LoadRoutine are collected for
 * UnfoundPictures.
 */
#include "core/media/texture_loader.h"

#include <algorithm>
#include <filesystem>

#include "core/media/http_transport.h"
#include "core/media/unfound_pictures.h"
#include "core/resource_path.h"
#include "engine/asset_headers.h"
#include "engine/game_object.h"
#include "engine/www.h"

namespace {

std::vector<std::string>& Unfound() {
  static std::vector<std::string> names;
  return names;
}

// Keeps each name once, in the order of the first miss, however often the picture is asked for.
void NoteUnfound(const std::string& name) {
  if (std::find(Unfound().begin(), Unfound().end(), name) == Unfound().end()) Unfound().push_back(name);
}

// The texture the flags ask for, or null (logged) when the bytes are not an image.
engine::Texture2D* TakeTexture(const engine::WWW& www, const LoadQueueDataBase& data) {
  // Checked before a texture is made, so bytes that are no image give a null and a log entry
  // naming the picture.
  if (!engine::ReadImageSize(www.bytes())) {
    engine::Debug::LogError("texture loader: \"" + data.imgName + "\" is not a PNG or JPEG image");
    return nullptr;
  }
  if (data.encrypt) {
    auto* tex = engine::Texture2D::Create(4, 4, engine::TextureFormat::ARGB32, false);
    tex->LoadImage(www.bytes());
    tex->set_filterMode(engine::FilterMode::Bilinear);
    return tex;
  }
  return data.nolongerReadable ? www.textureNonReadable() : www.texture();
}

}  // namespace

const std::vector<std::string>& UnfoundPictures() { return Unfound(); }

void ClearUnfoundPictures() { Unfound().clear(); }

// Only a dot after the last slash counts as an extension: "ui.v2/bg" has none, so "ui.v2/bg.png"
// is tried and then "ui.v2/bg.jpg". If neither file exists, the bare name is used and the download
// reports the failure.
std::string TextureLoader::PictureUrl(const std::string& imgName) {
  // Tables name some pictures as resources, without the file's extension.
  if (imgName.find('.', imgName.rfind('/') == std::string::npos ? 0 : imgName.rfind('/')) == std::string::npos) {
    std::error_code ec;
    for (const char* ext : {".png", ".jpg"}) {
      const std::string path = GetResourcePath(imgName + ext);
      if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return GetResourceUrl(imgName + ext);
    }
  }
  return GetResourceUrl(imgName);
}

// Drops the folders and the last extension: "ui/bg.big.png" gives "bg.big". A dot before the last
// slash is ignored, so "ui.v2/bg" gives "bg".
std::string TextureLoader::TextureName(const std::string& imgName) {
  size_t slash = imgName.rfind('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = imgName.rfind('.');
  size_t end = dot == std::string::npos || dot < start ? imgName.size() : dot;
  return imgName.substr(start, end - start);
}

TextureLoader* TextureLoader::CreateLoader() {
  auto* go = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(go);
  TextureLoader* loader = go->AddComponent<TextureLoader>();
  s_live.emplace_back(loader);
  return loader;
}

// With two queued loaders and one direct loader busy and three requests waiting, the result is 3 +
// 3 = 6. Dead references go first, since the count looks into each loader.
int TextureLoader::pendingCount() {
  std::erase_if(s_live, [](const engine::Ref<TextureLoader>& l) { return !l; });
  std::erase_if(m_instances, [](const engine::Ref<TextureLoader>& r) { return !r; });
  // Waiting requests move only while a queued loader runs (the next queued call starts one).
  const int waiting = m_instances.empty() ? 0 : static_cast<int>(load_queue.size());
  return waiting + static_cast<int>(std::count_if(s_live.begin(), s_live.end(), [](const engine::Ref<TextureLoader>& l) {
           return l->mCurrentLoading != nullptr;
         }));
}

void TextureLoader::StartDirect(std::shared_ptr<LoadQueueDataBase> data) {
  TextureLoader* loader = CreateLoader();
  loader->StartCoroutine(LoadRoutine(loader, std::move(data), false));
}

void TextureLoader::LoadQueue(std::shared_ptr<LoadQueueDataBase> data) {
  if (!data) return;
  // Loaders that are gone must not take up a place, or new requests would wait for nobody.
  std::erase_if(m_instances, [](const engine::Ref<TextureLoader>& r) { return !r; });
  if (static_cast<int>(m_instances.size()) < max_loaders) {
    TextureLoader* loader = CreateLoader();
    m_instances.emplace_back(loader);
    loader->StartCoroutine(LoadRoutine(loader, std::move(data), true));
  } else {
    load_queue.push_back(std::move(data));
  }
}

void TextureLoader::StartPhoto(std::shared_ptr<LoadQueueDataBase> data) {
  InstallHttpTransport();
  TextureLoader* loader = CreateLoader();
  loader->StartCoroutine(PhotoRoutine(loader, std::move(data)));
}

engine::Coroutine TextureLoader::LoadRoutine(TextureLoader* self, std::shared_ptr<LoadQueueDataBase> data,
                                             bool queueMode) {
  while (data) {
    // Set before the wait, as the loader may be destroyed during it.
    self->mCurrentLoading = data;
    // Not decoded ahead: the texture keeps the picture's file until its pixels are
    // first read. Most pictures are only shown, and a screen's backgrounds held
    // their decoded pixels (megabytes each) for as long as the screen stayed.
    std::shared_ptr<engine::WWW> www = engine::WWW::Get(PictureUrl(data->imgName));
    co_await www;
    engine::Texture2D* tex = nullptr;
    if (www->error().empty()) {
      try {
        tex = TakeTexture(*www, *data);
      } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("texture loader: ") + e.what());
        tex = nullptr;
      }
    } else {
      NoteUnfound(data->imgName);
    }
    // Only after TakeTexture, which reads the picture from this download.
    www->Dispose();
    if (tex) {
      tex->set_wrapMode(engine::TextureWrapMode::Clamp);
      tex->set_name(TextureName(data->imgName));
    }
    // Cleared before the callback: if that destroys the loader, OnDestroy finds no request and
    // does not answer a second time.
    self->mCurrentLoading = nullptr;
      data->onLoaded(tex);

    std::shared_ptr<LoadQueueDataBase> next;
    // Taken after the callback, so this loader can also pick up a request that the callback has
    // just queued.
    if (queueMode && !load_queue.empty()) {
      next = std::move(load_queue.front());
      load_queue.pop_front();
    }
    data = std::move(next);
  }
  // Frees the place in the queue now, without relying on when OnDestroy runs.
  if (queueMode) self->RemoveFromInstances();
  engine::Object::Destroy(self->gameObject());
}

engine::Coroutine TextureLoader::PhotoRoutine(TextureLoader* self, std::shared_ptr<LoadQueueDataBase> data) {
  self->mCurrentLoading = data;
  // The name is a full address here and does not go through PictureUrl.
  std::shared_ptr<engine::WWW> www = engine::WWW::Get(data->imgName);
  www->DecodePictureAhead();
  co_await www;
  self->mCurrentLoading = nullptr;
  if (www->error().empty()) {
    engine::Texture2D* tex = www->textureNonReadable();
    engine::Debug::LogError("tex : " + (tex ? tex->name() : std::string("null")) + " (Texture2D)");
    data->onLoaded(tex);
  } else {
    // The caller waits for an answer either way.
    engine::Debug::LogWarning("photo could not be loaded: " + www->error());
    data->onLoaded(nullptr);
  }
  www->Dispose();
  engine::Object::Destroy(self->gameObject());
}

void TextureLoader::RemoveFromInstances() {
  std::erase_if(m_instances, [this](const engine::Ref<TextureLoader>& r) { return !r || r.get() == this; });
}

// Also runs after a normal end, when mCurrentLoading is already null and only the lists need
// tidying.
void TextureLoader::OnDestroy() {
  RemoveFromInstances();
  std::erase_if(s_live, [this](const engine::Ref<TextureLoader>& l) { return !l || l.get() == this; });
  if (!mCurrentLoading) return;
  engine::Debug::LogWarning("texture loader destroyed");
  // Moved to a local first, so the request outlives the callback and the loader no longer counts
  // as loading.
  std::shared_ptr<LoadQueueDataBase> data = std::move(mCurrentLoading);
  mCurrentLoading = nullptr;
  s_givingUp = true;
  data->onLoaded(nullptr);
  s_givingUp = false;
}

// Destroys at once, so the caller must not use the pointer afterwards; null is ignored.
void TextureLoader::Unload(engine::Texture2D* tex) {
  if (tex) engine::Object::DestroyImmediate(tex);
}
