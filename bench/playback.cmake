# Dispatcher lateness from the real thread; bench/peers/compare_render.sh compares rendering.
kantiro_benchmark(dispatch_lateness dispatch_lateness.cpp)
target_link_libraries(dispatch_lateness PRIVATE kantiro_playback)
