#!/usr/bin/env python3
"""Checks the layers of a build: every folder of the programs is a layer, no
two layers see each other, and a layer's include root refuses every folder
it does not stand on, which is tried with a real include of one header of
each. --show prints one refused include for every pair of layers, the lower
one trying to reach the higher.

    tools/check-layers.py [--show] BUILD_DIR...
"""
import os
import subprocess
import tempfile
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM_TOPS = ["base", "setup", "uninstall", "setupkit"]


def source_folders():
    """Every folder of the programs that holds C++ files, as "top/folder"."""
    found = set()
    for top in PROGRAM_TOPS:
        for entry in sorted(os.listdir(os.path.join(ROOT, top))):
            path = os.path.join(ROOT, top, entry)
            if os.path.isdir(path) and any(name.endswith((".h", ".cpp")) for name in os.listdir(path)):
                found.add(top + "/" + entry)
    return found


def layers_of(build):
    """Each layer of a build: its own folder and the folders it sees."""
    layers = {}
    folder = os.path.join(build, "layers")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".layer"):
            with open(os.path.join(folder, name)) as manifest:
                lines = [line.strip() for line in manifest if line.strip()]
            layers[name[: -len(".layer")]] = (lines[0], set(lines))
    return layers


def a_header(folder):
    return sorted(name for name in os.listdir(os.path.join(ROOT, folder)) if name.endswith(".h"))[0]


def preprocess(build, layer, text):
    # From a folder outside the tree: a quoted include looks in the current
    # folder first, as a file's include looks in the file's own folder.
    return subprocess.run(
        ["clang++", "-E", "-x", "c++", "-", "-I", os.path.abspath(os.path.join(build, "layers", layer)),
         "-o", os.devnull],
        input=text, capture_output=True, text=True, cwd=tempfile.gettempdir())


def reached(build, layer, folders):
    """The folders one header of which the layer's include root finds, asked
    of the preprocessor in one run."""
    probes = "".join('#if __has_include("%s/%s")\n#warning REACHED %s\n#endif\n' % (f, a_header(f), f)
                     for f in sorted(folders))
    result = preprocess(build, layer, probes)
    return {line.split("REACHED ", 1)[1].split()[0] for line in result.stderr.splitlines() if "REACHED " in line}


def refusal(build, layer, folder):
    """What the compiler says to a real include of one header of the folder."""
    result = preprocess(build, layer, '#include "%s/%s"\n' % (folder, a_header(folder)))
    return result.stderr.splitlines()[0].split(": ", 1)[-1] if result.returncode != 0 else "found"


def main(arguments):
    show = "--show" in arguments
    builds = [argument for argument in arguments if argument != "--show"]
    problems = []
    folders = source_folders()
    for build in builds:
        layers = layers_of(build)
        own = {layer: folder for layer, (folder, _) in layers.items()}
        missing = folders - set(own.values()) if "WIN32" in open(os.path.join(build, "CMakeCache.txt")).read() else set()
        for folder in sorted(missing):
            problems.append("%s: %s is no layer" % (build, folder))
        for layer, (folder, sees) in layers.items():
            for other, (other_folder, other_sees) in layers.items():
                if other != layer and other_folder in sees and folder in other_sees:
                    problems.append("%s: %s and %s see each other" % (build, layer, other))
            for target in sorted(reached(build, layer, folders - sees)):
                problems.append("%s: %s reaches %s" % (build, layer, target))
            if show:
                for other_folder, other_sees in layers.values():
                    if folder in other_sees and other_folder != folder:
                        print("%-18s -> %-18s %s" % (folder, other_folder, refusal(build, layer, other_folder)))
        print("layers: %s: %d layers, each refuses the %s" % (build, len(layers), "folders it does not stand on"))
    for problem in problems:
        print("layers: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
