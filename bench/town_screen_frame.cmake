# The town screen with its HUD at rest, with the bus, the timers and the network of a live client.
if(TARGET town)
  game_benchmark(town_screen_frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/town_screen_frame.cpp
    DEPS town config config_pack net native_stand_in)
endif()
