# A props notice on a full bag with the dots it recomputes.
game_benchmark(player_state_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/player_state.cpp DEPS player config config_pack)
