# The two commands of the README: `make run` builds and starts the game, `make test` builds it
# and runs every test. Both install what they need first.
PRESET ?= $(if $(CI),ci,default)
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-default test-asan bench package clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run-game build/$(PRESET)

test: test-default test-asan

test-default: build
	ctest --preset $(PRESET) -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	bash scripts/bench build/$(PRESET)

# A Debian package of the game, installed under /usr: build/package/quillo_*.deb
package: deps
	cmake --preset default -B build/package -DCMAKE_INSTALL_PREFIX=/usr -DQO_BENCH=OFF
	cmake --build build/package -j $(JOBS) --target qo
	cd build/package && cpack -G DEB

clean:
	rm -rf build
