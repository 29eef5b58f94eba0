# The store's frames: shop cells made a batch a frame, and a ten-card reveal.
if(TARGET store)
  game_benchmark(store_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/store.cpp DEPS store config_pack native_stand_in)
endif()
