# The front door. The README's two commands:
#   make run    builds the program and starts it
#   make test   builds everything and runs every test
# `make help` lists the rest. Each target installs what it needs first
# (scripts/deps.sh). PRESET picks the CMake preset (default: default);
# PREFIX and DESTDIR place `make install`.
PRESET ?= default
BUILD := build/$(PRESET)
PREFIX ?= /usr/local
DESTDIR ?=
MAKEFLAGS += --no-print-directory

VERSION := $(shell scripts/version.sh)

.PHONY: help run test check bench fuzz build clean web web-run windows package dist install uninstall generate abi-baseline

# The configure-and-build pair, written once: $(1) the targets, if any.
# The prefix is given at configure time: --version and the manual name the
# folders the files will be in.
define cmake_build
	@cmake --preset $(PRESET) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	@cmake --build --preset $(PRESET) -j $(if $(1),--target $(1))
endef

help: ## this list
	@awk -F':.*## ' '/^[a-z-]+:.*## / { printf "  make %-10s %s\n", $$1, $$2 }' $(MAKEFILE_LIST)

build: ## build the program (build/PRESET/glacialis)
	@scripts/deps.sh run
	$(call cmake_build,glacialis)

run: build ## build the program and start it
	@$(BUILD)/glacialis

test: ## build everything and run every test (CTest, then the page in two browsers)
	@scripts/deps.sh test
	$(call cmake_build)
	@ctest --preset $(PRESET)
	@scripts/web.sh page

check: ## the style (clang-format, clang-tidy), the layers' includes, the documents' code names
	@scripts/deps.sh test
	@scripts/check-style.sh
	@sh scripts/check-layers.sh src
	@sh scripts/check-doc-names.sh .
	@echo "check: style, layers and document names clean"

bench: ## the figures: bytes and latency per key, idling, memory, the batch filter, the page (Lighthouse too)
	@scripts/deps.sh test
	$(call cmake_build)
	@$(BUILD)/bench/glacialis_bench
	@$(BUILD)/bench/micro_bench --benchmark_min_time=0.2
	@bench/batch_bench.sh $(BUILD)/glacialis build/bench-batch
	@sh bench/python_bench.sh .
	@cmake --preset web >/dev/null && cmake --build build/web-module --target glacialis_npm >/dev/null && \
	  node npm/build.mjs build/web-module/glacialis-lib.wasm && node npm/bench.mjs
	@scripts/web.sh bench

# Each fuzzer for FUZZ_SECONDS (60 by default; KEY_FUZZ_SECONDS for the
# key decoder's alone): the key decoder, the whole command line
# (arguments and a file of readings), then the batch filter's input (the
# file loop, gzip, any pieces).
fuzz: ## each fuzzer for FUZZ_SECONDS (60)
	@scripts/deps.sh test
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j --target key_decoder_fuzz command_line_fuzz batch_fuzz
	@mkdir -p fuzz/corpus-work fuzz/corpus-work-args fuzz/corpus-work-batch
	@build/fuzz/fuzz/key_decoder_fuzz -max_total_time=$${KEY_FUZZ_SECONDS:-$${FUZZ_SECONDS:-60}} -print_final_stats=1 fuzz/corpus-work fuzz/corpus
	@build/fuzz/fuzz/command_line_fuzz -max_total_time=$${FUZZ_SECONDS:-60} -print_final_stats=1 fuzz/corpus-work-args fuzz/corpus-args
	@build/fuzz/fuzz/batch_fuzz -max_total_time=$${FUZZ_SECONDS:-60} -print_final_stats=1 fuzz/corpus-work-batch fuzz/corpus-batch

# The files made from the option table (src/cli/option_table.h): the
# completions and the manual's OPTIONS section.
generate: ## the completions and the manual's options made anew from the option table, the catalogue's texts from the sources
	$(call cmake_build,option_docs)
	@for shell in bash:glacialis.bash zsh:_glacialis fish:glacialis.fish powershell:glacialis.ps1; do \
	  $(BUILD)/option_docs $${shell%%:*} > completions/$${shell#*:}.new && mv completions/$${shell#*:}.new completions/$${shell#*:}; done
	@$(BUILD)/option_docs manual docs/glacialis.1.in > docs/glacialis.1.in.new && mv docs/glacialis.1.in.new docs/glacialis.1.in
	@for page in docs/glacialis.*.1.in; do lang=$${page#docs/glacialis.}; lang=$${lang%.1.in}; \
	  $(BUILD)/option_docs manual $$page $$lang > $$page.new && mv $$page.new $$page; done
	@scripts/make-pot.sh
	@echo "generate: completions/ and docs/glacialis.1.in made from the option table, po/glacialis.pot from the sources"

# The library's ABI as the baseline the tests hold it to: only when a
# change to it is meant (a new function in a new version node, say).
abi-baseline: ## abi/libglacialis.abi made anew from the library (abigail-tools' abidw)
	$(call cmake_build,glacialis_shared)
	@abidw --headers-dir include --drop-private-types --no-corpus-path \
	  --out-file abi/libglacialis.abi $(BUILD)/libglacialis.so.1
	@echo "abi-baseline: abi/libglacialis.abi"

# Everything it installs is built first (the program, the manual page, the
# changelog, the library).
install: ## install under PREFIX (/usr/local), into DESTDIR if given
	@scripts/deps.sh run
	$(call cmake_build,glacialis glacialis_docs glacialis_shared glacialis_static glacialis_lib_docs)
	@sh scripts/install.sh install $(BUILD) "$(DESTDIR)"

# The files the last install wrote (CMake's install_manifest.txt), and the
# folders it made that are left empty; folders that were there stay.
uninstall: ## remove what `make install` put there
	@sh scripts/install.sh uninstall $(BUILD) "$(DESTDIR)"

web: ## the browser edition in build/web
	@scripts/deps.sh web
	@scripts/web.sh build

web-run: ## serve the browser edition on 127.0.0.1:PORT (8025)
	@scripts/deps.sh web
	@scripts/web.sh run

windows: ## the Windows program (build/windows/glacialis.exe), tested under wine
	@scripts/deps.sh windows
	@scripts/deps.sh test
	@scripts/check-windows.sh

package: ## the release's files in build/package: .deb, .rpm, static binaries, the Windows zip, SHA256SUMS
	@scripts/deps.sh package
	@scripts/package.sh

dist: ## the commit's sources as build/glacialis-VERSION.tar.gz
	@git rev-parse --git-dir >/dev/null 2>&1 || { echo "make dist: not a git checkout; it archives the commit, so run it in one (the unpacked tarball is already the sources)" >&2; exit 1; }
	@git rev-parse --verify -q HEAD >/dev/null || { echo "make dist: no commit to archive yet" >&2; exit 1; }
	@mkdir -p build
	@git archive --format=tar --prefix=glacialis-$(VERSION)/ --output=build/glacialis-$(VERSION).tar HEAD
	@gzip -9nf build/glacialis-$(VERSION).tar
	@echo build/glacialis-$(VERSION).tar.gz

clean: ## remove build/
	rm -rf build
