# Opening the partner collection with a full hero pack: the hero page's build
# and the soul page's first frame and batch frames.
if(TARGET hero)
  game_benchmark(partner_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/partner.cpp DEPS hero config_pack native_stand_in)
endif()
