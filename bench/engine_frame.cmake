game_benchmark(engine_frame_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine_frame.cpp DEPS engine)
