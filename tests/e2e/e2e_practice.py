"""One practice run through the real program, on whatever screen size the X display has.

The learner picks the first problem set on the cover, starts the run, and for each of the
ten problems writes a stroke on the board, checks the answer, marks it right or wrong,
now and then asks for the answer to copy, and goes on. After the tenth problem the score
screen shows the points and the results file holds the run; from there the learner goes
back to the cover, and Ctrl+X ends the program.

Usage: e2e_practice.py PROGRAM_FOLDER [SHOTS_FOLDER]
Screenshots cover-WxH.png, practice-WxH.png, copy-WxH.png and score-WxH.png go into
SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the working folder.
"""

import csv
import glob
import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
PRACTICE = "ぴよもじ  Ver 1"
SCORE = "ぴよもじ\u3000得点"
START = "がくしゅうをはじめる"

COVER_BACKGROUND = (255, 255, 128)
BOARD = (0, 128, 0)
INK = (255, 255, 255)
MODEL = (128, 128, 128)  # the answer written for copying
RED = (255, 0, 0)

# Which problems the learner marks right (○); the others are marked wrong (×).
RIGHT = {1, 2, 5, 7, 8}
# After marking these, the learner asks for the answer to copy (れんしゅう).
COPY = {3, 10}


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


def label_texts(program, window):
    return [h.text_of(label) for label in program.find_all(pyatspi.ROLE_LABEL, window)]


def wait_label(program, window, text):
    return h.wait_for(f"a label showing {text!r}", lambda: next(
        (label for label in program.find_all(pyatspi.ROLE_LABEL, window)
         if h.text_of(label) == text), None))


def check_inside_display(program, window, display):
    """Every control the screen shows lies wholly on the display."""
    width, height = display
    for control in h.walk(window):
        x, y, cw, ch = h.extents(control)
        h.check(x >= 0 and y >= 0 and x + cw <= width and y + ch <= height,
                f"{control.getRoleName()} {control.name!r} at {(x, y, cw, ch)} "
                f"reaches beyond the {width}x{height} display")


def stroke_line(board, number):
    """A slightly rising stroke across the board, lower for each problem, as points along
    one straight line: however many of the mouse moves the program sees, the same line
    is drawn through all of them."""
    x, y, w, height = h.extents(board)
    left, right = x + w // 5, x + 4 * w // 5
    top = y + height // 4 + (number % 5) * height // 10
    steps = 12
    return [(left + (right - left) * i // steps, top - (height // 20) * i // steps)
            for i in range(steps + 1)]


def along(points):
    """Points a quarter, half and three quarters along the stroke."""
    return [points[len(points) * k // 4] for k in (1, 2, 3)]


def test(session, args):
    shots = h.shots_folder(args)
    display = h.display_size()
    size = f"{display[0]}x{display[1]}"
    program = session.start()

    # The cover fills the display and lists the set files of the program's own folder,
    # though the program was started from another folder.
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    h.check(h.extents(cover) == (0, 0) + display,
            f"the cover is at {h.extents(cover)}, not over the whole {size} display")
    check_inside_display(program, cover, display)
    start = program.find(START, pyatspi.ROLE_PUSH_BUTTON, cover)
    h.check(not h.enabled(start), f"{START} is enabled before a set is chosen")
    files = program.find("もんだい", pyatspi.ROLE_LIST, cover)
    listed = [entry.name for entry in files]
    shipped = sorted(os.path.basename(p) for p in glob.glob(os.path.join(session.folder, "*.ka?")))
    h.check(listed == shipped, f"the cover lists {listed}, the folder holds {shipped}")

    # Click the first set; the start button comes on and the entry is highlighted.
    first = files.getChildAtIndex(0)
    first_set = first.name
    h.click(*h.centre(first))
    h.wait_for(f"{START} to be enabled", lambda: h.enabled(start))
    fx, fy, fw, fh = h.extents(first)
    shot = h.wait_shot("the cover painted with the first set highlighted", lambda s:
                       h.near(s.pixel(2, display[1] - 3), COVER_BACKGROUND)
                       and not h.near(s.pixel(fx + fw - 4, fy + fh // 2), (255, 255, 255)))
    shot.save(os.path.join(shots, f"cover-{size}.png"))
    problems = read_set(os.path.join(session.folder, first_set))
    h.check(len(problems) == 10, f"{first_set} holds {len(problems)} problems, not 10")
    answer_of = dict(problems)

    h.press(start)
    h.wait_x_window(PRACTICE, program.pid)
    h.wait_for("the cover to close", lambda: not h.x_windows(COVER, program.pid))
    practice = program.window(PRACTICE)
    h.check(h.extents(practice) == (0, 0) + display,
            f"the practice screen is at {h.extents(practice)}, not over the whole display")
    check_inside_display(program, practice, display)

    button = {name: program.find(name, pyatspi.ROLE_PUSH_BUTTON, practice)
              for name in ("たしかめ", "○", "×", "れんしゅう", "つぎ")}
    board = program.find("こたえをかくところ", None, practice)
    lblkai = program.find("だい1もん", pyatspi.ROLE_LABEL, practice)

    asked = []
    right = 0
    for number in range(1, 11):
        # A fresh problem: its number, one of the set's questions, no answer yet, only
        # たしかめ to press, an empty board.
        expected_kai = "だい1もん" if number == 1 else f"だい {number} もん"
        h.check(h.text_of(lblkai) == expected_kai,
                f"problem {number} is headed {h.text_of(lblkai)!r}, not {expected_kai!r}")
        texts = label_texts(program, practice)
        question = next((t for t in texts if t in answer_of), None)
        h.check(question is not None, f"problem {number}: no question of the set in {texts}")
        answer = answer_of[question]
        asked.append(question)
        h.check(answer not in texts, f"problem {number}: the answer shows before たしかめ")
        h.check(h.enabled(button["たしかめ"]) and not h.enabled(button["○"])
                and not h.enabled(button["×"]),
                f"problem {number}: たしかめ should be the only one of the three enabled")

        points = stroke_line(board, number)
        before = h.Shot()
        h.check(all(h.near(before.pixel(*p), BOARD) for p in along(points)),
                f"problem {number}: the board is not empty before the stroke")
        h.stroke(points)
        h.wait_shot(f"problem {number}: the stroke on the board",
                    lambda s: all(h.near(s.pixel(*p), INK) for p in along(points)))

        h.press(button["たしかめ"])
        answer_label = wait_label(program, practice, answer)
        h.wait_for("○ and × to be enabled",
                   lambda: h.enabled(button["○"]) and h.enabled(button["×"]))
        h.check(not h.enabled(button["たしかめ"]), "たしかめ stays enabled after checking")
        if number == 1:
            box = h.extents(answer_label)
            shot = h.wait_shot("the answer painted beside the stroke", lambda s:
                               s.count(box, RED, 60) > 0
                               and all(h.near(s.pixel(*p), INK) for p in along(points)))
            shot.save(os.path.join(shots, f"practice-{size}.png"))

        mark = "○" if number in RIGHT else "×"
        right += mark == "○"
        h.press(button[mark])
        h.wait_for(f"the answer to turn into {mark}",
                   lambda: h.text_of(answer_label) == mark)
        h.wait_for("○ and × to be disabled",
                   lambda: not h.enabled(button["○"]) and not h.enabled(button["×"]))
        if mark == "○":
            wait_label(program, practice, f"{right * 10}点")

        board_box = h.extents(board)
        if number in COPY:
            # The board is wiped and shows the answer in grey to write over.
            h.press(button["れんしゅう"])
            shot = h.wait_shot("the answer in grey on the board", lambda s:
                               s.count(board_box, MODEL, 8) > 0
                               and not any(h.near(s.pixel(*p), INK) for p in along(points)))
            if number == min(COPY):
                shot.save(os.path.join(shots, f"copy-{size}.png"))

        h.press(button["つぎ"])
        if number < 10:
            following = f"だい {number + 1} もん"
            h.wait_for(f"{following!r}", lambda: h.text_of(lblkai) == following)
            h.wait_for("たしかめ to be enabled", lambda: h.enabled(button["たしかめ"]))
            h.wait_for("the answer to go", lambda: h.text_of(answer_label) == "")
            wait_label(program, practice, f"{right * 10}点")
            h.wait_shot("the board to be cleared", lambda s:
                        all(h.near(s.pixel(*p), BOARD) for p in along(points))
                        and s.count(board_box, MODEL, 8) == 0)

    h.check(sorted(asked) == sorted(q for q, _ in problems),
            f"the run asked {asked}, not each problem of the set once")

    # After the tenth problem the score screen shows the points of the run.
    h.wait_x_window(SCORE, program.pid)
    h.wait_for("the practice screen to close", lambda: not h.x_windows(PRACTICE, program.pid))
    score = program.window(SCORE)
    h.check(h.extents(score) == (0, 0) + display,
            f"the score screen is at {h.extents(score)}, not over the whole display")
    check_inside_display(program, score, display)
    score_label = wait_label(program, score, str(right * 10))
    box = h.extents(score_label)
    shot = h.wait_shot("the points painted", lambda s: s.count(box, RED, 60) > 0)
    shot.save(os.path.join(shots, f"score-{size}.png"))

    # The run is recorded in the results file of the program's folder, and nothing is
    # written into the folder the program was started from.
    records = read_results(os.path.join(session.folder, "piyo2.dat"))
    set_name = os.path.splitext(first_set)[0]
    h.check(len(records) == 1 and records[0][3] == set_name
            and records[0][4] == f"{right * 10}点",
            f"the results file holds {records}, not one run of {set_name} "
            f"with {right * 10}点")
    h.check(os.listdir(session.work) == ["piyomoji.log"],
            f"the program wrote into its working folder: {os.listdir(session.work)}")

    # Another set: the cover shows again, fresh, with nothing chosen.
    other = program.find("ちがうもんだいをする", pyatspi.ROLE_PUSH_BUTTON, score)
    h.press(other)
    h.wait_x_window(COVER, program.pid)
    h.wait_for("the score screen to close", lambda: not h.x_windows(SCORE, program.pid))
    cover = program.window(COVER)
    start = program.find(START, pyatspi.ROLE_PUSH_BUTTON, cover)
    h.check(not h.enabled(start), f"{START} is enabled on the new cover")

    # Ctrl+X (おわる) ends the program normally.
    h.key(h.wait_x_window(COVER, program.pid), "ctrl+x")
    status = program.wait_exit()
    h.check(status == 0, f"piyomoji ended with status {status}")
    program.check_clean_output()


if __name__ == "__main__":
    h.main(test)
