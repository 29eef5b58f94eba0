# The battle presentation: a whole 3-wave fight of 14 cards played headless frame by frame, and a
# wave of 14 meshed cards built and played.
game_benchmark(battle_view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/battle_view.cpp
  ${CMAKE_SOURCE_DIR}/src/battle_view/test_support/whole_fight.cpp DEPS battle_view battle_test_support battle config_pack)
target_compile_definitions(battle_view_bench PRIVATE BATTLE_VIEW_DATA_DIR="${CMAKE_SOURCE_DIR}/data/battle_view")
