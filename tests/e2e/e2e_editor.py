"""A teacher writes a problem set in the real editor, through the real file dialogs.

Two problems are typed and the save dialog is cancelled: nothing changes. The set is saved,
after a name the results could not record has been refused with the dialog staying open,
and a note says that a set of two is too short to practise.
A third problem is typed and saved over the same file, but the question whether to replace
it is answered いいえ and the dialog cancelled: the file and the editor stay as they were.
The file is loaded back; its positions and lengths stay through もどる and 次の問題, and a
position changed there is kept. Leaving for the cover asks about the unsaved change:
キャンセル stays, はい saves the set under a new name and goes to the cover, which lists both
files. Opened again, the editor is left through its close box: the question comes again,
キャンセル keeps it open, いいえ closes it and with it the program. Nothing is written outside
the program's folder, the settings of Qt's dialogs included.

The test runs under a window manager (openbox, started on the test's display), so that the
question shows its title and the window has a close box.

Usage: e2e_editor.py PROGRAM_FOLDER [SHOTS_FOLDER]
The screenshots editor-refused-WxH.png (a name refused over the save dialog) and
editor-leave-WxH.png (the question on leaving) go into SHOTS_FOLDER, else into
$PIYOMOJI_E2E_SHOTS, else into the working folder.
"""

import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
EDITOR = "問題を作る"
SAVE_AS = "名前を付けて保存"
LEAVE = "保存していない問題があります。保存しますか。"
NOT_RECORDABLE = "この名前には、成績に書けない文字（「\"」や絵文字など）があります。"
SAVED_SHORT = "問題の保存"  # the title of the note on a set of fewer than ten problems
SHORT_SET = "問題が 2 問しかないので、このままでは練習に使えません。"

P1 = ["ヤマにのぼる", "山", "1", "2"]
P2 = ["あおいソラ", "空", "4", "2"]
P3 = ["カワであそぶ", "川", "1", "2"]
BOXES = ["問題", "答え", "位置", "文字数"]


class Editor:
    """The editor window and its controls."""

    def __init__(self, program):
        self.program = program
        h.wait_x_window(EDITOR, program.pid)
        self.window = h.wait_for("the editor's frame", lambda: next(
            (w for w in program.windows()
             if w.name == EDITOR and w.getRole() == pyatspi.ROLE_FRAME), None))
        self.boxes = [program.find(name, pyatspi.ROLE_TEXT, self.window) for name in BOXES]
        # The heading and the total line are the first two labels.
        self.heading, self.total = program.find_all(pyatspi.ROLE_LABEL, self.window)[:2]

    def button(self, caption):
        return self.program.find(caption, pyatspi.ROLE_PUSH_BUTTON, self.window)

    def type_problem(self, problem):
        for box, text in zip(self.boxes, problem):
            h.set_contents(box, text)
            h.wait_for(f"{box.name} to hold {text!r}", lambda: h.contents(box) == text)

    def shows(self):
        return [h.text_of(self.heading), h.text_of(self.total)] + [
            h.contents(box) for box in self.boxes]

    def wait_showing(self, what, expected):
        h.wait_for(f"the editor to show {expected} ({what})",
                   lambda: self.shows() == expected)

    def press(self, caption):
        h.press(self.button(caption))


def close_box(window_id):
    """Closes the window as its close box does: openbox's Alt+F4 on the active window, once
    openbox has made it the active one."""
    def active():
        h.xdotool("windowactivate", "--sync", window_id)
        status, ids = h.xdotool("getactivewindow")
        return status == 0 and ids and int(ids[0]) == int(window_id)
    h.wait_for("the window to become active", active)
    h.xdotool("key", "alt+F4")


def test(session, args):
    session.start_window_manager()
    shots = h.shots_folder(args)
    size = "{}x{}".format(*h.display_size())
    # The user's configuration folder, which must stay empty.
    config = os.path.join(session.root, "config")
    os.mkdir(config)
    os.environ["XDG_CONFIG_HOME"] = config
    program = session.start()
    mondai = os.path.join(session.folder, "mondai.kam")
    mondai2 = os.path.join(session.folder, "mondai2.kam")

    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    h.press(program.find("問題をつくる", pyatspi.ROLE_PUSH_BUTTON, cover))
    editor = Editor(program)
    h.wait_for("the cover to close", lambda: not h.x_windows(COVER, program.pid))

    # Two problems typed; the save dialog cancelled changes nothing.
    editor.type_problem(P1)
    editor.press("次の問題")
    editor.wait_showing("次の問題", ["第 2 問", "全部で 2 問です。", "", "", "", ""])
    editor.type_problem(P2)
    editor.press("保存する")
    h.FileDialog(program, SAVE_AS, "保存(S)").cancel()
    editor.wait_showing("a cancelled save", ["第 2 問", "全部で 2 問です。"] + P2)
    h.check(not os.path.exists(mondai), "a cancelled save wrote mondai.kam")

    # A name the results could not record is refused and the dialog stays open; the next
    # name saves the set, and the editor starts afresh.
    editor.press("保存する")
    dialog = h.FileDialog(program, SAVE_AS, "保存(S)")
    # (A double quote cannot be typed: Qt's dialog takes it for quotes around names.)
    dialog.choose("ぴよ🐤")
    refusal = h.dialog_window(program, "エラー", "OK")
    said = next((label for label in program.find_all(pyatspi.ROLE_LABEL, refusal)
                 if NOT_RECORDABLE in h.text_of(label)), None)
    h.check(said, f"the refusal says {h.label_texts(program, refusal)}")
    box = h.extents(said)
    shot = h.wait_shot("the refusal painted", lambda s: s.count(box, (0, 0, 0), 60) > 0)
    shot.save(os.path.join(shots, f"editor-refused-{size}.png"))
    h.answer(program, "エラー", "OK")
    h.check(dialog.showing(), "the save dialog closed with the refused name")
    h.check(not any(name.endswith(".kam") for name in os.listdir(session.folder)),
            f"a refused name was saved: {os.listdir(session.folder)}")
    dialog.choose("mondai")
    dialog.wait_closed()
    h.wait_for("mondai.kam to be written", lambda: os.path.exists(mondai))
    # A set of two problems: the save says it is too short to practise.
    note = h.dialog_window(program, SAVED_SHORT, "OK")
    h.check(any(SHORT_SET in h.text_of(label) for label in program.find_all(pyatspi.ROLE_LABEL, note)),
            f"the note says {h.label_texts(program, note)}")
    h.answer(program, SAVED_SHORT, "OK")
    editor.wait_showing("a save", ["第 1 問", "全部で 2 問です。", "", "", "", ""])
    saved = h.read_bytes(mondai)
    h.check(saved == h.set_bytes([P1, P2]), f"mondai.kam holds {saved!r}")

    # Saving over it, answered いいえ and then cancelled: the file and the editor stay.
    editor.type_problem(P3)
    editor.press("保存する")
    dialog = h.FileDialog(program, SAVE_AS, "保存(S)")
    dialog.choose("mondai")
    h.answer(program, SAVE_AS, "いいえ")
    h.check(dialog.showing(), "the save dialog closed after いいえ to replacing")
    dialog.cancel()
    editor.wait_showing("いいえ to replacing", ["第 1 問", "全部で 2 問です。"] + P3)
    h.check(h.read_bytes(mondai) == saved, "いいえ to replacing changed mondai.kam")

    # Loaded back: the set with its positions and lengths, kept through もどる and 次の問題,
    # and a position changed on the way kept as well.
    editor.press("よみこむ")
    dialog = h.FileDialog(program, "開く", "開く(O)")
    dialog.choose_type("漢字問題ファイル (*.kam)")
    dialog.choose("mondai.kam")
    editor.wait_showing("the load", ["第1問", "全部で 2 問です。"] + P1)
    editor.press("次の問題")
    editor.wait_showing("次の問題 in the loaded set", ["第 2 問", "全部で 2 問です。"] + P2)
    editor.press("もどる")
    editor.wait_showing("もどる in the loaded set", ["第 1 問", "全部で 2 問です。"] + P1)
    editor.press("次の問題")
    editor.wait_showing("次の問題 again", ["第 2 問", "全部で 2 問です。"] + P2)
    changed = P2[:2] + ["3", P2[3]]
    editor.type_problem(changed)
    editor.press("もどる")
    editor.wait_showing("もどる after a change", ["第 1 問", "全部で 2 問です。"] + P1)
    editor.press("次の問題")
    editor.wait_showing("the change kept", ["第 2 問", "全部で 2 問です。"] + changed)

    # 表紙へ asks about the unsaved change; キャンセル stays.
    editor.press("表紙へ")
    question = h.dialog_window(program, EDITOR, "キャンセル")
    text = program.find(LEAVE, pyatspi.ROLE_LABEL, question)
    buttons = program.find_all(pyatspi.ROLE_PUSH_BUTTON, question)
    h.check(len(buttons) == 3 and all(h.button_in(program, question, caption)
                                      for caption in ("はい", "いいえ", "キャンセル")),
            f"the question offers {[b.name for b in buttons]}")
    box = h.extents(text)
    shot = h.wait_shot("the question painted", lambda s: s.count(box, (0, 0, 0), 60) > 0)
    shot.save(os.path.join(shots, f"editor-leave-{size}.png"))
    h.answer(program, EDITOR, "キャンセル")
    editor.wait_showing("キャンセル", ["第 2 問", "全部で 2 問です。"] + changed)
    h.check(not h.x_windows(COVER, program.pid), "キャンセル opened the cover")

    # はい saves, through the save dialog, and then goes to the cover.
    editor.press("表紙へ")
    h.answer(program, EDITOR, "はい")
    h.FileDialog(program, SAVE_AS, "保存(S)").choose("mondai2")
    h.answer(program, SAVED_SHORT, "OK")
    h.wait_x_window(COVER, program.pid)
    h.wait_for("the editor to close", lambda: not h.x_windows(EDITOR, program.pid))
    h.check(h.read_bytes(mondai2) == h.set_bytes([P1, changed]),
            f"mondai2.kam holds {h.read_bytes(mondai2)!r}")
    h.check(h.read_bytes(mondai) == saved, "mondai.kam changed")
    cover = program.window(COVER)
    listed = [entry.name for entry in program.find("もんだい", pyatspi.ROLE_LIST, cover)]
    h.check("mondai.kam" in listed and "mondai2.kam" in listed,
            f"the cover lists {listed}")

    # Nothing was written outside the program's folder; Qt's dialogs keep their settings
    # beside the program.
    h.check(os.listdir(config) == [], f"the user's configuration got {os.listdir(config)}")
    h.check(os.path.exists(os.path.join(session.folder, "QtProject.conf")),
            "the dialogs' settings are not in the program's folder")
    h.check(os.listdir(session.work) == ["piyomoji.log"],
            f"the program wrote into its working folder: {os.listdir(session.work)}")

    # The close box asks as well: キャンセル keeps the editor, いいえ closes it, and the
    # program, whose last window it is, ends.
    h.press(program.find("問題をつくる", pyatspi.ROLE_PUSH_BUTTON, cover))
    editor = Editor(program)
    editor.type_problem(P3)
    window_id = h.wait_x_window(EDITOR, program.pid)
    close_box(window_id)
    h.answer(program, EDITOR, "キャンセル")
    editor.wait_showing("キャンセル to the close box", ["第１問", ""] + P3)
    h.check(program.running(), "the program ended on キャンセル")
    close_box(window_id)
    h.answer(program, EDITOR, "いいえ")
    program.ends_cleanly()
    h.check(sorted(n for n in os.listdir(session.folder) if n.endswith(".kam")) ==
            ["mondai.kam", "mondai2.kam"],
            f"the program's folder holds {os.listdir(session.folder)}")
    h.check(os.listdir(config) == [], f"the user's configuration got {os.listdir(config)}")


if __name__ == "__main__":
    h.main(test)
