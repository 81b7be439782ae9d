# Front door: `make` builds every program and shows each on its example;
# `make test` runs the whole suite against a plain and a sanitizer build.

BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all test tools clean

all: tools
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	scripts/run-examples.sh $(BUILD)/bin

test: tools
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

tools:
	scripts/ensure-tools.sh

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# Further tooling; each target's script installs what it needs.
.PHONY: bench fuzz coverage lint package install

bench: all
	bench/run.sh $(BUILD)

fuzz:
	scripts/fuzz.sh

coverage:
	scripts/coverage.sh

lint:
	scripts/lint.sh

package:
	scripts/package.sh

PREFIX ?= /usr/local
install: all
	cmake --install $(BUILD) --prefix $(PREFIX)
