/*
 * Turns a connection state into its text and tells the broken states from the others, without
 * keeping any state.
 */
#include "net/net_state.h"

std::string NetStateName(NetState state) {
  switch (state) {
    case NS_Null: return "NS_Null";
    case State_Initialized: return "State_Initialized";
    case State_Connected: return "State_Connected";
    case State_ConnectFailed: return "State_ConnectFailed";
    case State_TryConnecting: return "State_TryConnecting";
    case State_DisconRecvErr1: return "State_DisconRecvErr1";
    case State_DisconRecvErr2: return "State_DisconRecvErr2";
    case State_DisconSendErr1: return "State_DisconSendErr1";
    case State_DisconSendErr2: return "State_DisconSendErr2";
    case State_ClientClose: return "State_ClientClose";
    case State_Disconnected: return "State_Disconnected";
    case State_ServerClose: return "State_ServerClose";
    case State_ConLoseEfficacy: return "State_ConLoseEfficacy";
  }
  // Reached by values that have no member, such as 512, which gives "512".
  return std::to_string(static_cast<int32_t>(state));
}

bool IsNetFailure(NetState state) {
  switch (state) {
    case State_ConnectFailed:
    case State_DisconRecvErr1:
    case State_DisconRecvErr2:
    case State_DisconSendErr1:
    case State_DisconSendErr2:
    case State_Disconnected:
    case State_ServerClose:
    case State_ConLoseEfficacy:
      return true;
    // State_ClientClose ends here as well: a close made by the client does not count as a failure,
    // nor do the idle, connecting and connected states.
    default:
      return false;
  }
}
