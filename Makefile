# Thin wrapper over CMake. `make run` and `make test` install what is missing.
JOBS ?= $(shell nproc)
BUILD ?= build
PREFIX ?= /usr/local
DESTDIR ?=
INSTALL_LIST ?= $(BUILD)/installed-files.txt
# WERROR=ON makes every compiler warning an error; `make test` (the CI run)
# sets it. Left unset, a build directory keeps what it was configured with.
WERROR ?=
CONFIG_WERROR = $(if $(WERROR),-DKARVELO_WERROR=$(WERROR))

.PHONY: all deps run-deps configure build programs run test unit e2e sanitize fuzz fuzz-seeds bench clean install install-built uninstall

all: build

# What make test needs (everything); run-deps only what building the
# programs needs.
deps:
	@scripts/install-deps test

run-deps:
	@scripts/install-deps run

configure:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIG_WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the programs (the CMake target `programs`: karvelo, karvconv and
# every other program of the tree), none of the tests.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

run: run-deps programs
	@mkdir -p contest
	@cd contest && "$(abspath $(BUILD))/karvelo" $(ARGS)

# Everything: unit and end-to-end tests, the sanitizer builds, the fuzz targets.
test: WERROR = ON
test: deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(MAKE) --no-print-directory sanitize WERROR=ON
	@$(MAKE) --no-print-directory fuzz WERROR=ON

unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

e2e: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L e2e

sanitize:
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKARVELO_SANITIZE=address,undefined $(CONFIG_WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS) --target karvelo_tests
	@UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 build-asan/tests/karvelo_tests --gtest_brief=1
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DKARVELO_SANITIZE=thread $(CONFIG_WERROR) >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target karvelo_tests
	@TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/karvelo_tests --gtest_brief=1

fuzz:
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVELO_FUZZ=ON $(CONFIG_WERROR) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@cd build-fuzz && ctest --output-on-failure -j $(JOBS) -L fuzz

# Writes the fuzz targets' seed corpus again (commit what changes).
fuzz-seeds: build
	@cmake --build $(BUILD) -j $(JOBS) --target make_fuzz_seeds
	@$(BUILD)/tests/make_fuzz_seeds tests/fuzz/corpus

bench: deps
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKARVELO_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS) --target karvelo_bench cw_timing_bench voice_timing_bench karvcheck
	@build-bench/tests/karvelo_bench
	-@build-bench/tests/cw_timing_bench
	-@build-bench/tests/voice_timing_bench
	-@KARVCHECK_BIN=build-bench/karvcheck python3 tests/bench/karvcheck_speed.py
	@cmake --build $(BUILD) -j $(JOBS) --target karvelo >/dev/null
	-@KARVELO_BIN=$(BUILD)/karvelo python3 tests/bench/idle_cpu.py
	@KARVELO_BIN=$(BUILD)/karvelo python3 tests/bench/end_signal_latency.py

# Installs under $(DESTDIR)$(PREFIX): bin/, share/man/man1/, share/doc/karvelo/.
# The installed paths, DESTDIR included, and the directories the install
# created go to $(INSTALL_LIST) for uninstall.
# A build directory that is there is not configured again: under sudo that
# would make its files root's.
install:
	@test -f "$(BUILD)/CMakeCache.txt" || $(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs
	@$(MAKE) --no-print-directory install-built

install-built:
	@DESTDIR="$(DESTDIR)" scripts/install-listed "$(BUILD)" "$(PREFIX)" "$(INSTALL_LIST)"

# Removes what the last install put in place, by its list: the files, then
# the directories it created that are empty now (a directory that holds
# something else stays).
uninstall:
	@test -f "$(INSTALL_LIST)" || { echo "uninstall: no $(INSTALL_LIST): nothing was installed from here" >&2; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do \
	  case "$$f" in \
	    */) rmdir "$$f" 2>/dev/null && echo "removed directory '$$f'" || true ;; \
	    *) rm -fv "$$f" ;; \
	  esac; \
	done < "$(INSTALL_LIST)"
	@rm -f "$(INSTALL_LIST)"

clean:
	rm -rf build build-asan build-tsan build-fuzz build-bench
