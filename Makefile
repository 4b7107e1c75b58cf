# Entry points for people and CI: `make demo` loads the module into the stand-in host,
# `make test` builds and runs every test on the development and the sanitizer build, then runs
# each fuzz target for a few seconds.

PACKAGES := cmake ninja-build g++ libboost-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev libsqlite3-dev libmuparser-dev

.PHONY: all packages dev asan release test test-dev test-asan demo bench clean fuzz fuzz-build test-fuzz

all: dev

packages:
	@./tools/install-packages $(PACKAGES)

dev asan release: packages
	cmake --preset $@ >/dev/null
	cmake --build --preset $@

test-dev: dev
	ctest --preset dev

test-asan: asan
	ctest --preset asan

test: test-dev test-asan test-fuzz

# The fuzz targets (clang): a few seconds each in `make test`, FUZZ_SECONDS each in `make fuzz`.
FUZZ_SECONDS ?= 600

fuzz-build: packages
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

test-fuzz: fuzz-build
	./fuzz/run.sh 5

fuzz: fuzz-build
	./fuzz/run.sh $(FUZZ_SECONDS)

demo: dev
	./build/dev/bin/kymorex demo

bench: release
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
