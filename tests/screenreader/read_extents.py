"""Where a long text stands on screen, asked over the real AT-SPI bus as a
screen reader asks it for mouse review, flat review or a magnifier
following the text, run by tests/screenreader/run.sh: the range extents
(Text.GetRangeExtents, which Qt's bridge builds from every character's
rectangle in turn) of

  - the longest line of the report box after a run of the water-hammer
    window (FrmSJ) with its pipe cut into 3000 reaches over 0.01 s, typed
    into its parameter grid from the keys (a row of the report's table has
    a column a reach: some 33,000 characters);
  - the whole text of a line edit holding the most a box takes (32,767
    characters), written into the project-name box through its editable
    text as a reader writes it;

each answered within 1 s (a hang guard: a range once cost the square of
its length and froze the program), as a rectangle that holds the first
and the last character of the range.

    python3 read_extents.py <program> <pid file>

Exit 0 when all holds, 1 otherwise (what failed is printed).
"""
import sys
import time

import pyatspi

from atspiclient import compute_button, launch, pump, run_and_answer, running, stop_program, wait_for

program, pid_file = sys.argv[1], sys.argv[2]
LONGEST_BOX_TEXT = 32767
failures = []


# The item views are not walked: a result table of many cells would take
# minutes to walk over the bus.
ITEM_VIEWS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST}


def descendants(acc, role):
    acc.clearCache()
    found = []

    def walk(parent):
        for k in range(parent.childCount):
            child = parent.getChildAtIndex(k)
            if child is None:
                continue
            if child.getRole() == role:
                found.append(child)
            if child.getRole() not in ITEM_VIEWS:
                walk(child)
    walk(acc)
    return found


def shown(objects):
    return [o for o in objects if o.getState().contains(pyatspi.STATE_SHOWING)]


def shown_box(app, caption):
    """The shown editable single-line text box named `caption`."""
    def find():
        return [t for t in shown(descendants(app, pyatspi.ROLE_TEXT))
                if t.name == caption and t.getState().contains(pyatspi.STATE_EDITABLE)
                and not t.getState().contains(pyatspi.STATE_MULTI_LINE)]
    return wait_for(f"the box {caption!r}", find, 30)[0]


def key(symbol):
    pyatspi.Registry.generateKeyboardEvent(symbol, None, pyatspi.KEY_SYM)
    pump(0.1)


def type_into_grid(grid, values):
    """Types each of `values` ({row: text}) into the value column of
    `grid` from the keys, as a user does: Tab to the grid, the arrows to the
    row, the text typed, Enter."""
    for _ in range(30):
        grid.clearCache()
        if grid.getState().contains(pyatspi.STATE_FOCUSED):
            break
        key(KEY_TAB)
    else:
        sys.exit("FAILED: Tab never reached the parameter grid")
    row = 0
    for target, text in sorted(values.items()):
        for _ in range(target - row):
            key(KEY_DOWN)
        row = target
        for ch in text:
            key(ord(ch))
        key(KEY_RETURN)
    pump(0.3)




def extents_within(what, text, start, end):
    """The range's extents, asked as a reader asks them; a failure when no
    answer came within 1 s or the rectangle does not hold the range's first
    and last characters."""
    begun = time.monotonic()
    try:
        rect = text.getRangeExtents(start, end, pyatspi.DESKTOP_COORDS)
    except Exception as e:
        failures.append(f"{what}: no answer within 1 s ({e})")
        return False
    took = time.monotonic() - begun
    print(f"{what}: {end - start} characters, extents {tuple(rect)} in {took:.3f} s")
    if took > 1.0:
        failures.append(f"{what}: answered after {took:.1f} s")
    first = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
    last = text.getCharacterExtents(end - 1, pyatspi.DESKTOP_COORDS)
    x, y, width, height = rect
    if width <= 0 or height <= 0:
        failures.append(f"{what}: an empty rectangle {tuple(rect)}")
    elif first[0] < x or last[0] + last[2] > x + width:
        failures.append(f"{what}: the rectangle {tuple(rect)} does not hold the first character "
                        f"{tuple(first)} and the last {tuple(last)}")
    return True


KEY_TAB, KEY_DOWN, KEY_RETURN = 0xFF09, 0xFF54, 0xFF0D
# The rows of the water-hammer window's grid: Tmax and the reach count.
TMAX_ROW, REACHES_ROW = 7, 8
# Each question that goes unanswered for 1 s is no answer.
pyatspi.setTimeout(1000, 15000)

app = launch(program, pid_file, "FrmSJ")

# The report box's longest line, after a run of many reaches.
grid = wait_for("the parameter grid", lambda: shown(descendants(app, pyatspi.ROLE_TABLE)), 30)[0]
type_into_grid(grid, {TMAX_ROW: "0.01", REACHES_ROW: "3000"})
typed = [grid.queryTable().getAccessibleAt(r, 1).name for r in (TMAX_ROW, REACHES_ROW)]
print(f"typed into the grid: {typed}")
run_and_answer(app, compute_button(app, descendants), descendants)
reports = wait_for("the report box",
                   lambda: [t for t in descendants(app, pyatspi.ROLE_TEXT)
                            if t.getState().contains(pyatspi.STATE_MULTI_LINE) and t.name == "计算说明书"], 30)
report = reports[0].queryText()
whole = report.getText(0, -1)
start = best = at = 0
for line in whole.split("\n"):
    if len(line) > best:
        start, best = at, len(line)
    at += len(line) + 1
if best < 30000:
    failures.append(f"the report's longest line holds {best} characters; the run was to write one of "
                    f"some 33,000")
extents_within("the report box, its longest line", report, start, start + best)

# A line edit holding the longest text a box takes (after the run: the
# project's name names its files).
box = shown_box(app, "工程名称")
written = ("水利工程abc" * (LONGEST_BOX_TEXT // 7 + 1))[:LONGEST_BOX_TEXT]
box.queryEditableText().setTextContents(written)
pump(0.5)
text = box.queryText()
if text.characterCount != LONGEST_BOX_TEXT:
    failures.append(f"the project-name box holds {text.characterCount} characters, "
                    f"not the {LONGEST_BOX_TEXT} written")
else:
    extents_within("the project-name box, its whole text", text, 0, LONGEST_BOX_TEXT)

if not running():
    failures.append("the program ended while it was asked")
else:
    stop_program()

if failures:
    print("FAILED: " + "; ".join(failures))
    sys.exit(1)
print("every range's extents were answered within 1 s")
