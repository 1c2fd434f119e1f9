# make demo: builds everything and runs the demo installation.
# make test: builds everything and runs the tests under Wine.
.PHONY: all deps build test demo clean

all: build

deps:
	@tools/deps.sh

build: deps
	@tools/build.sh

test: build
	@tools/run-tests.sh

demo: build
	@tools/demo.sh

clean:
	rm -rf build dist
