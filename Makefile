# Front door: `make` builds every program and shows each on its example;
# `make test` runs the whole test suite against a plain and a sanitizer
# build with g++, a plain build with clang++ and the static build, then
# against cross builds for arm64, armel, armhf, i386, ppc64el, riscv64 and
# s390x under qemu-user (`make test-cross`, scripts/cross-test.sh).
#
# make builds with what is installed: where a tool is missing, a target
# stops at once, naming it. ./make.sh runs make after installing what the
# targets need (make included); `make tools` installs what `make test`
# needs.

BUILD        ?= build
SAN_BUILD    ?= build-san
CLANG_BUILD  ?= build-clang
STATIC_BUILD ?= build-static
CROSS_BUILD  ?= build-cross
CROSS_ARCHS  ?= arm64 armel armhf i386 ppc64el riscv64 s390x
JOBS         ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all test tools clean static

# The programs alone: a build directory made here has no tests until a
# test target configures it with them.
all: programs
	scripts/run-examples.sh $(BUILD)/bin

# The suite's builds, each a target of its own; `make test` runs them all,
# in this order. TEST_BUILDS picks some, e.g. `make test TEST_BUILDS=plain`.
TEST_BUILDS ?= plain sanitized clang static cross

test:
	scripts/ensure-tools.sh build tests \
	    $(if $(filter clang,$(TEST_BUILDS)),clang) \
	    $(if $(filter cross,$(TEST_BUILDS)),cross)
	@for b in $(TEST_BUILDS); do \
	    $(MAKE) --no-print-directory test-$$b || exit 1; \
	done

.PHONY: test-plain test-sanitized test-clang test-static test-cross

test-plain:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitized:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-clang:
	scripts/ensure-tools.sh build tests clang
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-static: static
	ctest --test-dir $(STATIC_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	    -E '^(stress|static)\.'

# The one target of make that installs: what `make test` needs.
tools:
	ENSURE_TOOLS=install scripts/ensure-tools.sh build tests clang cross

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(CLANG_BUILD) $(STATIC_BUILD) $(CROSS_BUILD)

# One self-contained binary per program in $(STATIC_BUILD)/bin, shown on its
# example and checked to need no loader and no shared library. (make test
# also runs the suite against them, bar the stress test, whose code is the
# plain build's; a static build has no fault tests, as no loader is there to
# preload the fault library.)
static:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(STATIC_BUILD) -DCMAKE_BUILD_TYPE=Release -DSTATIC=ON -DBUILD_TESTING=ON
	cmake --build $(STATIC_BUILD) -j $(JOBS)
	scripts/run-examples.sh $(STATIC_BUILD)/bin
	ctest --test-dir $(STATIC_BUILD) --output-on-failure --no-tests=error -R '^static\.'

# The suite built for other architectures and run under qemu-user.
test-cross:
	CROSS_BUILD=$(CROSS_BUILD) JOBS=$(JOBS) scripts/cross-test.sh $(CROSS_ARCHS)

# Further tooling; each target's script checks for what it needs (and,
# under ./make.sh, installs it).
.PHONY: bench fuzz coverage lint package dist release reproducible-check \
    reproducible-check-leak fresh-machine-check

bench: all
	bench/run.sh $(BUILD)

fuzz:
	scripts/fuzz.sh

coverage:
	scripts/coverage.sh

lint:
	scripts/lint.sh

# The Debian package, built by dpkg-buildpackage from the release tarball
# with packaging/debian/, in $(BUILD)/deb/; then lintian, hardening-check
# and (as root) autopkgtest.
package:
	BUILD=$(BUILD) scripts/package.sh

# The release tarball: the tree committed at HEAD, as
# $(BUILD)/dist/eleven-filters-VERSION.tar.gz, the same bytes from the same
# commit.
dist:
	BUILD=$(BUILD) scripts/dist.sh

# The checks, the tarball and the annotated tag vVERSION, refused when the
# tree is not clean, the tag exists or NEWS has no entry for the version.
release:
	scripts/release.sh

# reprotest builds the tarball and the packages twice from a clean clone of
# HEAD under every variation it has but user_group; diffoscope names any
# difference. The -leak target plants the build's date in the package and
# passes when reprotest catches it.
reproducible-check:
	BUILD=$(BUILD) scripts/reprotest.sh

reproducible-check-leak:
	BUILD=$(BUILD) scripts/reprotest.sh --plant-leak

# ./make.sh, ./make.sh test, make package, install and uninstall on a fresh
# Debian in a chroot (as root): FRESH_RELEASE is bookworm (Debian 12),
# trixie (13) or sid (unstable).
FRESH_RELEASE ?= bookworm
fresh-machine-check:
	FRESH_RELEASE=$(FRESH_RELEASE) scripts/fresh-machine-check.sh

# Installation of the programs, their manual pages, NEWS and the licence
# under $(DESTDIR)$(PREFIX); uninstall removes exactly those
# files again, given the same PREFIX and DESTDIR. Only the programs are
# built: a build directory made here has no tests, and one that exists
# keeps its settings.
PREFIX  ?= /usr/local
DESTDIR ?=
.PHONY: install install-strip uninstall programs

programs:
	scripts/ensure-tools.sh build
	[ -f $(BUILD)/CMakeCache.txt ] || \
	    cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target installable

install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

install-strip: programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

uninstall:
	[ -f $(BUILD)/uninstall.cmake ] || \
	    cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	DESTDIR="$(DESTDIR)" cmake -DCMAKE_INSTALL_PREFIX="$(PREFIX)" -P $(BUILD)/uninstall.cmake
