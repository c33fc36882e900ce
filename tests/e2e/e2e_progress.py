"""What a child gets wrong comes back, in the real program under openbox: a classroom's
folder with a few weeks of answers (everyone's and two learners'), runs in the results and
in the archive beside them. From the cover, きろくを みる shows the chart and the map of the
grade practised most, and another grade's map a button away; クラスの にがて lists the kanji
missed most; にがてを れんしゅう starts a review run of the problems due today. Each window
lies on the display with its frame, every control inside it and named for a screen reader,
and is photographed.

Usage: e2e_progress.py PROGRAM_FOLDER [SHOTS_FOLDER]
The screenshots progress-WxH.png, progress-grade2-WxH.png, classview-WxH.png and
review-WxH.png go into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the working
folder.
"""

import datetime
import os
import random

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
PROGRESS = "ぴよもじ\u3000きろく"
CLASS = "ぴよもじ\u3000クラスの にがて"
PRACTICE = "ぴよもじ  Ver 1"
LEARNERS = ["たろう", "はなこ"]


def quoted(*cells):
    return ",".join('"' + c + '"' if isinstance(c, str) else str(c) for c in cells)


def problems_of(folder, name):
    with open(os.path.join(folder, name), encoding="cp932", newline="") as f:
        lines = f.read().splitlines()
    return [(row[0], row[1], int(row[2]), int(row[3]))
            for row in (line.replace('"', "").split(",") for line in lines[1:])]


def seed(folder):
    """Three weeks of answers on shipped sets of grade 3 (and a few of grade 2), ending
    yesterday: the last run of each log leaves problems due today. Results of each run, the
    older ones in the archive."""
    rng = random.Random(22)
    sets = [f"3ねん-{n:02d}.ka3" for n in range(1, 9)] + ["2ねん-01.ka2"]
    now = datetime.datetime.now().replace(hour=9, minute=0, second=0, microsecond=0)
    start = now - datetime.timedelta(days=21)
    with open(os.path.join(folder, "k0siyou.dat"), "wb") as f:
        f.write((f" {len(LEARNERS)} \r\n" + "".join(n + "\r\n" for n in LEARNERS))
                .encode("cp932"))
    for stem, skill in (("piyo2", 0.55), ("たろう", 0.6), ("はなこ", 0.75)):
        lines, records = [], []
        for run in range(21):
            when = start + datetime.timedelta(days=run)
            name = rng.choice(sets)
            right = 0
            for k, (question, answer, iti, mojisu) in enumerate(problems_of(folder, name)):
                ok = rng.random() < skill + run * 0.01
                right += ok
                stamp = (when + datetime.timedelta(seconds=30 * k)).strftime(
                    "%Y/%m/%d %H:%M:%S.000")
                lines.append(quoted(stamp, "○" if ok else "×", name, question, answer, iti,
                                    mojisu, answer if ok else "", "", "pc-1"))
            records.append(["" if stem == "piyo2" else stem, when.strftime("%Y/%m/%d"), "３年",
                            name[:-4], f"{right * 10}点"])
        with open(os.path.join(folder, stem + ".ans"), "wb") as f:
            f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
        with open(os.path.join(folder, stem + ".arc"), "wb") as f:
            f.write("".join(quoted(*r) + "\r\n" for r in records[:10]).encode("cp932"))
        with open(os.path.join(folder, stem + ".dat"), "wb") as f:
            f.write(h.results_bytes(records[10:]))


def framed_inside(window, display, what):
    """The window manager's frame round the window lies on the display."""
    x, y, w, hh = h.x_frame_box(window)
    h.check(x >= 0 and y >= 0 and x + w <= display[0] and y + hh <= display[1],
            f"{what} at {(x, y, w, hh)} reaches beyond the display {display}")


def test(session, args):
    shots = h.shots_folder(args)
    display = h.display_size()
    size = f"{display[0]}x{display[1]}"
    seed(session.folder)
    session.start_window_manager()
    program = session.start()
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)

    # きろくを みる: the chart and grade 3's map; then grade 2's.
    h.press(program.find("きろくを みる", pyatspi.ROLE_PUSH_BUTTON, cover))
    x_window = h.wait_x_window(PROGRESS, program.pid)
    progress = program.window(PROGRESS)
    framed_inside(x_window, display, "the progress window")
    h.check_inside(progress, h.extents(progress))
    h.check_named(progress, h.accessible_listing(progress))
    h.check(program.find("みんなの きろく", pyatspi.ROLE_LABEL, progress) is not None,
            "the progress window names whose it is")
    grade = program.find("３年", pyatspi.ROLE_RADIO_BUTTON, progress)
    h.wait_for("grade 3 chosen", lambda: h.checked(grade))
    chart = program.find("てんすうの グラフ", None, progress)
    x, y, w, hh = h.extents(chart)
    h.wait_shot("the chart's line painted",
                lambda s: s.count((x, y, w, hh), (0x30, 0x70, 0xD0), 30) > 50)
    h.steady_shot().save(os.path.join(shots, f"progress-{size}.png"))
    h.press(program.find("２年", pyatspi.ROLE_RADIO_BUTTON, progress))
    h.wait_for("the map of grade 2", lambda: h.find_in(progress, "２年の かんじ",
                                                       pyatspi.ROLE_LABEL) is not None)
    h.steady_shot().save(os.path.join(shots, f"progress-grade2-{size}.png"))
    h.press(program.find("とじる", pyatspi.ROLE_PUSH_BUTTON, progress))
    h.wait_for("the progress window to close", lambda: not h.x_windows(PROGRESS, program.pid))

    # クラスの にがて: twenty kanji from the three logs.
    h.press(program.find("クラスの にがて", pyatspi.ROLE_PUSH_BUTTON, cover))
    x_window = h.wait_x_window(CLASS, program.pid)
    view = program.window(CLASS)
    framed_inside(x_window, display, "the class's mistakes")
    h.check_inside(view, h.extents(view))
    h.check_named(view, h.accessible_listing(view))
    table = next(h.walk(view, pyatspi.ROLE_TABLE, prune=(pyatspi.ROLE_TABLE,))).queryTable()
    h.check(table.nRows == 20, f"the class's mistakes list {table.nRows} kanji, not 20")
    h.steady_shot().save(os.path.join(shots, f"classview-{size}.png"))
    h.press(program.find("とじる", pyatspi.ROLE_PUSH_BUTTON, view))
    h.wait_for("the class's mistakes to close", lambda: not h.x_windows(CLASS, program.pid))

    # にがてを れんしゅう: a review run of what is due today.
    h.press(program.find("にがてを れんしゅう", pyatspi.ROLE_PUSH_BUTTON, cover))
    h.wait_x_window(PRACTICE, program.pid)
    practice = program.window(PRACTICE)
    h.check(program.find("だい1もん", pyatspi.ROLE_LABEL, practice) is not None,
            "the review run shows its first problem")
    h.steady_shot().save(os.path.join(shots, f"review-{size}.png"))
    h.choose(h.menu_item(practice, "えらぶ", "おわり"))
    program.ends_cleanly()


if __name__ == "__main__":
    h.main(test)
