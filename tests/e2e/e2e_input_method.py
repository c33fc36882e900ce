"""A teacher types a problem into the editor through a real Japanese input method: IBus with
Mozc, started on the test's display, reached by the program through Qt's IBus plugin.

Mozc is switched on when it starts. The question is typed as romaji keys (yama, F7 for
katakana, Enter; ninoboru, Enter) and the answer converted to kanji (yama, Space, Enter): the
boxes hold the kana and kanji Mozc committed. The position and the length are typed on the same
keyboard with Mozc still on: they arrive as plain digits at once, with nothing composed, since
those boxes refuse the input method. The set is saved through the save dialog and its bytes
checked.

Mozc refuses to run as root, so when the test starts as root it runs itself again as the
unprivileged user `nobody`, with a home and runtime folder of that user's own in a temporary
folder, on the same display and under a D-Bus session of that user's own; the program folder
and these scripts are copied there first, since the build tree need not be readable by that
user. Without such a user the test is skipped.

Usage: e2e_input_method.py PROGRAM_FOLDER [SHOTS_FOLDER]
The screenshot ime-converting-WxH.png (the answer box with Mozc's conversion) goes into
SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the working folder.
"""

import glob
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
EDITOR = "問題を作る"
SAVE_AS = "名前を付けて保存"
USER = "nobody"
SKIPPED = 77  # the exit status CTest is told means "skipped"
ENGINE = "mozc-jp"
# Mozc's IBus settings: the one engine, switched on (Hiragana) as soon as it starts, so that
# the test need not know which key toggles it.
MOZC_SETTINGS = """engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
"""


# ---- Running as a user Mozc accepts --------------------------------------------------

def copy_suppressions(env, folder):
    """Points the sanitizers' suppressions=PATH options at copies in folder, which the
    unprivileged user can read."""
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        def copied(match):
            path = match.group(1)
            target = os.path.join(folder, f"{name.lower()}-{os.path.basename(path)}")
            shutil.copy(path, target)
            return f"suppressions={target}"
        if name in env:
            env[name] = re.sub(r"(?:^|(?<=:))suppressions=([^:]+)", copied, env[name])


def run_apart(built_folder, shots):
    """Runs this test again in a temporary folder that holds its home, under a D-Bus session
    of its own and, when started as root, as USER; copies its screenshots into shots.
    Returns its exit status. The folder is kept when the test fails."""
    as_user = []
    if os.getuid() == 0:
        try:
            user = pwd.getpwnam(USER)
        except KeyError:
            h.log(f"SKIP: Mozc does not run as root and this machine has no user {USER!r}")
            return SKIPPED
        as_user = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                   "--init-groups"]
    root = tempfile.mkdtemp(prefix="piyomoji-ime-")
    status = None
    try:
        script, env = stage(root, built_folder)
        if as_user:
            give_to(root, user)
        status = subprocess.call(as_user + ["dbus-run-session", "--", sys.executable, "-B",
                                            script, os.path.join(root, "piyomoji"),
                                            os.path.join(root, "shots")], env=env, cwd=root)
        for shot in glob.glob(os.path.join(root, "shots", "*.png")):
            os.makedirs(shots, exist_ok=True)
            shutil.copy(shot, shots)
        return status
    finally:
        if status == 0:
            shutil.rmtree(root, ignore_errors=True)


def stage(root, built_folder):
    """Lays out root for the test's second run: the program folder, these scripts, the home,
    runtime, temporary and screenshot folders. Returns the script to run and its
    environment."""
    os.chmod(root, 0o755)
    h.make_program_folder(built_folder, root)
    scripts = os.path.join(root, "e2e")
    os.mkdir(scripts)
    here = os.path.dirname(os.path.abspath(__file__))
    for script in ("harness.py", os.path.basename(__file__)):
        shutil.copy(os.path.join(here, script), scripts)
    env = dict(os.environ, PIYOMOJI_E2E_APART="1", HOME=os.path.join(root, "home"),
               XDG_RUNTIME_DIR=os.path.join(root, "runtime"), TMPDIR=os.path.join(root, "tmp"))
    for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                 "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY", "PIYOMOJI_E2E_SHOTS"):
        env.pop(name, None)
    copy_suppressions(env, root)
    for path in (env["HOME"], env["TMPDIR"], os.path.join(root, "shots")):
        os.mkdir(path)
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    return os.path.join(scripts, os.path.basename(__file__)), env


def give_to(root, user):
    """Makes user the owner of root and everything in it."""
    os.chown(root, user.pw_uid, user.pw_gid)
    for folder, names, files in os.walk(root):
        for name in names + files:
            os.chown(os.path.join(folder, name), user.pw_uid, user.pw_gid)


# ---- IBus and Mozc -------------------------------------------------------------------

def ibus_engine():
    result = subprocess.run(["ibus", "engine"], capture_output=True, text=True,
                            timeout=h.TIMEOUT)
    return result.stdout.strip() if result.returncode == 0 else None


def start_input_method(session):
    """Starts ibus-daemon for this user's home and switches it to Mozc. Its messages go
    into ibus.log in the session's folder."""
    config = os.path.join(os.environ["HOME"], ".config", "mozc")
    os.makedirs(config)
    with open(os.path.join(config, "ibus_config.textproto"), "w") as f:
        f.write(MOZC_SETTINGS)
    with open(os.path.join(session.root, "ibus.log"), "wb") as out:
        daemon = subprocess.Popen(["ibus-daemon", "--panel=disable", "--config=disable",
                                   "--emoji-extension=disable"],
                                  stdout=out, stderr=subprocess.STDOUT)
    session.helpers.append(daemon)
    session.cleanups.append(end_mozc)

    def switched():
        subprocess.run(["ibus", "engine", ENGINE], capture_output=True, timeout=h.TIMEOUT)
        return ibus_engine() == ENGINE
    h.wait_for(f"IBus to switch to {ENGINE}", switched)
    h.log(f"started ibus-daemon as {daemon.pid} with {ENGINE}")


def end_mozc():
    """Ends what of Mozc outlives IBus, the engine before the server it would start again:
    the server leaves its parent. They are found as this user's processes with this test's
    home in their environment."""
    for name in ("ibus-engine-mozc", "mozc_server"):
        for pid in own_processes(name):
            os.kill(pid, signal.SIGKILL)


def own_processes(name):
    """The ids of this user's processes running the program called name with this test's
    home in their environment."""
    home = f"HOME={os.environ['HOME']}".encode()
    pids = []
    for proc in glob.glob("/proc/[0-9]*"):
        try:
            if os.stat(proc).st_uid != os.getuid() or \
                    os.path.basename(os.readlink(os.path.join(proc, "exe"))) != name:
                continue
            with open(os.path.join(proc, "environ"), "rb") as f:
                if home in f.read().split(b"\0"):
                    pids.append(int(os.path.basename(proc)))
        except OSError:  # a process that ended meanwhile
            pass
    return pids


# ---- The editor ----------------------------------------------------------------------

class Editor:
    def __init__(self, program):
        self.program = program
        self.x_window = h.wait_x_window(EDITOR, program.pid)
        self.window = h.wait_for("the editor's frame", lambda: next(
            (w for w in program.windows()
             if w.name == EDITOR and w.getRole() == pyatspi.ROLE_FRAME), None))
        self.boxes = {name: program.find(name, pyatspi.ROLE_TEXT, self.window)
                      for name in ("問題", "答え", "位置", "文字数")}

    def type_into(self, name, *steps):
        """Clicks the box and types each step (keys for xdotool), waiting after each for
        the box to hold the text given with it."""
        box = self.boxes[name]
        h.click(*h.centre(box))
        h.wait_for(f"{name} to take the focus", lambda: focused(box))
        for keys, expected in steps:
            h.key(self.x_window, *keys)
            h.wait_for(f"{name} to hold {expected!r}", lambda: h.contents(box) == expected)

    def holds(self):
        return {name: h.contents(box) for name, box in self.boxes.items()}


def focused(obj):
    obj.clear_cache()
    return obj.getState().contains(pyatspi.STATE_FOCUSED)


def convert_answer(editor, shots):
    """Types the answer's reading into its box and converts it to kanji; photographs Mozc's
    conversion, which the box does not hold yet, then commits it."""
    box = editor.boxes["答え"]
    h.click(*h.centre(box))
    h.wait_for("答え to take the focus", lambda: focused(box))
    h.key(editor.x_window, "y", "a", "m", "a", "space")
    x, y, w, height = h.extents(box)
    shot = h.wait_shot("the conversion painted",
                       lambda s: s.count((x, y, w, height), (0, 0, 0), 60) > 0)
    shot.save(os.path.join(shots, "ime-converting-{}x{}.png".format(*h.display_size())))
    h.check(h.contents(box) == "", f"the conversion stands in the box: {h.contents(box)!r}")
    h.key(editor.x_window, "Return")
    h.wait_for("答え to hold '山'", lambda: h.contents(box) == "山")


def test(session, args):
    shots = h.shots_folder(args)
    start_input_method(session)
    session.start_window_manager()
    program = session.start(env={"QT_IM_MODULE": "ibus"})
    h.wait_x_window(COVER, program.pid)
    h.press(program.find("問題をつくる", pyatspi.ROLE_PUSH_BUTTON, program.window(COVER)))
    editor = Editor(program)

    # The answer first: Mozc learns from what it commits, and a katakana ヤマ
    # committed before would come first for "yama".
    convert_answer(editor, shots)
    editor.type_into("問題", (["y", "a", "m", "a", "F7", "Return"], "ヤマ"),
                     (["n", "i", "n", "o", "b", "o", "r", "u", "Return"], "ヤマにのぼる"))
    # No Return: digits reach these boxes as they are typed, not as a composition.
    editor.type_into("位置", (["1"], "1"))
    editor.type_into("文字数", (["2"], "2"))
    problem = ["ヤマにのぼる", "山", "1", "2"]
    h.check(editor.holds() == dict(zip(editor.boxes, problem)),
            f"the editor holds {editor.holds()}")

    h.press(program.find("保存する", pyatspi.ROLE_PUSH_BUTTON, editor.window))
    dialog = h.FileDialog(program, SAVE_AS, "保存(S)")
    dialog.choose("mondai")
    dialog.wait_closed()
    saved = os.path.join(session.folder, "mondai.kam")
    h.wait_for("mondai.kam to be written", lambda: os.path.exists(saved))
    h.answer(program, "問題の保存", "OK")  # a set of one is too short to practise
    h.check(h.read_bytes(saved) == h.set_bytes([problem]),
            f"mondai.kam holds {h.read_bytes(saved)!r}")
    program.check_clean_output()


if __name__ == "__main__":
    if os.environ.get("PIYOMOJI_E2E_APART") == "1":
        h.main(test)
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM_FOLDER [SHOTS_FOLDER]")
    sys.exit(run_apart(sys.argv[1], h.shots_folder(sys.argv[2:])))
