# Two commands do everything on a fresh machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan

.PHONY: run test deps build build-asan bench clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The sanitized build holds everything the tests run: the test binary, the program with the SDL
# backend and the programs the end-to-end tests drive.
build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLLIBRAE_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/runtime && ./tollibrae

# The end-to-end tests run the sanitized program once more; its memory errors and undefined
# behaviour end it with an error. Leaks are looked for in the test binary only: the program's
# would be those of the system libraries SDL loads and unloads, which cannot be told apart.
test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  bash scripts/run-sharded.sh $(ASAN_BUILD)/tollibrae_tests $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -R '^e2e\.'

# Every benchmark runs, then the CPU of the still menu screen; it fails when any of them failed.
bench: build
	@failed=0; \
	for b in $(BUILD)/bench_*; do echo "== $$b"; $$b || failed=1; done; \
	echo "== bench/still_screen_cpu.sh"; bash bench/still_screen_cpu.sh 10 $(BUILD)/runtime || failed=1; \
	exit $$failed

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
