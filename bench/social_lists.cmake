# The mailbox and the friends list at 100, 300 and 1000 rows: the popup's first frame with them.
if(TARGET social)
  game_benchmark(social_lists_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/social_lists.cpp DEPS social native_stand_in)
endif()
