game_benchmark(engine_scene_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine_scene.cpp DEPS uikit)
