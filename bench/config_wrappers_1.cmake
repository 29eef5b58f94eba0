# Hero lookups by key, the first time and from the cache.
game_benchmark(config_wrappers_1_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_wrappers_1.cpp DEPS config config_pack)
