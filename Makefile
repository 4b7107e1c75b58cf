# Entry points for people and CI: `make demo` builds the stand-in host and the module and runs the
# demo; `make test` builds and runs every test on the development and the sanitizer build, builds
# the release build and runs each benchmark once briefly, then runs each fuzz target for a few
# seconds. `make test` keeps every step's output in build/logs/, prints it only when the step
# fails, and ends with a short summary.

PACKAGES := cmake ninja-build g++ libboost-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev libsqlite3-dev python3 libmuparser-dev pkg-config libfreetype-dev libpixman-1-dev libpng-dev fonts-dejavu-core

LOGS := build/logs
QUIETLY := ./tools/quietly
TEST_STAGES := dev asan bench fuzz

.PHONY: all packages dev asan release fuzz-build test test-dev test-asan test-bench test-fuzz \
	stage-dev stage-asan stage-bench stage-fuzz demo bench fuzz clean

all: dev

packages:
	@./tools/install-packages $(PACKAGES)

# Builds for people, with the compiler's output as it comes.
dev asan release: packages
	cmake --preset $@ >/dev/null
	cmake --build --preset $@

# Every stage runs even when one before it failed, so that the summary tells them all.
test: packages
	@start=$$(date +%s); status=0; \
	for stage in $(TEST_STAGES); do $(MAKE) --no-print-directory stage-$$stage || status=1; done; \
	./tools/test-summary --since $$start $(TEST_STAGES) || status=1; \
	exit $$status

test-dev test-asan test-bench test-fuzz: test-%: packages
	@start=$$(date +%s); status=0; \
	$(MAKE) --no-print-directory stage-$* || status=1; \
	./tools/test-summary --since $$start $* || status=1; \
	exit $$status

# A stage first drops the results of an earlier run, so that a failed build shows no old ones.
stage-dev stage-asan: stage-%:
	@rm -f $(LOGS)/$*-tests.xml $(LOGS)/$*-tests.json
	@$(QUIETLY) "build $*" $(LOGS)/$*-build.log sh -c 'cmake --preset $* && cmake --build --preset $*'
	@$(QUIETLY) "tests $*" $(LOGS)/$*-tests.log sh -c \
	    'ctest --preset $* --show-only=json-v1 >$(LOGS)/$*-tests.json && ctest --preset $* --output-junit $(CURDIR)/$(LOGS)/$*-tests.xml'

# The release build whole, tests included: its optimiser finds warnings the others do not.
stage-bench:
	@rm -f $(LOGS)/bench.log
	@$(QUIETLY) "build release" $(LOGS)/release-build.log sh -c 'cmake --preset release && cmake --build --preset release'
	@$(QUIETLY) "benchmarks, each once briefly" $(LOGS)/bench.log ./tools/bench-smoke build/release

# The fuzz targets (clang): a few seconds each in `make test`, FUZZ_SECONDS each in `make fuzz`.
FUZZ_SECONDS ?= 600

stage-fuzz:
	@rm -f $(LOGS)/fuzz.log
	@$(QUIETLY) "build fuzz" $(LOGS)/fuzz-build.log sh -c 'cmake --preset fuzz && cmake --build --preset fuzz'
	@$(QUIETLY) "fuzz targets, 5 s each" $(LOGS)/fuzz.log ./fuzz/run.sh 5

fuzz-build: packages
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

fuzz: fuzz-build
	./fuzz/run.sh $(FUZZ_SECONDS)

# Only what the demo runs: kymorex builds Recurra.so, which it loads, and links Hox.dll and the
# platform libraries.
demo: packages
	@$(QUIETLY) "build kymorex, Hox.dll, Recurra.so" $(LOGS)/demo-build.log sh -c \
	    'cmake --preset dev && cmake --build --preset dev --target kymorex'
	@./build/dev/bin/kymorex demo

bench: packages
	@$(QUIETLY) "build the benchmarks (release)" $(LOGS)/bench-build.log sh -c \
	    'cmake --preset release && cmake --build --preset release --target benchmarks'
	@for b in build/release/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
