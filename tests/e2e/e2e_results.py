"""The results table with records whose every cell is filled, viewed from the cover.

A results file of a class that practised for a while lies in the program's folder: long
names, four-digit years, sets of the teacher's own with long names, every grade and score.
The learner opens the results from the cover's 成績を見る: the table shows every record as
stored. The learner then types a name into the name box, selects it and ends the screen
with Ctrl+X (おわる) while the box has the focus: the box takes the key for the menu, not
as cut, so the name goes onto the last record and the screen closes.

Usage: e2e_results.py PROGRAM_FOLDER [SHOTS_FOLDER]
The screenshots results-full-WxH.png and results-full-right-WxH.png (the table scrolled to
its right end) go into SHOTS_FOLDER, else into $PIYOMOJI_E2E_SHOTS,
else into the working folder.
"""

import os

import pyatspi

import harness as h

COVER = "ぴよもじ。Ver1"
RESULTS = "ぴよもじ\u3000成績だよ"
COVER_BACKGROUND = (255, 255, 128)

RECORDS = [
    ["やまもと はなこ", "2026/04/08", "１年", "1ねん-01", "100点"],
    ["Alexander Montgomery", "2026/06/15", "２年", "2ねん-15", "90点"],
    ["すずき たろう", "2026/09/30", "３年", "かんじの ふくしゅう だい3かい", "0点"],
    ["ながい なまえの がくしゅうしゃさん", "2026/12/20", "６年",
     "なつやすみの かんじ もんだい だい12かい", "100点"],
]
NAME = "さいごのひと"


def table_rows(results, count):
    tables = list(h.walk(results, pyatspi.ROLE_TABLE, prune=(pyatspi.ROLE_TABLE,)))
    h.check(len(tables) == 1, f"the results screen shows {len(tables)} tables, not one")
    table = tables[0].queryTable()
    return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
            for row in range(count)]


def test(session, args):
    shots = h.shots_folder(args)
    display = h.display_size()
    size = f"{display[0]}x{display[1]}"
    path = os.path.join(session.folder, "piyo2.dat")
    with open(path, "wb") as f:
        f.write(h.results_bytes(RECORDS))

    program = session.start()
    h.wait_x_window(COVER, program.pid)
    cover = program.window(COVER)
    h.wait_shot("the cover painted",
                lambda s: h.near(s.pixel(2, display[1] - 3), COVER_BACKGROUND))
    h.press(program.find("成績を見る", pyatspi.ROLE_PUSH_BUTTON, cover))
    window = h.wait_x_window(RESULTS, program.pid)
    results = program.window(RESULTS)

    rows = table_rows(results, len(RECORDS) + 1)
    expected = RECORDS + [[""] * 5]
    h.check(rows == expected, f"the results table shows {rows}, not {expected}")
    name_box = program.find("名前", pyatspi.ROLE_TEXT, results)
    h.check(h.contents(name_box) == RECORDS[-1][0],
            f"the name box holds {h.contents(name_box)!r}, not the last record's name")
    # The table painted: dark text in its first cells.
    table = next(h.walk(results, pyatspi.ROLE_TABLE, prune=(pyatspi.ROLE_TABLE,)))
    x, y, w, _ = h.extents(table)
    h.wait_shot("the table painted", lambda s: s.count((x, y, w, 120), (0, 0, 0), 80) > 200)
    h.steady_shot().save(os.path.join(shots, f"results-full-{size}.png"))

    # Columns as wide as their longest cells may reach beyond the table's width: the table
    # then scrolls, and End in it shows the last column, the points, whole.
    first_cell = table.queryTable().getAccessibleAt(0, 0)
    h.click(*h.centre(first_cell))
    h.key(window, "End")
    points = table.queryTable().getAccessibleAt(0, 4)
    h.wait_for("the points column to scroll into view", lambda: h.extents(points)[0]
               + h.extents(points)[2] <= x + w)
    h.steady_shot().save(os.path.join(shots, f"results-full-right-{size}.png"))

    # A name typed, selected whole, and Ctrl+X in the box: the screen ends, the name is
    # on the last record, nothing was cut.
    h.set_contents(name_box, NAME)
    h.wait_for(f"the name box to hold {NAME!r}", lambda: h.contents(name_box) == NAME)
    h.click(*h.centre(name_box))
    h.key(window, "ctrl+a", "ctrl+x")
    h.wait_for("the results screen to close", lambda: not h.x_windows(RESULTS, program.pid))
    saved = RECORDS[:-1] + [[NAME] + RECORDS[-1][1:]]
    h.wait_for("piyo2.dat to hold the name", lambda: h.read_bytes(path) == h.results_bytes(saved))
    h.check(h.x_windows(COVER, program.pid), "the cover closed with the results")

    program.end_with_ctrl_x(COVER)


if __name__ == "__main__":
    h.main(test)
