"""The full-screen screens under a real window manager, openbox, which frames each window
with a title bar and borders.

The cover, the practice screen and the score screen each cover the display with their
frame (as xwininfo sees the frame), and every control they show lies inside the window on
the display: the practice screen's row of buttons is not pushed below the bottom edge. On a
display wider than the layout the practice screen's layout sits in the middle. The reading
highlight stays under the board of saved answers when the next problem shows. The run goes
through to the score screen, back to the cover, and Ctrl+X ends the program.

Usage: e2e_window_manager.py PROGRAM_FOLDER [SHOTS_FOLDER]
Screenshots openbox-cover-WxH.png, openbox-practice-WxH.png, openbox-board-WxH.png and
openbox-score-WxH.png go into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the
working folder.
"""

import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
PRACTICE = "ぴよもじ  Ver 1"
SCORE = "ぴよもじ\u3000得点"
START = "がくしゅうをはじめる"
BUTTON_ROW = ("たしかめ", "○", "×", "れんしゅう", "つぎ")

HIGHLIGHT = (255, 255, 128)  # the reading's light-yellow background
BOARD = (0, 128, 0)
RED = (255, 0, 0)


def framed_window(program, title, display):
    """Waits until the window titled so has its frame over the whole display, and returns
    the X window's id and box and its accessible window, checked to show every control
    inside the window. The program sizes the window again once openbox has framed it, so
    the frame may need a moment to fit."""
    window = h.wait_x_window(title, program.pid)
    whole = (0, 0) + display
    last = {}
    def fits():
        last["frame"] = h.x_frame_box(window)
        return last["frame"] == whole
    try:
        h.wait_for(f"the frame of {title!r} to cover the {display[0]}x{display[1]} display",
                   fits)
    except h.Failure as failure:
        raise h.Failure(f"{failure}: the frame lies at {last['frame']}") from None
    box = h.x_window_box(window)
    h.check(box != whole, f"{title!r} has no frame from the window manager")
    accessible = program.window(title)
    h.check_inside(accessible, box)
    return window, box, accessible


def check_button_row(buttons, box):
    """The five buttons under the board lie inside the window, their bottom edges too."""
    x0, y0, width, height = box
    for name, button in buttons.items():
        x, y, w, bh = h.extents(button)
        h.check(x >= x0 and x + w <= x0 + width and y >= y0 and y + bh <= y0 + height,
                f"the button {name!r} at {(x, y, w, bh)} is not inside the window at {box}")


def check_centred(buttons, box):
    """The layout (1016 design units wide, "たしかめ" 200 of them from 100 on) sits in the
    middle of the window: as much spare width on the left as on the right."""
    x, _, width, _ = h.extents(buttons["たしかめ"])
    scale = width / 200
    left = x - box[0] - 100 * scale
    right = box[2] - left - 1016 * scale
    h.check(abs(left - right) <= 2 and left >= 0,
            f"the layout leaves {left:.0f} px on the left and {right:.0f} px on the right")


def heading(number):
    return "だい1もん" if number == 1 else f"だい {number} もん"


def test(session, args):
    shots = h.shots_folder(args)
    display = h.display_size()
    size = f"{display[0]}x{display[1]}"
    session.start_window_manager()
    program = session.start()

    # The first window of the program is framed only once it shows, and sized again then.
    _, _, cover = framed_window(program, COVER, display)
    files = program.find("もんだい", pyatspi.ROLE_LIST, cover)
    first = files.getChildAtIndex(0)
    h.click(*h.centre(first))
    start = program.find(START, pyatspi.ROLE_PUSH_BUTTON, cover)
    h.wait_for(f"{START} to be enabled", lambda: h.enabled(start))
    h.steady_shot().save(os.path.join(shots, f"openbox-cover-{size}.png"))

    # The practice screen opens over the framed cover and gets the same frame.
    h.press(start)
    _, box, practice = framed_window(program, PRACTICE, display)
    h.wait_for("the cover to close", lambda: not h.x_windows(COVER, program.pid))
    buttons = {name: program.find(name, pyatspi.ROLE_PUSH_BUTTON, practice)
               for name in BUTTON_ROW}
    check_button_row(buttons, box)
    check_centred(buttons, box)
    lblkai = program.find(heading(1), pyatspi.ROLE_LABEL, practice)
    h.press(buttons["たしかめ"])
    h.wait_for("○ and × to be enabled", lambda: h.enabled(buttons["○"]))
    h.steady_shot().save(os.path.join(shots, f"openbox-practice-{size}.png"))

    # The board of saved answers covers the screen; the next problem's highlight stays
    # under it.
    h.choose(h.menu_item(practice, "保存した答え", "今までの答えを出す"))
    # The board has the menu's name, "保存した答え".
    board = h.wait_for("the board of saved answers to show", lambda: next(
        (o for o in h.walk(practice) if o.name == "保存した答え"
         and o.getRole() not in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)), None))
    h.press(buttons["つぎ"])
    h.wait_for(repr(heading(2)), lambda: h.text_of(lblkai) == heading(2))
    shot = h.steady_shot()
    board_box = h.extents(board)
    h.check(shot.count(board_box, BOARD, 8) > board_box[2] * board_box[3] // 2,
            f"the board at {board_box} does not show")
    h.check(shot.count(board_box, HIGHLIGHT, 20) == 0,
            "the reading's highlight shows over the board of saved answers")
    shot.save(os.path.join(shots, f"openbox-board-{size}.png"))
    h.choose(h.menu_item(practice, "保存した答え", "答えをかくす"))

    # On to the end of the run.
    for number in range(2, 11):
        h.press(buttons["つぎ"])
        if number < 10:
            h.wait_for(repr(heading(number + 1)),
                       lambda: h.text_of(lblkai) == heading(number + 1))

    _, _, score = framed_window(program, SCORE, display)
    h.wait_for("the practice screen to close", lambda: not h.x_windows(PRACTICE, program.pid))
    points = program.find("0", pyatspi.ROLE_LABEL, score)
    points_box = h.extents(points)
    h.wait_shot("the points painted", lambda s: s.count(points_box, RED, 60) > 0).save(
        os.path.join(shots, f"openbox-score-{size}.png"))

    # The cover again, opened over the framed score screen.
    h.press(program.find("ちがうもんだいをする", pyatspi.ROLE_PUSH_BUTTON, score))
    cover_window, _, _ = framed_window(program, COVER, display)
    h.wait_for("the score screen to close", lambda: not h.x_windows(SCORE, program.pid))

    h.key(cover_window, "ctrl+x")
    program.ends_cleanly()


if __name__ == "__main__":
    h.main(test)
