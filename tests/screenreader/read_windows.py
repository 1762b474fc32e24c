"""Every registered window as a screen reader meets it over the real AT-SPI
bus, run by tests/screenreader/run.sh: the program is started with every
window open (QUORBEL_OPEN="*"), then again with the windows that open in
several modes in each of their modes, and each window is walked on each of
its pages (a page tab pressed as a reader presses it):

  - no object between a window and a control a user reaches with the keys
    has a window's role (frame, window, dialog, alert): a reader takes the
    nearest such object for the control's window, finds it not active and
    says nothing of the control;
  - every shown text box (and every read-only text of several lines the
    keys reach, up to its 100th character) answers the character, word,
    sentence and line at, before and after every offset of its text, each
    question within 1 s, each answer the text between its offsets and around the offset
    asked (the character and the line as the text holds them);
  - one box of each start of the program, given each text of a table (Chinese, Latin,
    mixed, a path, a number, an empty one) through its editable text,
    answers every such question with the expected item, and the runs of
    its text attributes, as a reader gathers them to speak the text, reach
    the text's end.

    python3 read_windows.py <program> <pid file>

Exit 0 when all holds, 1 otherwise (what failed is printed, the first 60
failures); a question left unanswered stops the walk.
"""
import os
import subprocess
import sys
import time

import pyatspi

from atspiclient import launch, pump, running, stop_program

program, pid_file = sys.argv[1], sys.argv[2]



def mode_windows():
    """The windows that open in several modes, with their modes, as the
    program registers them (it prints them with QUORBEL_MODE_WINDOWS set,
    the list the C++ walk of every window takes too)."""
    env = dict(os.environ, QUORBEL_MODE_WINDOWS="1", QT_QPA_PLATFORM="offscreen")
    printed = subprocess.run([program], env=env, capture_output=True, text=True, timeout=30, check=True)
    windows = []
    for line in printed.stdout.splitlines():
        name, *modes = line.split()
        windows.append((name, modes))
    if not windows:
        sys.exit("FAILED: the program listed no window that opens in several modes")
    return windows


def starts():
    """Each start of the program: the windows it opens ("name:mode" in a
    mode), every window first, then each mode window in its first mode, its
    second, and so on."""
    windows = mode_windows()
    rounds = max(len(modes) for _, modes in windows)
    return ["*"] + [" ".join(f"{name}:{modes[k]}" for name, modes in windows if k < len(modes))
                    for k in range(rounds)]


WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT}
# The item views and lists are taken as controls; their items are not walked.
ITEM_VIEWS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
              pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU}
TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY}
# The boundaries asked of a box's own text, and of the table's texts (Qt
# answers a word's start and end, a line's start and end alike).
BOUNDARIES = {
    "character": [pyatspi.TEXT_BOUNDARY_CHAR],
    "word": [pyatspi.TEXT_BOUNDARY_WORD_START],
    "sentence": [pyatspi.TEXT_BOUNDARY_SENTENCE_START],
    "line": [pyatspi.TEXT_BOUNDARY_LINE_START],
}
TABLE_BOUNDARIES = {
    "character": [pyatspi.TEXT_BOUNDARY_CHAR],
    "word": [pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END],
    "sentence": [pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END],
    "line": [pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END],
}

# The table of texts: each with its characters, words (as the box's caret
# moves over them on Ctrl+Right: a run of Chinese text is one) and sentences.
TEXTS = [
    ("", [], [], []),
    ("工程1", list("工程1"), ["工程1"], ["工程1"]),
    ("124.081", list("124.081"), ["124", ".", "081"], ["124.081"]),
    ("abc def.", list("abc def."), ["abc ", "def", "."], ["abc def."]),
    ("/home/用户/工程1", list("/home/用户/工程1"), ["/", "home", "/", "用户", "/", "工程1"], ["/home/用户/工程1"]),
    ("Hello, 世界。下一句", list("Hello, 世界。下一句"), ["Hello", ", ", "世界。下一句"], ["Hello, 世界。", "下一句"]),
    ("上游水位 H(m)", list("上游水位 H(m)"), ["上游水位 ", "H", "(", "m", ")"], ["上游水位 H(m)"]),
]

failures = []


class Unanswered(Exception):
    pass


def windows_of(app):
    app.clearCache()
    return [w for w in (app.getChildAtIndex(k) for k in range(app.childCount)) if w is not None]


def start_program(windows):
    app = launch(program, pid_file, windows)
    # The windows asked for are all up once their count holds for a while.
    count, steady = 0, 0
    for _ in range(150):
        now = len(windows_of(app))
        steady = steady + 1 if now == count and now > 1 else 0
        count = now
        if steady >= 5:
            break
        pump(0.2)
    return app


def answered(what, call, *args):
    """A question to the program; an exception or a late answer is no answer."""
    begun = time.monotonic()
    try:
        result = call(*args)
    except Exception as e:
        raise Unanswered(f"{what}: no answer ({e})")
    if time.monotonic() - begun > 1.0:
        raise Unanswered(f"{what}: answered after {time.monotonic() - begun:.1f} s")
    return result


def walk(acc, above, out, depth=0):
    """Every object under `acc` with the roles of the objects above it
    (below the window), as (object, [(role name, name) above]) pairs."""
    if acc is None or depth > 40:
        return
    try:
        state = acc.getState()
        role = acc.getRole()
    except Exception:
        return
    if not state.contains(pyatspi.STATE_SHOWING):
        return
    out.append((acc, role, state, above))
    if role in ITEM_VIEWS:
        return
    here = above + [(role, acc.getRoleName(), acc.name)]
    for k in range(acc.childCount):
        try:
            child = acc.getChildAtIndex(k)
        except Exception:
            continue
        walk(child, here, out, depth + 1)


def expected(text, items, boundary, question, offset):
    """The answer a box holding `text` must give, from its items in order."""
    length = len(text)
    spans, at = [], 0
    for item in items:
        spans.append((at, at + len(item)))
        at += len(item)

    def holding(o):
        return next(k for k, (s, e) in enumerate(spans) if s <= o < e)

    if offset < length:
        k = holding(offset)
    else:
        k = -1 if boundary == "character" or length == 0 else len(spans) - 1
    if question == "at":
        s, e = (length, length) if k < 0 else spans[k]
    elif question == "before":
        start = length if k < 0 else spans[k][0]
        s, e = (0, 0) if start == 0 else spans[holding(start - 1)]
    else:
        s, e = (length, length) if k < 0 or k + 1 >= len(spans) else spans[k + 1]
    return text[s:e], s, e


def questions(text_iface):
    return [("at", text_iface.getTextAtOffset), ("before", text_iface.getTextBeforeOffset),
            ("after", text_iface.getTextAfterOffset)]


def line_at(text, offset):
    """The line holding `offset`, ending after its line break; at the end
    of a text ending with a break, the empty line there."""
    count = len(text)
    if offset == count and (count == 0 or text.endswith("\n")):
        return "", count, count
    o = min(offset, count - 1)
    s = text.rfind("\n", 0, o) + 1
    e = text.find("\n", o)
    e = count if e < 0 else e + 1
    return text[s:e], s, e


def check_own_text(where, box, max_offset=300):
    """Every question on the box's own text (up to `max_offset`): answered,
    holding together."""
    t = box.queryText()
    count = answered(f"{where}: its character count", lambda: t.characterCount)
    text = answered(f"{where}: its text", t.getText, 0, -1)
    for kind, types in BOUNDARIES.items():
        for boundary in types:
            for offset in range(min(count, max_offset) + 1):
                got = {}
                for question, ask in questions(t):
                    said, s, e = answered(f"{where}: the {kind} {question} {offset} of {text!r}", ask, offset, boundary)
                    got[question] = (said, s, e)
                said, s, e = got["at"]
                wrong = not (0 <= s <= offset <= e <= count and (offset == count or offset < e)) \
                    or said != text[s:e] or got["before"][2] > s or got["after"][1] < e
                if kind == "character" and offset < count:
                    wrong = wrong or (said, s, e) != (text[offset], offset, offset + 1)
                if kind == "character" and offset == count:
                    wrong = wrong or (said, s, e) != ("", count, count)
                if kind == "line" and count > 0:
                    wrong = wrong or (said, s, e) != line_at(text, offset)
                if wrong:
                    failures.append(f"{where} holding {text!r}: the {kind} at {offset} is {got['at']}, "
                                    f"before {got['before']}, after {got['after']}")
                    return


def check_table(where, box):
    """The table of texts in the box, each question answered as expected.
    False when the box does not take the texts (it holds a few characters
    only): another box is to be asked."""
    t = box.queryText()
    edit = box.queryEditableText()
    was = t.getText(0, -1)
    try:
        for text, chars, words, sentences in TEXTS:
            answered(f"{where}: setting its text", edit.setTextContents, text)
            held = answered(f"{where}: its text", t.getText, 0, -1)
            if held != text:
                return False
            items = {"character": chars, "word": words, "sentence": sentences, "line": [text] if text else []}
            for kind, types in TABLE_BOUNDARIES.items():
                for boundary in types:
                    for offset in range(len(text) + 1):
                        for question, ask in questions(t):
                            got = tuple(answered(f"{where}: the {kind} {question} {offset} of {text!r}",
                                                 ask, offset, boundary))
                            want = expected(text, items[kind], kind, question, offset)
                            if got != want:
                                failures.append(f"{where} holding {text!r}: the {kind} {question} {offset} "
                                                f"is {got}, not {want}")
            reached, offset = 0, 0
            while offset < len(text):
                _, s, e = answered(f"{where}: the attributes at {offset}", t.getAttributeRun, offset, False)
                reached = max(e, offset)
                offset = max(reached, offset + 1)
            if text and reached < len(text):
                failures.append(f"{where} holding {text!r}: its attribute runs end at {reached}")
        print(f"the table of texts asked of {where}")
        return True
    finally:
        try:
            edit.setTextContents(was)
        except Exception:
            pass


def check_page(where, window, asked, table_done):
    found = []
    walk(window, [], found)
    for acc, role, state, above in found:
        if state.contains(pyatspi.STATE_FOCUSABLE):
            windowish = [f"{rn} {name!r}" for r, rn, name in above[1:] if r in WINDOW_ROLES]
            if windowish:
                failures.append(f"{where}: {acc.getRoleName()} {acc.name!r} lies in {', '.join(windowish)}")
    for acc, role, state, above in found:
        # A box, and a read-only text of several lines a window shows (its
        # instructions), reached from the keys.
        readable = role == pyatspi.ROLE_TEXT and state.contains(pyatspi.STATE_MULTI_LINE) \
            and state.contains(pyatspi.STATE_FOCUSABLE)
        if role in TEXT_ROLES and (state.contains(pyatspi.STATE_EDITABLE) or readable) and acc not in asked:
            asked.append(acc)
            name = f"{where}: the {acc.getRoleName()} {acc.name!r}"
            if state.contains(pyatspi.STATE_EDITABLE):
                check_own_text(name, acc)
            else:
                # Its first lines (a report box's text is long; the whole of
                # it is read by read_report.py).
                check_own_text(name, acc, max_offset=100)
                print(f"the read-only text asked: {name}")
            if not table_done and role == pyatspi.ROLE_TEXT and not state.contains(pyatspi.STATE_MULTI_LINE):
                table_done = check_table(name, acc)
    return found, table_done


def check_window(window, table_done):
    """Walks the window on each page; True once the table of texts was
    asked (of one box of each start of the program)."""
    title = window.name
    asked = []
    found, table_done = check_page(title, window, asked, table_done)
    tabs = [acc for acc, role, state, above in found if role == pyatspi.ROLE_PAGE_TAB]
    for tab in tabs:
        if tab.getState().contains(pyatspi.STATE_SELECTED):
            continue
        action = tab.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if not names:
            failures.append(f"{title}: the page tab {tab.name!r} cannot be pressed")
            continue
        action.doAction(0)
        pump(0.3)
        window.clearCache()
        _, table_done = check_page(f"{title} on page {tab.name}", window, asked, table_done)
    return len(asked), table_done


pyatspi.setTimeout(1000, 15000)
boxes = windows = 0
started = time.monotonic()
try:
    for start in starts():
        app = start_program(start)
        table_done = False
        for window in windows_of(app):
            asked, table_done = check_window(window, table_done)
            boxes += asked
            windows += 1
        stop_program()
except Unanswered as e:
    failures.append(str(e))
    failures.append("the walk stopped at the first question left unanswered")
print(f"{windows} windows walked, {boxes} text boxes asked, in {time.monotonic() - started:.0f} s")
if running():
    stop_program()
if windows < 40 or boxes < 100:
    failures.append(f"only {windows} windows and {boxes} text boxes found")
if failures:
    print("FAILED:\n" + "\n".join(failures[:60]) + (f"\n... {len(failures) - 60} more" if len(failures) > 60 else ""))
    sys.exit(1)
print("every window's controls lie in no window-like object, and every text box answered every question")
