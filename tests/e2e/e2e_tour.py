"""Every screen and dialog of the real program, under openbox, as a screen reader and a camera
see them, on a display of any size and at any device-pixel ratio.

On each screen and dialog the accessibility tree is walked: every control it shows is listed
with its role and its name, and none that takes the focus may be without a name. The listing
goes into tour-SIZE.txt, and a screenshot of each into tour-SIZE-SCREEN.png, for a person to
look at. On the way: the grade and mode buttons are radio buttons whose checked state follows
the choice and whose chosen face differs from the others, and the score screen's heading lies
clear of its picture.

Usage: e2e_tour.py PROGRAM_FOLDER SCALE [SHOTS_FOLDER]
SCALE is the device-pixel ratio the program runs at (QT_SCALE_FACTOR): 1 or 2.
"""

import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
LEARNERS = "がくしゅうするひとをえらびます"
RESULTS = "ぴよもじ\u3000成績だよ"
EDITOR = "問題を作る"
PRACTICE = "ぴよもじ  Ver 1"
WIDTH = "線の太さ"
SCORE = "ぴよもじ\u3000得点"
SAVE_AS = "名前を付けて保存"


class Tour:
    def __init__(self, program, shots, size, scale):
        self.program = program
        self.scale = scale
        self.shots = shots
        self.size = size
        self.listing = []

    def visit(self, window, screen):
        """Walks the window's controls into the listing, checks that each that takes the
        focus has a name, and keeps a screenshot once the screen has settled."""
        listed = h.accessible_listing(window)
        h.check_named(window, listed)
        self.listing.append(f"== {screen}: {window.getRoleName()} {window.name!r}")
        self.listing += [f"   {role} {name!r}{' (focus)' if focusable else ''}"
                         for role, name, focusable in listed]
        h.steady_shot().save(os.path.join(self.shots, f"tour-{self.size}-{screen}.png"))

    def window(self, title, screen):
        h.wait_x_window(title, self.program.pid)
        window = self.program.window(title)
        self.visit(window, screen)
        return window

    def dialog(self, title, button, screen):
        window = h.dialog_window(self.program, title, button)
        self.visit(window, screen)
        return window

    def button(self, window, caption):
        return self.program.find(caption, pyatspi.ROLE_PUSH_BUTTON, window)

    def radio(self, window, caption):
        return self.program.find(caption, pyatspi.ROLE_RADIO_BUTTON, window)

    def click(self, obj):
        """Clicks the middle of the object, in screen pixels."""
        x, y = h.centre(obj)
        h.click(x * self.scale, y * self.scale)

    def save(self):
        path = os.path.join(self.shots, f"tour-{self.size}.txt")
        with open(path, "w", encoding="utf-8") as out:
            out.write("\n".join(self.listing) + "\n")
        h.log(f"accessibility listing {path}")


def face(shot, button, scale):
    """A pixel of a button's face near its right edge, clear of its caption and its tick. The
    accessibility bus gives places in the program's own pixels, `scale` screen pixels each."""
    x, y, w, height = (scale * n for n in h.extents(button))
    return shot.pixel(x + w - 4 * scale, y + height // 2)


def check_chosen(tour, radios, chosen):
    """Only the chosen radio button is checked, and its face differs from the others'."""
    checked = [caption for caption, radio in radios.items() if h.checked(radio)]
    h.check(checked == [chosen], f"checked are {checked}, not {chosen}")
    other = next(caption for caption in radios if caption != chosen)
    h.wait_shot(f"{chosen} drawn chosen", lambda s: not h.near(
        face(s, radios[chosen], tour.scale), face(s, radios[other], tour.scale), 60))


def test(session, args):
    scale, shots = args[0], h.shots_folder(args[1:])
    display = h.display_size()
    size = f"{display[0]}x{display[1]}" + ("" if scale == "1" else f"@{scale}")
    session.start_window_manager()
    program = session.start(env={"QT_SCALE_FACTOR": scale})
    tour = Tour(program, shots, size, int(scale))

    cover = tour.window(COVER, "cover")

    # The learner dialog in its three modes; Escape closes it.
    h.press(tour.button(cover, "学習する人"))
    learners = tour.dialog(LEARNERS, "もどる", "learners")
    modes = {caption: tour.radio(learners, caption)
             for caption in ("みんなでする", "ひとりでする", "あたらしくする")}
    check_chosen(tour, modes, "みんなでする")
    h.press(modes["あたらしくする"])
    h.wait_for("あたらしくする chosen", lambda: h.checked(modes["あたらしくする"]))
    check_chosen(tour, modes, "あたらしくする")
    tour.visit(learners, "learners-new")
    h.key(h.wait_x_window(LEARNERS, program.pid), "Escape")
    h.wait_for("the learner dialog to close", lambda: h.gone(program, learners))

    # The results from the cover, with their help.
    h.press(tour.button(cover, "成績を見る"))
    results = tour.window(RESULTS, "results")
    grades = {caption: tour.radio(results, caption)
              for caption in [chr(0xFF11 + i) + "年" for i in range(6)]}
    check_chosen(tour, grades, "１年")
    tour.click(program.find("つかいかた(H)", None, results))
    tour.dialog("成績について", "OK", "results-help")
    h.answer(program, "成績について", "OK")
    h.press(tour.button(results, "OK"))
    h.wait_for("the results to close", lambda: not h.x_windows(RESULTS, program.pid))

    # The editor, its help and its save dialog; back to the cover.
    h.press(tour.button(cover, "問題をつくる"))
    editor = tour.window(EDITOR, "editor")
    tour.click(program.find("位置と文字数について", None, editor))
    tour.dialog("読んでね", "OK", "editor-help")
    h.answer(program, "読んでね", "OK")
    h.press(tour.button(editor, "保存する"))
    save_as = tour.dialog(SAVE_AS, "キャンセル", "save-dialog")
    h.press(tour.button(save_as, "キャンセル"))
    h.wait_for("the save dialog to close", lambda: h.gone(program, save_as))
    h.press(tour.button(editor, "表紙へ"))
    cover = tour.window(COVER, "cover-again")

    # A run: the practice screen, its help, the line width dialog, the board of answers.
    files = program.find("もんだい", pyatspi.ROLE_LIST, cover)
    tour.click(files.getChildAtIndex(0))
    start = tour.button(cover, "がくしゅうをはじめる")
    h.wait_for("the start to be enabled", lambda: h.enabled(start))
    h.press(start)
    practice = tour.window(PRACTICE, "practice")
    h.press(tour.button(practice, "たしかめ"))
    h.wait_for("○ to be enabled", lambda: h.enabled(tour.button(practice, "○")))
    tour.visit(practice, "practice-answer")
    tour.click(program.find("使い方", None, practice))
    tour.dialog("このソフトの使い方", "OK", "practice-help")
    h.answer(program, "このソフトの使い方", "OK")
    h.press(tour.button(practice, "線の太さ"))
    width = tour.dialog(WIDTH, "OK", "line-width")
    widths = {caption: tour.radio(width, caption)
              for caption in ("もっとほそい", "ほそい", "ふつう", "ふとい", "もっとふとい")}
    check_chosen(tour, widths, "ふつう")
    h.press(widths["ふとい"])
    h.wait_for("ふとい chosen", lambda: h.checked(widths["ふとい"]))
    check_chosen(tour, widths, "ふとい")
    tour.visit(width, "line-width-chosen")
    h.press(tour.button(width, "OK"))
    h.wait_for("the line width dialog to close", lambda: h.gone(program, width))
    h.choose(h.menu_item(practice, "保存した答え", "今までの答えを出す"))
    h.wait_for("the board of answers", lambda: h.find_in(practice, "保存した答え",
                                                         pyatspi.ROLE_IMAGE))
    tour.visit(practice, "board")
    h.choose(h.menu_item(practice, "保存した答え", "答えをかくす"))
    lblkai = program.find("だい1もん", pyatspi.ROLE_LABEL, practice)
    for number in range(1, 11):
        h.press(tour.button(practice, "つぎ"))
        if number < 10:
            following = f"だい {number + 1} もん"
            h.wait_for(repr(following), lambda: h.text_of(lblkai) == following)

    # The score screen, a window of its own; its heading clear of its picture.
    score = tour.window(SCORE, "score")
    h.check(score.getRole() == pyatspi.ROLE_FRAME, f"the score screen is a {score.getRoleName()}")
    picture = program.find("はなまる", pyatspi.ROLE_IMAGE, score)
    heading = program.find("あなたのとくてんは", pyatspi.ROLE_LABEL, score)
    px, py, pw, ph = h.extents(picture)
    hx, hy, hw, hh = h.extents(heading)
    h.check(py >= hy + hh or px >= hx + hw,
            f"the heading at {(hx, hy, hw, hh)} runs over the picture at {(px, py, pw, ph)}")
    h.press(tour.button(score, "せいせきを見る"))
    results = tour.window(RESULTS, "results-after-run")
    h.press(tour.button(results, "OK"))
    h.wait_for("the results to close", lambda: not h.x_windows(RESULTS, program.pid))
    h.press(tour.button(score, "おわりにする"))
    program.ends_cleanly()
    tour.save()


if __name__ == "__main__":
    h.main(test)
