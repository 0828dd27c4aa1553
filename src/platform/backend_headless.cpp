// Headless backend for tests and benchmarks (being written).
