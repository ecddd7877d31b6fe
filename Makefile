# Two entry points: `make play` builds and starts the game, `make test` builds and runs every test.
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

.PHONY: deps configure build play test test-asan bench fuzz fuzz-smoke clean web serve-web test-web leaderboard

deps:
	@bash tools/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/app/skyloft $(ARGS)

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
	@mkdir -p $(BUILD)-fuzz/corpus-store $(BUILD)-fuzz/corpus-localization $(BUILD)-fuzz/corpus-boardsave $(BUILD)-fuzz/corpus-figures
	./$(BUILD)-fuzz/store_decoder_fuzz -max_total_time=20 -max_len=4096 $(BUILD)-fuzz/corpus-store fuzz/corpus/store
	./$(BUILD)-fuzz/localization_reader_fuzz -max_total_time=15 -max_len=4096 $(BUILD)-fuzz/corpus-localization fuzz/corpus/localization
	./$(BUILD)-fuzz/board_save_fuzz -max_total_time=10 -max_len=4096 $(BUILD)-fuzz/corpus-boardsave fuzz/corpus/boardsave
	./$(BUILD)-fuzz/figure_catalogue_fuzz -max_total_time=10 -max_len=4096 $(BUILD)-fuzz/corpus-figures fuzz/corpus/figures

# The browser build (Emscripten, WebGL 2) into $(WEB_BUILD)/: index.html, skyloft.js/.wasm/.data and fonts/.
web: deps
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
