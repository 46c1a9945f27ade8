# SPDX-License-Identifier: GPL-3.0-or-later
SHELL := /bin/bash
# make run   installs what is missing, builds, starts on the virtual analyser
# make test  installs what is missing, checks the formatting, builds, runs
#            every test (normal build and AddressSanitizer/
#            UndefinedBehaviorSanitizer build)
# make translations  brings translations/*.ts up to date with the sources
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
SOAK_BUILD ?= build-soak
SOAK_TICKS ?= 20000
FUZZ_SECONDS ?= 600
FUZZ_TARGETS = fuzz_numbers fuzz_settings fuzz_vec_file fuzz_serial_reply fuzz_touchstone fuzz_cal_file fuzz_crystal_list fuzz_scpi fuzz_state_file fuzz_reference
JOBS       ?= $(shell nproc)
# Leak checking reads /proc; where there is none (a chroot without it) the
# sanitizer build and the fuzzers run without it (cmake/sanitizer_options.cpp
# sees to the programs), and say so.
LEAKS      := $(if $(wildcard /proc/self/status),1,0)
NO_LEAKS_NOTE = @[ $(LEAKS) = 1 ] || echo "make: no /proc here: $@ runs without leak checking"

.PHONY: all deps build run deb screenshots translations test test-normal asan-build test-asan test-fuzz fuzz fuzz-build bench soak format format-check clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the program (and the sample settings beside it), not the tests.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target korvex
	cd $(BUILD) && ./Korvex

# build/korvex_<version>_<arch>.deb (make test also builds and checks it).
deb: build
	cd $(BUILD) && cpack -G DEB

translations: deps
	scripts/ts-check --update /usr/lib/qt6/bin/lupdate .

# The manual's pictures, doc/images/*.png, made by the window on the virtual
# analyser (commit them; make test checks that they are current).
screenshots: build
	scripts/screenshots make $(BUILD)

# Each build's tests run while the next build compiles; the output of each
# step is shown whole once it ends.
test: format-check
	@$(MAKE) --no-print-directory build
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-normal asan-build
	@$(MAKE) --no-print-directory -j2 --output-sync=target test-asan test-fuzz

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEX_SANITIZE=ON

asan-build: deps $(ASAN_BUILD)/build.ninja
	$(NO_LEAKS_NOTE)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	$(NO_LEAKS_NOTE)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEX_BENCH=ON

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target korvex_bench korvex_peak_rss
	$(BENCH_BUILD)/korvex_bench --benchmark_format=console
	QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/korvex_peak_rss

$(FUZZ_BUILD)/build.ninja: | deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DKORVEX_FUZZ=ON

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each fuzz target briefly on its seed corpus, all side by side (each runs
# on one core); new inputs go to a scratch folder, the committed corpus
# stays as it is. A target that fails shows its whole log.
test-fuzz: fuzz-build
	$(NO_LEAKS_NOTE)
	@pids=(); for t in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_BUILD)/scratch/$$t; mkdir -p $(FUZZ_BUILD)/scratch/$$t; \
	  $(FUZZ_BUILD)/$$t -max_total_time=5 -detect_leaks=$(LEAKS) \
	    -print_final_stats=1 \
	    $(FUZZ_BUILD)/scratch/$$t fuzz/corpus/$$t \
	    > $(FUZZ_BUILD)/scratch/$$t.log 2>&1 & pids+=($$!); \
	done; \
	rc=0; i=0; for t in $(FUZZ_TARGETS); do \
	  echo "fuzz: $$t"; \
	  if wait $${pids[$$i]}; then \
	    grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' $(FUZZ_BUILD)/scratch/$$t.log; \
	  else \
	    cat $(FUZZ_BUILD)/scratch/$$t.log; rc=1; \
	  fi; \
	  i=$$((i + 1)); \
	done; exit $$rc

# Each fuzz target for FUZZ_SECONDS (default 600), growing its own corpus.
fuzz: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  $(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t; \
	done

$(SOAK_BUILD)/build.ninja: | deps
	cmake -S . -B $(SOAK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKORVEX_SANITIZE=ON -DKORVEX_SOAK=ON

# SOAK_TICKS ticks on each port path against the virtual analyser, under
# AddressSanitizer with leak checking; not part of make test.
soak: deps $(SOAK_BUILD)/build.ninja
	cmake --build $(SOAK_BUILD) -j $(JOBS) --target korvex_soak
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  $(SOAK_BUILD)/korvex_soak config/Korvex.ini $(SOAK_TICKS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails on any source that make format would change.
format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(SOAK_BUILD)
