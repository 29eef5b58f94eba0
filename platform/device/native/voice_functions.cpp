// The voice functions of the native boundary, answered by the stand-in.
#include <string>

#include "device/native/stand_in_calls.h"

using device::stand_in_calls::N;
using device::stand_in_calls::S;

extern "C" {

// C linkage leaves these names unmangled and rules out overloads, so each is a plain forward with
// its text passed through S.
void setSpeexObjName(const char* objName) { N().setSpeexObjName(S(objName)); }
void speexsdkInit(const char* gameId, const char* userId, const char* serverUrl) {
  N().speexsdkInit(S(gameId), S(userId), S(serverUrl));
}
void startRecord(const char* type) { N().startRecord(S(type)); }
void stopRecord() { N().stopRecord(); }
// The record comes first here and in clearRecord but second in uploadRecord; both are C strings,
// so swapping them still compiles.
void startPlay(const char* recordID, const char* type) { N().startPlay(S(recordID), S(type)); }
void stopPlay() { N().stopPlay(); }
bool uploadRecord(const char* type, const char* recordID) { return N().uploadRecord(S(type), S(recordID)); }
void clearRecord(const char* recordID, const char* type) { N().clearRecord(S(recordID), S(type)); }

}  // extern "C"
