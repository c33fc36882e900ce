"""One practice run through the real program, on whatever screen size the X display has.

The learner picks the first problem set on the cover, starts the run, and for each of the
ten problems writes a stroke on the board, checks the answer, marks it right or wrong,
now and then asks for the answer to copy, and goes on. After the tenth problem the score
screen shows the points and the results file holds the run. The learner looks at the
results, puts a name and a grade on the run and confirms them with OK; the results opened
once more show them as stored. From there the learner goes back to the cover, and Ctrl+X
ends the program.

Usage: e2e_practice.py PROGRAM_FOLDER [SHOTS_FOLDER]
Screenshots cover-WxH.png, practice-WxH.png, copy-WxH.png, score-WxH.png and
results-WxH.png go into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the working
folder.
"""

import glob
import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
PRACTICE = "ぴよもじ  Ver 1"
SCORE = "ぴよもじ\u3000得点"
RESULTS = "ぴよもじ\u3000成績だよ"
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

GRADES = [chr(0xFF11 + i) + "年" for i in range(6)]  # "１年" to "６年", full-width digits
# What the learner puts on the run on the results screen: a name outside ASCII, so that
# its way into the code page 932 file is tested too, and a grade other than the first.
NAME = "たろう"
GRADE = "３年"


def full_screen(program, title, opener, display):
    """The screen of that title, once it has opened and its opener has closed, checked to lie
    over the whole display with everything it shows inside it."""
    h.wait_x_window(title, program.pid)
    h.wait_for(f"{opener!r} to close", lambda: not h.x_windows(opener, program.pid))
    screen = program.window(title)
    h.check(h.extents(screen) == (0, 0) + display,
            f"{title!r} is at {h.extents(screen)}, not over the whole display")
    h.check_inside(screen, (0, 0) + display)
    return screen


def open_results(program, display):
    """Waits for the results screen and returns its window, checked to lie on the display."""
    h.wait_x_window(RESULTS, program.pid)
    results = program.window(RESULTS)
    h.check_inside(results, (0, 0) + display)
    return results


def check_table(results, record):
    """The results table shows this record in its first row and nothing in the next."""
    tables = list(h.walk(results, pyatspi.ROLE_TABLE, prune=(pyatspi.ROLE_TABLE,)))
    h.check(len(tables) == 1, f"the results screen shows {len(tables)} tables, not one")
    table = tables[0].queryTable()
    h.check(table.nColumns == len(record),
            f"the results table has {table.nColumns} columns, not {len(record)}")
    rows = [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
            for row in range(2)]
    h.check(rows == [record, [""] * len(record)],
            f"the results table starts with {rows}, not the record {record} alone")


def grade_buttons(program, results):
    return {grade: program.find(grade, pyatspi.ROLE_RADIO_BUTTON, results) for grade in GRADES}


def check_grade(buttons, grade):
    selected = [g for g, button in buttons.items() if h.checked(button)]
    h.check(selected == [grade], f"the grade buttons selected are {selected}, not {grade}")


def face(shot, button):
    """A pixel of a button's face, inside its edge and clear of its caption."""
    x, y, _, height = h.extents(button)
    return shot.pixel(x + 4, y + height // 2)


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
    h.check_inside(cover, (0, 0) + display)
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
    problems = h.read_set(os.path.join(session.folder, first_set))
    h.check(len(problems) == 10, f"{first_set} holds {len(problems)} problems, not 10")
    answer_of = dict(problems)

    h.press(start)
    practice = full_screen(program, PRACTICE, COVER, display)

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
        texts = h.label_texts(program, practice)
        question = next((t for t in texts if t in answer_of), None)
        h.check(question is not None, f"problem {number}: no question of the set in {texts}")
        answer = answer_of[question]
        asked.append(question)
        h.check(answer not in texts, f"problem {number}: the answer shows before たしかめ")
        h.check(h.enabled(button["たしかめ"]) and not h.enabled(button["○"])
                and not h.enabled(button["×"]),
                f"problem {number}: たしかめ should be the only one of the three enabled")

        points = stroke_line(board, number)
        # つぎ cleared the board; the cleared board reaches the screen a moment later.
        before = h.wait_shot(f"problem {number}: the board empty before the stroke",
                             lambda s: all(h.near(s.pixel(*p), BOARD) for p in along(points)))
        h.stroke(points)
        h.wait_shot(f"problem {number}: the stroke on the board",
                    lambda s: all(h.near(s.pixel(*p), INK) for p in along(points)))

        h.press(button["たしかめ"])
        answer_label = h.wait_label(program, practice, answer)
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
            h.wait_label(program, practice, f"{right * 10}点")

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
            h.wait_label(program, practice, f"{right * 10}点")
            h.wait_shot("the board to be cleared", lambda s:
                        all(h.near(s.pixel(*p), BOARD) for p in along(points))
                        and s.count(board_box, MODEL, 8) == 0)

    h.check(sorted(asked) == sorted(q for q, _ in problems),
            f"the run asked {asked}, not each problem of the set once")

    # After the tenth problem the score screen shows the points of the run.
    score = full_screen(program, SCORE, PRACTICE, display)
    score_label = h.wait_label(program, score, str(right * 10))
    box = h.extents(score_label)
    shot = h.wait_shot("the points painted", lambda s: s.count(box, RED, 60) > 0)
    shot.save(os.path.join(shots, f"score-{size}.png"))

    # The run is recorded in the results file of the program's folder, and nothing is
    # written into the folder the program was started from.
    records = h.read_results(os.path.join(session.folder, "piyo2.dat"))
    set_name = os.path.splitext(first_set)[0]
    h.check(len(records) == 1 and records[0][3] == set_name
            and records[0][4] == f"{right * 10}点",
            f"the results file holds {records}, not one run of {set_name} "
            f"with {right * 10}点")
    h.check(os.listdir(session.work) == ["piyomoji.log"],
            f"the program wrote into its working folder: {os.listdir(session.work)}")
    path = os.path.join(session.folder, "piyo2.dat")
    recorded = h.read_bytes(path)
    run_date = records[0][1]
    h.check(run_date and ":" not in run_date and any(c.isdigit() for c in run_date),
            f"the run is dated {run_date!r}, not with a date alone")

    # The results show the run as the only record, with no name yet and the first grade.
    h.press(program.find("せいせきを見る", pyatspi.ROLE_PUSH_BUTTON, score))
    results = open_results(program, display)
    check_table(results, records[0])
    h.check(records[0][2] == GRADES[0], f"the run is graded {records[0][2]!r}, not {GRADES[0]!r}")
    name_box = program.find("名前", pyatspi.ROLE_TEXT, results)
    h.check(h.contents(name_box) == "", f"the name box holds {h.contents(name_box)!r}")
    grades = grade_buttons(program, results)
    check_grade(grades, GRADES[0])
    # The selected grade button looks different from the others.
    shot = h.wait_shot("the results screen painted", lambda s:
                       not h.near(face(s, grades[GRADES[0]]), face(s, grades[GRADES[1]]), 8))
    selected_face = face(shot, grades[GRADES[0]])
    other_face = face(shot, grades[GRADES[1]])

    # The learner's name goes into the box, and a click picks the grade.
    h.set_contents(name_box, NAME)
    h.wait_for(f"the name box to hold {NAME!r}", lambda: h.contents(name_box) == NAME)
    h.click(*h.centre(grades[GRADE]))
    h.wait_for(f"{GRADE} to be selected", lambda: h.checked(grades[GRADE]))
    check_grade(grades, GRADE)
    x, y, w, height = h.extents(name_box)
    inside = (x + 3, y + 3, w - 6, height - 6)
    shot = h.wait_shot(f"the name in its box and {GRADE} selected", lambda s:
                       s.count(inside, (0, 0, 0), 100) > 20
                       and h.near(face(s, grades[GRADE]), selected_face, 8)
                       and h.near(face(s, grades[GRADES[0]]), other_face, 8))
    shot.save(os.path.join(shots, f"results-{size}.png"))

    # OK puts the name and the grade on the run and saves the file; the score screen stays.
    h.press(program.find("OK", pyatspi.ROLE_PUSH_BUTTON, results))
    h.wait_for("the results screen to close", lambda: not h.x_windows(RESULTS, program.pid))
    h.wait_for("piyo2.dat to change", lambda: h.read_bytes(path) != recorded)
    h.check(h.x_windows(SCORE, program.pid), "the score screen closed with the results")
    named = [NAME, run_date, GRADE, set_name, f"{right * 10}点"]
    saved = h.read_bytes(path)
    h.check(saved == h.results_bytes([named]),
            f"piyo2.dat holds {saved!r}, not {h.results_bytes([named])!r}")

    # Enter on the score screen opens the results afresh: they show the name and the grade
    # stored, and the run is still recorded once.
    h.key(h.wait_x_window(SCORE, program.pid), "Return")
    results = open_results(program, display)
    check_table(results, named)
    name_box = program.find("名前", pyatspi.ROLE_TEXT, results)
    h.check(h.contents(name_box) == NAME,
            f"the name box holds {h.contents(name_box)!r}, not {NAME!r}")
    check_grade(grade_buttons(program, results), GRADE)
    h.check(h.read_bytes(path) == saved,
            f"opening the results changed piyo2.dat to {h.read_bytes(path)!r}")
    # OK saves the file again; waiting for that save makes sure the bytes checked next are
    # the ones it wrote, which must be the same.
    saved_at = os.stat(path).st_mtime_ns
    h.press(program.find("OK", pyatspi.ROLE_PUSH_BUTTON, results))
    h.wait_for("the results screen to close", lambda: not h.x_windows(RESULTS, program.pid))
    h.wait_for("piyo2.dat to be saved again", lambda: os.stat(path).st_mtime_ns != saved_at)
    h.check(h.x_windows(SCORE, program.pid), "the score screen closed with the results")
    h.check(h.read_bytes(path) == saved,
            f"OK with nothing changed changed piyo2.dat to {h.read_bytes(path)!r}")

    # Another set: the cover shows again, fresh, with nothing chosen.
    other = program.find("ちがうもんだいをする", pyatspi.ROLE_PUSH_BUTTON, score)
    h.press(other)
    h.wait_x_window(COVER, program.pid)
    h.wait_for("the score screen to close", lambda: not h.x_windows(SCORE, program.pid))
    cover = program.window(COVER)
    start = program.find(START, pyatspi.ROLE_PUSH_BUTTON, cover)
    h.check(not h.enabled(start), f"{START} is enabled on the new cover")

    # Ctrl+X (おわる) ends the program normally.
    program.end_with_ctrl_x(COVER)


if __name__ == "__main__":
    h.main(test)
