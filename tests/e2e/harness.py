"""Helpers for the end-to-end tests: the real piyomoji in a program folder of its own,
started on the X display the test runs on and driven as a user would.

Windows are found by their titles with xdotool, controls through the accessibility bus
(pyatspi) by their accessible names, which are their captions. The mouse and the keyboard
are real X input (xdotool); screenshots come from ImageMagick's `import`.

Every wait polls for a state with a deadline; nothing sleeps to let the program catch up.
Bare Xvfb has no window manager, so nothing here relies on one: no title bars, no window
activation through the manager, windows placed where the program puts them. A test that
wants a real window manager starts openbox on its display (Session.start_window_manager).
"""

import csv
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 30  # seconds for any single wait; far above what a healthy program needs
SHIPPED = ("piyomoji", "libpiyomoji-*.so", "*.wav", "*.kam", "*.ka[1-6]")


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT, interval=0.05):
    """Polls probe() until it returns something true and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def log(message):
    print(message, flush=True)


# ---- The program's folder and process ------------------------------------------------

def make_program_folder(built_folder, root):
    """Copies the built program, its plugins, sounds and shipped sets into root/piyomoji."""
    folder = os.path.join(root, "piyomoji")
    os.mkdir(folder)
    for pattern in SHIPPED:
        for path in glob.glob(os.path.join(built_folder, pattern)):
            shutil.copy2(path, folder)
    check(os.access(os.path.join(folder, "piyomoji"), os.X_OK),
          f"no program in {built_folder}")
    return folder


class Program:
    """One running copy of the program. It is started with another working folder than its
    own, so that it has to find its files beside the executable."""

    def __init__(self, folder, work, runtime, name="piyomoji", env=None, command=None):
        self.folder = folder
        self.log_path = os.path.join(work, f"{name}.log")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=runtime, **(env or {}))
        with open(self.log_path, "wb") as out:
            self.process = subprocess.Popen(command or [os.path.join(folder, "piyomoji")],
                                            cwd=work, env=env, stdout=out,
                                            stderr=subprocess.STDOUT)
        self.pid = self.process.pid
        self._app = None

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"piyomoji {self.pid} still runs after {timeout} s") from None

    def kill(self):
        if self.running():
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()

    def output(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def end_with_ctrl_x(self, title):
        """Ends the copy as a user does with Ctrl+X (おわる) on its window of that title, and
        checks that it ended normally, with nothing reported as an error."""
        key(wait_x_window(title, self.pid), "ctrl+x")
        self.ends_cleanly()

    def ends_cleanly(self):
        """Waits for the copy to end, and checks that it ended normally, with nothing
        reported as an error."""
        status = self.wait_exit()
        check(status == 0, f"piyomoji {self.pid} ended with status {status}")
        self.check_clean_output()

    def check_clean_output(self):
        """Fails on anything the sanitizers or Qt report as an error."""
        text = self.output()
        for marker in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                       "QPainter::", "QWidget::repaint: Recursive"):
            check(marker not in text, f"piyomoji {self.pid} reported {marker!r}:\n{text}")

    # -- accessibility --

    def app(self):
        """The program's accessible application, found by its process id."""
        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                except Exception:  # an application that went away while listed
                    pass
            return None
        if self._app is None:
            self._app = wait_for(f"piyomoji {self.pid} on the accessibility bus", find)
        return self._app

    def find(self, name, role=None, within=None, timeout=TIMEOUT):
        """Waits for a showing accessible object with this name (and role)."""
        root = within or self.app()
        return wait_for(f"{role_name(role)} {name!r}",
                        lambda: find_in(root, name, role), timeout)

    def find_all(self, role, within=None):
        return list(walk(within or self.app(), role))

    def window(self, title, timeout=TIMEOUT):
        """The accessible frame or dialog with this title."""
        return wait_for(f"window {title!r}", lambda: next(
            (w for w in self.windows() if w.name == title), None), timeout)

    def windows(self):
        app = self.app()
        app.clear_cache()
        return [w for w in app if w is not None and showing(w)]


# ---- Data files ------------------------------------------------------------------------

def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def set_bytes(problems):
    """A problem-set file as the editor writes it: the last index, then one record a line
    (question, answer, position, length), in code page 932 with CR LF."""
    lines = [str(len(problems) - 1)]
    lines += ['"{}","{}",{},{}'.format(*p) for p in problems]
    return "".join(line + "\r\n" for line in lines).encode("cp932")


def read_set(path):
    """The (question, answer) pairs of a problem file: a count line, then one quoted
    question, quoted answer, position and length per line, in code page 932."""
    with open(path, encoding="cp932", newline="") as f:
        lines = f.read().splitlines()
    last = int(lines[0])
    rows = list(csv.reader(lines[1:last + 2]))
    return [(row[0], row[1]) for row in rows]


def read_results(path):
    """The records of a results file: a count line, then five quoted cells a record (name,
    date, grade, set, points), one a line, in code page 932."""
    with open(path, encoding="cp932", newline="") as f:
        lines = f.read().splitlines()
    count = int(lines[0])
    cells = [next(csv.reader([line]))[0] for line in lines[1:1 + 5 * count]]
    return [cells[i:i + 5] for i in range(0, len(cells), 5)]


def results_bytes(records):
    """A results file as the program writes it: the count line, then every cell quoted
    on a line of its own, in code page 932 with CR LF."""
    lines = [str(len(records)).encode()]
    lines += [b'"' + cell.encode("cp932") + b'"' for record in records for cell in record]
    return b"".join(line + b"\r\n" for line in lines)


# ---- Accessible objects ----------------------------------------------------------------

def role_name(role):
    return "object" if role is None else str(role).removeprefix("ROLE_").lower().replace("_", " ")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def enabled(obj):
    obj.clear_cache()
    return obj.getState().contains(pyatspi.STATE_ENABLED)


def checked(obj):
    obj.clear_cache()
    return obj.getState().contains(pyatspi.STATE_CHECKED)


def label_texts(program, window):
    """The texts of the window's labels, for a message."""
    return [text_of(label) for label in program.find_all(pyatspi.ROLE_LABEL, window)]


def wait_label(program, window, text):
    """Waits for a label of the window that shows the text, and returns it."""
    return wait_for(f"a label showing {text!r}", lambda: next(
        (label for label in program.find_all(pyatspi.ROLE_LABEL, window)
         if text_of(label) == text), None))


def text_of(obj):
    """A label's visible text, which is its accessible name."""
    obj.clear_cache()
    return obj.name


def contents(entry):
    """The text a text box holds."""
    entry.clear_cache()
    return entry.queryText().getText(0, -1)


def set_contents(entry, text):
    """Replaces what a text box holds through the accessibility bus, as assistive software
    does: whole, so that text no X key types (Japanese) can go in too. The text box's
    validator is not asked, as it is not for any text the program itself sets."""
    check(entry.queryEditableText().setTextContents(text),
          f"the text box {entry.name!r} refused {text!r}")


def button_in(program, window, caption):
    """The push button of this caption in the window, its mnemonic letter aside: Qt's
    translation writes "&Yes" as "はい(&Y)", which the bus gives as "はい(Y)"."""
    pattern = re.compile(re.escape(caption) + r"(\(\w\))?")
    return next((b for b in program.find_all(pyatspi.ROLE_PUSH_BUTTON, window)
                 if pattern.fullmatch(b.name)), None)


def dialog_window(program, title, with_button):
    """The showing dialog titled so that holds a button of this caption."""
    def find():
        for window in program.windows():
            if window.name == title and window.getRole() != pyatspi.ROLE_FRAME and \
                    button_in(program, window, with_button):
                return window
        return None
    return wait_for(f"a dialog {title!r} with {with_button!r}", find)


def gone(program, window):
    """Whether the window has closed: no longer showing, or no longer there at all."""
    try:
        window.clear_cache()
        return not showing(window)
    except Exception:  # the window's object went away with it
        return True


def answer(program, title, caption):
    """Presses the button of the message box titled so and waits for it to close."""
    box = dialog_window(program, title, caption)
    press(button_in(program, box, caption))
    wait_for(f"the box {title!r} to close", lambda: gone(program, box))


def walk(root, role=None, prune=()):
    """The showing objects below root, breadth first. The entries of a list are visited
    only when list entries are asked for: the file list holds a hundred of them. Nor is
    anything inside an object of a role in prune visited."""
    root.clear_cache()
    queue = [root]
    while queue:
        obj = queue.pop(0)
        for child in obj:
            if child is None or not showing(child):
                continue
            child_role = child.getRole()
            if role is None or child_role == role:
                yield child
            if child_role in prune:
                continue
            if child_role != pyatspi.ROLE_LIST or role == pyatspi.ROLE_LIST_ITEM:
                queue.append(child)


def find_in(root, name, role=None):
    try:
        return next((o for o in walk(root, role) if o.name == name), None)
    except Exception:  # the tree changed under the walk: try again on the next poll
        return None


def extents(obj):
    """(x, y, width, height) on the screen."""
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(obj):
    x, y, w, h = extents(obj)
    return x + w // 2, y + h // 2


def check_inside(window, box):
    """Every control the window shows lies wholly inside box (x, y, width, height). The
    cells of a table are left out: they scroll inside the table, which is checked itself,
    and the accessibility bus reports those scrolled out of sight at places beyond it."""
    bx, by, bw, bh = box
    for control in walk(window, prune=(pyatspi.ROLE_TABLE,)):
        x, y, cw, ch = extents(control)
        check(x >= bx and y >= by and x + cw <= bx + bw and y + ch <= by + bh,
              f"{control.getRoleName()} {control.name!r} at {(x, y, cw, ch)} "
              f"reaches beyond {box}")


def press(button):
    """Presses a button by its accessible action, as a screen reader would. The press
    lands a moment later; the caller waits for what it changes."""
    check(enabled(button), f"{button.name!r} is disabled")
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def menu_item(window, menu, name):
    """The item of a menu of the window's menu bar; the menu need not be open."""
    bar = next(walk(window, pyatspi.ROLE_MENU_BAR), None)
    check(bar is not None, f"{window.name!r} shows no menu bar")
    for entry in bar:
        if entry is not None and entry.name == menu:
            for popup in entry:
                for item in popup:
                    if item is not None and item.name == name:
                        return item
    raise Failure(f"no item {name!r} in the menu {menu!r}")


def choose(item):
    """Chooses a menu item through the accessibility bus, as a screen reader would."""
    action = item.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def accessible_listing(window):
    """Every control the window shows, one a line: its role, its name, and whether it takes
    the focus; the cells of a table are left out (the table is one control)."""
    lines = []
    for obj in walk(window, prune=(pyatspi.ROLE_TABLE,)):
        focusable = obj.getState().contains(pyatspi.STATE_FOCUSABLE)
        lines.append((obj.getRoleName(), obj.name, focusable))
    return lines


def check_named(window, listing):
    """No control in the listing takes the focus without a name to be spoken by."""
    nameless = [role for role, name, focusable in listing if focusable and not name.strip()]
    check(not nameless, f"{window.name!r} has focusable controls without a name: {nameless}")


class FileDialog:
    """Qt's own open or save dialog of the program."""

    def __init__(self, program, title, accept):
        self.program = program
        self.window = dialog_window(program, title, accept)
        self.accept = accept
        self.name_box = program.find("ファイル名(N):", pyatspi.ROLE_TEXT, self.window)

    def choose_type(self, entry):
        """Picks an entry of the file type list with the mouse, as a user does."""
        types = self.program.find("ファイルの種類:", pyatspi.ROLE_LABEL, self.window)
        combo = next(c for c in self.program.find_all(pyatspi.ROLE_COMBO_BOX, self.window)
                     if extents(c)[1] == extents(types)[1] or
                     abs(centre(c)[1] - centre(types)[1]) < 8)
        click(*centre(combo))
        item = self.program.find(entry, pyatspi.ROLE_LIST_ITEM, combo)
        click(*centre(item))
        wait_for(f"the file type {entry!r}", lambda: text_of(combo) == entry)

    def choose(self, name):
        set_contents(self.name_box, name)
        button = self.program.find(self.accept, pyatspi.ROLE_PUSH_BUTTON, self.window)
        wait_for(f"{self.accept} to be enabled", lambda: enabled(button))
        press(button)

    def cancel(self):
        press(self.program.find("キャンセル", pyatspi.ROLE_PUSH_BUTTON, self.window))
        self.wait_closed()

    def wait_closed(self):
        wait_for(f"the dialog {self.window.name!r} to close",
                   lambda: gone(self.program, self.window))

    def showing(self):
        return not gone(self.program, self.window)


# ---- X windows and input ---------------------------------------------------------------

def run_xdotool(args, timeout):
    return subprocess.run(["timeout", str(timeout), "xdotool", *map(str, args)],
                          capture_output=True, text=True)


def xdotool(*args, timeout=TIMEOUT):
    result = run_xdotool(args, timeout)
    return result.returncode, result.stdout.split()


def search_windows(*args, timeout=TIMEOUT):
    """The ids xdotool's search finds. A window that goes away while xdotool looks through
    the windows (a screen closing as the next one opens) ends the search with an X error
    and no ids, which would read as "no such window": the search is then made again."""
    deadline = time.monotonic() + timeout
    while True:
        result = run_xdotool(("search", *args), timeout)
        if "X Error" not in result.stderr or time.monotonic() > deadline:
            return result.stdout.split()
        time.sleep(0.02)


def x_windows(title, pid=None):
    """The visible X windows titled exactly so, now."""
    args = ["--all", "--onlyvisible"] + (["--pid", pid] if pid else [])
    return search_windows(*args, "--name", f"^{re.escape(title)}$")


def window_titles(pid):
    """The titles of the program's visible X windows, for a failure's report."""
    titles = []
    for window in search_windows("--all", "--onlyvisible", "--pid", pid, "--name", ""):
        result = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                                text=True)
        titles.append(result.stdout.strip())
    return titles


def wait_x_window(title, pid=None, timeout=TIMEOUT):
    """Waits for a visible X window with this title and returns its id."""
    ids = wait_for(f"a window titled {title!r}", lambda: x_windows(title, pid), timeout)
    return ids[0]


def x_window_info(window):
    """What xwininfo tells of an X window: its box on the screen, (x, y, width, height)
    with its border, and the ids of its parent and of the root window."""
    out = subprocess.run(["xwininfo", "-stats", "-tree", "-id", str(window)],
                         capture_output=True, text=True, check=True, timeout=TIMEOUT).stdout
    def number(label):
        return int(re.search(rf"{label}:\s+(-?\d+)", out).group(1))
    def window_id(label):
        return re.search(rf"{label} window id: (0x[0-9a-f]+)", out).group(1)
    border = number("Border width")
    box = (number("Absolute upper-left X") - border, number("Absolute upper-left Y") - border,
           number("Width") + 2 * border, number("Height") + 2 * border)
    return box, window_id("Parent"), window_id("Root")


def x_window_box(window):
    """The X window's box on the screen, as xwininfo gives it."""
    return x_window_info(window)[0]


def x_frame_box(window):
    """The box of the window manager's frame round the X window: its outermost ancestor
    below the root window (the window itself where nothing frames it)."""
    box, parent, root = x_window_info(window)
    while int(parent, 16) != int(root, 16):
        box, parent, root = x_window_info(parent)
    return box


def stroke(points):
    """Drags the mouse with the left button through the screen points."""
    (x, y), rest = points[0], points[1:]
    args = ["mousemove", "--sync", x, y, "mousedown", 1]
    for px, py in rest:
        args += ["mousemove", "--sync", px, py]
    xdotool(*args, "mouseup", 1)


def click(x, y):
    xdotool("mousemove", "--sync", x, y, "click", 1)


def key(window, *keys):
    """Gives the X window the keyboard focus, then types the keys into it."""
    xdotool("windowfocus", "--sync", window, "key", *keys)


# ---- Screenshots -----------------------------------------------------------------------

class Shot:
    """A screenshot of the whole display, kept as raw RGB."""

    def __init__(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             capture_output=True, check=True, timeout=TIMEOUT).stdout
        fields = ppm.split(maxsplit=4)
        check(fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.ppm = ppm
        self.pixels = fields[4]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def count(self, box, colour, tolerance=40):
        """How many pixels in box (x, y, w, h) are near the colour."""
        x0, y0, w, h = box
        n = 0
        for y in range(y0, y0 + h):
            row = self.pixels[3 * (y * self.width + x0):3 * (y * self.width + x0 + w)]
            for i in range(0, len(row), 3):
                if all(abs(row[i + c] - colour[c]) <= tolerance for c in range(3)):
                    n += 1
        return n

    def save(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        subprocess.run(["convert", "ppm:-", path], input=self.ppm, check=True,
                       timeout=TIMEOUT)
        log(f"screenshot {path}")


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def steady_shot(timeout=TIMEOUT):
    """A screenshot taken once it comes out the same as one of the two before it: nothing is
    being painted but a text box's blinking caret. The caret has two looks, shown half a
    second each; a screenshot of a large display on a busy machine may take longer than
    that, so two in a row can keep catching it in different looks, but of three one look
    comes twice."""
    shots = [Shot()]
    def attempt():
        shot = Shot()
        if any(shot.pixels == earlier.pixels for earlier in shots):
            return shot
        shots[:] = shots[-1:] + [shot]
        return None
    return wait_for("the screen to settle", attempt, timeout, interval=0.1)


def shots_folder(args):
    """Where screenshots go: the first extra argument, else $PIYOMOJI_E2E_SHOTS, else the
    working folder."""
    return args[0] if args else os.environ.get("PIYOMOJI_E2E_SHOTS", os.getcwd())


def wait_shot(what, probe, timeout=TIMEOUT):
    """Takes screenshots until probe(shot) holds, and returns that shot."""
    def attempt():
        shot = Shot()
        return shot if probe(shot) else None
    return wait_for(what, attempt, timeout, interval=0.1)


# ---- Running a test --------------------------------------------------------------------

def display_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    w, h = re.search(r"dimensions:\s+(\d+)x(\d+) pixels", out).groups()
    return int(w), int(h)


def window_manager_running():
    """Whether a window manager has announced itself on the display."""
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                         text=True, timeout=TIMEOUT).stdout
    return "window id #" in out


class Session:
    """A fresh temporary folder holding a copy of the program folder and, beside it, the
    working folder the copies are started from."""

    def __init__(self, built_folder, installed=False):
        """With installed, built_folder is the build tree, installed as `make install` does it
        with the session's folder as its prefix."""
        self.root = tempfile.mkdtemp(prefix="piyomoji-e2e-")
        self.prefix = os.path.join(self.root, "prefix")
        if installed:
            subprocess.run(["cmake", "--install", built_folder, "--prefix", self.prefix],
                           check=True, capture_output=True, timeout=120)
            self.folder = os.path.join(self.prefix, "share", "piyomoji")
        else:
            self.folder = make_program_folder(built_folder, self.root)
        self.work = os.path.join(self.root, "elsewhere")
        os.mkdir(self.work)
        # The copies' own runtime folder, apart from other tests running at the same time.
        self.runtime = os.path.join(self.root, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.programs = []
        self.helpers = []  # other processes the test started, ended with the session
        self.cleanups = []  # called as the session closes, once programs and helpers ended

    def start_window_manager(self):
        """Starts openbox on the display and waits until it manages windows. Its settings
        and caches go into the session's folder, its messages into openbox.log there."""
        check(not window_manager_running(), "the display already has a window manager")
        home = os.path.join(self.root, "openbox-home")
        os.mkdir(home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_CACHE_HOME=os.path.join(home, "cache"),
                   XDG_DATA_HOME=os.path.join(home, "data"))
        with open(os.path.join(self.root, "openbox.log"), "wb") as out:
            manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=out,
                                       stderr=subprocess.STDOUT)
        self.helpers.append(manager)
        wait_for("openbox to manage the display", window_manager_running)
        log(f"started openbox as {manager.pid}")
        return manager

    def other_pc(self, name):
        """A runtime folder for a copy that stands for another PC."""
        runtime = os.path.join(self.root, f"runtime-{name}")
        os.mkdir(runtime, 0o700)
        return runtime

    def single_copy_locks(self, runtime=None):
        """The single-copy locks in a runtime folder (this machine's by default)."""
        return glob.glob(os.path.join(runtime or self.runtime, "piyomoji-*.lock"))

    def start(self, name="piyomoji", runtime=None, env=None, command=None):
        """Starts a copy; with a runtime folder of its own it stands for a copy on another PC
        that shares the program's folder. env adds to the environment; command starts it
        another way than by its path (a desktop entry's Exec line)."""
        program = Program(self.folder, self.work, runtime or self.runtime, name, env, command)
        self.programs.append(program)
        log(f"started {name} as {program.pid}")
        return program

    def close(self, passed):
        for program in self.programs:
            program.kill()
        for helper in self.helpers:
            if helper.poll() is None:
                helper.kill()
                helper.wait()
        for cleanup in self.cleanups:
            cleanup()
        if passed:
            shutil.rmtree(self.root, ignore_errors=True)


def main(test, installed=False):
    """Runs test(session, extra arguments) for `script PROGRAM_FOLDER [ARGUMENTS...]` (with
    installed, `script BUILD_FOLDER [ARGUMENTS...]`, the program installed from the build) and
    ends with its outcome. Copies the test leaves running are killed; on failure their
    output is shown and the temporary folder kept."""
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM_FOLDER [ARGUMENTS...]")
    session = Session(sys.argv[1], installed)
    passed = False
    try:
        test(session, sys.argv[2:])
        passed = True
    except Failure as failure:
        log(f"FAIL: {failure}")
    finally:
        if not passed:
            for program in session.programs:
                state = "running" if program.running() else f"ended with {program.process.poll()}"
                log(f"---- piyomoji {program.pid}, {state}; its windows: "
                    f"{window_titles(program.pid)} ----\n{program.output()}")
            shot = os.path.join(session.root, "failure.png")
            subprocess.run(["import", "-window", "root", shot], capture_output=True)
            log(f"kept {session.root} (the screen at the failure: failure.png)")
        session.close(passed)
    log("PASS" if passed else "FAIL")
    sys.exit(0 if passed else 1)
