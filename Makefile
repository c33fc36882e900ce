# ぴよもじ: the two commands of the README, and the benchmark and fuzz builds.
#   make run        install what is missing, build, refresh the program's folder
#                   (PREFIX/share/piyomoji) from the build and start the program there
#   make test       install what is missing, build, run every test (also under ASan/UBSan)
#   make install    the program's folder, a desktop entry and the icon under PREFIX
#   make deb        the Debian package build-deb/piyomoji_VERSION_ARCH.deb, checked by lintian
#   make deb-chroot the package installed with apt-get on a fresh Debian 12 (debootstrap, as
#                   root), started as a pupil on a class folder and removed: a few minutes
#   make uninstall  takes the program, the entry and the icon away; keeps every data file
#   make bench      build the benchmarks in Release and run them, each on a virtual display
#   make fuzz       build the fuzz targets with clang's libFuzzer (FUZZ_SECONDS=60 to run each)
#   make drill      many processes driving the program's results screens and learner dialog on
#                   one shared folder at once, also with a copy frozen, clocks apart, copies
#                   killed at every step and on sshfs; counts what is lost
#                   (DRILL_PROCESSES=20 DRILL_ROUNDS=50; DRILL_FOLDER=DIR drills in a new
#                   folder inside DIR, a class's folder on a file server, say)
#   make format     formats every C++ file as .clang-format says (make test checks it)
#   make clean      removes the build folders, keeping any data file found in them
# The program's folder holds every data file the program writes; it lies outside the build
# folders, so no build target can remove it. PREFIX is ~/.local unless given.

JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 0
PREFIX ?= $(HOME)/.local
DRILL_PROCESSES ?= 20
DRILL_ROUNDS ?= 50
DRILL_FOLDER ?=
PROGRAM_FOLDER = $(PREFIX)/share/piyomoji

.PHONY: run test fuzz build clean deps deps-test deps-drill deps-fuzz deps-package deps-bench \
        install uninstall drill format deb deb-chroot

deps:
	@bash scripts/install-deps run
deps-test:
	@bash scripts/install-deps test
deps-drill:
	@bash scripts/install-deps drill
deps-fuzz:
	@bash scripts/install-deps fuzz
deps-package:
	@bash scripts/install-deps package
deps-bench:
	@bash scripts/install-deps bench

# The program and its plugins with what ships beside them; the tests are built by `make test`.
build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target program

run: build
	cmake --install build --prefix "$(PREFIX)" --component program
	@bash scripts/clean --tell "$(PROGRAM_FOLDER)" build
	cd "$(PROGRAM_FOLDER)" && ./piyomoji

install: build
	cmake --install build --prefix "$(PREFIX)"
	@bash scripts/clean --tell "$(PROGRAM_FOLDER)" build

uninstall:
	cmake -DPREFIX="$(PREFIX)" -P desktop/uninstall.cmake

# The Debian package, built in build-deb with the compiler and linker flags Debian builds its
# packages with (hardening included), then checked by lintian, whose errors fail the target.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: deps-package
	cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build build-deb -j $(JOBS) --target program
	cd build-deb && cpack
	lintian --fail-on error build-deb/piyomoji_*.deb
	@ls -l build-deb/piyomoji_*.deb

deb-chroot: deb
	@bash scripts/install-deps chroot
	bash tests/package/chroot.sh build-deb/piyomoji_*.deb

test: deps-test
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIYOMOJI_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# Every drill on a local folder (or in DRILL_FOLDER), then the classroom and the frozen copy on
# sshfs; each prints its figures, and the target fails when one of them misses its goals.
drill: deps-drill
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target drill
	@status=0; \
	build/tests/drill --processes $(DRILL_PROCESSES) --rounds $(DRILL_ROUNDS) \
	  $(if $(DRILL_FOLDER),--folder "$(DRILL_FOLDER)") || status=1; \
	bash tests/drill/on-sshfs build/tests/drill --processes $(DRILL_PROCESSES) \
	  --rounds $(DRILL_ROUNDS) --only classroom,frozen || status=1; \
	exit $$status

fuzz: deps-fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIYOMOJI_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_readers
	@if [ "$(FUZZ_SECONDS)" -gt 0 ]; then \
	  mkdir -p build-fuzz/corpus && \
	  build-fuzz/tests/fuzz/fuzz_readers -max_total_time=$(FUZZ_SECONDS) -dict=tests/fuzz/readers.dict \
	    build-fuzz/corpus tests/data tests/fuzz/seeds; \
	fi

# make bench   install what is missing, build in Release (build-bench), run every benchmark;
# each that needs a display starts an X server of its own and prints its figures with their
# goals.
.PHONY: bench
bench: deps-bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIYOMOJI_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target benchmarks
	@failed=0; while read -r benchmark; do \
	  "$$benchmark" </dev/null || failed=1; \
	done < build-bench/bench/benchmarks; exit $$failed

format: deps-test
	@bash scripts/check-format --fix

clean:
	@bash scripts/clean build build-sanitize build-bench build-fuzz build-deb
