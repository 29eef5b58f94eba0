# The battle rules: the template file read at start-up, a whole skipped fight, one live step.
game_benchmark(battle_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle.cpp DEPS battle_test_support battle)
