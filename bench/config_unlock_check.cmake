# The cached module unlock check.
game_benchmark(config_unlock_check_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_unlock_check.cpp DEPS config config_pack)
