# Icons served from the runtime icon atlas (kept and in use), a miss drawn into a
# free cell, and a list of 100 small cards.
if(TARGET widgets_cards)
  game_benchmark(widgets_atlas_cards_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_atlas_cards.cpp
    DEPS widgets_cards config config_pack)
endif()
