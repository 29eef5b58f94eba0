#pragma once
// The player's photo in place of a hero face: bit 0 of a role's face version
// says that the role shows its uploaded photo. HeroPhotoLoad changes the own
// face version on the server, and downloads a photo into the local photo
// file on a scene object of its own ("PhotoLoad"), gone when the download
// ends.
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/coroutine.h"

class HeroPhotoLoad : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "PhotoLoad";
  using Callback = std::function<void(const std::string& result)>;

  // Sends the new own face version: the higher bits as they are (cleared from
  // 2048 up), bit 0 = useSelf. The server's answer updates the local value.
  static void onChangeVersion(bool useSelf);
  // The face version onChangeVersion sends for `faceVersion`.
  static int NewFaceVersion(int faceVersion, bool useSelf);
  // Downloads `url` into the local photo file. Own photo (`self`): announces
  // the change and sends the face version with bits 0 and 1 cleared. Another
  // role's: its own file, and `callback` gets "success" or "fail".
  static void LoadPhoto(const std::string& url, bool self, Callback callback);
  // Whether the photo file of a role is there.
  static bool checkFileExist(int ledraId, int roleId);

 private:
  static engine::Coroutine Download(HeroPhotoLoad* self, std::string url, bool own, Callback callback);
};
