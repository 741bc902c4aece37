# `make run` builds and starts the game, `make test` builds it and runs every test; both install
# what they need first. ./run and ./test at the top do the same where make is not there yet.
PRESET ?= $(if $(CI),ci,default)
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-default test-asan test-package bench package clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run-game build/$(PRESET)

test: test-default test-asan test-package

test-default: build
	ctest --preset $(PRESET) -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	bash scripts/bench build/$(PRESET)

# A Debian package of the game, installed under /usr where Debian keeps games and built with
# Debian's hardening flags: build/package/quillo_*.deb
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake --preset default -B build/package -DCMAKE_INSTALL_PREFIX=/usr -DQO_GAME_DIRS=ON \
	  -DQO_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
	  -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)"
	cmake --build build/package -j $(JOBS) --target qo
	rm -f build/package/quillo_*.deb
	cd build/package && cpack -G DEB

# The package as Debian's checker sees it (when lintian is there) and as a player installs it.
test-package: package
	bash tests/package/package_test.sh build/package build/package/screenshots

clean:
	rm -rf build
