"""A user's journey through the real program, installed as `make install` installs it, started
by its desktop entry's Exec line, under a window manager (openbox).

The cover lists the shipped sets, and a second copy is refused with 下にあるよ. A learner is
added. The first set is started, and its ten problems are written and checked, marked ○ and
×, with the trace guide, undo, the line width dialog and the board of saved answers on the
way. The score screen shows the points; the results show the run under the learner's name,
and a grade is chosen. もういちどする runs the set again, ちがうもんだいをする goes back to the
cover. In the editor a set is written, saved and loaded again. Ctrl+X (おわる) ends the program.
Every data file it leaves is checked byte for byte where its content is known, and
uninstalling keeps them all.

Usage: e2e_journey.py BUILD_FOLDER SOURCE_FOLDER [SHOTS_FOLDER]
The screenshots journey-*.png go into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS.
"""

import datetime
import os
import shlex
import subprocess

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
LEARNERS = "がくしゅうするひとをえらびます"
PRACTICE = "ぴよもじ  Ver 1"
WIDTH = "線の太さ"
SCORE = "ぴよもじ\u3000得点"
RESULTS = "ぴよもじ\u3000成績だよ"
EDITOR = "問題を作る"

LEARNER = "たろう"
GRADE = "３年"
RIGHT = {1, 3, 4, 6, 9}  # the problems marked ○; the others ×
SET = [["ヤマにのぼる", "山", "1", "2"], ["あおいソラ", "空", "4", "2"]]

BOARD = (0, 128, 0)
INK = (255, 255, 255)
GUIDE = (128, 128, 128)


def exec_line(prefix):
    """The installed desktop entry's Exec line as a command, and its Path."""
    entry = os.path.join(prefix, "share", "applications", "piyomoji.desktop")
    fields = dict(line.split("=", 1) for line in open(entry, encoding="utf-8").read().splitlines()
                  if "=" in line and not line.startswith("#"))
    command = [word for word in shlex.split(fields["Exec"]) if not word.startswith("%")]
    return command, fields["Path"]


def stroke_across(board, number):
    """A stroke across the board and three points on it."""
    x, y, w, height = h.extents(board)
    top = y + height // 4 + (number % 5) * height // 10
    points = [(x + w // 5 + (3 * w // 5) * i // 12, top) for i in range(13)]
    return points, [points[3], points[6], points[9]]


def shows(shot, points, colour):
    return all(h.near(shot.pixel(*p), colour) for p in points)


def button(program, window, caption):
    return program.find(caption, pyatspi.ROLE_PUSH_BUTTON, window)


def today_or_tomorrow():
    """The day of a run as the program writes it under every locale: yyyy/MM/dd."""
    today = datetime.date.today()
    return {d.strftime("%Y/%m/%d") for d in (today, today + datetime.timedelta(days=1))}


def learner_records(session):
    return h.read_results(os.path.join(session.folder, f"{LEARNER}.dat"))


def practise(program, shots, first_run):
    """Ten problems of the run on the practice screen; the points it should give."""
    practice = program.window(PRACTICE)
    board = program.find("こたえをかくところ", None, practice)
    lblkai = program.find("だい1もん", pyatspi.ROLE_LABEL, practice)
    right = 0
    for number in range(1, 11):
        if first_run:
            points, along = stroke_across(board, number)
            h.stroke(points)
            h.wait_shot(f"problem {number}: the stroke", lambda s: shows(s, along, INK))
            if number == 1:
                # Undo takes the stroke away again; it is written anew.
                h.press(button(program, practice, "やりなおす"))
                h.wait_shot("the stroke undone", lambda s: shows(s, along, BOARD))
                h.stroke(points)
                h.wait_shot("the stroke again", lambda s: shows(s, along, INK))
            if number == 2:
                # The trace guide wipes the board and shows the answer in grey.
                h.press(button(program, practice, "れんしゅう"))
                box = h.extents(board)
                h.wait_shot("the trace guide", lambda s: s.count(box, GUIDE, 8) > 0
                            and not shows(s, along, INK)).save(
                    os.path.join(shots, "journey-guide.png"))
            if number == 3:
                # The line width dialog: ふとい chosen, OK.
                h.press(button(program, practice, "線の太さ"))
                width = h.dialog_window(program, WIDTH, "OK")
                thick = program.find("ふとい", pyatspi.ROLE_RADIO_BUTTON, width)
                h.press(thick)
                h.wait_for("ふとい chosen", lambda: h.checked(thick))
                h.press(button(program, width, "OK"))
                h.wait_for("the line width dialog to close", lambda: h.gone(program, width))
            h.press(button(program, practice, "たしかめ"))
            h.wait_for("○ to be enabled", lambda: h.enabled(button(program, practice, "○")))
            mark = "○" if number in RIGHT else "×"
            right += mark == "○"
            h.press(button(program, practice, mark))
            h.wait_for(f"{mark} marked", lambda: not h.enabled(button(program, practice, "○")))
            if number == 4:
                # The board of saved answers holds the drawings so far.
                h.choose(h.menu_item(practice, "保存した答え", "今までの答えを出す"))
                saved = h.wait_for("the board of saved answers", lambda: h.find_in(
                    practice, "保存した答え", pyatspi.ROLE_IMAGE))
                cells = h.extents(saved)
                h.wait_shot("the saved answers", lambda s: s.count(
                    (cells[0], cells[1], cells[2] // 2, cells[3] // 4), INK, 60) > 0).save(
                    os.path.join(shots, "journey-board.png"))
                h.choose(h.menu_item(practice, "保存した答え", "答えをかくす"))
        h.press(button(program, practice, "つぎ"))
        if number < 10:
            following = f"だい {number + 1} もん"
            h.wait_for(repr(following), lambda: h.text_of(lblkai) == following)
    return right * 10


def test(session, args):
    source, shots = args[0], h.shots_folder(args[1:])
    session.start_window_manager()
    installed = set(os.listdir(session.folder))
    shipped = sorted(n for n in installed if os.path.splitext(n)[1][:3] == ".ka")
    h.check(shipped, f"no shipped sets installed in {session.folder}")

    # Start-up from the desktop entry; the cover lists the shipped sets.
    command, path = exec_line(session.prefix)
    h.check(path == session.folder, f"the entry starts in {path}")
    program = session.start(command=command)
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    listed = [entry.name for entry in program.find("もんだい", pyatspi.ROLE_LIST, cover)]
    h.check(listed == shipped, f"the cover lists {listed[:3]}…, not the shipped sets")

    # A second copy is refused and ends; the first goes on.
    second = session.start(name="second", command=command)
    box = h.dialog_window(second, "警告", "OK")
    h.check(program.find("下にあるよ", pyatspi.ROLE_LABEL, box), "the refusal's text")
    h.answer(second, "警告", "OK")
    h.check(second.wait_exit() == 0, "the second copy did not end cleanly")
    h.check(program.running(), "the first copy ended with the second")

    # A learner is added.
    h.press(button(program, cover, "学習する人"))
    learners = h.dialog_window(program, LEARNERS, "もどる")
    h.press(program.find("あたらしくする", pyatspi.ROLE_RADIO_BUTTON, learners))
    name_box = program.find("なまえ", pyatspi.ROLE_TEXT, learners)
    h.set_contents(name_box, LEARNER)
    h.wait_for("the name typed", lambda: h.contents(name_box) == LEARNER)
    h.press(button(program, learners, "もどる"))
    h.wait_for("the learner dialog to close", lambda: h.gone(program, learners))
    learner_list = os.path.join(session.folder, "k0siyou.dat")
    h.check(h.read_bytes(learner_list) == b" 1 \r\n" + LEARNER.encode("cp932") + b"\r\n",
            f"k0siyou.dat holds {h.read_bytes(learner_list)!r}")
    own = os.path.join(session.folder, f"{LEARNER}.dat")
    h.check(h.read_bytes(own) == b" 0 \r\n", f"{LEARNER}.dat holds {h.read_bytes(own)!r}")

    # The first set, started and practised.
    first = program.find("もんだい", pyatspi.ROLE_LIST, cover).getChildAtIndex(0)
    h.click(*h.centre(first))
    start = button(program, cover, "がくしゅうをはじめる")
    h.wait_for("the start to be enabled", lambda: h.enabled(start))
    h.press(start)
    h.wait_x_window(PRACTICE, program.pid)
    points = practise(program, shots, True)

    # The score screen and the run recorded in the learner's own file.
    h.wait_x_window(SCORE, program.pid)
    score = program.window(SCORE)
    program.find(str(points), pyatspi.ROLE_LABEL, score)
    h.steady_shot().save(os.path.join(shots, "journey-score.png"))
    set_name = os.path.splitext(shipped[0])[0]
    records = h.wait_for("the run recorded", lambda: learner_records(session))
    date = records[0][1]
    h.check(date in today_or_tomorrow(), f"the run is dated {date!r}")
    first_run = [LEARNER, date, "１年", set_name, f"{points}点"]
    h.check(h.read_bytes(own) == h.results_bytes([first_run]),
            f"{LEARNER}.dat holds {h.read_bytes(own)!r}")

    # The results with the learner's name; a grade chosen and OK.
    h.press(button(program, score, "せいせきを見る"))
    h.wait_x_window(RESULTS, program.pid)
    results = program.window(RESULTS)
    name_box = program.find("名前", pyatspi.ROLE_TEXT, results)
    h.check(h.contents(name_box) == LEARNER, f"the name box holds {h.contents(name_box)!r}")
    grade = program.find(GRADE, pyatspi.ROLE_RADIO_BUTTON, results)
    h.press(grade)
    h.wait_for(f"{GRADE} chosen", lambda: h.checked(grade))
    h.steady_shot().save(os.path.join(shots, "journey-results.png"))
    h.press(button(program, results, "OK"))
    h.wait_for("the results to close", lambda: not h.x_windows(RESULTS, program.pid))
    first_run[2] = GRADE
    h.wait_for("the grade saved", lambda: h.read_bytes(own) == h.results_bytes([first_run]))

    # もういちどする: the same set again, every problem passed over; the run keeps the grade.
    h.press(button(program, score, "もういちどする"))
    h.wait_x_window(PRACTICE, program.pid)
    h.wait_for("the score screen to close", lambda: not h.x_windows(SCORE, program.pid))
    practise(program, shots, False)
    h.wait_x_window(SCORE, program.pid)
    score = program.window(SCORE)
    program.find("0", pyatspi.ROLE_LABEL, score)
    second_run = [LEARNER, h.wait_for("the second run", lambda: learner_records(session)[1:])[0][1],
                  GRADE, set_name, "0点"]
    h.check(h.read_bytes(own) == h.results_bytes([first_run, second_run]),
            f"{LEARNER}.dat holds {h.read_bytes(own)!r}")

    # ちがうもんだいをする: the cover again.
    h.press(button(program, score, "ちがうもんだいをする"))
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)

    # The editor: a set written, saved, loaded back.
    h.press(button(program, cover, "問題をつくる"))
    h.wait_x_window(EDITOR, program.pid)
    editor = program.window(EDITOR)
    boxes = [program.find(name, pyatspi.ROLE_TEXT, editor) for name in ("問題", "答え", "位置", "文字数")]
    for number, problem in enumerate(SET):
        for box, text in zip(boxes, problem):
            h.set_contents(box, text)
            h.wait_for(f"{box.name} to hold {text!r}", lambda: h.contents(box) == text)
        if number < len(SET) - 1:
            h.press(button(program, editor, "次の問題"))
            h.wait_for("the next problem", lambda: h.contents(boxes[0]) == "")
    h.press(button(program, editor, "保存する"))
    h.FileDialog(program, "名前を付けて保存", "保存(S)").choose("journey")
    saved = os.path.join(session.folder, "journey.kam")
    h.wait_for("journey.kam saved", lambda: os.path.exists(saved))
    h.answer(program, "問題の保存", "OK")  # a set of two is too short to practise
    h.wait_for("the editor to start afresh", lambda: h.contents(boxes[0]) == "")
    h.check(h.read_bytes(saved) == h.set_bytes(SET), f"journey.kam holds {h.read_bytes(saved)!r}")
    h.press(button(program, editor, "よみこむ"))
    dialog = h.FileDialog(program, "開く", "開く(O)")
    dialog.choose_type("漢字問題ファイル (*.kam)")
    dialog.choose("journey.kam")
    h.wait_for("the set loaded", lambda: [h.contents(b) for b in boxes] == SET[0])
    h.steady_shot().save(os.path.join(shots, "journey-editor.png"))
    h.press(button(program, editor, "表紙へ"))
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    listed = [entry.name for entry in program.find("もんだい", pyatspi.ROLE_LIST, cover)]
    h.check("journey.kam" in listed, "the cover does not list journey.kam")

    # Ctrl+X, the shortcut of おわる(&X) in the cover's menu, ends the program.
    program.end_with_ctrl_x(COVER)

    # What the program left: the learner list, the learner's results, the set, and the
    # settings of Qt's dialogs; nothing else beside what was installed.
    left = set(os.listdir(session.folder)) - installed
    h.check(left == {"k0siyou.dat", f"{LEARNER}.dat", "journey.kam", "QtProject.conf"},
            f"the program left {sorted(left)}")
    data = {name: h.read_bytes(os.path.join(session.folder, name))
            for name in ("k0siyou.dat", f"{LEARNER}.dat", "journey.kam")}
    h.check(sorted(os.listdir(session.work)) == ["piyomoji.log", "second.log"],
            f"the program wrote into its working folder: {os.listdir(session.work)}")

    # Uninstalled: the program goes, every data file stays as it was.
    subprocess.run(["cmake", f"-DPREFIX={session.prefix}", "-P",
                    os.path.join(source, "desktop", "uninstall.cmake")],
                   check=True, capture_output=True, timeout=h.TIMEOUT)
    h.check(not os.path.exists(os.path.join(session.folder, "piyomoji")), "the program stayed")
    for name, content in data.items():
        h.check(h.read_bytes(os.path.join(session.folder, name)) == content,
                f"uninstalling changed {name}")


if __name__ == "__main__":
    h.main(test, installed=True)
