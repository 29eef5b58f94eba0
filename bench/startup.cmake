# The client's start-up up to the config index being read, frame by frame, on a full-size pack.
game_benchmark(startup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup.cpp DEPS startup login_bridge native_stand_in config_pack)
