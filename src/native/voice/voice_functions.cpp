/*
 * Plain C entry points that convert their strings and pass each call to the one SpeexUtil from
 * defaultSpeexSDK().
 */
#include "native/voice/voice_functions.h"

#include <string>

#include "device/native/c_text.h"
#include "native/voice/speex_util.h"

namespace {

constexpr auto S = device::FromCText;
native::SpeexUtil& Voice() { return native::SpeexUtil::defaultSpeexSDK(); }

}  // namespace

extern "C" {

void setSpeexObjName(const char* objName) { Voice().setSpeexObjName(S(objName)); }
void speexsdkInit(const char* gameId, const char* userId, const char* serverUrl) {
  Voice().speexsdkInit(S(gameId), S(userId), S(serverUrl));
}
void startRecord(const char* type) { Voice().startRecord(S(type)); }
void stopRecord() { Voice().stopRecord(); }
// The two arguments change places on the way. Both are text, so the compiler would not notice a
// mix-up.
void startPlay(const char* recordID, const char* type) { Voice().startPlay(S(type), S(recordID)); }
void stopPlay() { Voice().stopPlay(); }
bool uploadRecord(const char* type, const char* recordID) { return Voice().uploadRecord(S(type), S(recordID)); }
void clearRecord(const char* recordID, const char* type) {
  (void)type;
  // Records are cleared by ID alone; the type is accepted but plays no part.
  Voice().clearRecord(S(recordID));
}

}  // extern "C"
