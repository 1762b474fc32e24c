"""What the AT-SPI clients of run.sh (read_report.py, read_windows.py,
hear_grid.py) share:
starting the program and finding it on the accessibility bus, letting the
events that came in reach the listeners, waiting for what the program
shows, and stopping it.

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
