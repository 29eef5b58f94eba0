# The native layer: file-list differences, a large patch through the download queue, voice encoding.
game_benchmark(native_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/native.cpp DEPS native httpserver_lib)
