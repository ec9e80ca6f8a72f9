# Included from bench/CMakeLists.txt: a steady frame of the stage with 50, 100 and 300 balls in
# play, and its allocations.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(bench_stage_balls ${CMAKE_CURRENT_LIST_DIR}/stage_balls.cpp)
target_link_libraries(bench_stage_balls PRIVATE game allocation_counter benchmark::benchmark_main)
