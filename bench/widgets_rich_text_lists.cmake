# A chat line through the rich-text printer, and a long grid list scrolled a screen a frame.
game_benchmark(widgets_rich_text_lists_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/widgets_rich_text_lists.cpp DEPS widgets)
