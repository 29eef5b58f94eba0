#pragma once
// The C functions of the voice messages (UTF-8 texts; null reads as empty).
extern "C" {
void setSpeexObjName(const char* objName);
void speexsdkInit(const char* gameId, const char* userId, const char* serverUrl);
void startRecord(const char* type);
void stopRecord();
void startPlay(const char* recordID, const char* type);
void stopPlay();
bool uploadRecord(const char* type, const char* recordID);
void clearRecord(const char* recordID, const char* type);
}
