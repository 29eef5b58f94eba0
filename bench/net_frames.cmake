if(TARGET net AND TARGET gameserver_lib)
  game_benchmark(net_frames_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/net_frames.cpp DEPS net gameserver_lib)
endif()
