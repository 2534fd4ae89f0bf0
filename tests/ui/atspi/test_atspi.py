#!/usr/bin/env python3
"""The window as a screen reader meets it.

Started by run_atspi.sh inside its own D-Bus session and X server: starts the
real program on a sample test with Qt's AT-SPI bridge on, and walks the
running window's accessible tree with pyatspi, as a screen reader does:

- every control that shows has a name;
- the plate grid is a table of 8 rows and 12 columns with its headers, and
  as the focus moves over it each well says its name, subject, tube and
  value (the focus events a screen reader speaks);
- the results tables give their column headings, and each cell reads with
  its heading; a meaning shown in colour is also in the text (the result
  words, the QC column, the invalid run's banner);
- the keyboard reaches the grid and the results tables with Tab.

Usage: test_atspi.py PROGRAM EXAMPLES_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAM, EXAMPLES = sys.argv[1], sys.argv[2]
# How long the program may take to show its window (a sanitizer build is
# slow); only a bound for a program that never comes up, not a measure.
START_BOUND_S = 180
EVENT_BOUND_S = 30

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_SLIDER, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_DATE_EDITOR,
}

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text, flush=True)


def pump(seconds=0.0):
    """Lets D-Bus deliver what is queued (events, replies)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(condition, what, bound=EVENT_BOUND_S, describe=None):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("FAIL: gave up waiting for %s%s" % (what, " (%r)" % (describe(),) if describe else ""))


def states(acc):
    try:
        return acc.getState()
    except Exception:  # gone meanwhile
        return None


def showing(acc):
    s = states(acc)
    return s is not None and s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def walk(acc, into_tables=False):
    """The accessible and its descendants; a table's cells only when asked."""
    yield acc
    if not into_tables and acc.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE):
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, into_tables)


def path_of(acc):
    parts = []
    while acc is not None and acc.getRole() != pyatspi.ROLE_APPLICATION:
        parts.append("%s '%s'" % (acc.getRoleName(), acc.name))
        acc = acc.parent
    return " < ".join(parts)


def find(root, role, name=None):
    for acc in walk(root):
        if acc.getRole() == role and (name is None or acc.name == name) and showing(acc):
            return acc
    return None


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


class Focus:
    """Collects the names of what gains the focus, as a screen reader hears it."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused")

    def on_event(self, event):
        if event.detail1 != 1 or event.source is None:
            return
        # An object may be gone by the time it is asked (the focus moved on).
        try:
            self.heard.append((event.source.getRole(), event.source.name))
        except Exception:
            pass

    def clear(self):
        pump(0.2)
        self.heard.clear()


def press(keysym, count=1):
    for _ in range(count):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        pump(0.05)


KEY_TAB, KEY_DOWN, KEY_RIGHT = 0xFF09, 0xFF54, 0xFF53


def activate(app):
    """A click on the main window's status bar, as a person's click makes it
    the window the keys go to (no window manager does it here)."""
    frame = wait_for(lambda: next((w for w in windows(app, pyatspi.ROLE_FRAME)), None), "the window")
    ext = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(ext.x + ext.width - 5, ext.y + ext.height - 5, "b1c")
    wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), "the window to be active")
    return frame


def start(sample, home):
    for d in (".config/Corvane/tavrix", ".local/share", ".cache", "tmp"):
        os.makedirs(os.path.join(home, d), exist_ok=True)
    os.makedirs(os.path.join(home, "run"), mode=0o700, exist_ok=True)
    # The language is English and chosen: no first-start question.
    with open(os.path.join(home, ".config/Corvane/tavrix/option.ini"), "w") as f:
        f.write("[common]\ni18nAssigned=1\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
               XDG_CACHE_HOME=home + "/.cache", XDG_RUNTIME_DIR=home + "/run", TMPDIR=home + "/tmp",
               QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    env.pop("QT_ACCESSIBILITY", None)
    proc = subprocess.Popen([PROGRAM, sample], env=env)
    app = wait_for(lambda: find_app(proc.pid), "the program on the accessibility bus", START_BOUND_S)
    grid = wait_for(lambda: find(app, pyatspi.ROLE_TABLE, "Plate"), "the plate grid", START_BOUND_S)
    activate(app)
    return proc, app, grid


def stop(proc):
    proc.terminate()
    try:
        proc.wait(30)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def check_names(app, where):
    """No control that shows goes without a name."""
    unnamed = [path_of(acc) for acc in walk(app)
               if acc.getRole() in CONTROL_ROLES and showing(acc) and not (acc.name or "").strip()]
    for p in unnamed:
        fail("%s: a control without a name: %s" % (where, p))
    controls = [acc for acc in walk(app) if acc.getRole() in CONTROL_ROLES and showing(acc)]
    if not controls:
        fail("%s: no control found at all" % where)
    print("%s: %d controls, each named" % (where, len(controls) - len(unnamed)), flush=True)


def check_grid(grid, focus):
    table = grid.queryTable()
    if (table.nRows, table.nColumns) != (8, 12):
        fail("the plate grid is %d x %d, not 8 x 12" % (table.nRows, table.nColumns))
    heads = [table.getColumnHeader(c).name if table.getColumnHeader(c) else "" for c in range(table.nColumns)]
    if heads != [str(c + 1) for c in range(12)]:
        fail("the plate grid's column headers are %r" % heads)
    rows = [table.getRowHeader(r).name if table.getRowHeader(r) else "" for r in range(table.nRows)]
    if rows != list("ABCDEFGH"):
        fail("the plate grid's row headers are %r" % rows)
    # Every well names itself, whatever it holds.
    for r in range(table.nRows):
        for c in range(table.nColumns):
            cell = table.getAccessibleAt(r, c)
            well = "ABCDEFGH"[r] + str(c + 1)
            if cell is None or not cell.name.startswith(well + ", "):
                fail("well %s reads %r" % (well, cell.name if cell else None))
    # The focus onto the grid, then along it with the arrows: each well the
    # focus lands on is announced.
    grid.queryComponent().grabFocus()

    def focused_well():
        for r in range(table.nRows):
            for c in range(table.nColumns):
                cell = table.getAccessibleAt(r, c)
                if cell is not None and cell.getState().contains(pyatspi.STATE_FOCUSED):
                    return cell.name
        return None

    first = wait_for(focused_well, "a well of the grid with the focus")
    if not first.startswith("A1, "):
        fail("the grid starts on %r, not on A1" % first)
    # Along the grid with the arrows: each well the focus lands on is
    # announced, in the order the keys moved it.
    focus.clear()
    press(KEY_DOWN, 3)
    press(KEY_RIGHT, 1)
    wait_for(lambda: len([n for role, n in focus.heard if role == pyatspi.ROLE_TABLE_CELL]) >= 4,
             "four wells announced (heard %r)" % focus.heard)
    heard = [n for role, n in focus.heard if role == pyatspi.ROLE_TABLE_CELL]
    # What two-tube-test.zvd holds in those wells.
    expected = ["B1, subject 1, no ID, TB Antigen tube, value 0.873",
                "C1, subject 2, no ID, Nil tube, value 0.061",
                "D1, subject 2, no ID, TB Antigen tube, value 0.054",
                "D2, subject 6, no ID, TB Antigen tube, value 0.069"]
    if heard != expected:
        fail("the grid announced %r, not %r" % (heard, expected))
    standard = table.getAccessibleAt(0, 5).name
    if standard != "A6, standard S1, value 2.815":
        fail("well A6 reads %r" % standard)


KEY_F9 = 0xFFC6
KEY_ESCAPE = 0xFF1B
SHIFT, CONTROL = 1 << 0, 1 << 2


def press_with(modifiers, keysym):
    """A key with Shift and Control held, as a short-cut is typed."""
    pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    try:
        press(keysym)
    finally:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)
        pump(0.1)


def click(acc):
    """A click in the middle of what the accessible covers on the screen."""
    ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(ext.x + ext.width // 2, ext.y + ext.height // 2, "b1c")
    pump(0.1)


def windows(app, role):
    return [app.getChildAtIndex(i) for i in range(app.childCount)
            if app.getChildAtIndex(i) is not None and app.getChildAtIndex(i).getRole() == role
            and showing(app.getChildAtIndex(i))]


def check_dialog(app, title, open_it, close_key=KEY_ESCAPE, role=pyatspi.ROLE_DIALOG):
    """Opens a dialog or window the way an operator does, checks that each of
    its controls has a name, on each of its pages, and closes it again with
    the keyboard."""
    activate(app)
    open_it()
    dialog = wait_for(lambda: next((w for w in windows(app, role) if w.name == title), None),
                      "the window %r" % title,
                      describe=lambda: [(a.getRoleName(), a.name) for a in windows(app, role)])
    pump(0.5)
    check_names(dialog, "the window %r" % title)
    tabs = [acc.name for acc in walk(dialog) if acc.getRole() == pyatspi.ROLE_PAGE_TAB and showing(acc)]
    for tab in tabs[1:]:
        click(find(dialog, pyatspi.ROLE_PAGE_TAB, tab))
        # The tab clicked takes the focus (Qt does not mark a tab selected).
        wait_for(lambda: states(find(dialog, pyatspi.ROLE_PAGE_TAB, tab)).contains(pyatspi.STATE_FOCUSED),
                 "the page %r of %r" % (tab, title))
        pump(0.5)
        check_names(dialog, "the page %r of %r" % (tab, title))
    # The pointer over the window, as the operator's hand is: with no window
    # manager here, the keys go where the pointer is.
    ext = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(ext.x + ext.width // 2, ext.y + 5, "abs")
    pump(0.2)
    dialog.queryComponent().grabFocus()
    press(close_key)
    wait_for(lambda: not any(w.name == title for w in windows(app, role)), "the window %r to close" % title)


def cells_of(table_acc):
    table = table_acc.queryTable()
    heads = [table.getColumnHeader(c).name if table.getColumnHeader(c) else "" for c in range(table.nColumns)]
    rows = [[table.getAccessibleAt(r, c).name for c in range(table.nColumns)] for r in range(table.nRows)]
    return heads, rows


def check_results(app, kit, verdicts=("POSITIVE", "NEGATIVE", "INDETERMINATE")):
    """After Calculate: the results table read row by row with its headings."""
    name = "Results, %s-tube kit" % kit
    results = wait_for(lambda: find(app, pyatspi.ROLE_TABLE, name), "the table " + name,
                       describe=lambda: [(a.name, showing(a)) for a in walk(app) if a.getRole() == pyatspi.ROLE_TABLE])
    heads, rows = cells_of(results)
    if not rows or heads[0] != "Subject ID" or heads[-1] != "Result":
        fail("the results table's headings are %r" % heads)
    for row in rows:
        for head, cell in zip(heads, row):
            if not cell.startswith(" ".join(head.split()) + ": "):
                fail("a results cell reads %r without its heading %r" % (cell, head))
        # The result is a word, not a colour.
        if row[-1].split(": ", 1)[-1] not in verdicts:
            fail("a result reads %r" % row[-1])
    standards = find(app, pyatspi.ROLE_TABLE, "Standards")
    if standards is None:
        fail("no table named Standards")
        return [], []
    sheads, srows = cells_of(standards)
    if sheads[-1] != "QC Result":
        fail("the standards' headings are %r" % sheads)
    qc = [r[-1] for r in srows]
    for i, cell in enumerate(qc):
        if not cell.startswith("S%d, QC Result: " % (i + 1)):
            fail("a QC result reads %r" % cell)
    return rows, qc


def calculate(grid):
    """Calculate with its key, in the window the pointer is over."""
    pump(1)
    grid.queryComponent().grabFocus()
    pump(0.5)
    press(KEY_F9)


def check_tab_reach(app, focus, wanted):
    """Tab goes round the window and reaches each of the wanted controls."""
    focus.clear()
    reached = []
    for _ in range(80):
        press(KEY_TAB)
        pump(0.1)
        reached += [(role, name) for role, name in focus.heard]
        focus.heard.clear()
        if all(any(name == w for _, name in reached) for w in wanted):
            break
    names = {name for _, name in reached}
    for w in wanted:
        if w not in names:
            fail("Tab never reaches %r (reached %r)" % (w, sorted(names)))
    for role, name in reached:
        if not (name or "").strip():
            fail("Tab reaches a control without a name (role %s)" % role)


def main():
    home = tempfile.mkdtemp(prefix="tavrix-atspi-")
    try:
        focus = Focus()
        proc, app, grid = start(os.path.join(EXAMPLES, "two-tube-test.zvd"), home)
        try:
            pump(1)
            check_names(app, "the main window")
            check_grid(grid, focus)
            press(KEY_F9)
            rows, qc = check_results(app, "two")
            if any(not q.endswith("Pass") for q in qc):
                fail("a valid run's QC reads %r" % qc)
            check_names(app, "the results page")
            check_tab_reach(app, focus, ["Results, two-tube kit", "Standards"])
            # Each dialog and window the operator meets, by its short-cut or
            # its button.
            for title, keys in (("Edit view names", (CONTROL | SHIFT, ord("n"))),
                                ("Print Preview", (CONTROL, ord("p"))),
                                ("Run History", (CONTROL, ord("h")))):
                check_dialog(app, title, lambda keys=keys: press_with(*keys))
            check_dialog(app, "Tavrin Option",
                         lambda: click(wait_for(lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, "Option"),
                                                "the Option button")))
            check_dialog(app, "Tavrin Manual", lambda: press(0xFFBE), role=pyatspi.ROLE_FRAME)
        finally:
            stop(proc)
        # INDETERMINATE is a word in its row, not only a shade.
        proc, app, grid = start(os.path.join(EXAMPLES, "three-tube-test.zvd"), home)
        try:
            calculate(grid)
            rows, qc = check_results(app, "three")
            if sum(r[-1] == "Result: INDETERMINATE" for r in rows) != 1:
                fail("three-tube-test.zvd has one INDETERMINATE subject; the table reads %r" % [r[-1] for r in rows])
        finally:
            stop(proc)
        # An invalid run says so in words: the banner and Fail, not only red.
        proc, app, grid = start(os.path.join(EXAMPLES, "failed-qc-test.zvd"), home)
        try:
            calculate(grid)
            rows, qc = check_results(app, "two")
            banners = [acc for acc in walk(app) if acc.getRole() == pyatspi.ROLE_LABEL and showing(acc)
                       and acc.name.startswith("INVALID RUN")]
            if not banners:
                fail("the invalid run's banner is not there in words")
            if not any(q.endswith("Fail") for q in qc):
                fail("the failed run's QC reads %r" % qc)
            check_names(app, "an invalid run's results")
        finally:
            stop(proc)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    if failures:
        print("%d passed, %d failed" % (0, len(failures)))
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
