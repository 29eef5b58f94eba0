game_benchmark(core_services_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_services.cpp DEPS core)
