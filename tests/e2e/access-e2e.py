"""The real window read and driven as a screen-reader user would: through
AT-SPI for finding controls, selecting and reading, through real key presses
(xdotool) for typing. Run by access-e2e inside a session D-Bus under Xvfb.

    access-e2e.py PROGRAM
"""
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

failures = 0
warnings.simplefilter("ignore", DeprecationWarning)


def check(what, condition, seen=""):
    global failures
    if condition:
        print("ok: " + what)
    else:
        failures += 1
        print("FAIL: %s (saw: %s)" % (what, seen), file=sys.stderr)


def wait_for(condition, seconds=10.0):
    """Polls `condition` until it gives a true value or `seconds` pass."""
    end = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def find(node, name, role, depth=0):
    """The first object under `node` with this name and role, depth first."""
    if node is None or depth > 30:
        return None
    try:
        if node.get_name() == name and node.get_role() == role:
            return node
        count = node.get_child_count()
    except GLib.Error:
        return None
    if node.get_role() in (Atspi.Role.LIST, Atspi.Role.TABLE):
        return None  # lines, not controls
    for i in range(count):
        found = find(node.get_child_at_index(i), name, role, depth + 1)
        if found:
            return found
    return None


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            pass
    return None


def lines(listbox):
    return [listbox.get_child_at_index(i).get_name() for i in range(listbox.get_child_count())]


def select(listbox, row):
    """Selects line `row` as assistive technology can: through the list's
    Selection interface where the toolkit offers it, otherwise through the
    line's own action ("Toggle", the only one Qt gives list items)."""
    try:
        if listbox.select_child(row):
            return
    except GLib.Error:
        pass
    line = listbox.get_child_at_index(row)
    actions = [line.get_action_name(i) for i in range(line.get_n_actions())]
    line.do_action(actions.index("Toggle"))


def selected_rows(listbox):
    return [i for i in range(listbox.get_child_count())
            if listbox.get_child_at_index(i).get_state_set().contains(Atspi.StateType.SELECTED)]


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)


def main():
    program = sys.argv[1]
    process = subprocess.Popen([program])
    try:
        run(process)
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    print("all end-to-end checks passed" if failures == 0 else "%d failures" % failures)
    return 1 if failures else 0


def run(process):
    app = wait_for(lambda: application(process.pid), 20)
    check("the program appears on the accessibility bus", app is not None)
    if app is None:
        return
    window = wait_for(lambda: find(app, "Tallyvane Pro", Atspi.Role.FRAME), 10)
    check("the window is found by its title", window is not None)
    if window is None:
        return

    controls = {
        "Value": Atspi.Role.COMBO_BOX,
        "Step value": Atspi.Role.SPIN_BUTTON,
        "Format result": Atspi.Role.CHECK_BOX,
        "Thousand Separator": Atspi.Role.COMBO_BOX,
        "Units": Atspi.Role.LIST,
        "Results": Atspi.Role.LIST,
        "Notes": Atspi.Role.TEXT,
        "Families": Atspi.Role.PAGE_TAB_LIST,
    }
    found = {name: find(window, name, role) for name, role in controls.items()}
    missing = [name for name, control in found.items() if control is None]
    check("every control is found by its name and role", not missing, missing)
    if missing:
        return
    units, results, notes = found["Units"], found["Results"], found["Notes"]

    # Selecting a unit through the selection interface, as a screen reader does.
    names = lines(units)
    ares = names.index("Ares") if "Ares" in names else -1
    check("the unit list reads its units", ares > 0, names[:5])
    select(units, ares)
    got = wait_for(lambda: lines(results)[ares] == "1 Ares" and lines(results), 10)
    check("a unit selected through AT-SPI gives its lines", got, lines(results)[:3])
    check("the unit list reports the unit selected", selected_rows(units) == [ares],
          selected_rows(units))

    # Typing with real keys: the lines follow, the value box keeps its name.
    events = []
    listener = Atspi.EventListener.new(lambda event: events.append(event))
    for kind in ("object:children-changed", "object:model-changed",
                 "object:visible-data-changed", "object:property-change", "object:state-changed",
                 "focus:", "window:"):
        listener.register(kind)
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid),
                    "--name", "^Tallyvane Pro$", "windowfocus", "--sync"], check=True)
    key("ctrl+a")
    typed("2.5")
    got = wait_for(lambda: lines(results)[ares] == "2.5 Ares", 10)
    check("typed keys recompute the lines", got, lines(results)[ares])
    check("the value box is still called Value", found["Value"].get_name() == "Value",
          found["Value"].get_name())
    # One announcement per keystroke (three), not one per line (16).
    announced = lambda: [e for e in events if e.source == results]  # noqa: E731
    wait_for(lambda: len(announced()) >= 3, 5)
    time.sleep(0.3)
    pump()
    check("each change of the lines is announced once by the result list",
          [e.type for e in announced()] == ["object:children-changed:add"] * 3,
          [e.type for e in announced()])
    check("the announcement names the selected unit's line",
          announced() and announced()[-1].any_data.get_name() == "2.5 Ares",
          announced() and announced()[-1].any_data)

    # The result list by keyboard: Alt+R in, End, Enter collects.
    key("alt+r")
    check("Alt+R moves the focus into the result list",
          wait_for(lambda: results.get_state_set().contains(Atspi.StateType.FOCUSED), 5))
    key("End")
    last = results.get_child_count() - 1
    check("End selects the last line", wait_for(lambda: selected_rows(results) == [last], 5),
          selected_rows(results))
    key("Return")
    check("Enter collects the line into the notes pad",
          wait_for(lambda: notes.get_text(0, -1).strip() == lines(results)[last], 5),
          notes.get_text(0, -1))
    # The context-menu key opens the list's menu, once, with Copy usable.
    # Qt keeps popups out of the application's tree: the menu is met through
    # the events it sends, as a screen reader meets it.
    del events[:]
    key("Menu")
    menu = wait_for(lambda: popup_from(events, "Result line"), 5)
    check("the context-menu key opens the result list's menu", menu is not None,
          sorted({(e.type, safe_name(e.source)) for e in events}))
    if menu is not None:
        copy = find(menu, "Copy", Atspi.Role.MENU_ITEM)
        check("its Copy is enabled", copy is not None
              and copy.get_state_set().contains(Atspi.StateType.ENABLED))
        key("Escape")
        wait_for(lambda: not menu.get_state_set().contains(Atspi.StateType.SHOWING), 5)
    key("Escape")
    edit = found["Value"].get_child_at_index(0)
    check("Escape returns to the value box",
          wait_for(lambda: edit.get_state_set().contains(Atspi.StateType.FOCUSED), 5))

    # Alt+F opens the File menu and types nothing. The menu shows up in the
    # application's tree or, on a busy machine sometimes only, in its events.
    del events[:]
    key("alt+f")
    check("Alt+F opens the File menu",
          wait_for(lambda: showing_menu(app, "File") or popup_from(events, "File"), 8),
          sorted({(e.type, safe_name(e.source)) for e in events}))
    key("Escape")
    time.sleep(0.3)
    check("Alt+F typed nothing into the value box", edit.get_text(0, -1) == "2.5",
          edit.get_text(0, -1))
    check("the lines still read 2.5", lines(results)[ares] == "2.5 Ares", lines(results)[ares])


def safe_name(node):
    try:
        return node.get_name()
    except (GLib.Error, AttributeError):
        return None


def popup_from(events, name):
    """The popup menu `name`, from the events of it or of its items."""
    for event in events:
        node = event.source
        for _ in range(3):
            if node is None:
                break
            try:
                if node.get_role() == Atspi.Role.POPUP_MENU and node.get_name() == name:
                    return node
                node = node.get_parent()
            except GLib.Error:
                break
    return None


def showing_menu(app, name):
    """The popup menu `name` while it is on the screen."""
    for i in range(app.get_child_count()):
        menu = find(app.get_child_at_index(i), name, Atspi.Role.POPUP_MENU)
        if menu is not None and menu.get_state_set().contains(Atspi.StateType.SHOWING):
            return menu
    return None


if __name__ == "__main__":
    sys.exit(main())
