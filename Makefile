# The two commands of a fresh machine: `make run` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: all deps run build test bench fuzz clean web web-test web-deps web-smoke web-libs

all: build

deps:
	@tools/install-deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	@if [[ -z "$$DISPLAY" && -z "$$WAYLAND_DISPLAY" ]]; then \
	  echo "No display: running headless"; \
	  build/release/app/snake-arena --headless $(RUN_ARGS); \
	else \
	  build/release/app/snake-arena $(RUN_ARGS); \
	fi

test: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev -j $(JOBS)

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do [[ -x "$$b" ]] && "$$b"; done; true

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tools/run-fuzz.sh build/fuzz/fuzz $${FUZZ_SECONDS:-10}

# The web build's toolchain and libraries (emscripten and Debian's sources).
web-deps:
	@tools/install-deps.sh --web
	@tools/web/build-deps.sh

# The first check of the web toolchain: engine/core and engine/time compile with em++.
web-smoke:
	@tools/install-deps.sh --web
	@tools/web/smoke.sh

# The engine and game libraries compiled for the browser, without the page.
web-libs: web-deps
	@tools/web/build.sh --libs

# The browser build: build-web/game/app/index.html beside snake-arena.js,
# .wasm and .data. `apt-get source` is its only download.
web: web-deps
	@tools/web/build.sh

# The browser build in headless chromium on a fake hosting page. The frame
# step is compared with a native headless build's: NATIVE_APP, else the
# release build's (built here).
web-test: web
	@if [[ -z "$(NATIVE_APP)" ]]; then \
	  cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS) --target snake-arena; \
	fi
	@tools/web-test/run.sh $(or $(NATIVE_APP),build/release/app/snake-arena)

clean:
	rm -rf build build-web
