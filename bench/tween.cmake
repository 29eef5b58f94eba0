game_benchmark(tween_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tween.cpp DEPS tween)
