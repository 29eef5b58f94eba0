# A gate map page built for a stage of ten gates with their dotted paths.
if(TARGET campaign)
  game_benchmark(gate_map_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/gate_map.cpp DEPS campaign config config_pack)
endif()
