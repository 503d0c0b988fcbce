# Pages on loopback in a thread of their own, for the band view's benchmarks.
add_library(kantiro_band_clients STATIC band_clients.h band_clients.cpp)
target_link_libraries(kantiro_band_clients PUBLIC Qt6::Network)
kantiro_warnings(kantiro_band_clients)
# The band view: a line change from Publish to every page on loopback, 1 and 50 pages.
kantiro_benchmark(band_latency band_latency.cpp)
target_link_libraries(band_latency PRIVATE kantiro_bandview kantiro_band_clients)
