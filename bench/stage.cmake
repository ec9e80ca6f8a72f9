# Included from bench/CMakeLists.txt: a steady frame of the stage with 100 balls, and its allocations.
add_executable(bench_stage_balls ${CMAKE_CURRENT_LIST_DIR}/stage_balls.cpp)
target_link_libraries(bench_stage_balls PRIVATE game engine_setup tridrop_allocation_counter
                      benchmark::benchmark_main)
