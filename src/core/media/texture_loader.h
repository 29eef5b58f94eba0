#pragma once
// Images (PNG, JPEG) loaded as textures for screens, widgets and atlases. A
// name is a path relative to the raw resource folder, found by the resource
// path rule, so a downloaded copy replaces the shipped one. Loads end in a
// later frame with a callback that gets the texture (null when it could not
// be loaded) and the caller's value. The caller owns what it receives and
// gives it back with Unload.
//
// Direct loads run side by side, each on its own "TextureLoader" object;
// queued loads run one after another on a single loader; photo loads fetch an
// address as given (web or local file).
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/coroutine.h"
#include "engine/debug.h"
#include "engine/texture.h"

template <class T>
using Texture2DLoadedHandler = std::function<void(engine::Texture2D* tex, T param)>;

class LoadQueueDataBase {
 public:
  LoadQueueDataBase(std::string imgName, bool encrypt, bool nolongerReadable)
      : encrypt(encrypt), nolongerReadable(nolongerReadable), imgName(std::move(imgName)) {}
  virtual ~LoadQueueDataBase() = default;

  bool encrypt;           // decode the file's bytes into a readable texture
  bool nolongerReadable;  // otherwise: the download's texture without a CPU-side copy
  std::string imgName;

  virtual void onLoaded(engine::Texture2D* /*tex*/) {}

 protected:
  // A handler's failure is logged and the loader goes on.
  void LogHandlerFailure(const char* what) const {
    engine::Debug::LogError(std::string(what) + "\n  at the texture callback of \"" + imgName + "\"");
  }
};

template <class T>
class LoadQueueData : public LoadQueueDataBase {
 public:
  LoadQueueData(std::string imgName, Texture2DLoadedHandler<T> onLoadedHandler, T param, bool encrypt,
                bool nolongerReadable)
      : LoadQueueDataBase(std::move(imgName), encrypt, nolongerReadable),
        onLoadedHandler(std::move(onLoadedHandler)),
        param(std::move(param)) {}

  Texture2DLoadedHandler<T> onLoadedHandler;
  T param;

  void onLoaded(engine::Texture2D* tex) override {
    if (!onLoadedHandler) return;
    try {
      onLoadedHandler(tex, param);
    } catch (const std::exception& e) {
      LogHandlerFailure(e.what());
    } catch (...) {
      LogHandlerFailure("unknown exception");
    }
  }
};

class TextureLoader : public engine::Behaviour {
 public:
  static constexpr int max_loaders = 1;
  static constexpr const char* kObjectName = "TextureLoader";

  // Direct: a texture without a CPU-side copy unless told otherwise.
  template <class T>
  static void Load(std::string imgName, Texture2DLoadedHandler<T> onLoaded, T param) {
    Load<T>(std::move(imgName), std::move(onLoaded), std::move(param), false, true);
  }
  template <class T>
  static void Load(std::string imgName, Texture2DLoadedHandler<T> onLoaded, T param, bool encrypt) {
    Load<T>(std::move(imgName), std::move(onLoaded), std::move(param), encrypt, false);
  }
  template <class T>
  static void Load(std::string imgName, Texture2DLoadedHandler<T> onLoaded, T param, bool encrypt,
                   bool nolongerReadable) {
    StartDirect(Make<T>(std::move(imgName), std::move(onLoaded), std::move(param), encrypt, nolongerReadable));
  }

  // Queued: decoded from the file's bytes unless told otherwise.
  template <class T>
  static void LoadQueue(std::string imgName, Texture2DLoadedHandler<T> onLoaded, T param) {
    LoadQueue<T>(std::move(imgName), std::move(onLoaded), std::move(param), true, false);
  }
  template <class T>
  static void LoadQueue(std::string imgName, Texture2DLoadedHandler<T> onLoaded, T param, bool encrypt) {
    LoadQueue<T>(std::move(imgName), std::move(onLoaded), std::move(param), encrypt, false);
  }
  template <class T>
  static void LoadQueue(std::string imgName, Texture2DLoadedHandler<T> onLoaded, T param, bool encrypt,
                        bool nolongerReadable) {
    LoadQueue(Make<T>(std::move(imgName), std::move(onLoaded), std::move(param), encrypt, nolongerReadable));
  }
  static void LoadQueue(std::shared_ptr<LoadQueueDataBase> data);

  // Photos: the address is used as given; the flags have no effect. A photo
  // that cannot be fetched calls back with null.
  template <class T>
  static void LoadOnlinePhoto(std::string url, Texture2DLoadedHandler<T> onLoaded, T param, bool encrypt = false,
                              bool /*nolongerReadable*/ = false) {
    StartPhoto(Make<T>(std::move(url), std::move(onLoaded), std::move(param), encrypt, false));
  }
  template <class T>
  static void LoadLocalPhoto(std::string url, Texture2DLoadedHandler<T> onLoaded, T param, bool encrypt = false,
                             bool nolongerReadable = false) {
    LoadOnlinePhoto<T>(std::move(url), std::move(onLoaded), std::move(param), encrypt, nolongerReadable);
  }

  // Destroys a texture the loader gave out, at once.
  static void Unload(engine::Texture2D* tex);

  // The texture name of an image path: the file name without folder and extension.
  // The file address of a picture: a name without an extension is the
  // shipped or downloaded ".png" (else ".jpg") of that name when there is one.
  static std::string PictureUrl(const std::string& imgName);
  static std::string TextureName(const std::string& imgName);

  // State, for tests and tools.
  static int loaderCount() { return static_cast<int>(m_instances.size()); }
  static int queuedCount() { return static_cast<int>(load_queue.size()); }
  // Loads asked for and not answered yet (queued, or on their way).
  static int pendingCount();
  // Whether the answer being given is of a load given up (its loader went before the load
  // ended, as at quit): no failure of the picture's.
  static bool givingUp() { return s_givingUp; }
  // Drops the waiting requests without calling them (a new process; tests).
  static void ClearQueue() { load_queue.clear(); }
  const LoadQueueDataBase* currentLoading() const { return mCurrentLoading.get(); }

  void OnDestroy() override;

 private:
  template <class T>
  static std::shared_ptr<LoadQueueDataBase> Make(std::string name, Texture2DLoadedHandler<T> onLoaded, T param,
                                                 bool encrypt, bool nolongerReadable) {
    return std::make_shared<LoadQueueData<T>>(std::move(name), std::move(onLoaded), std::move(param), encrypt,
                                              nolongerReadable);
  }
  static TextureLoader* CreateLoader();
  static void StartDirect(std::shared_ptr<LoadQueueDataBase> data);
  static void StartPhoto(std::shared_ptr<LoadQueueDataBase> data);
  static engine::Coroutine LoadRoutine(TextureLoader* self, std::shared_ptr<LoadQueueDataBase> data, bool queueMode);
  static engine::Coroutine PhotoRoutine(TextureLoader* self, std::shared_ptr<LoadQueueDataBase> data);
  void RemoveFromInstances();

  std::shared_ptr<LoadQueueDataBase> mCurrentLoading;

  static inline std::vector<engine::Ref<TextureLoader>> m_instances;
  static inline std::vector<engine::Ref<TextureLoader>> s_live;  // every loader object, busy or not
  static inline bool s_givingUp = false;
  static inline std::deque<std::shared_ptr<LoadQueueDataBase>> load_queue;
};
