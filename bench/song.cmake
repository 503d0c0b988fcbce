# Decode throughput of DecodeMidiBytes, our side of bench/peers/compare_decoders.sh.
kantiro_benchmark(decode_throughput decode_throughput.cpp)
