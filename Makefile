# Thin wrapper over CMake presets. Every target first makes sure the Debian
# packages are installed, so a fresh machine needs nothing else.
PRESET ?= dev
RUN_ARGS ?=

.PHONY: all deps configure build run test test-asan bench fuzz format format-check clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	build/bin/zorla-stories $(RUN_ARGS)

test: build
	@ctest --preset $(PRESET)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan: a leak, a
# read of freed memory or undefined behaviour fails the test that caused it.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: build
	@bench/run-all

# Builds the fuzz targets with clang (build-fuzz/) and runs each for FUZZ_SECONDS (60); see scripts/fuzz.
fuzz: deps
	@scripts/fuzz

# Rewrites every tracked C++ file to the tree's .clang-format; format-check only reports (CI runs it).
format: deps
	@scripts/check-format fix

format-check: deps
	@scripts/check-format

clean:
	rm -rf build build-asan build-clang build-fuzz
