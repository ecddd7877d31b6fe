# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
# `make install` (PREFIX, DESTDIR), `make uninstall` and `make package` (a .deb) ship the game.
BUILD   ?= build
TYPE    ?= RelWithDebInfo
WERROR  ?= OFF
JOBS    ?= $(shell nproc)
UNITY   ?= ON
# Unity batches of 16 sources: the tree builds in under half the time (files whose file-local names clash with a
# neighbour's are listed in cmake/UnitySkips.cmake).
UNITY_FLAGS = -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=16
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=$(TYPE) -DSKYLOFT_WERROR=$(WERROR) $(UNITY_FLAGS)

WEB_BUILD ?= build-web
WEB_PORT  ?= 8088
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

PREFIX  ?= /usr/local
# What an install holds: the game, its icons and its manual page (no test, no benchmark).
GAME_TARGETS = --target skyloft skyloft_icons skyloft_manual

.PHONY: deps deps-play configure configure-play build play install uninstall package test-package test test-asan \
        bench fuzz fuzz-smoke clean web serve-web test-web leaderboard

# The Debian packages of tools/packages.txt by purpose: playing needs only [play]; the tests, the fuzzers and the
# leaderboard service add [test], the browser build [web].
deps:
	@bash tools/deps.sh play test
deps-play:
	@bash tools/deps.sh play

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null
configure-play: deps-play
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: configure-play
	@cmake --build $(BUILD) -j $(JOBS) $(GAME_TARGETS)
	./$(BUILD)/app/skyloft $(ARGS)

# The program in $(PREFIX)/games, its data in $(PREFIX)/share/games/skyloft, the desktop entry, icons and manual page
# under $(PREFIX)/share; DESTDIR=DIR stages the tree under DIR.
install: configure-play
	@cmake --build $(BUILD) -j $(JOBS) $(GAME_TARGETS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@cp $(BUILD)/install_manifest.txt $(BUILD)/make-install-manifest.txt

# Takes away what the last `make install` put there (its own list: `make package` rewrites CMake's with the
# package's /usr paths, which belong to dpkg).
uninstall:
	@cmake -DMANIFEST="$(BUILD)/make-install-manifest.txt" -DPREFIX="$(PREFIX)" -DDESTDIR="$(DESTDIR)" -P cmake/Uninstall.cmake

# $(BUILD)/skyloft_<version>_<arch>.deb: the same install under /usr, its library dependencies declared.
package: configure-play
	@cmake --build $(BUILD) -j $(JOBS) $(GAME_TARGETS)
	cd $(BUILD) && cpack -G DEB

# Installs the package with apt-get, plays it where no source tree is reachable, removes it (root: CI runs it),
# then installs it on a fresh Debian root of debootstrap's.
test-package: deps package
	bash tools/package-test.sh $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under the address and undefined-behaviour sanitizers. Debug at -O1 with line tables only,
# in unity batches and without the benchmarks: the tree builds in a third of the time and the sound renders still
# run at a usable speed.
test-asan: deps
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DSKYLOFT_ASAN=ON \
	  -DSKYLOFT_BENCH=OFF $(UNITY_FLAGS) -DSKYLOFT_WERROR=$(WERROR) > /dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The online leaderboard service with a local Redis (data under the build folder); the game reaches it with
# `--leaderboard http://127.0.0.1:8080`.
leaderboard: configure
	@cmake --build $(BUILD) -j $(JOBS) --target skyloft-leaderboard
	@bash tools/leaderboard.sh $(BUILD) $(ARGS)

bench: build
	./$(BUILD)/bench/skyloft_bench

fuzz: deps
	@bash fuzz/build.sh $(BUILD)-fuzz

fuzz-smoke: fuzz
	@mkdir -p $(BUILD)-fuzz/corpus-store $(BUILD)-fuzz/corpus-localization $(BUILD)-fuzz/corpus-boardsave $(BUILD)-fuzz/corpus-figures $(BUILD)-fuzz/corpus-replay
	./$(BUILD)-fuzz/store_decoder_fuzz -max_total_time=20 -max_len=4096 $(BUILD)-fuzz/corpus-store fuzz/corpus/store
	./$(BUILD)-fuzz/localization_reader_fuzz -max_total_time=15 -max_len=4096 $(BUILD)-fuzz/corpus-localization fuzz/corpus/localization
	./$(BUILD)-fuzz/board_save_fuzz -max_total_time=10 -max_len=4096 $(BUILD)-fuzz/corpus-boardsave fuzz/corpus/boardsave
	./$(BUILD)-fuzz/figure_catalogue_fuzz -max_total_time=10 -max_len=4096 $(BUILD)-fuzz/corpus-figures fuzz/corpus/figures
	./$(BUILD)-fuzz/replay_record_fuzz -max_total_time=10 -max_len=4096 $(BUILD)-fuzz/corpus-replay fuzz/corpus/replay

# The browser build (Emscripten, WebGL 2) into $(WEB_BUILD)/: index.html, skyloft.js/.wasm/.data and fonts/.
web:
	@bash tools/deps.sh play web
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" $(UNITY_FLAGS) -DSKYLOFT_WERROR=$(WERROR) > /dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the browser build on this machine only: open http://127.0.0.1:$(WEB_PORT)/
# With LEADERBOARD=ON the local leaderboard service (make leaderboard) is started behind the page, so the page and
# a desktop game started with --leaderboard http://127.0.0.1:$(LEADERBOARD_PORT) share their scores.
LEADERBOARD ?= OFF
LEADERBOARD_PORT ?= 8080
serve-web: web
ifeq ($(LEADERBOARD),ON)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) -j $(JOBS) --target skyloft-leaderboard
	@LEADERBOARD_PORT=$(LEADERBOARD_PORT) bash tools/leaderboard.sh $(BUILD) & leaderboard=$$!; \
	  trap 'kill $$leaderboard 2>/dev/null; wait $$leaderboard 2>/dev/null' EXIT INT TERM; \
	  node tools/web/serve.mjs $(WEB_BUILD) $(WEB_PORT) --leaderboard http://127.0.0.1:$(LEADERBOARD_PORT)
else
	node tools/web/serve.mjs $(WEB_BUILD) $(WEB_PORT)
endif

# The browser build in headless Chromium through puppeteer-core (the pinned tools/web/package-lock.json). The
# leaderboard part plays the desktop game and the service of $(BUILD) against the page.
test-web: web configure
	@cmake --build $(BUILD) -j $(JOBS) --target skyloft skyloft-leaderboard
	cd tools/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
	node tools/web/browser-test.mjs $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-fuzz $(BUILD)-asan $(WEB_BUILD)
