# Decoding and applying a role-base reply of nearly 64 KiB: the login's heaviest frame.
game_benchmark(role_base_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/role_base.cpp DEPS handlers config config_pack)
