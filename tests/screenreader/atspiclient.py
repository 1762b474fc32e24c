"""What the AT-SPI clients of run.sh (read_report.py, read_windows.py,
hear_grid.py, read_extents.py) share:
starting the program and finding it on the accessibility bus, letting the
events that came in reach the listeners, waiting for what the program
shows, finding its objects, pressing its buttons and running it, and
stopping it.

The program started last is `started` (a subprocess.Popen), None before
the first start.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

started = None


def pump(seconds=0.0):
    """Lets the events that came in reach the listeners."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.05)


def wait_for(what, find, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if started.poll() is not None:
            sys.exit(f"FAILED: the program ended (exit {started.returncode}) while {what} was awaited")
        try:
            found = find()
        except Exception:  # an object that went while it was read
            found = None
        if found:
            return found
        pump(0.2)
    sys.exit(f"FAILED: {what} not found within {seconds} s")


def the_program():
    """The program started last as the bus has it, None while it is not there."""
    pid = started.pid if started is not None else 0
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def launch(program, pid_file, windows):
    """Starts `program` with `windows` open (QUORBEL_OPEN), its output going
    to program.log in its folder and its process id to `pid_file`, and waits
    for it on the bus."""
    global started
    env = dict(os.environ, QUORBEL_OPEN=windows)
    folder = os.path.dirname(os.path.abspath(program))
    with open(os.path.join(folder, "program.log"), "ab") as log:
        started = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
    with open(pid_file, "a") as f:
        f.write(f"{started.pid}\n")
    return wait_for("the program on the accessibility bus", the_program, 30)


def stop_program():
    started.terminate()
    try:
        started.wait(10)
    except subprocess.TimeoutExpired:
        started.kill()
        started.wait()


def running():
    """True while the program started last runs."""
    return started is not None and started.poll() is None


def descendants(acc, role):
    """Every object of `role` below `acc`, read anew."""
    acc.clearCache()
    return pyatspi.findAllDescendants(acc, lambda a: a is not None and a.getRole() == role)


def press_button(button):
    """Presses `button` by its Press action, as a reader does."""
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit(f"FAILED: {button.name} has no Press action ({names})")
    action.doAction(names.index("Press"))


def compute_button(app, find=descendants):
    """The shown 开始计算 of `app`, once it is there."""
    return wait_for("the shown 开始计算 button",
                    lambda: [b for b in find(app, pyatspi.ROLE_PUSH_BUTTON)
                             if b.name.replace(" ", "") == "开始计算"
                             and b.getState().contains(pyatspi.STATE_SHOWING)], 30)[0]


def run_and_answer(app, compute, find=descendants):
    """Presses `compute`, waits for the message the run ends with and closes
    it by its button; returns what the message said. `find` finds objects
    of a role below another (descendants above, or a client's own walk)."""
    press_button(compute)
    message = wait_for("the message after the run",
                       lambda: find(app, pyatspi.ROLE_ALERT) or find(app, pyatspi.ROLE_DIALOG), 60)[0]
    said = " ".join(label.name for label in find(message, pyatspi.ROLE_LABEL))
    press_button(find(message, pyatspi.ROLE_PUSH_BUTTON)[0])
    print(f"the message: {said}")
    return said
