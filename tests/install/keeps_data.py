"""Installing, reinstalling, uninstalling and cleaning never lose a data file.

Runs the very steps the Makefile's targets run (`cmake --install`, desktop/uninstall.cmake,
scripts/clean) against temporary folders: a program folder that holds results, a learner list,
a teacher's set and a shipped set changed by hand keeps all of them through a reinstall and an
uninstall, and a build folder with data files in its program folder keeps them through a clean.
The installed desktop entry passes desktop-file-validate and names the installed program.

    keeps_data.py BUILD_FOLDER SOURCE_FOLDER
"""

import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

build, source = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def run(*command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def install(prefix):
    run("cmake", "--install", build, "--prefix", prefix)


# A results file, a learner list with a learner's file, a teacher's set, the remains of an
# unreadable file, a learner's file kept aside: bytes that must come through every step
# unchanged.
DATA = {
    "piyo2.dat": b'1\r\n"\x82\xbd\x82\xeb\x82\xa4"\r\n"2026/12/20"\r\n"\x82P\x94N"\r\n"x"\r\n"70\x93_"\r\n',
    "k0siyou.dat": b" 1 \r\n\x82\xbd\x82\xeb\x82\xa4\r\n",
    "\u305f\u308d\u3046.dat": b" 0 \r\n",
    "\u308f\u305f\u3057\u306e\u3082\u3093\u3060\u3044.kam": b'0\r\n"\x83\x84\x83}","\x8eR",1,2\r\n',
    "piyo2.dat.\u3088\u3081\u306a\u3044": b"garbage",
    "\u3058\u308d\u3046.dat.\u30ea\u30b9\u30c8\u306b\u306a\u3044": b" 0 \r\n",
}


def plant(folder):
    for name, data in DATA.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def check_data(folder, step):
    for name, data in DATA.items():
        path = os.path.join(folder, name)
        check(os.path.exists(path) and open(path, "rb").read() == data,
              f"{step}: {name} is not as it was")


# The plugins the program loads from its folder on first use.
PLUGINS = ("libpiyomoji-sound.so", "libpiyomoji-print.so", "libpiyomoji-zinnia.so",
           "libpiyomoji-mecab.so")


def copy_products(built, folder):
    """The build's program folder as the build made it: the program, its plugins, the sounds
    and the shipped sets, without whatever a run there may have left."""
    os.makedirs(folder)
    for name in os.listdir(built):
        path = os.path.join(built, name)
        original = [os.path.join(source, part, name) for part in ("assets", "sets")]
        if name == "piyomoji" or name in PLUGINS or any(
                os.path.isfile(o) and filecmp.cmp(path, o, False) for o in original):
            shutil.copy2(path, folder)


def shipped_sets():
    return sorted(os.path.basename(p) for p in glob.glob(os.path.join(source, "sets", "*.ka[1-6]")))


with tempfile.TemporaryDirectory() as root:
    prefix = os.path.join(root, "prefix")
    folder = os.path.join(prefix, "share", "piyomoji")
    sets = shipped_sets()

    # A first install: the program, its plugins, its sounds, every shipped set, the entry and
    # the icons.
    install(prefix)
    check(os.access(os.path.join(folder, "piyomoji"), os.X_OK), "no program installed")
    for name in PLUGINS:
        check(os.path.exists(os.path.join(folder, name)), f"{name} not installed")
    for name in ("seikai.wav", "matigai.wav"):
        check(os.path.exists(os.path.join(folder, name)), f"{name} not installed")
    for name in sets:
        check(filecmp.cmp(os.path.join(folder, name), os.path.join(source, "sets", name), False),
              f"shipped set {name} not installed")
    entry = os.path.join(prefix, "share", "applications", "piyomoji.desktop")
    check(os.path.exists(entry), "no desktop entry")
    validate = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    check(validate.returncode == 0 and not validate.stdout.strip(),
          f"desktop-file-validate: {validate.stdout}{validate.stderr}")
    text = open(entry, encoding="utf-8").read()
    check(f'Exec="{folder}/piyomoji"' in text, "the entry does not start the installed program")
    check("Name=ぴよもじ" in text and "Categories=Education;" in text, "the entry's name or category")
    for icon in ("scalable/apps/piyomoji.svg", "48x48/apps/piyomoji.png", "256x256/apps/piyomoji.png"):
        check(os.path.exists(os.path.join(prefix, "share", "icons", "hicolor", icon)), f"no icon {icon}")

    # The program's data, a shipped set changed by hand, and one written over by hand.
    plant(folder)
    changed = sets[0]
    with open(os.path.join(folder, changed), "ab") as out:
        out.write(b"\r\n")
    changed_bytes = open(os.path.join(folder, changed), "rb").read()
    outdated = sets[1]
    with open(os.path.join(folder, outdated), "wb") as out:
        out.write(b"0\r\n")
    # ...which was not ours as installed, so it counts as changed too; an unchanged shipped set
    # removed by hand comes back.
    os.remove(os.path.join(folder, sets[2]))

    install(prefix)
    check_data(folder, "reinstall")
    check(open(os.path.join(folder, changed), "rb").read() == changed_bytes,
          "reinstall replaced a shipped set changed in the program's folder")
    check(open(os.path.join(folder, outdated), "rb").read() == b"0\r\n",
          "reinstall replaced a shipped set written over in the program's folder")
    check(os.path.exists(os.path.join(folder, sets[2])), "reinstall did not bring back a shipped set")

    run("cmake", f"-DPREFIX={prefix}", "-P", os.path.join(source, "desktop", "uninstall.cmake"))
    check_data(folder, "uninstall")
    check(os.path.exists(os.path.join(folder, changed)), "uninstall removed a changed shipped set")
    check(open(os.path.join(folder, outdated), "rb").read() == b"0\r\n",
          "uninstall removed a shipped set written over in the program's folder")
    check(not os.path.exists(os.path.join(folder, "piyomoji")), "uninstall left the program")
    for name in PLUGINS:
        check(not os.path.exists(os.path.join(folder, name)), f"uninstall left {name}")
    check(not os.path.exists(os.path.join(folder, sets[2])), "uninstall left a shipped set")
    check(not os.path.exists(entry), "uninstall left the desktop entry")
    check(not glob.glob(os.path.join(prefix, "share", "icons", "hicolor", "*", "apps", "piyomoji.*")),
          "uninstall left an icon")

    # Nothing of ours left: the folder goes too.
    bare = os.path.join(root, "bare")
    install(bare)
    run("cmake", f"-DPREFIX={bare}", "-P", os.path.join(source, "desktop", "uninstall.cmake"))
    check(not os.path.exists(os.path.join(bare, "share", "piyomoji")), "an empty program folder stayed")

    # A build folder whose program folder was used, with data in a folder of its own inside
    # it and a backup elsewhere in the tree: clean keeps the data files, nothing else.
    tree = os.path.join(root, "build")
    built = os.path.join(tree, "piyomoji")
    copy_products(os.path.join(build, "piyomoji"), built)
    os.makedirs(os.path.join(tree, "tests", "e2e-shots"))
    open(os.path.join(tree, "CMakeCache.txt"), "w").close()
    inner = os.path.join(built, "1くみ")
    backup = os.path.join(tree, "backup")
    for data_folder in (built, inner, backup):
        os.makedirs(data_folder, exist_ok=True)
        plant(data_folder)
    run("bash", os.path.join(source, "scripts", "clean"), tree)
    for data_folder in (built, inner, backup):
        check_data(data_folder, f"clean, {os.path.relpath(data_folder, tree)}")
    left = sorted(os.listdir(tree))
    check(left == ["backup", "piyomoji"], f"clean left {left} beside the program folder")
    check(sorted(os.listdir(built)) == sorted(list(DATA) + ["1くみ"]),
          f"clean left {sorted(os.listdir(built))}")
    # Told, not cleaned: the data files are named and stay, nothing else goes either.
    before = sorted(os.path.relpath(os.path.join(d, f), tree)
                    for d, _, files in os.walk(tree) for f in files)
    told = run("bash", os.path.join(source, "scripts", "clean"), "--tell", folder, tree)
    after = sorted(os.path.relpath(os.path.join(d, f), tree)
                   for d, _, files in os.walk(tree) for f in files)
    check(after == before, "clean --tell changed the build folder")
    check(folder in told and os.path.join(backup, "k0siyou.dat") in told,
          f"clean --tell did not name the data files: {told}")
    # A build folder without data goes whole.
    shutil.rmtree(tree)
    copy_products(os.path.join(build, "piyomoji"), built)
    run("bash", os.path.join(source, "scripts", "clean"), tree)
    check(not os.path.exists(tree), "clean left a build folder that held no data")

sys.exit(1 if failures else 0)
