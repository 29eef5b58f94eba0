# Copies of registered templates (team screen, partner collection, activity hall) and of an
# 8,000-object list, and their destruction: what the engine spends opening and closing a popup.
if(TARGET team AND TARGET activity)
  game_benchmark(instantiate_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/instantiate.cpp DEPS team activity hero native_stand_in)
endif()
