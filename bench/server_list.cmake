# The server list document read with the role ids of the account.
game_benchmark(server_list_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_list.cpp DEPS login_serverlist login_bridge native_stand_in)
