# Hero lookups by key, the first time and from the cache.
game_benchmark(config_hero_lookup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_hero_lookup.cpp DEPS config config_pack)
