# Townhold: `make play` to play, `make test` to run every test, `make bench` for the benchmarks,
# `make fuzz` for a longer fuzz of every reader of outside bytes.
JOBS ?= $(shell nproc)
ASAN_DIR := build/asan
PLAY_DIR := build/release
BENCH_DIR := build/bench
OPT_DIR := build/optimised
# The test builds keep line tables only (-g1): sanitizer reports still name files and lines, and the two
# builds take far less disk and link time than with full debug information.
ASAN_FLAGS := -DCMAKE_CXX_FLAGS_DEBUG=-g1
OPT_FLAGS := "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
# ccache, where installed, lets several checkouts of the tree share one compile cache: paths inside the
# checkout are hashed relative to it and the working folder is left out of the hash.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache,)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: deps play test bench fuzz clean

deps:
	@scripts/install-deps

play: deps
	cmake -S . -B $(PLAY_DIR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOWNHOLD_TESTS=OFF
	cmake --build $(PLAY_DIR) -j$(JOBS) --target townhold
	$(PLAY_DIR)/app/townhold $(ARGS)

test: deps
	scripts/check-format
	scripts/check-includes
	cmake -S . -B $(ASAN_DIR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug $(ASAN_FLAGS) -DTOWNHOLD_SANITIZE=ON -DTOWNHOLD_BENCH=ON
	cmake --build $(ASAN_DIR) -j$(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j$(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp tests/e2e/run $(ASAN_DIR)/app/townhold --jobs $(JOBS) --hashes $(ASAN_DIR)/e2e-hashes
	tests/mutation/run $(ASAN_DIR)/app/townhold --jobs $(JOBS)
	cmake -S . -B $(OPT_DIR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(OPT_FLAGS) -DTOWNHOLD_BENCH=ON
	cmake --build $(OPT_DIR) -j$(JOBS)
	cd $(OPT_DIR) && ctest --output-on-failure -j$(JOBS)
	tests/e2e/levels/same-hash $(ASAN_DIR)/e2e-hashes $(OPT_DIR)/app/townhold --jobs $(JOBS)
	FUZZ_RUNS=50000 JOBS=$(JOBS) scripts/fuzz 20

fuzz: deps
	JOBS=$(JOBS) scripts/fuzz 300

bench: deps
	cmake -S . -B $(BENCH_DIR) $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DTOWNHOLD_TESTS=OFF -DTOWNHOLD_BENCH=ON
	cmake --build $(BENCH_DIR) -j$(JOBS) --target townhold_bench
	taskset -c 2 $(BENCH_DIR)/bench/townhold_bench $(ARGS)

clean:
	rm -rf build
