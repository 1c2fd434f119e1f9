# make demo: builds everything and runs the demo installation.
# make test: builds everything, checks the formatting and the layers and runs
# the tests (the logic's natively, the rest under Wine).
# make format: formats the tree as .clang-format says.
# make fuzz: runs every fuzz target for FUZZ_SECONDS seconds (default 60).
# make bench: measures setup.exe under Wine against its floors and baselines
# (the pause loop, miniunz, a bare dialog); not part of make test.
.PHONY: all deps build test demo format fuzz bench clean

all: build

deps:
	@tools/deps.sh

build: deps
	@tools/build.sh

test: build
	@tools/check-format.sh
	@tools/check-layers.py build/native build/win32 build/win64
	@tools/fuzz.sh --replay
	@tools/run-tests.sh

fuzz: deps
	@tools/fuzz.sh

format:
	@tools/check-format.sh --fix

bench: build
	@tools/bench.sh

demo: build
	@tools/demo.sh

clean:
	rm -rf build dist
