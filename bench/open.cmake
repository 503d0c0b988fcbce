kantiro_benchmark(open_bench open_bench.cpp)
kantiro_benchmark(decode_memory decode_memory.cpp)
