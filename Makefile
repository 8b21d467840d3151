# The two commands of the README:
#   make run    builds the program and starts it
#   make test   builds everything and runs every test
# Also: make bench (per-key bytes, latency, idle CPU, memory), make fuzz,
#       make web (the browser edition in build/web), make web-run (serves it),
#       make package (build/package: .deb, .rpm, static binaries, SHA256SUMS),
#       make dist (build/glacialis-VERSION.tar.gz: the commit's sources).
PRESET ?= default
BUILD := build/$(PRESET)

VERSION := $(shell scripts/version.sh)

.PHONY: run test bench fuzz build clean web web-run package dist

build:
	@scripts/deps.sh run
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) --target glacialis -j

run: build
	@$(BUILD)/glacialis

test:
	@scripts/deps.sh test
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j
	@ctest --preset $(PRESET)
	@scripts/web.sh test

bench:
	@scripts/deps.sh test
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j
	@$(BUILD)/bench/glacialis_bench
	@$(BUILD)/bench/micro_bench --benchmark_min_time=0.2
	@bench/batch_bench.sh $(BUILD)/glacialis build/bench-batch
	@scripts/web.sh bench

# Each fuzzer for FUZZ_SECONDS (60 by default): the key decoder, then the
# whole command line (arguments and a file of readings).
fuzz:
	@scripts/deps.sh test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j --target key_decoder_fuzz command_line_fuzz
	@mkdir -p fuzz/corpus-work fuzz/corpus-work-args
	@build/fuzz/fuzz/key_decoder_fuzz -max_total_time=$${FUZZ_SECONDS:-60} -print_final_stats=1 fuzz/corpus-work fuzz/corpus
	@build/fuzz/fuzz/command_line_fuzz -max_total_time=$${FUZZ_SECONDS:-60} -print_final_stats=1 fuzz/corpus-work-args fuzz/corpus-args

web:
	@scripts/deps.sh web
	@scripts/web.sh build

web-run:
	@scripts/deps.sh web
	@scripts/web.sh run

package:
	@scripts/deps.sh package
	@scripts/package.sh

dist:
	@mkdir -p build
	@git archive --format=tar --prefix=glacialis-$(VERSION)/ HEAD | gzip -9n > build/glacialis-$(VERSION).tar.gz
	@echo build/glacialis-$(VERSION).tar.gz

clean:
	rm -rf build
