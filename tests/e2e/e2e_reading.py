"""The program reads what the child wrote, with the real recognizer and model.

A set of ten problems whose answer is 山 is put into the program's folder and started from
the cover. On the first problem the learner writes 山 with the mouse (X input) and presses
たしかめ: the label below the model answer says よめたよ！ in green, found by its text on
the accessibility bus. On the second the learner writes 川 instead: 「川」に みえるよ in red.
On the third, きのう → 書きじゅん shows the answer with its strokes numbered in grey. Then
もじを よみとる is turned off, and たしかめ on a written board shows no label. おわり ends the
program.

Usage: e2e_reading.py PROGRAM_FOLDER STROKE_FOLDER [SHOTS_FOLDER]
Screenshots reading-right-WxH.png, reading-wrong-WxH.png and stroke-order-WxH.png go into
SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the working folder.
"""

import glob
import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
PRACTICE = "ぴよもじ  Ver 1"
START = "がくしゅうをはじめる"
SET = "やま.kam"
QUESTIONS = ["ヤマにのぼる", "たかいヤマ", "ヤマのうえ", "ヤマがみえる", "ヤマのみち",
             "あおいヤマ", "ヤマにいく", "ヤマのき", "ふゆのヤマ", "ヤマのかわ"]

GREEN = (0, 128, 0)  # よめたよ！, and the board
RED = (255, 0, 0)
INK = (255, 255, 255)
GUIDE = (128, 128, 128)
RIGHT = "よめたよ！"
WRONG = "「川」に みえるよ"


def write_set(folder):
    """The set: ten questions whose answer is 山, in code page 932 with CR LF."""
    lines = ["9"] + [f'"{q}","山",{q.index("ヤマ") + 1},2' for q in QUESTIONS]
    with open(os.path.join(folder, SET), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


def read_strokes(folder, kanji):
    """The strokes of a stroke file: one a line, points x,y in a 100 x 100 box."""
    with open(os.path.join(folder, f"{kanji}.txt"), encoding="utf-8") as f:
        return [[tuple(float(v) for v in point.split(",")) for point in line.split()]
                for line in f if line.strip() and not line.startswith("#")]


def on_screen(stroke, box):
    """The stroke's points in screen pixels inside box (x, y, side)."""
    x0, y0, side = box
    return [(round(x0 + x * side / 100), round(y0 + y * side / 100)) for x, y in stroke]


def draw(points):
    """Drags the mouse with the left button from point to point, waiting at each for its
    segment to show: X delivers a burst of motion as its last position alone, which would
    cut the corners of the stroke."""
    h.xdotool("mousemove", "--sync", *points[0], "mousedown", 1)
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        h.xdotool("mousemove", "--sync", bx, by)
        middle = ((ax + bx) // 2, (ay + by) // 2)
        h.wait_shot(f"the line to {(bx, by)}", lambda s: h.near(s.pixel(*middle), INK))
    h.xdotool("mouseup", 1)


def write(board, strokes):
    """Writes the strokes in a square in the middle of the board."""
    x, y, w, height = h.extents(board)
    side = height * 8 // 10
    box = (x + (w - side) // 2, y + height // 10, side)
    for stroke in strokes:
        draw(on_screen(stroke, box))


def menu_item(program, window, menu, item):
    """Opens a menu of the menu bar with the mouse and clicks one of its items."""
    h.click(*h.centre(program.find(menu, None, window)))
    h.click(*h.centre(program.find(item, pyatspi.ROLE_MENU_ITEM)))


def check_label(program, window, text, colour, shot_path):
    """The label shows the text in the colour; the screenshot is kept."""
    label = h.wait_label(program, window, text)
    box = h.extents(label)
    shot = h.wait_shot(f"{text} painted", lambda s: s.count(box, colour, 30) > 50)
    shot.save(shot_path)
    return label


def test(session, args):
    strokes_folder, rest = args[0], args[1:]
    shots = h.shots_folder(rest)
    display = h.display_size()
    size = f"{display[0]}x{display[1]}"
    for path in glob.glob(os.path.join(session.folder, "*.ka?")):
        os.remove(path)
    write_set(session.folder)
    program = session.start()

    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    files = program.find("もんだい", pyatspi.ROLE_LIST, cover)
    h.click(*h.centre(files.getChildAtIndex(0)))
    start = program.find(START, pyatspi.ROLE_PUSH_BUTTON, cover)
    h.wait_for(f"{START} to be enabled", lambda: h.enabled(start))
    h.press(start)
    h.wait_x_window(PRACTICE, program.pid)
    practice = program.window(PRACTICE)
    board = program.find("こたえをかくところ", None, practice)
    button = {name: program.find(name, pyatspi.ROLE_PUSH_BUTTON, practice)
              for name in ("たしかめ", "○", "×", "つぎ")}
    h.wait_shot("the board painted", lambda s: h.near(s.pixel(*h.centre(board)), GREEN))
    h.steady_shot()

    def next_problem(number):
        h.press(button["つぎ"])
        heading = f"だい {number} もん"
        h.wait_for(heading, lambda: program.find(heading, pyatspi.ROLE_LABEL, practice))
        h.wait_for("たしかめ to be enabled", lambda: h.enabled(button["たしかめ"]))
        h.wait_shot("the board cleared", lambda s: s.count(h.extents(board), INK, 10) == 0)

    # 山 written as 山: read as the answer.
    write(board, read_strokes(strokes_folder, "山"))
    h.press(button["たしかめ"])
    label = check_label(program, practice, RIGHT, GREEN,
                        os.path.join(shots, f"reading-right-{size}.png"))
    lx, ly, lw, lh = h.extents(label)
    answer = program.find("山", pyatspi.ROLE_LABEL, practice)
    ax, ay, aw, ah = h.extents(answer)
    h.check(ly >= ay + ah and lx < ax + aw, f"the label at {(lx, ly)} is not below the answer")
    h.press(button["○"])
    program.find("10点", pyatspi.ROLE_LABEL, practice)
    h.check(h.text_of(label) == RIGHT, f"marking ○ changed the label to {h.text_of(label)!r}")

    # 川 written for 山: the label says what it looks like; it went with the problem before.
    next_problem(2)
    h.check(h.text_of(label) == "", f"the label still reads {h.text_of(label)!r}")
    write(board, read_strokes(strokes_folder, "川"))
    h.press(button["たしかめ"])
    check_label(program, practice, WRONG, RED, os.path.join(shots, f"reading-wrong-{size}.png"))

    # The stroke order: the answer in grey with its strokes numbered, large on the board.
    next_problem(3)
    menu_item(program, practice, "きのう", "書きじゅん")
    bx, by, bw, bh = h.extents(board)
    shot = h.wait_shot("the stroke order on the board",
                       lambda s: s.count((bx, by, bw, bh // 2), GUIDE, 8) > 100
                       and s.count((bx, by + bh // 2, bw, bh // 2), GUIDE, 8) > 100)
    shot.save(os.path.join(shots, f"stroke-order-{size}.png"))

    # Reading switched off: the item shows it, and たしかめ on a written board shows no label
    # (that a reading finishing later shows none either, the screen tests check).
    menu_item(program, practice, "きのう", "もじを よみとる")
    switch = h.menu_item(practice, "きのう", "もじを よみとる")
    h.wait_for("もじを よみとる to be off", lambda: not h.checked(switch))
    write(board, read_strokes(strokes_folder, "山"))
    h.press(button["たしかめ"])
    program.find("山", pyatspi.ROLE_LABEL, practice)
    texts = [h.text_of(lbl) for lbl in program.find_all(pyatspi.ROLE_LABEL, practice)]
    h.check(RIGHT not in texts and not any("みえるよ" in t for t in texts),
            f"with もじを よみとる off the labels read {texts}")

    menu_item(program, practice, "えらぶ", "おわり")
    program.ends_cleanly()


if __name__ == "__main__":
    h.main(test)
