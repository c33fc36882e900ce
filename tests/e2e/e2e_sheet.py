"""A teacher prints worksheets from the real program: the set chosen on the cover, and the
set being written in the editor, each as a PDF of two pages through the save dialog; then
two sets chosen together, as practice sheets and as dictation sheets, vertically and not.

On the cover the teacher selects a set, picks プリントをつくる in the えらぶ menu, types a
name in the save dialog and presses Enter: the PDF appears in the program's folder with
the ".pdf" the dialog adds, holds the sheet and the answer sheet, and is named after the
set, its kun readings in hiragana. The teacher adds a second set with Ctrl and a click,
checks たてがき and prints the practice sheets of both (the save dialog offers the two sets'
names), then their dictation sheets, then the practice sheets again without たてがき. The
teacher then opens the editor, types two problems (the second left in the boxes, as the
item stores them first; the preview shows it as the practice screen will), and prints that
set as well, named after its PDF. The program ends with おわりにする, leaving the typed set
unsaved.

Usage: e2e_sheet.py PROGRAM_FOLDER [SHOTS_FOLDER]
The pages of the PDFs, turned into pictures 1024 pixels wide (sheet-cover-N.png,
sheet-practice-tate-N.png, sheet-dictation-tate-N.png, sheet-practice-N.png,
sheet-editor-N.png), the save dialog (sheet-save-WxH.png) and the editor with its preview
(sheet-editor-WxH.png) go into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS, else into the
working folder.
"""

import os
import re
import subprocess

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
EDITOR = "問題を作る"
MENU = ("えらぶ(F)", "えらぶ")  # the menu on the cover (mnemonic shown) and in the editor
ITEM = "プリントをつくる"

# A set of ten whose readings stand at the start, in the middle and at the end of their
# questions, two of them with two-kanji answers; named to come first in the cover's list.
SET_FILE = "0しゅくだい.kam"
SET = [
    ("ヤマにのぼる", "山", 1, 2), ("にわにハナがさく", "花", 4, 2), ("あおいソラ", "空", 4, 2),
    ("ガッコウへいく", "学校", 1, 4), ("あかいクルマ", "車", 4, 3), ("きょうはテンキ", "天気", 5, 3),
    ("おおきなイシ", "石", 5, 2), ("ソトであそぶ", "外", 1, 2), ("メをあける", "目", 1, 1),
    ("はやしのキ", "木", 5, 1),
]
# A second set, listed right after the first; printed together with it.
SECOND_FILE = "0れんしゅう.kam"
SECOND = [("カワであそぶ", "川", 1, 2), ("ゲンキなこ", "元気", 1, 3)]
# What the teacher types in the editor: a problem, then one with a two-kanji answer left
# in the boxes.
TYPED = [("カワであそぶ", "川", 1, 2), ("ゲンキなこ", "元気", 1, 3)]
# The readings as the sheets print them: kun readings in hiragana, on readings in katakana.
PRINTED = {"ヤマ": "やま", "ハナ": "はな", "ソラ": "そら", "クルマ": "くるま", "イシ": "いし",
           "ソト": "そと", "メ": "め", "キ": "き", "カワ": "かわ"}


def tool(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True,
                          timeout=h.TIMEOUT).stdout


def page_text(pdf, page):
    """A page's text without blanks and line breaks, which pdftotext puts between pieces."""
    return re.sub(r"\s", "", tool("pdftotext", "-f", str(page), "-l", str(page), pdf, "-"))


def check_sheet(pdf, title, problems):
    """The PDF holds the sheet and the answer sheet of the problems, titled so."""
    info = tool("pdfinfo", pdf)
    h.check(re.search(r"^Pages:\s+2$", info, re.M), f"{pdf} has not two pages:\n{info}")
    h.check("595 x 842 pts (A4)" in info, f"{pdf} is not A4:\n{info}")
    sheet, answers = page_text(pdf, 1), page_text(pdf, 2)
    for text in (sheet, answers):
        h.check(title in text, f"{title!r} is not on a page of {pdf}: {text}")
        for question, _, position, length in problems:
            start = position - 1
            stretch = question[start:start + length]
            for piece in (question[:start], PRINTED.get(stretch, stretch),
                          question[start + length:]):
                h.check(piece in text, f"{piece!r} is not on a page of {pdf}: {text}")
    for _, answer, _, _ in problems:
        for kanji in answer:
            h.check(kanji not in sheet, f"the answer {kanji} is on the sheet of {pdf}")
            h.check(kanji in answers, f"the answer {kanji} is not on the answer sheet of {pdf}")


def raw_text(pdf, page):
    """A page's text in the order it was drawn, which keeps a column's characters together."""
    return re.sub(r"\s", "", tool("pdftotext", "-raw", "-f", str(page), "-l", str(page), pdf, "-"))


def pages_of(pdf):
    return int(re.search(r"^Pages:\s+(\d+)$", tool("pdfinfo", pdf), re.M).group(1))


def keep_pages(pdf, shots, name):
    """The pages as pictures 1024 pixels wide, for a person to look at."""
    os.makedirs(shots, exist_ok=True)
    prefix = os.path.join(shots, name)
    tool("pdftoppm", "-png", "-scale-to-x", "1024", "-scale-to-y", "-1", pdf, prefix)
    for page in range(1, pages_of(pdf) + 1):
        path = f"{prefix}-{page}.png"
        h.check(os.path.exists(path), f"pdftoppm made no {path}")
        h.log(f"page picture {path}")


def choose(program, window, name):
    """Opens the えらぶ menu of the window with a click and clicks the item in it."""
    menu = h.wait_for("the menu えらぶ", lambda: next(
        (m for m in program.find_all(pyatspi.ROLE_MENU_ITEM, window) if m.name in MENU), None))
    h.click(*h.centre(menu))
    item = program.find(name, pyatspi.ROLE_MENU_ITEM, menu)
    h.check(h.enabled(item), f"{name} is disabled")
    h.click(*h.centre(item))


def save_as(program, name, shot=None, offered=None):
    """Types the name into the save dialog (in place of the one it offers, which is checked
    when given) and presses Enter."""
    dialog = h.wait_for("the save dialog", lambda: next(
        (w for w in program.windows() if w.getRole() == pyatspi.ROLE_DIALOG), None))
    window = h.wait_x_window(dialog.name, program.pid)
    if shot:
        steady = h.steady_shot()
        steady.save(shot)
    box = program.find_all(pyatspi.ROLE_TEXT, dialog)[0]
    if offered is not None:
        h.wait_for(f"the dialog to offer {offered!r}", lambda: h.contents(box) == offered)
    h.set_contents(box, "")
    h.xdotool("windowfocus", "--sync", window, "type", "--delay", "20", name)
    h.key(window, "Return")
    h.wait_for("the save dialog to close", lambda: not h.x_windows(dialog.name, program.pid))


def test(session, args):
    shots = h.shots_folder(args)
    size = "{}x{}".format(*h.display_size())
    with open(os.path.join(session.folder, SET_FILE), "wb") as f:
        f.write(h.set_bytes(SET))
    with open(os.path.join(session.folder, SECOND_FILE), "wb") as f:
        f.write(h.set_bytes(SECOND))
    program = session.start()

    # The cover: select the set; the item comes on with the selection.
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    files = program.find("もんだい", pyatspi.ROLE_LIST, cover)
    entry = files.getChildAtIndex(0)
    h.check(entry.name == SET_FILE, f"the list starts with {entry.name!r}, not {SET_FILE!r}")
    h.click(*h.centre(entry))
    start = program.find("がくしゅうをはじめる", pyatspi.ROLE_PUSH_BUTTON, cover)
    h.wait_for("the set to be selected", lambda: h.enabled(start))
    choose(program, cover, ITEM)
    save_as(program, "cover", os.path.join(shots, f"sheet-save-{size}.png"))
    pdf = os.path.join(session.folder, "cover.pdf")
    h.wait_for(f"{pdf} to be written", lambda: os.path.exists(pdf))
    check_sheet(pdf, os.path.splitext(SET_FILE)[0], SET)
    keep_pages(pdf, shots, "sheet-cover")
    h.check(h.x_windows(COVER, program.pid), "the cover closed")

    # Two sets together: the second added with Ctrl and a click; たてがき checked.
    second = files.getChildAtIndex(1)
    h.check(second.name == SECOND_FILE, f"the list goes on with {second.name!r}")
    x, y = h.centre(second)
    h.xdotool("mousemove", "--sync", x, y, "keydown", "ctrl", "click", "1", "keyup", "ctrl")
    h.wait_for("both sets chosen", lambda: all(
        e.getState().contains(pyatspi.STATE_SELECTED) for e in (entry, second)))
    choose(program, cover, "たてがき")
    names = os.path.splitext(SET_FILE)[0] + "～" + os.path.splitext(SECOND_FILE)[0]
    kanji = "".join(a for _, a, _, _ in SET + SECOND)
    for item, name, kind in (("れんしゅうプリントをつくる", "practice-tate", "practice"),
                             ("プリントをつくる", "dictation-tate", "dictation"),
                             ("たてがき", None, None),
                             ("れんしゅうプリントをつくる", "practice", "practice")):
        choose(program, cover, item)
        if not name:
            continue
        save_as(program, name, offered=names + ".pdf")
        pdf = os.path.join(session.folder, name + ".pdf")
        h.wait_for(f"{pdf} to be written", lambda: os.path.exists(pdf))
        pages = [raw_text(pdf, page) for page in range(1, pages_of(pdf) + 1)]
        if kind == "practice":
            h.check(len(pages) == 3, f"{pdf} has {len(pages)} pages, not 2 + 1")
            for k in kanji:
                h.check(any(k in page for page in pages), f"{k} is not on {pdf}")
            h.check("やま" in pages[0] and "ヤマ" not in pages[0], f"{pdf}: {pages[0]}")
        else:
            h.check(len(pages) == 4, f"{pdf} has {len(pages)} pages, not 2 + 2")
            for number, page in enumerate(pages):
                problems = SET if number % 2 == 0 else SECOND
                for k in "".join(a for _, a, _, _ in problems):
                    h.check((k in page) == (number >= 2), f"{k} on page {number + 1} of {pdf}")
        keep_pages(pdf, shots, "sheet-" + name)

    # The editor: one problem stored with 次の問題, the next left in the boxes.
    h.press(program.find("問題をつくる", pyatspi.ROLE_PUSH_BUTTON, cover))
    h.wait_x_window(EDITOR, program.pid)
    editor = program.window(EDITOR)
    boxes = [program.find(name, pyatspi.ROLE_TEXT, editor) for name in ("問題", "答え", "位置", "文字数")]
    for number, problem in enumerate(TYPED):
        for box, value in zip(boxes, problem):
            h.set_contents(box, str(value))
            h.wait_for(f"the box {box.name} to hold {value}", lambda: h.contents(box) == str(value))
        if number + 1 < len(TYPED):
            h.press(program.find("次の問題", pyatspi.ROLE_PUSH_BUTTON, editor))
            h.wait_for("the second problem", lambda: h.contents(boxes[0]) == "")
    preview = program.find("見本", None, editor)
    h.check(any(h.text_of(label) == "ゲンキ" for label in program.find_all(pyatspi.ROLE_LABEL, preview)),
            "the preview does not mark ゲンキ")
    steady = h.steady_shot()
    steady.save(os.path.join(shots, f"sheet-editor-{size}.png"))
    choose(program, editor, ITEM)
    save_as(program, "editor")
    pdf = os.path.join(session.folder, "editor.pdf")
    h.wait_for(f"{pdf} to be written", lambda: os.path.exists(pdf))
    check_sheet(pdf, "editor", TYPED)
    keep_pages(pdf, shots, "sheet-editor")
    h.check(h.contents(boxes[0]) == TYPED[-1][0], "the editor's boxes changed with the print")

    # おわりにする asks first, as the typed problems were never saved; いいえ ends the program
    # normally without saving them.
    choose(program, editor, "おわりにする")
    h.answer(program, "問題を作る", "いいえ")
    program.ends_cleanly()


if __name__ == "__main__":
    h.main(test)
