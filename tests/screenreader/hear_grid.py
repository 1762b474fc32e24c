"""A parameter grid as a screen reader hears it over the real AT-SPI bus, run
by tests/screenreader/run.sh --client hear_grid.py: the program is started
on the uniform-flow window (FrmMQF), the focus is put on the box before the
grid and the keys are pressed as a user presses them (through the bus's
key synthesis), while the client listens for what a reader is told has the
focus:

  - Tab into the grid: the focused object told is the grid's current cell,
    not the grid, named after its row's caption;
  - on the discharge's row, Enter opens the cell's editor, heard by the
    cell's caption;
  - a value typed and Enter: the cell is told again, with the new value;
  - Enter, a value typed and Esc: the cell is told again, with the value
    it kept.

    python3 hear_grid.py <program> <pid file>

Exit 0 when all holds, 1 otherwise (what failed is printed).
"""
import sys

import pyatspi

from atspiclient import descendants, launch, pump, stop_program, wait_for

program, pid_file = sys.argv[1], sys.argv[2]
told = []  # the objects told to have the focus, in order


def on_focus(event):
    if event.detail1 == 1:
        told.append(event.source)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pump(0.3)


def type_text(text):
    for ch in text:
        press(ord(ch))


def focused_after(what, keys):
    """Presses `keys` (keysyms) and returns the last object told to have the
    focus within 5 s of them, None when none was."""
    del told[:]
    for key in keys:
        press(key)
    wait_for(what, lambda: told, 5)
    pump(0.5)  # whatever is told after it, a reader hears last
    return told[-1]


def cell_of(table, source):
    """(row, column) of `source` when it is a cell of `table`, else None."""
    try:
        if source.getRole() != pyatspi.ROLE_TABLE_CELL or source.parent != table:
            return None
        cells = table.queryTable()
        index = source.getIndexInParent()
        return cells.getRowAtIndex(index), cells.getColumnAtIndex(index)
    except Exception:
        return None


TAB, ENTER, ESC, DOWN = 0xFF09, 0xFF0D, 0xFF1B, 0xFF54

pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
app = launch(program, pid_file, "FrmMQF")
window = wait_for("the uniform-flow window",
                  lambda: [w for w in (app.getChildAtIndex(k) for k in range(app.childCount))
                           if w is not None and w.name.startswith("明渠均匀流")], 30)[0]
table = wait_for("the shown parameter grid",
                 lambda: [t for t in descendants(window, pyatspi.ROLE_TABLE) if showing(t)], 30)[0]
# The box a user types the project's name into, the stop before the grid
# in the window's Tab order; the keys start from it.
boxes = [t for t in descendants(window, pyatspi.ROLE_TEXT) if showing(t) and t.name == "工程名称"]
if not boxes:
    sys.exit("FAILED: no shown box named 工程名称")
boxes[0].queryComponent().grabFocus()
wait_for("the focus on 工程名称", lambda: told and told[-1] == boxes[0], 5)

failures = []
# Tab until the focus leaves the box for the grid (the window's stops
# between them are passed).
source = None
for _ in range(8):
    source = focused_after("a focus after Tab", [TAB])
    if source == table or cell_of(table, source):
        break
at = cell_of(table, source)
if not at:
    sys.exit(f"FAILED: Tab into the grid told of {source.getRoleName()} {source.name!r}, "
             "not of its current cell")
row, col = at
cells = table.queryTable()
caption = cells.getAccessibleAt(row, 0).name
print(f"Tab into the grid: told of cell ({row}, {col}) {source.name!r}")
if not caption or not source.name.startswith(caption):
    failures.append(f"the cell told on Tab is named {source.name!r}, not after its row's caption {caption!r}")

# Down to the discharge's row, a number the editor takes.
flow = [r for r in range(cells.nRows) if cells.getAccessibleAt(r, 0).name.startswith("流量Q")]
if not flow or flow[0] <= row:
    sys.exit(f"FAILED: no discharge row below row {row}")
for _ in range(flow[0] - row):
    press(DOWN)
row, col = flow[0], 1
caption = cells.getAccessibleAt(row, 0).name

editor = focused_after("the cell's editor", [ENTER])
print(f"Enter: told of {editor.getRoleName()} {editor.name!r}")
if editor.getRole() != pyatspi.ROLE_TEXT or caption not in editor.name:
    failures.append(f"the editor is told as {editor.getRoleName()} {editor.name!r}, "
                    f"without its cell's caption {caption!r}")

CASES = [
    # what is pressed in the editor, the value the cell then holds
    ("a value typed and Enter", "123.5", ENTER, "123.5"),
    ("a value typed and Esc", "9", ESC, "123.5"),
]
first = True
for what, typed, key, value in CASES:
    if not first:
        focused_after("the cell's editor", [ENTER])
    first = False
    type_text(typed)
    back = focused_after(f"the focus after {what}", [key])
    print(f"{what}: told of {back.getRoleName()} {back.name!r}")
    if cell_of(table, back) != (row, col):
        failures.append(f"after {what} the reader is told of {back.getRoleName()} {back.name!r}, "
                        "not of the cell")
    elif back.name != f"{caption} {value}":
        failures.append(f"after {what} the cell is told as {back.name!r}, not {caption + ' ' + value!r}")

stop_program()
if failures:
    print("FAILED: " + "; ".join(failures))
    sys.exit(1)
print("the grid's current cell was heard on every return of the focus")
