# Included from bench/CMakeLists.txt: draw time of a frame of 300 balls, off screen.
add_executable(bench_render_balls ${CMAKE_CURRENT_LIST_DIR}/render_balls.cpp)
target_link_libraries(bench_render_balls PRIVATE engine_render_gl engine_platform_sdl benchmark::benchmark)
