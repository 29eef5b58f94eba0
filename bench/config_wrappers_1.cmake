# Creating the table wrappers at start-up, and first and repeated lookups.
game_benchmark(config_wrappers_1 SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_wrappers_1.cpp DEPS config config_pack)
