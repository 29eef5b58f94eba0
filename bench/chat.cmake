# The world chat under a burst of pushes and a long steady stream.
if(TARGET social)
  game_benchmark(chat_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/chat.cpp DEPS social native_stand_in)
endif()
