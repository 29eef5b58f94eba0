/*
 * Numbers the start-up events and packs three of these numbers into one 32-bit id. The step takes
 * the last two decimal digits, the event the four before them and the parent the rest, so the
 * parts stay distinct while the step is below 100 and the event below 10000.
 */
#pragma once
// The ids of the start-up statistics events: a parent id, an event and a step,
// combined into one event id.
#include <cstdint>

struct EventStatistic {
  static constexpr int32_t EVENT_STARTGAME = 1;
  static constexpr int32_t EVENT_ZIPACTION = 2;
  static constexpr int32_t EVENT_STARTUNITY = 3;
  static constexpr int32_t EVENT_GUIDER = 4;
  static constexpr int32_t EVENT_QUITGAME = 5;
  static constexpr int32_t EVENT_ERROR = 6;

  // The steps run without a gap from 1 to 25, which the event id test checks one by one; a new
  // step must not shift the existing numbers.
  static constexpr int32_t STARTUNITY_STEP_START = 1;
  static constexpr int32_t STARTUNITY_STEP_SDKINICOMPLETE = 2;
  static constexpr int32_t STARTUNITY_STEP_LOGINPANEL = 3;
  static constexpr int32_t STARTUNITY_STIP_LOGINPANELCOMPLETE = 4;
  static constexpr int32_t STARTUNITY_STEP_LOADPROTO_BEGIN = 5;
  static constexpr int32_t STARTUNITY_STEP_LOADPROTO_FINISH = 6;
  static constexpr int32_t STARTUNITY_STEP_LOGINPLATFORM_BEGIN = 7;
  static constexpr int32_t STARTUNITY_STEP_LOGINPLATFORM_FINISH = 8;
  static constexpr int32_t STARTUNITY_STEP_SERVERLIST_LOADFAIL = 9;
  static constexpr int32_t STARTUNITY_STEP_SERVERLIST_WEIHU = 10;
  static constexpr int32_t STARTUNITY_STEP_LOGINGAME_TIMESTAMP = 11;
  static constexpr int32_t STARTUNITY_STEP_LOGINGAME_USERNOTLOGIN = 12;
  static constexpr int32_t STARTUNITY_STEP_LOGINGAME_CLICK = 13;
  static constexpr int32_t STARTUNITY_STEP_LOGINGAME_BEGIN = 14;
  static constexpr int32_t STARTUNITY_STEP_LOGINGAME_FINISH = 15;
  static constexpr int32_t STARTUNITY_STEP_LOGINGAME_FAIL = 16;
  static constexpr int32_t STARTUNITY_STEP_LOGIN_NET_ERROR = 17;
  static constexpr int32_t STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND = 18;
  static constexpr int32_t STARTUNITY_STEP_FIRSTBATTLE_BEGIN = 19;
  static constexpr int32_t STARTUNITY_STEP_FIRSTBATTLE_FINISH = 20;
  static constexpr int32_t STARTUNITY_STEP_CREATEROLE_PANEL = 21;
  static constexpr int32_t STARTUNITY_STEP_CREATEROLEPANEL_COMPLETE = 22;
  static constexpr int32_t STARTUNITY_STEP_CREATEROLE_BTNCLICK = 23;
  static constexpr int32_t STARTUNITY_STEP_CREATEROLE_COMPLETE = 24;
  static constexpr int32_t STARTUNITY_STEP_CREATEROLE_ERROR = 25;
  // Stands apart from the run above; 26 to 30 are not used here.
  static constexpr int32_t STARTUNITY_STEP_VIEROLE_PANEL = 31;

  // pid × 1000000 + eid × 100 + sid, in 32-bit signed arithmetic (wrapping).
  static constexpr int32_t getEventId(int32_t pid, int32_t eid, int32_t sid) {
    // Computed unsigned because signed overflow is undefined and would be rejected in a constant
    // expression. A parent of 3 with step 15 gives 3000015; a parent of 3000 gives 3000000000,
    // which comes back as -1294967296.
    const uint32_t id = static_cast<uint32_t>(pid) * 1000000u + static_cast<uint32_t>(eid) * 100u +
                        static_cast<uint32_t>(sid);
    return static_cast<int32_t>(id);
  }
};
