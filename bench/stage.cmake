# Included from bench/CMakeLists.txt: a steady frame of the stage with 100 balls, and its allocations.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(bench_stage_balls ${CMAKE_CURRENT_LIST_DIR}/stage_balls.cpp)
target_link_libraries(bench_stage_balls PRIVATE game benchmark::benchmark_main)

# A frame of the real stage flow on the shipped content: views, gauges and counter updating.
add_executable(bench_stage_flow_frame ${CMAKE_CURRENT_LIST_DIR}/stage_flow_frame.cpp)
target_link_libraries(bench_stage_flow_frame PRIVATE content engine_platform_fake benchmark::benchmark_main)
