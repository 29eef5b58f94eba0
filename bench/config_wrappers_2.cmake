# The cached module unlock check.
game_benchmark(config_wrappers_2_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_wrappers_2.cpp DEPS config config_pack)
