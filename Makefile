# make play: install what is missing, build, start the game.
# make test: install what is missing, build, run every test (plain and under the sanitizers).
PACKAGES := libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libbox2d-dev \
            nlohmann-json3-dev libfmt-dev fonts-dejavu-core libgtest-dev libbenchmark-dev \
            cmake pkg-config g++ make xvfb xauth
JOBS ?= $(shell nproc)
BUILD := build
SAN_BUILD := build-sanitize

.PHONY: play test deps configure configure-sanitize build build-sanitize bench clean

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
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAMBERLO_SANITIZE=ON >/dev/null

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

bench: build
	for b in $(BUILD)/bench/bench-*; do $$b; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
