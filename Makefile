# Thin wrapper over CMake presets. Every target first makes sure the Debian
# packages are installed, so a fresh machine needs nothing else.
PRESET ?= dev
RUN_ARGS ?=

.PHONY: all deps configure build run test bench fuzz clean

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

bench: build
	@bench/run-all

# Builds the fuzz targets with clang (build-fuzz/) and runs each for FUZZ_SECONDS (60); see scripts/fuzz.
fuzz: deps
	@scripts/fuzz

clean:
	rm -rf build
