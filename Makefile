# make play: install what is missing, build, start the game.
# make test: install what is missing, build, run every test (plain and under the sanitizers).
# make fuzz: also installs clang, then fuzzes the player file and content readers for FUZZ_SECONDS.
PACKAGES := libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev \
            nlohmann-json3-dev libfmt-dev fonts-dejavu-core libgtest-dev libbenchmark-dev \
            cmake pkg-config g++ make xvfb xauth libx11-dev libxtst-dev
JOBS ?= $(shell nproc)
BUILD := build
SAN_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
# ON turns the project's warnings into errors; CI sets it.
WERROR ?= OFF

.PHONY: play test deps configure configure-sanitize build build-sanitize bench fuzz clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  apt-get update && apt-get install -y --no-install-recommends" $$missing; \
	    exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLO_WERROR=$(WERROR) >/dev/null

configure-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAMBERLO_SANITIZE=ON -DTAMBERLO_WERROR=$(WERROR) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: configure-sanitize
	cmake --build $(SAN_BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tamberlo-game

# A short account: built targets, each test program's totals, the output of failing tests, the totals.
# The sanitizer options only affect the sanitizer build's programs.
test: configure configure-sanitize
	@JOBS=$(JOBS) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  tests/run-suites plain=$(BUILD) sanitizer=$(SAN_BUILD)

# The drawing bench measures a window's accelerated renderer: without a display, all run under a virtual one.
bench: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then display="xvfb-run -a"; fi; \
	  $$display sh -c 'for b in $(BUILD)/bench/bench-*; do $$b; done'

# libFuzzer from the seeds: each content file and each sample player file, its name on the first line.
# New inputs gather in $(FUZZ_BUILD)/fuzz-corpus; an input that breaks a rule is left as $(FUZZ_BUILD)/crash-*.
# Inputs grow to 128 KiB, long enough for lists nested tens of thousands deep.
fuzz:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) clang"
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAMBERLO_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz-readers
	@rm -rf $(FUZZ_BUILD)/fuzz-seeds && mkdir -p $(FUZZ_BUILD)/fuzz-seeds $(FUZZ_BUILD)/fuzz-corpus
	@cd content/data && for f in $$(find . -name '*.json' | sort); do \
	  n=$${f#./}; { echo "$$n"; cat "$$f"; } > ../../$(FUZZ_BUILD)/fuzz-seeds/$$(echo "$$n" | tr / _); done
	@for f in tests/fuzz/seeds/*.txt; do \
	  { echo player.txt; cat "$$f"; } > $(FUZZ_BUILD)/fuzz-seeds/player_$$(basename "$$f"); done
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(FUZZ_BUILD)/tests/fuzz-readers -max_total_time=$(FUZZ_SECONDS) -max_len=131072 -timeout=10 -rss_limit_mb=4096 \
	  -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/fuzz-corpus $(FUZZ_BUILD)/fuzz-seeds

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
