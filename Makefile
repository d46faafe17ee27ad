# The two commands: `make play` builds and opens the game; `make test` builds and runs every test,
# then the same suite again under AddressSanitizer and UndefinedBehaviorSanitizer. `make monkey` is
# the long random run over the sanitizer build (scripts/monkey), apart from `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: play test deps build build-asan monkey bench clean

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: build
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALVIRON_SANITIZE=ON > /dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

play: build
	./$(BUILD)/src/palviron --res $(BUILD)/resources

test: build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure -j $(JOBS)

# The sanitizer tree alone: the long run needs none of the normal build.
monkey: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALVIRON_SANITIZE=ON > /dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target palviron-test palviron-savecheck
	scripts/monkey $(ASAN_BUILD)/tests/palviron-test $(ASAN_BUILD)/tests/palviron-savecheck $(ASAN_BUILD)/monkey

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; ./$$b --res $(BUILD)/resources || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
