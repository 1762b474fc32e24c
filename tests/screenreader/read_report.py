"""The screen reader's side of tests/screenreader/run.sh: an AT-SPI client
that starts the program (listening before the program starts, so that the
program knows from its start which events a reader wants), presses
"开始计算" in the calculator window that opens, answers the message that
follows and reads the report box as a screen reader does: its role, name and
states, its text, first line and character count, and the text-changed
event that told it of the new report. The text read must be the report the
run wrote, under the line "【计算说明书】". The window is the one QUORBEL_OPEN
names.

In the water-hammer window (FrmSJ, the default) it reads a value cell of
the parameter grid as a reader hears it: with its row's label before its
value (read_grid_cell()).

Then it starts the program again on the diversion-system window (FrmSjf)
and reads one of its parameter boxes as a reader meets it: by the label
shown beside it, with the value it holds (read_parameter_box()).

    python3 read_report.py <program> <pid file>

The program's folder is where it writes its reports; the process id of each
start goes to <pid file>, one a line, as soon as it starts. Exit 0 when all
holds, 1 otherwise (what failed is printed).
"""
import glob
import os
import sys
import time

import pyatspi

import atspiclient
from atspiclient import compute_button, descendants, launch, pump, run_and_answer, stop_program, wait_for

HEAD = "【计算说明书】"
program, pid_file = sys.argv[1], sys.argv[2]
folder = os.path.dirname(os.path.abspath(program))
heard = []


def on_text_changed(event):
    heard.append((event.source, event.detail1, event.detail2, event.any_data))


def start_program(window):
    """Starts the program with `window` open and waits for it on the bus."""
    return launch(program, pid_file, window)


def read_parameter_box(app):
    """A parameter box of the diversion-system window read as a reader meets
    it: found by the label shown beside it (its name, and the label that
    labels it), holding the value shown. The failures, if any."""
    caption, value = "计算最长时间Tmax(s)", "4"
    def windows():
        app.clearCache()
        return [app.getChildAtIndex(k) for k in range(app.childCount)]
    window = wait_for("the diversion-system window",
                      lambda: [w for w in windows() if w is not None and w.name.startswith("引水系统水击压力计算")],
                      30)[0]
    boxes = [t for t in descendants(window, pyatspi.ROLE_TEXT)
             if t.getState().contains(pyatspi.STATE_SHOWING)
             and t.getState().contains(pyatspi.STATE_EDITABLE)
             and not t.getState().contains(pyatspi.STATE_MULTI_LINE)]
    named = [t for t in boxes if t.name == caption]
    if len(named) != 1:
        return [f"{len(named)} boxes named {caption!r} among the shown boxes "
                f"{sorted(t.name for t in boxes)}, one wanted"]
    box = named[0]
    failures = []
    text = box.queryText().getText(0, -1)
    labels = [target.name for relation in box.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(k) for k in range(relation.getNTargets()))]
    print(f"the box {caption!r}: text {text!r}, labelled by {labels}")
    if text != value:
        failures.append(f"the box {caption!r} holds {text!r}, not {value!r}")
    if caption not in labels:
        failures.append(f"the box {caption!r} is labelled by {labels}, not by its label")
    unnamed = [t.queryText().getText(0, -1) for t in boxes if not t.name]
    if unnamed:
        failures.append(f"{len(unnamed)} shown boxes without a name, holding {unnamed}")
    return failures


def read_grid_cell(app):
    """A value cell of the water-hammer window's parameter grid, read through
    the table interface as a reader walks the grid: its name must give its
    row's label, then the value the cell shows. The failures, if any."""
    label, value = "恒定流时最大流量Q(m3/s)", "45"
    for table in descendants(app, pyatspi.ROLE_TABLE):
        cells = table.queryTable()
        for row in range(cells.nRows):
            head = cells.getAccessibleAt(row, 0)
            if head is None or head.name != label or cells.nColumns < 2:
                continue
            cell = cells.getAccessibleAt(row, 1)
            print(f"the grid cell of {label!r}: heard as {cell.name!r} (table {table.name!r})")
            wanted = f"{label} {value}"
            return [] if cell.name == wanted else [f"the grid cell is heard as {cell.name!r}, not {wanted!r}"]
    return [f"no grid row labelled {label!r} found"]


pyatspi.Registry.registerEventListener(on_text_changed, "object:text-changed:insert")
app = start_program(os.environ.get("QUORBEL_OPEN", "FrmSJ"))
compute = compute_button(app)
started = time.time()
said = run_and_answer(app, compute)

# The report box: a read-only, multi-line text, named by its caption.
boxes = [t for t in descendants(app, pyatspi.ROLE_TEXT)
         if t.getState().contains(pyatspi.STATE_MULTI_LINE) and t.getState().contains(pyatspi.STATE_READ_ONLY)]
if len(boxes) != 1:
    sys.exit(f"FAILED: {len(boxes)} read-only multi-line texts found, one report box wanted")
box = boxes[0]
text = box.queryText()
count = text.characterCount
whole = text.getText(0, -1)
first_line = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0].rstrip("\n")
print(f"the report box: name {box.name!r}, {count} characters, first line {first_line!r}")

failures = []
if box.name != "计算说明书":
    failures.append(f"its name is {box.name!r}, not '计算说明书'")
if count != len(whole) or count == 0:
    failures.append(f"its character count {count} is not its text's {len(whole)}")
if first_line != HEAD:
    failures.append(f"its first line is {first_line!r}")
reports = [f for f in glob.glob(os.path.join(folder, "**", "*.txt"), recursive=True)
           if os.path.getmtime(f) >= started - 1]
if len(reports) != 1:
    failures.append(f"{len(reports)} report files written by the run, one wanted")
else:
    with open(reports[0], "rb") as f:
        written = f.read().decode("utf-8").replace("\r\n", "\n").rstrip("\n")
    shown = whole.rstrip("\ufffc").rstrip("\n")
    if shown != HEAD + "\n" + written:
        wanted = HEAD + "\n" + written
        at = next((i for i, (a, b) in enumerate(zip(shown, wanted)) if a != b), min(len(shown), len(wanted)))
        failures.append(f"the text read differs from the report written at character {at}: "
                        f"{shown[at:at + 40]!r} against {wanted[at:at + 40]!r}")
    else:
        print(f"the text read is the report written ({os.path.relpath(reports[0], folder)}) under {HEAD}")
pump(1.0)
told = [h for h in heard if h[0] == box]
if not told:
    failures.append("no text-changed:insert event came from the report box")
elif told[-1][1] != 0 or not str(told[-1][3]).startswith(HEAD):
    failures.append(f"the text-changed event says offset {told[-1][1]}, text {str(told[-1][3])[:20]!r}")
else:
    print(f"told of the report: text-changed:insert at offset 0, {told[-1][2]} characters")
if atspiclient.started.poll() is not None:
    failures.append(f"the program ended while it was read (exit {atspiclient.started.returncode})")
elif not failures:
    print("the report was read through AT-SPI as shown")
if os.environ.get("QUORBEL_OPEN", "FrmSJ") == "FrmSJ":
    failures += read_grid_cell(app)
stop_program()

box_failures = read_parameter_box(start_program("FrmSjf"))
if not box_failures:
    print("the parameter box was read by its label")
failures += box_failures
if failures:
    print("FAILED: " + "; ".join(failures))
    sys.exit(1)
