if(TARGET net)
  game_benchmark(town_frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/town_frame.cpp DEPS net uikit)
endif()
