# Start-up config reading on a full-size generated pack, and the wrappers' creation over it.
game_benchmark(config_read_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_read.cpp DEPS config config_pack)
