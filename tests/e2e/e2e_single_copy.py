"""Only one copy of the program runs from a folder at a time on one machine.

A second copy started from the same folder on the same machine says so in a box titled 警告
("下にあるよ": the running one is underneath) and ends after OK, leaving the first copy as it
was. A copy on another PC that shares the folder (a runtime folder of its own here) starts. The
lock lies on the machine, never in the shared folder. A copy that was killed leaves its lock
behind, and that stale lock never keeps a new copy from starting.

Usage: e2e_single_copy.py PROGRAM_FOLDER [SHOTS_FOLDER]
The screenshot warning-WxH.png goes into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS,
else into the working folder.
"""

import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
WARNING = "警告"
COVER_BACKGROUND = (255, 255, 128)


def wait_cover(program):
    """Waits for the copy's cover to show, painted, and returns its accessible frame."""
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    _, height = h.display_size()
    h.wait_shot("the cover painted", lambda s: h.near(s.pixel(2, height - 3), COVER_BACKGROUND))
    return cover


def read(path):
    with open(path, "rb") as f:
        return f.read()


def test(session, args):
    shots = h.shots_folder(args)
    size = "{}x{}".format(*h.display_size())
    shipped = sorted(os.listdir(session.folder))

    first = session.start("first")
    cover = wait_cover(first)
    start = first.find("がくしゅうをはじめる", pyatspi.ROLE_PUSH_BUTTON, cover)
    locks = session.single_copy_locks()
    h.check(len(locks) == 1, f"the running copy holds {len(locks)} locks in the runtime folder")
    lock = locks[0]
    held = read(lock)
    h.check(sorted(os.listdir(session.folder)) == shipped,
            "the running copy put a file into the shared program folder")
    before = h.steady_shot()

    # A second copy from the same folder shows the warning instead of a cover.
    second = session.start("second")
    box_window = h.wait_x_window(WARNING, second.pid)
    box = second.window(WARNING)
    text = second.find("下にあるよ", pyatspi.ROLE_LABEL, box)
    ok = second.find("OK", pyatspi.ROLE_PUSH_BUTTON, box)
    h.check(h.enabled(ok), "the warning's OK button is disabled")
    h.check(not h.x_windows(COVER, second.pid), "the second copy shows a cover too")
    text_box = h.extents(text)
    shot = h.wait_shot("the warning painted", lambda s: s.count(text_box, (0, 0, 0), 60) > 0)
    shot.save(os.path.join(shots, f"warning-{size}.png"))

    # Enter presses OK; the second copy ends normally and the first runs on untouched.
    h.key(box_window, "Return")
    second.ends_cleanly()
    h.check(first.running(), "the first copy ended with the second")
    h.check(h.x_windows(COVER, first.pid), "the first copy's cover is gone")
    h.check([w.name for w in first.windows()] == [COVER],
            f"the first copy shows {[w.name for w in first.windows()]}")
    h.check(not h.enabled(start), "the first copy's start button came on")
    h.wait_shot("the screen to look as before the second copy",
                lambda s: s.pixels == before.pixels)
    h.check(os.path.exists(lock) and read(lock) == held,
            "the refused copy changed the running copy's lock")

    # A copy on another PC sharing the folder starts beside the first and ends on its own.
    other = session.start("other-pc", session.other_pc("pc-2"))
    other_cover = h.wait_x_window(COVER, other.pid)
    h.check(not h.x_windows(WARNING, other.pid), "the copy on another PC was refused")
    h.key(other_cover, "ctrl+x")
    other.ends_cleanly()
    h.check(first.running() and read(lock) == held, "the other PC's copy disturbed the first")

    # A copy killed outright leaves its lock behind; the next copy takes it over.
    first.kill()
    h.check(os.path.exists(lock), "the killed copy's lock is gone: nothing stale to test")
    third = session.start("after-kill")
    wait_cover(third)
    h.check(not h.x_windows(WARNING, third.pid), "the stale lock raised the warning")

    # Ending normally (Ctrl+X) gives the lock back.
    third.end_with_ctrl_x(COVER)
    h.check(not os.path.exists(lock), "the lock stays after the program ended normally")


if __name__ == "__main__":
    h.main(test)
