# `make run` builds and starts the game, `make test` builds everything and runs every test; both
# install what they need first. ./run and ./test at the top do the same where make is not there
# yet.
PRESET ?= $(if $(CI),ci,default)
JOBS ?= $(shell nproc)

.PHONY: all deps deps-run display build run test test-default test-asan test-package bench \
        package clean

all: build

deps:
	@bash scripts/install-deps test

# Nothing is installed for the game where there is no display to play it on.
deps-run: display
	@bash scripts/install-deps run

display:
	@bash scripts/run-game --check-display

# Everything: the game, the tests and the benchmarks.
build: deps
	cmake --preset $(PRESET) -DQO_TESTS=ON -DQO_BENCH=ON
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game and what it loads, the program qo and its forecast module; a build that is
# there already, everything in it or not, is used as it is.
run: deps-run
	@[ -f build/$(PRESET)/CMakeCache.txt ] || cmake --preset $(PRESET) -DQO_TESTS=OFF -DQO_BENCH=OFF
	cmake --build --preset $(PRESET) -j $(JOBS) --target qo
	@bash scripts/run-game build/$(PRESET)

test: test-default test-asan test-package

test-default: build
	ctest --preset $(PRESET) -j $(JOBS)

# Under CI its warnings are errors too, as in the ci preset.
test-asan: deps
	cmake --preset asan -DQO_WERROR=$(if $(CI),ON,OFF)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	bash scripts/bench build/$(PRESET)

# A Debian package of the game, installed under /usr where Debian keeps games and built with
# Debian's hardening flags, the program's and the forecast module's alike:
# build/package/quillo_*.deb
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake --preset default -B build/package -DCMAKE_INSTALL_PREFIX=/usr -DQO_GAME_DIRS=ON \
	  -DQO_TESTS=OFF -DQO_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" \
	  -DCMAKE_SHARED_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build build/package -j $(JOBS) --target qo
	rm -f build/package/quillo_*.deb
	cd build/package && cpack -G DEB

# The package as Debian's checker sees it (when lintian is there) and as a player installs it.
# The student it loads is written by the tests' save writer, built beside the tests.
test-package: package
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target e2e_make_save
	bash tests/package/package_test.sh build/package build/default/tests/e2e/e2e_make_save \
	  build/package/screenshots

clean:
	rm -rf build
