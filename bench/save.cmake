# Included from bench/CMakeLists.txt: loading save files made to hurt (deep nesting), against a
# flat one of the same size.
add_executable(bench_save_load_hostile ${CMAKE_CURRENT_LIST_DIR}/save_load_hostile.cpp)
target_link_libraries(bench_save_load_hostile PRIVATE game benchmark::benchmark_main)
