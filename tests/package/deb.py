"""The Debian package: built by CPack from this build, its contents and control fields checked,
lintian without an error, then installed into a throw-away root with dpkg, started there as this
user and as one who owns nothing but a home (nobody, where the test runs as root) with a class's
folder named by the system's setting on a second path, removed and purged.

The root is an empty dpkg database in a temporary folder (dpkg --root), so the package's
dependencies are not there and are not asked for (--force-depends); what they would bring is
checked by name in the control fields instead. The program is started from the root as the
package installed it, on the offscreen platform, with a home of its own: it must find its
plugins and shipped files there, work in the data folder expected (told by its single-copy lock,
which is named after that folder), make the user's own data folder in the home where no setting
names one, and write nothing into the root. Removing takes every file but the settings file (a conffile, kept with an edit
made to it), and the user's data stay; purging takes the settings file too.

    deb.py BUILD_FOLDER SOURCE_FOLDER
"""

import glob
import hashlib
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time

build, source = sys.argv[1], sys.argv[2]
failures = []
TIMEOUT = 60


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)


def run(*command, ok=(0,), **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if result.returncode not in ok:
        sys.exit(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result


def package(out):
    run("cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out)
    debs = glob.glob(os.path.join(out, "piyomoji_*.deb"))
    if len(debs) != 1:
        sys.exit(f"cpack made {debs}")
    return debs[0]


def expected_files():
    plugins = [f"usr/lib/{arch()}/piyomoji/libpiyomoji-{name}.so"
               for name in ("sound", "print", "zinnia", "mecab")]
    sets = [f"usr/share/piyomoji/{name}" for name in os.listdir(os.path.join(source, "sets"))]
    icons = [f"usr/share/icons/hicolor/{size}x{size}/apps/piyomoji.png"
             for size in (16, 24, 32, 48, 64, 128, 256)]
    return set(["usr/bin/piyomoji", "usr/share/piyomoji/seikai.wav",
                "usr/share/piyomoji/matigai.wav", "usr/share/applications/piyomoji.desktop",
                "usr/share/icons/hicolor/scalable/apps/piyomoji.svg",
                "usr/share/doc/piyomoji/copyright", "usr/share/doc/piyomoji/changelog.gz",
                "usr/share/man/man1/piyomoji.1.gz", "etc/xdg/piyomoji/piyomoji.conf"]
               + plugins + sets + icons)


def arch():
    return run("dpkg-architecture", "-qDEB_HOST_MULTIARCH").stdout.strip()


def check_contents(deb, work):
    listing = run("dpkg-deb", "--contents", deb).stdout.splitlines()
    files = {line.split()[-1].lstrip("./") for line in listing if not line.startswith("d")}
    check(files == expected_files(),
          f"contents: missing {sorted(expected_files() - files)}, "
          f"unexpected {sorted(files - expected_files())}")
    check(all(" root/root " in line for line in listing), "every file belongs to root")
    check(all(line.startswith("-rw-r--r--") for line in listing
              if not line.startswith("d") and "/bin/" not in line),
          "plugins and data are read-only files without an execute bit")

    depends = run("dpkg-deb", "--field", deb, "Depends").stdout
    for name in ("libqt6widgets6", "libqt6svg6", "libqt6multimedia6", "libqt6printsupport6",
                 "libzinnia0", "libmecab2", "tegaki-zinnia-japanese", "fonts-ipafont-gothic",
                 "fonts-ipafont-mincho", "fonts-kanjistrokeorders"):
        check(name in depends, f"Depends names {name}: {depends}")
    recommends = run("dpkg-deb", "--field", deb, "Recommends").stdout
    for name in ("kanjidic", "mecab-ipadic-utf8"):
        check(name in recommends, f"Recommends names {name}: {recommends}")
    control = os.path.join(work, "control")
    run("dpkg-deb", "--control", deb, control)
    check(sorted(os.listdir(control)) == ["conffiles", "control", "md5sums"],
          f"no maintainer scripts: {sorted(os.listdir(control))}")
    with open(os.path.join(control, "conffiles")) as conffiles:
        check(conffiles.read().split() == ["/etc/xdg/piyomoji/piyomoji.conf"],
              "the settings file is a conffile")

    unpacked = os.path.join(work, "unpacked")
    run("dpkg-deb", "--extract", deb, unpacked)
    entry = os.path.join(unpacked, "usr/share/applications/piyomoji.desktop")
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    check(result.returncode == 0 and not result.stdout.strip(),
          f"desktop-file-validate: {result.stdout}{result.stderr}")
    with open(entry, encoding="utf-8") as text:
        lines = text.read().splitlines()
    check("Exec=piyomoji" in lines and not any(l.startswith("Path=") for l in lines),
          f"the entry starts the program from the path: {lines}")
    with open(os.path.join(unpacked, "usr/share/doc/piyomoji/copyright"), encoding="utf-8") as text:
        copyright = text.read()
    for licence in ("LGPL-2.1", "IPA", "BSD-3-clause", "OFL", "Attribution-ShareAlike"):
        check(licence in copyright, f"the copyright file names {licence}")


def check_lintian(deb):
    result = subprocess.run(["lintian", "--fail-on", "error", deb], capture_output=True,
                            text=True)
    tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:")]
    print("lintian:", *(tags or ["no tags"]), sep="\n  ", flush=True)
    check(result.returncode == 0 and not any(t.startswith("E:") for t in tags),
          f"lintian finds no error: {result.stdout}{result.stderr}")


def dpkg(root, *args, ok=(0,)):
    return run("dpkg", f"--root={root}", "--force-not-root", "--force-depends",
               "--log=/dev/null", *args, ok=ok)


def make_root(root):
    admin = os.path.join(root, "var/lib/dpkg")
    for folder in ("info", "updates", "triggers"):
        os.makedirs(os.path.join(admin, folder))
    for name in ("status", "available"):
        open(os.path.join(admin, name), "w").close()


def tree(root):
    found = set()
    for folder, dirs, names in os.walk(root):
        if os.path.relpath(folder, root).startswith("var/lib/dpkg"):
            continue
        found.update(os.path.relpath(os.path.join(folder, n), root) for n in names + dirs)
    return found


def lock_name(data_folder):
    """The single-copy lock the program takes for this data folder in its runtime folder."""
    digest = hashlib.sha256(os.path.realpath(data_folder).encode()).hexdigest()
    return f"piyomoji-{digest[:24]}.lock"


def start_once(root, home, data_folder, user=None):
    """The installed program started as the user (this one, or an unprivileged one that owns
    nothing but its home) with this home: it has run its start-up when it holds the
    single-copy lock of the data folder expected; then it is ended."""
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700)
    as_user = []
    if user:
        for folder in (home, runtime):
            os.chown(folder, user.pw_uid, user.pw_gid)
        as_user = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                   "--clear-groups"]
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen",
               XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"),
               XDG_CONFIG_DIRS=os.path.join(root, "etc/xdg"))
    program = subprocess.Popen(as_user + [os.path.join(root, "usr/bin/piyomoji")], env=env,
                               cwd=home, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    lock = os.path.join(runtime, lock_name(data_folder))
    deadline = time.monotonic() + TIMEOUT
    while not os.path.exists(lock) and program.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    started = program.poll() is None and os.path.exists(lock)
    program.send_signal(signal.SIGTERM)
    output = program.communicate(timeout=TIMEOUT)[0].decode(errors="replace")
    check(started, f"the installed program starts on {data_folder} as "
                   f"{user.pw_name if user else 'this user'}: {os.listdir(runtime)} {output}")


def pupil_account():
    """An account that owns nothing here (nobody), where this test may start a program as
    another user; else None."""
    if os.geteuid() != 0 or not shutil.which("setpriv"):
        return None
    try:
        return pwd.getpwnam("nobody")
    except KeyError:
        return None


def check_install(deb, work):
    root = os.path.join(work, "root")
    make_root(root)
    dpkg(root, "--install", deb)
    status = dpkg(root, "--status", "piyomoji").stdout
    check("Status: install ok installed" in status, f"installed: {status}")
    installed = tree(root)
    check(expected_files() <= installed, "every file is installed")

    home = os.path.join(work, "home")
    os.makedirs(home)
    data = os.path.join(home, ".local/share/piyomoji")
    start_once(root, home, data)
    check(os.path.isdir(data), "the user's data folder is made in the home")
    check(tree(root) == installed, f"nothing is written into the install: "
                                   f"{sorted(tree(root) - installed)}")
    conf = os.path.join(root, "etc/xdg/piyomoji/piyomoji.conf")
    original = open(conf).read()
    # A pupil who owns nothing but a home, with the class's folder that the system's setting
    # names on a second path (where such a user exists).
    pupil = pupil_account()
    if pupil:
        os.chmod(work, 0o755)
        class_folder = os.path.join(work, "class")
        os.makedirs(class_folder)
        os.chown(class_folder, pupil.pw_uid, pupil.pw_gid)
        with open(conf, "a") as out:
            out.write(f"[General]\nDataFolder={class_folder}\n")
        pupil_home = os.path.join(work, "pupil")
        os.makedirs(pupil_home)
        start_once(root, pupil_home, class_folder, pupil)
        check(not os.path.exists(os.path.join(pupil_home, ".local")),
              "the pupil's own data folder is not made where the class's is set")
        check(tree(root) == installed, "the pupil writes nothing into the install")
        with open(conf, "w") as out:
            out.write(original)
    else:
        print("no unprivileged account: the pupil's start is left out", flush=True)

    # The data a user wrote and an edit of the settings file outlive a removal.
    results = os.path.join(data, "piyo2.dat")
    with open(results, "wb") as out:
        out.write(b" 0 \r\n")
    with open(conf, "a") as out:
        out.write("[General]\nDataFolder=/srv/class\n")
    dpkg(root, "--remove", "piyomoji")
    left = {p for p in tree(root) - {"etc", "etc/xdg"} if not os.path.isdir(os.path.join(root, p))}
    check(left == {"etc/xdg/piyomoji/piyomoji.conf"}, f"removed but the settings: {sorted(left)}")
    check(os.path.exists(conf) and "DataFolder=/srv/class" in open(conf).read(),
          "the edited settings file is kept")
    check(os.path.exists(results), "the user's data stay")
    dpkg(root, "--purge", "piyomoji")
    check(not os.path.exists(conf), "purging takes the settings file")
    check(dpkg(root, "--status", "piyomoji", ok=(0, 1)).returncode == 1,
          "purged: no longer known")


with tempfile.TemporaryDirectory() as work:
    deb = package(os.path.join(work, "out"))
    print(f"package: {os.path.basename(deb)}, {os.path.getsize(deb)} bytes", flush=True)
    check_contents(deb, work)
    check_lintian(deb)
    check_install(deb, work)

if failures:
    sys.exit(f"{len(failures)} failures")
print("the package builds, installs, starts, is removed and purged", flush=True)
