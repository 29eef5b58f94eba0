# The activity model: a server's activity list of 50 records applied, and the
# named timers' examination that every frame runs.
game_benchmark(activity_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/activity.cpp DEPS player net core engine)
