#!/usr/bin/env python3
"""Measures setup.exe side by side with what it is compared against.

Run by tools/bench.sh, which builds the programs and starts Wine. Every
figure alternates its sides run by run (the order turns each round), so that
both see the same load of the machine, and every run is checked: a run that
did not install what it should stops the benchmark rather than counting as
fast.

Environment:
  BENCH_RUNS        runs of each side per figure (default 7; P5 runs three
                    times as many, as each is short and noisy)
  BENCH_SCALE_RUNS  runs of each size of the per-line figure (default 2)
  BENCH_QUICK=1     small fixtures and 3 runs, for trying a change
  BENCH_ONLY        comma-separated figures to run: P6,P1,P2,P4,P5,SCALE
                    (P6, the sizes of the 32-bit programs and what the one
                    file adds to the application, runs nothing)
  BENCH_BEFORE      another setup.exe, run as a third side of every figure
"""

import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import time
import zipfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "win64", "bin")
WORK = os.path.join(ROOT, "build", "bench")
LOADER = os.environ.get("WINE_LOADER", "/usr/lib/wine/wine64")
PREFIX = os.environ["WINEPREFIX"]
OUT_WINDOWS = "C:\\bench-out"
OUT_LINUX = os.path.join(PREFIX, "drive_c", "bench-out")

QUICK = os.environ.get("BENCH_QUICK") == "1"
RUNS = int(os.environ.get("BENCH_RUNS", "3" if QUICK else "7"))
SCALE_RUNS = int(os.environ.get("BENCH_SCALE_RUNS", "1" if QUICK else "2"))
ONLY = [f for f in os.environ.get("BENCH_ONLY", "P6,P1,P2,P4,P5,SCALE").upper().split(",") if f]
BEFORE = os.environ.get("BENCH_BEFORE", "")
SMALL_FILES = 100 if QUICK else 400
BIG_BYTES = (20 if QUICK else 200) * 1024 * 1024
SCALE_SIZES = [100, 400] if QUICK else [100, 400, 1600]
LINE_PAUSE_MS = 50.0
ENTRY_TIME = (2020, 1, 2, 3, 4, 6)

GOALS = {
    "P1": ("<=", 1.05),
    "P2": (">=", 1.0),
    "P4": ("<", 1.0),
    "P5": ("<=", 1.1),
    "P5 one file": ("<=", 1.2),
    "P6": ("<=", 1.0),
}

# What a download may carry beyond the application, and the tray utility's
# size, for the 32-bit programs as shipped.
SETUP_OVERHEAD_GOAL = 400 * 1024
LINTREL_GOAL = 64 * 1024


class RunFailed(Exception):
    pass


# ---------------------------------------------------------------- fixtures


def word_text(size, seed):
    """Text of random words: compressible by deflate, but not trivially."""
    rng = random.Random(seed)
    letters = "abcdefghijklmnopqrstuvwxyz"
    vocabulary = ["".join(rng.choice(letters) for _ in range(rng.randint(2, 11))) for _ in range(6000)]
    vocabulary += [str(rng.randint(0, 99999)) for _ in range(2000)]
    parts, length = [], 0
    while length < size:
        chunk = " ".join(rng.choices(vocabulary, k=4096)) + "\r\n"
        parts.append(chunk)
        length += len(chunk)
    return "".join(parts).encode("ascii")[:size]


def big_data(size):
    """A stream of size bytes: a 16 MiB base of word text, repeated with a
    new rotation and a sprinkling of changed bytes each round. Repeats lie
    further apart than deflate's 32 KiB window, so every round costs it as
    much as fresh text."""
    base = word_text(16 * 1024 * 1024, 1)
    rng = random.Random(2)
    out = bytearray()
    while len(out) < size:
        shift = rng.randrange(len(base))
        block = bytearray(base[shift:] + base[:shift])
        for _ in range(4096):
            block[rng.randrange(len(block))] = rng.randrange(256)
        out += block
    return bytes(out[:size])


def write_zip(path, entries):
    """entries: (name, bytes). Written only when missing or different."""
    stamp = path + ".stamp"
    signature = repr([(name, len(data), zlib.crc32(data)) for name, data in entries])
    if os.path.exists(path) and os.path.exists(stamp) and open(stamp).read() == signature:
        return
    with zipfile.ZipFile(path + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, ENTRY_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)
    os.replace(path + ".part", path)
    with open(stamp, "w") as f:
        f.write(signature)


def setup_ini(target, folder_lines, file_lines):
    lines = [
        "[GENERAL_INFO]",
        "ProductName=Bench",
        "ProductVersion=1.0",
        "[SETUP_INFO]",
        "EnableUninstaller=No",
        "SetupType=1",
        "DefaultInstallationPath=" + target,
        "DefaultSetupLanguage=English",
        "SetupLanguages=English",
        "[DIALOGS]",
        "SplashWindow=No",
        "SetupWindow=No",
        "[APPLICATION_FOLDERS]",
    ]
    lines += folder_lines
    lines.append("[APPLICATION_FILES]")
    lines += file_lines
    return "\r\n".join(lines) + "\r\n"


def programs_into(folder):
    """The sides' setup programs beside the script they read."""
    shutil.copy2(os.path.join(BIN, "setup.exe"), os.path.join(folder, "setup.exe"))
    if BEFORE:
        shutil.copy2(BEFORE, os.path.join(folder, "setup-before.exe"))


class Fixture:
    """A setup folder: script, language file, archive and the programs."""

    def __init__(self, name, entries, expected):
        self.name = name
        self.folder = os.path.join(WORK, name)
        self.target_windows = OUT_WINDOWS + "\\" + name
        self.target_linux = os.path.join(OUT_LINUX, name)
        # name in the target folder -> (size, crc)
        self.expected = expected
        os.makedirs(self.folder, exist_ok=True)
        write_zip(os.path.join(self.folder, "setup.zip"), entries)
        file_lines = [
            "%d,%s,%%AppDir%%\\%s,0,0" % (i + 1, entry, entry) for i, entry in enumerate(sorted(expected))
        ]
        with open(os.path.join(self.folder, "Setup.ini"), "w", newline="") as f:
            f.write(setup_ini(self.target_windows, ["%AppDir%"], file_lines))
        with open(os.path.join(self.folder, "English.dat"), "w", newline="") as f:
            f.write("[PROCESS_DIALOG]\r\nDialog_Title=Installing\r\nCancel=Cancel\r\n")
        programs_into(self.folder)

    def lines(self):
        return len(self.expected) + 1

    def clean(self):
        shutil.rmtree(self.target_linux, ignore_errors=True)

    def verify(self, folder, with_log=True):
        """The run installed every file whole, and nothing else."""
        present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
        wanted = set(self.expected) | ({"setup.log"} if with_log else set())
        if present != wanted:
            missing = sorted(wanted - present)[:5]
            extra = sorted(present - wanted)[:5]
            raise RunFailed("%s: missing %s, unexpected %s" % (folder, missing, extra))
        for name, (size, crc) in self.expected.items():
            path = os.path.join(folder, name)
            if os.path.getsize(path) != size:
                raise RunFailed("%s: %d bytes, not %d" % (path, os.path.getsize(path), size))
            with open(path, "rb") as f:
                actual = 0
                while True:
                    chunk = f.read(1 << 20)
                    if not chunk:
                        break
                    actual = zlib.crc32(chunk, actual)
            if actual != crc:
                raise RunFailed("%s: CRC %08x, not %08x" % (path, actual, crc))


def small_fixture(name, count):
    entries, expected = [], {}
    text = word_text(count * 1024 + 4096, 3)
    for i in range(count):
        entry = "f%05d.txt" % i
        data = text[i * 1024 : (i + 1) * 1024]
        entries.append((entry, data))
        expected[entry] = (len(data), zlib.crc32(data))
    return Fixture(name, entries, expected)


def one_entry_fixture(name, data):
    return Fixture(name, [("big.bin", data)], {"big.bin": (len(data), zlib.crc32(data))})


# ---------------------------------------------------------------- running


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def benchrun(arguments, cwd):
    command = [LOADER, os.path.join(BIN, "bench_run.exe")] + arguments
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=900)
    values = {}
    for line in result.stdout.splitlines():
        for field in line.split():
            if "=" in field:
                key, value = field.split("=", 1)
                values[key] = value
    if "ms" not in values:
        raise RunFailed("bench_run %s: %s %s" % (" ".join(arguments), result.stdout.strip(), result.stderr.strip()[-400:]))
    return values


def load():
    return os.getloadavg()[0]


class Side:
    """One program of a comparison: how to prepare, run and check it."""

    def __init__(self, name, run, prepare=lambda: None, check=lambda values: None):
        self.name = name
        self.run = run
        self.prepare = prepare
        self.check = check


def alternate(figure, sides, runs):
    """Runs every side once per round, the order turning each round.
    Returns {side: [values...]} and the load average of every round."""
    results = {side.name: [] for side in sides}
    loads = []
    for round_number in range(runs):
        turn = round_number % len(sides)
        ordered = sides[turn:] + sides[:turn]
        round_load = load()
        loads.append(round_load)
        parts = []
        for side in ordered:
            side.prepare()
            values = side.run()
            side.check(values)
            results[side.name].append(values)
            parts.append("%s %.0f ms" % (side.name, float(values["ms"])))
        print("  %s run %d/%d (load %.2f): %s" % (figure, round_number + 1, runs, round_load, ", ".join(parts)), flush=True)
    return results, loads


def silent_setup_side(fixture, program, label):
    def run():
        return benchrun(["run", os.path.join(fixture.folder, program)], fixture.folder)

    def check(values):
        if values.get("exit") != "0":
            raise RunFailed("%s ended with %s" % (label, values.get("exit")))
        fixture.verify(fixture.target_linux)

    return Side(label, run, fixture.clean, check)


def setup_sides(fixture, label="setup"):
    sides = [silent_setup_side(fixture, "setup.exe", label)]
    if BEFORE:
        sides.append(silent_setup_side(fixture, "setup-before.exe", label + "-before"))
    return sides


# ---------------------------------------------------------------- report


def median(values):
    return statistics.median(values)


def spread(values):
    return "%.3g..%.3g" % (min(values), max(values))


def milliseconds(results, side):
    return [float(v["ms"]) for v in results[side]]


def ratios(results, numerator, denominator):
    return [a / b for a, b in zip(milliseconds(results, numerator), milliseconds(results, denominator))]


def verdict(figure, value):
    relation, goal = GOALS[figure]
    met = {"<=": value <= goal, ">=": value >= goal, "<": value < goal}[relation]
    return "%s %g" % (relation, goal), "met" if met else "NOT met"


TABLE = []


def report(figure, text, value, extra=""):
    goal, met = verdict(figure, value)
    print("%s: %s | ratio %.3f | goal %s: %s%s" % (figure, text, value, goal, met, extra), flush=True)
    TABLE.append((figure, text.replace(" | ", "; "), "%.3f" % value, goal, met))


def side_text(results, side, unit=1000.0, suffix="s"):
    values = [m / unit for m in milliseconds(results, side)]
    return "%s %.3f %s (%s, n=%d)" % (side, median(values), suffix, spread(values), len(values))


# ---------------------------------------------------------------- figures


def figure_p6():
    """Sizes of the shipped 32-bit programs, and what the one file adds to
    the application: its size minus the application's own entries as packed
    (every entry of setup.zip but the uninstaller), so setup.exe, the packed
    uninstaller, the script, its files, the archive's structure and the
    signature."""
    dist = os.path.join(ROOT, "dist", "win32")
    sizes = {name: os.path.getsize(os.path.join(dist, name))
             for name in ("setup.exe", "uninstall.exe", "Lintrel.exe", "Trayvik-Setup.exe")}
    with zipfile.ZipFile(os.path.join(dist, "package", "setup.zip")) as archive:
        entries = archive.infolist()
    application = sum(e.compress_size for e in entries if e.filename.lower().rsplit("/", 1)[-1] != "uninstall.exe")
    uninstaller = sum(e.compress_size for e in entries if e.filename.lower().rsplit("/", 1)[-1] == "uninstall.exe")
    overhead = sizes["Trayvik-Setup.exe"] - application
    print("P6: setup.exe %d B, uninstall.exe %d B (%d B packed), Lintrel.exe %d B, Trayvik-Setup.exe %d B"
          % (sizes["setup.exe"], sizes["uninstall.exe"], uninstaller, sizes["Lintrel.exe"],
             sizes["Trayvik-Setup.exe"]), flush=True)
    report("P6", "the one file adds %d B to the application's %d B, goal %d B" % (overhead, application,
                                                                                  SETUP_OVERHEAD_GOAL),
           overhead / SETUP_OVERHEAD_GOAL)
    report("P6", "Lintrel.exe %d B, goal %d B" % (sizes["Lintrel.exe"], LINTREL_GOAL),
           sizes["Lintrel.exe"] / LINTREL_GOAL)


def figure_p1():
    fixture = small_fixture("p1", SMALL_FILES)
    loop = Side(
        "sleep-loop",
        lambda: benchrun(["run", windows_path(os.path.join(BIN, "bench_sleep_loop.exe")), str(fixture.lines())], WORK),
    )
    sides = setup_sides(fixture) + [loop]
    results, loads = alternate("P1", sides, RUNS)
    for side in [s.name for s in sides if s is not loop]:
        per_run = ratios(results, side, "sleep-loop")
        nominal = median(milliseconds(results, side)) / (fixture.lines() * LINE_PAUSE_MS)
        report(
            "P1",
            "%s lines: %s | %s | per-run ratios %s | load %s"
            % (fixture.lines(), side_text(results, side), side_text(results, "sleep-loop"), spread(per_run), spread(loads)),
            median(per_run),
            " | against %d x 50 ms: %.3f" % (fixture.lines(), nominal),
        )
    pause = median(milliseconds(results, "sleep-loop")) / fixture.lines()
    print("  the bare loop costs %.2f ms a pause" % pause)
    return pause


def miniunz_side(fixture, label):
    out_name = fixture.name + "-miniunz"
    out = os.path.join(OUT_LINUX, out_name)

    def prepare():
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)

    def check(values):
        if values.get("exit") != "0":
            raise RunFailed("miniunz ended with %s" % values.get("exit"))
        fixture.verify(out, with_log=False)

    def run():
        program = windows_path(os.path.join(BIN, "bench_miniunz.exe"))
        return benchrun(["run", program, "-x", "-o", "setup.zip", "-d", OUT_WINDOWS + "\\" + out_name], fixture.folder)

    return Side(label, run, prepare, check)


def figure_p2_p4():
    data = big_data(BIG_BYTES)
    big = one_entry_fixture("p2", data)
    del data
    small = one_entry_fixture("p4", big_data(1024 * 1024))
    miniunz = miniunz_side(big, "miniunz")
    miniunz_small = miniunz_side(small, "miniunz")
    sides = setup_sides(big) + [miniunz]
    if "P2" in ONLY or "P4" in ONLY:
        results, loads = alternate("P2", sides, RUNS)
    if "P2" in ONLY:
        for side in [s.name for s in sides if s is not miniunz]:
            per_run = ratios(results, "miniunz", side)
            report(
                "P2",
                "%d MiB entry: %s | %s | per-run ratios %s | load %s"
                % (BIG_BYTES >> 20, side_text(results, "miniunz"), side_text(results, side), spread(per_run), spread(loads)),
                median(per_run),
            )
    if "P4" in ONLY:
        small_results, small_loads = alternate("P4", setup_sides(small) + [miniunz_small], RUNS)
        if "P2" in ONLY:
            # What the two entries' difference costs each program is the
            # work on the bytes alone; what the 1 MiB entry costs is mostly
            # the program's start and end, and setup's pause after its line.
            for side in [s.name for s in sides]:
                big_ms = median(milliseconds(results, side))
                small_ms = median(milliseconds(small_results, side))
                print("P2 floor: %s: 1 MiB entry %.0f ms (start, end, pause), the other %d MiB %.0f ms"
                      % (side, small_ms, (BIG_BYTES >> 20) - 1, big_ms - small_ms), flush=True)
        for side in [s.name for s in setup_sides(big)]:
            for counter in ("peak_ws", "peak_pagefile"):
                big_peaks = [int(v[counter]) for v in results[side]]
                small_peaks = [int(v[counter]) for v in small_results[side]]
                difference = (median(big_peaks) - median(small_peaks)) / (1024 * 1024)
                report(
                    "P4",
                    "%s %s: %d MiB entry %.2f MiB (%s), 1 MiB entry %.2f MiB (%s) | difference in MiB"
                    % (side, counter, BIG_BYTES >> 20, median(big_peaks) / 2**20,
                       spread([p / 2**20 for p in big_peaks]), median(small_peaks) / 2**20,
                       spread([p / 2**20 for p in small_peaks])),
                    difference,
                )


def figure_p5():
    folder = os.path.join(WORK, "p5")
    package = os.path.join(ROOT, "dist", "win64", "package")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(package, folder)
    # The earlier-installation question would come before the first page
    # when the prefix holds an installation of the demo; the benchmark
    # measures the way to the first page of a first installation.
    script = os.path.join(folder, "Setup.ini")
    with open(script, newline="") as f:
        text = f.read()
    with open(script, "w", newline="") as f:
        f.write(text.replace("EnableUninstaller=Yes", "EnableUninstaller=No"))
    programs_into(folder)

    def page_side(label, program, caption):
        return Side(label, lambda: benchrun(["first-page", caption, program], folder))

    sides = [page_side("setup", os.path.join(folder, "setup.exe"), "Language")]
    if BEFORE:
        sides.append(page_side("setup-before", os.path.join(folder, "setup-before.exe"), "Language"))
    sides.append(page_side("bare", windows_path(os.path.join(BIN, "bench_bare_dialog.exe")), "Select Language"))
    one_file = page_side("one file", one_file_of(text.replace("EnableUninstaller=Yes", "EnableUninstaller=No")),
                         "Language")
    # Ended at its first page, the launcher cannot remove the folder of its
    # parts: the benchmark does, so that the prefix keeps none.
    one_file.check = lambda values: remove_parts_folders()
    sides.append(one_file)
    # Half a second a run, and the noisiest figure: three times the runs.
    results, loads = alternate("P5", sides, 3 * RUNS)
    for side in [s.name for s in sides if s.name not in ("bare", "one file")]:
        per_run = ratios(results, side, "bare")
        # The load of the machine only ever adds to a start: the fastest runs
        # of each side are the least disturbed.
        fastest = min(milliseconds(results, side)) / min(milliseconds(results, "bare"))
        report(
            "P5",
            "first page: %s | %s | per-run ratios %s | fastest runs %.3f | load %s"
            % (side_text(results, side, 1.0, "ms"), side_text(results, "bare", 1.0, "ms"), spread(per_run), fastest,
               spread(loads)),
            median(per_run),
        )
    per_run = ratios(results, "one file", "setup")
    report(
        "P5 one file",
        "first page: %s | %s | per-run ratios %s | load %s"
        % (side_text(results, "one file", 1.0, "ms"), side_text(results, "setup", 1.0, "ms"), spread(per_run),
           spread(loads)),
        median(per_run),
    )


def remove_parts_folders():
    """The folders of one-file parts below the prefix's temporary folders."""
    users = os.path.join(PREFIX, "drive_c", "users")
    for user in os.listdir(users) if os.path.isdir(users) else []:
        temp = os.path.join(users, user, "Temp")
        for name in os.listdir(temp) if os.path.isdir(temp) else []:
            if re.fullmatch(r"setup-\d+-\d+-\d+", name):
                shutil.rmtree(os.path.join(temp, name), ignore_errors=True)


def one_file_of(script):
    """The demo as one file, packed by setupkit with the script given, from
    the x86_64 programs: what the launcher costs a start, its check and
    extraction of the parts included."""
    folder = os.path.join(WORK, "p5-one")
    shutil.rmtree(folder, ignore_errors=True)
    demo, staging = os.path.join(folder, "demo"), os.path.join(folder, "staging")
    shutil.copytree(os.path.join(ROOT, "demo"), demo)
    with open(os.path.join(demo, "Setup.ini"), "w", newline="") as f:
        f.write(script)
    shutil.copytree(os.path.join(ROOT, "demo", "app"), staging)
    dist = os.path.join(ROOT, "dist", "win64")
    for program in ("Lintrel.exe", "uninstall.exe"):
        shutil.copy2(os.path.join(dist, program), staging)
    single = os.path.join(folder, "Trayvik-Setup.exe")
    subprocess.run([os.path.join(ROOT, "dist", "native", "setupkit"), "pack", demo, "--files", staging, "--out",
                    os.path.join(folder, "out"), "--setup", os.path.join(BIN, "setup.exe"), "--single-file", single],
                   check=True, stdout=subprocess.DEVNULL)
    return single


def figure_scale(pause):
    """The cost of a file line beyond its pause, for growing scripts: the
    whole run spread over its lines, and the growth from one size to the
    next, which leaves out the start and the end of the program."""
    print("SCALE: cost of a file line beyond the pause (%.2f ms a pause, from the bare loop)" % pause)
    totals = {}
    for count in SCALE_SIZES:
        fixture = small_fixture("scale%d" % count, count)
        results, loads = alternate("SCALE %d" % count, setup_sides(fixture), SCALE_RUNS)
        for side in results:
            totals.setdefault(side, []).append((count, median(milliseconds(results, side)), loads))
    cells = []
    for side, rows in totals.items():
        previous = None
        for count, total, loads in rows:
            per_line = (total - (count + 1) * pause) / count
            growth = ""
            if previous:
                added = count - previous[0]
                marginal = (total - previous[1] - added * pause) / added
                growth = ", %.2f ms a line from %d to %d files" % (marginal, previous[0], count)
                cells.append("%s %d-%d: %.2f ms" % (side, previous[0], count, marginal))
            print("SCALE: %s %5d files: %.2f s, %.2f ms a line beyond the pause%s (load %s)"
                  % (side, count, total / 1000, per_line, growth, spread(loads)), flush=True)
            previous = (count, total)
    TABLE.append(("SCALE", "a file line beyond its pause: " + "; ".join(cells), "", "flat", ""))


def prefix_description():
    # The server keeps the registry in memory: user.reg may not show the
    # settings yet, the registry itself does.
    query = subprocess.run([LOADER, "reg", "query", "HKCU\\Software\\Wine\\X11 Driver", "/v", "Managed"],
                           capture_output=True, text=True)
    managed = "N" if re.search(r"Managed\s+REG_SZ\s+N", query.stdout) else "Y (default)"
    wm = subprocess.run(["sh", "-c", "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null"], capture_output=True, text=True)
    has_wm = "window id" in wm.stdout
    return "prefix %s, X11 Managed=%s, window manager: %s, display %s" % (
        PREFIX, managed, "yes" if has_wm else "none", os.environ.get("DISPLAY"))


def main():
    os.makedirs(WORK, exist_ok=True)
    os.makedirs(OUT_LINUX, exist_ok=True)
    print("bench: %s" % prefix_description())
    print("bench: %d runs a figure, %d per size of the per-line figure%s%s; load at start %.2f, %d cores"
          % (RUNS, SCALE_RUNS, ", quick fixtures" if QUICK else "", ", third side " + BEFORE if BEFORE else "",
             load(), os.cpu_count()), flush=True)
    started = time.time()
    try:
        pause = None
        if "P6" in ONLY:
            figure_p6()
        if "P1" in ONLY:
            pause = figure_p1()
        if "P2" in ONLY or "P4" in ONLY:
            figure_p2_p4()
        if "P5" in ONLY:
            figure_p5()
        if "SCALE" in ONLY:
            figure_scale(pause or LINE_PAUSE_MS)
    except RunFailed as failure:
        print("bench: a run failed, no figures: %s" % failure, file=sys.stderr)
        return 1
    print()
    print("| figure | measured (median, spread, runs) | ratio | goal | |")
    print("|---|---|---|---|---|")
    for row in TABLE:
        print("| %s |" % " | ".join(row))
    print("bench: %.0f s in all" % (time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
