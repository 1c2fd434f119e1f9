# make demo: builds everything and runs the demo installation.
# make test: builds everything, checks the formatting and runs the tests
# (the logic's natively, the rest under Wine).
# make format: formats the tree as .clang-format says.
.PHONY: all deps build test demo format clean

all: build

deps:
	@tools/deps.sh

build: deps
	@tools/build.sh

test: build
	@tools/check-format.sh
	@tools/run-tests.sh

format:
	@tools/check-format.sh --fix

demo: build
	@tools/demo.sh

clean:
	rm -rf build dist
