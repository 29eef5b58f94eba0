#pragma once
// The connection state of the game-server socket. Each value is one bit, but only
// one is held at a time; the member names are also the text keys of the network
// alerts.
#include <cstdint>
#include <string>

enum NetState : int32_t {
  NS_Null = 0,
  State_Initialized = 1,
  State_Connected = 2,
  State_ConnectFailed = 4,
  State_TryConnecting = 8,
  State_DisconRecvErr1 = 16,
  State_DisconRecvErr2 = 32,
  State_DisconSendErr1 = 64,
  State_DisconSendErr2 = 128,
  State_ClientClose = 256,
  State_Disconnected = 1024,
  State_ServerClose = 2048,
  State_ConLoseEfficacy = 4096,
};

// The member name ("State_ConnectFailed"); the decimal value for anything else.
std::string NetStateName(NetState state);

// A state in which the connection broke or could not be made.
bool IsNetFailure(NetState state);
