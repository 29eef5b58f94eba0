# Start-up construction of the second half of the table wrappers on a generated pack.
game_benchmark(config_wrappers_2 SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_wrappers_2.cpp DEPS config config_pack)
