game_benchmark(uikit_panel_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/uikit_panel.cpp DEPS uikit)
