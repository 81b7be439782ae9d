# Front door: `make` builds every program and shows each on its example;
# `make test` (or `make check`), the loop after a change, runs the whole
# test suite against a plain and a sanitizer build with g++; `make matrix`
# runs the rest that CI runs after it: the suite against a plain build with
# clang++ and the static build, then against cross builds for arm64, armel,
# armhf, i386, ppc64el, riscv64 and s390x under qemu-user (`make
# test-cross`, scripts/cross-test.sh), and the fresh-machine checks on
# Debian 12 and 13.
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

.PHONY: all test check matrix tools clean static

# Every build the tests configure turns compiler warnings into errors and
# needs GoogleTest and python3 (a plain configure without them leaves their
# tests out, with a warning).
TEST_CONFIG = -DBUILD_TESTING=ON -DWARNINGS_AS_ERRORS=ON \
    -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_REQUIRE_FIND_PACKAGE_Python3=ON

# The programs alone: a build directory made here has no tests until a
# test target configures it with them.
all: programs
	scripts/run-examples.sh $(BUILD)/bin

# The suite's builds, each a target of its own. `make test` runs the plain
# and the sanitized one, in this order; TEST_BUILDS picks others, e.g.
# `make test TEST_BUILDS=plain` or `make test TEST_BUILDS="clang static"`.
TEST_BUILDS ?= plain sanitized

test:
	scripts/ensure-tools.sh build tests \
	    $(if $(filter clang,$(TEST_BUILDS)),clang) \
	    $(if $(filter cross,$(TEST_BUILDS)),cross)
	@for b in $(TEST_BUILDS); do \
	    $(MAKE) --no-print-directory test-$$b || exit 1; \
	done

# GNU's name for the tests a package build runs.
check: test

# The rest of the matrix, after `make test`: the rest of the stress tests of
# its two builds, the suite with clang++, static and cross-built under
# qemu-user (MATRIX_BUILDS), then the fresh-machine checks of FRESH_RELEASES
# (as root; FRESH_RELEASES= leaves them out). The checks run side by side,
# each printing its lines when it ends: much of each is waiting for the
# mirror and for dpkg, which the other's building fills.
MATRIX_BUILDS  ?= stress clang static cross
FRESH_RELEASES ?= bookworm trixie

matrix:
	scripts/ensure-tools.sh build tests \
	    $(if $(filter clang,$(MATRIX_BUILDS)),clang) \
	    $(if $(filter cross,$(MATRIX_BUILDS)),cross) \
	    $(if $(FRESH_RELEASES),fresh)
	@for b in $(MATRIX_BUILDS); do \
	    $(MAKE) --no-print-directory test-$$b || exit 1; \
	done
	$(if $(FRESH_RELEASES),@$(MAKE) --no-print-directory -j 2 \
	    --output-sync=target \
	    $(addprefix fresh-machine-check-,$(FRESH_RELEASES)))

.PHONY: test-plain test-sanitized test-stress test-clang test-static \
    test-cross

# The stress tests, mutated inputs a program, are most of the suite's time:
# the loop runs the first 100 of the plain build's (seeds 100001 to 100100)
# and the first 50 of the sanitized one's (1 to 50), where each costs four
# times as much; test-stress in the matrix runs the rest in the same build
# directories (900 more plain, 1450 more sanitized), so that CI runs them
# all. The three longest sanitized tests (SAN_LATER, 7 to 12 s each there)
# wait for the matrix too, beside those stress inputs. The
# checks of files and scripts (FILE_CHECKS), whose result is the same in
# every build, run in the plain g++ build only.
# The sanitized build is optimized at -O1 with line tables only (-g1): all a
# sanitizer report needs to name the file and line, compiled in little more
# than half the time of RelWithDebInfo's -O2 -g.
SAN_CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG' -DSANITIZE=ON \
    $(TEST_CONFIG)
FILE_CHECKS = ^(layout|man|readme|tools|bench|install)\.
STRESS_ONLY = ^stress\.[a-z]+$$
SAN_LATER = ^(stress\.letterfreq\.width|output\.write-error|letterfreq\.Answers\.CountBeyond32Bits)$$

test-plain:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(TEST_CONFIG) \
	    -DSTRESS_COUNT=100 -DSTRESS_BASE=100001
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitized:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(SAN_BUILD) $(SAN_CONFIG) -DSTRESS_COUNT=50 -DSTRESS_BASE=1
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	    -E '$(FILE_CHECKS)|$(SAN_LATER)'

test-stress:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(TEST_CONFIG) \
	    -DSTRESS_COUNT=900 -DSTRESS_BASE=100101
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	    -R '$(STRESS_ONLY)'
	cmake -S . -B $(SAN_BUILD) $(SAN_CONFIG) -DSTRESS_COUNT=1450 -DSTRESS_BASE=51
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	    -R '$(STRESS_ONLY)|$(SAN_LATER)'

# The clang++ build runs the plain build's first 100 stress inputs, as the
# loop does: the other 900 check the same program logic once more.
test-clang:
	scripts/ensure-tools.sh build tests clang
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_CXX_COMPILER=clang++ \
	    -DCMAKE_BUILD_TYPE=Release $(TEST_CONFIG) \
	    -DSTRESS_COUNT=100 -DSTRESS_BASE=100001
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	    -E '$(FILE_CHECKS)'

test-static: static
	ctest --test-dir $(STATIC_BUILD) --output-on-failure --no-tests=error -j $(JOBS) \
	    -E '^(stress|static)\.|$(FILE_CHECKS)'

# The one target of make that installs: what `make test` needs.
tools:
	ENSURE_TOOLS=install scripts/ensure-tools.sh build tests

# GNU's distclean: every build directory this Makefile makes, with the
# install record, so that the tree is as unpacked or cloned.
distclean: clean
	rm -rf $(BUILD) build-fresh build-fuzz build-coverage build-lint

# The build directories; the record of the directories that make install
# made (build/made-dirs.txt) stays, for make uninstall to remove them.
# distclean removes it too, and every other file that git does not track.
clean:
	rm -rf $(SAN_BUILD) $(CLANG_BUILD) $(STATIC_BUILD) $(CROSS_BUILD)
	if [ -f $(BUILD)/made-dirs.txt ]; then \
	    find $(BUILD) -mindepth 1 -maxdepth 1 ! -name made-dirs.txt \
	        -exec rm -rf {} +; \
	else \
	    rm -rf $(BUILD); \
	fi

# One self-contained binary per program in $(STATIC_BUILD)/bin, shown on its
# example and checked to need no loader and no shared library. (make matrix
# also runs the suite against them, bar the stress test, whose code is the
# plain build's; a static build has no fault tests, as no loader is there to
# preload the fault library.)
static:
	scripts/ensure-tools.sh build tests
	cmake -S . -B $(STATIC_BUILD) -DCMAKE_BUILD_TYPE=Release -DSTATIC=ON \
	    $(TEST_CONFIG)
	cmake --build $(STATIC_BUILD) -j $(JOBS)
	scripts/run-examples.sh $(STATIC_BUILD)/bin
	ctest --test-dir $(STATIC_BUILD) --output-on-failure --no-tests=error -R '^static\.'

# The suite built for other architectures and run under qemu-user.
test-cross:
	CROSS_BUILD=$(CROSS_BUILD) JOBS=$(JOBS) SKIP='$(FILE_CHECKS)' \
	    scripts/cross-test.sh $(CROSS_ARCHS)

# Further tooling; each target's script checks for what it needs (and,
# under ./make.sh, installs it). The targets that take the tree from git
# work in a clone only: the release tarball leaves their scripts out
# (scripts/dist.sh), and there CLONE_ONLY stops them, saying so.
CLONE_ONLY = @[ -e .git ] || { echo "make $@: works in a git clone of the \
project only: the release tarball has no git history and leaves its \
script out" >&2; exit 1; }

.PHONY: bench fuzz coverage lint package dist distcheck rpm release \
    reproducible-check reproducible-check-leak fresh-machine-check distclean

bench: all
	bench/run.sh $(BUILD)

fuzz:
	scripts/fuzz.sh

coverage:
	scripts/coverage.sh

lint:
	$(CLONE_ONLY)
	scripts/lint.sh

# The Debian package, built by dpkg-buildpackage from the release tarball
# with packaging/debian/, in $(BUILD)/deb/; then lintian, hardening-check
# and (as root) autopkgtest.
package:
	$(CLONE_ONLY)
	BUILD=$(BUILD) scripts/package.sh

# The release tarball: the tree committed at HEAD, as
# $(BUILD)/dist/eleven-filters-VERSION.tar.gz, the same bytes from the same
# commit.
dist:
	$(CLONE_ONLY)
	BUILD=$(BUILD) scripts/dist.sh

# The tarball checked as its user would use it: unpacked in a scratch
# directory without git, built and tested out of tree, installed into a
# staging DESTDIR, checked there (installcheck), uninstalled and cleaned,
# each leaving nothing behind (scripts/distcheck.sh).
distcheck:
	$(CLONE_ONLY)
	BUILD=$(BUILD) JOBS=$(JOBS) scripts/distcheck.sh

# The RPM, built by rpmbuild from the release tarball with
# packaging/rpm/eleven-filters.spec, in $(BUILD)/rpm/; %check runs the
# suite; then rpmlint, and the RPM's files against the .deb's
# (scripts/rpm.sh).
rpm:
	$(CLONE_ONLY)
	BUILD=$(BUILD) scripts/rpm.sh

# The checks, the tarball and the annotated tag vVERSION, refused when the
# tree is not clean, the tag exists or NEWS has no entry for the version.
release:
	$(CLONE_ONLY)
	scripts/release.sh

# reprotest builds the tarball and the packages twice from a clean clone of
# HEAD under every variation it has but user_group; diffoscope names any
# difference. The -leak target plants the build's date in the package and
# passes when reprotest catches it.
reproducible-check:
	$(CLONE_ONLY)
	BUILD=$(BUILD) scripts/reprotest.sh

reproducible-check-leak:
	$(CLONE_ONLY)
	BUILD=$(BUILD) scripts/reprotest.sh --plant-leak

# ./make.sh, ./make.sh test, make package, install and uninstall on a fresh
# Debian in a chroot (as root): FRESH_RELEASE is bookworm (Debian 12),
# trixie (13) or sid (unstable); fresh-machine-check-RELEASE names it in
# the target.
FRESH_RELEASE ?= bookworm
fresh-machine-check: fresh-machine-check-$(FRESH_RELEASE)

fresh-machine-check-%:
	$(CLONE_ONLY)
	FRESH_RELEASE=$* scripts/fresh-machine-check.sh

# Installation of the programs, their manual pages, NEWS and the licence
# in GNU's directories: bindir, mandir/man1 and docdir, under DESTDIR.
# uninstall removes exactly those files again, and the directories the
# install made, given the same directories and DESTDIR (also after make
# clean, which keeps the build's record of them). Each directory under the
# prefix reaches CMake relative to it, others as they are; CMake's
# GNUInstallDirs (cmake/install.cmake) installs there, and `cmake --install`
# of a build configured with the same CMAKE_INSTALL_* does the same. Only
# the programs are built: a build directory made here has no tests, and one
# that exists keeps its other settings. PREFIX is taken for prefix as well.
PREFIX      ?= /usr/local
prefix      ?= $(PREFIX)
exec_prefix ?= $(prefix)
bindir      ?= $(exec_prefix)/bin
datarootdir ?= $(prefix)/share
mandir      ?= $(datarootdir)/man
docdir      ?= $(datarootdir)/doc/eleven-filters
DESTDIR     ?=
under_prefix = $(patsubst $(prefix)/%,%,$(1))
INSTALL_DIRS = -DCMAKE_INSTALL_PREFIX="$(prefix)" \
    -DCMAKE_INSTALL_BINDIR="$(call under_prefix,$(bindir))" \
    -DCMAKE_INSTALL_DATAROOTDIR="$(call under_prefix,$(datarootdir))" \
    -DCMAKE_INSTALL_MANDIR="$(call under_prefix,$(mandir))" \
    -DCMAKE_INSTALL_DOCDIR="$(call under_prefix,$(docdir))"
.PHONY: install install-strip uninstall installcheck programs install-config

programs:
	scripts/ensure-tools.sh build
	[ -f $(BUILD)/CMakeCache.txt ] || \
	    cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target installable

# The build directory is configured with the directories of this make.
install-config:
	scripts/ensure-tools.sh build
	cmake -S . -B $(BUILD) $(if $(wildcard $(BUILD)/CMakeCache.txt),,\
	    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF) $(INSTALL_DIRS) \
	    >/dev/null

install: install-config
	@$(MAKE) --no-print-directory programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

install-strip: install-config
	@$(MAKE) --no-print-directory programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --strip

uninstall: install-config
	DESTDIR="$(DESTDIR)" cmake -P $(BUILD)/uninstall.cmake

# The installed programs' own checks (tests/install/installcheck.sh): each
# program in bindir answers its example as the source's expected output
# says, and its page is in mandir/man1, under DESTDIR.
installcheck:
	DESTDIR="$(DESTDIR)" sh tests/install/installcheck.sh "$(bindir)" \
	    "$(mandir)/man1" "$(docdir)"
