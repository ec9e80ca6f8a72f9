# Included from bench/CMakeLists.txt: the physics world against bare Bullet, and its allocations.
if(NOT TARGET benchmark::benchmark)
  find_package(benchmark REQUIRED)
endif()
add_executable(bench_physics_world ${CMAKE_CURRENT_LIST_DIR}/physics_world.cpp)
target_link_libraries(bench_physics_world PRIVATE engine_physics PkgConfig::BULLET benchmark::benchmark_main)
add_executable(bench_physics_step_allocations ${CMAKE_CURRENT_LIST_DIR}/physics_step_allocations.cpp)
target_link_libraries(bench_physics_step_allocations PRIVATE engine_physics PkgConfig::BULLET
                      allocation_counter benchmark::benchmark_main)
add_executable(bench_physics_engine ${CMAKE_CURRENT_LIST_DIR}/physics_engine.cpp)
target_link_libraries(bench_physics_engine PRIVATE engine_physics PkgConfig::BULLET allocation_counter
                      benchmark::benchmark_main)
