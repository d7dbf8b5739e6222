# SPDX-License-Identifier: MIT
"""Looks at the card maker, started on a three-card word list, the way a screen reader does:
the table of cards reaches it as a table with its headers and cells, each control has a name,
moving through the table tells the client which cell has the focus, and what the status line
says is announced.

Usage: maker_listener.py CARD_SIDES_FILE READY_FILE
Runs in the D-Bus session in which kalvoro-maker is started on CARD_SIDES_FILE, a tab between
the two sides of each card. READY_FILE is made once the listener is registered.
"""
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402
from atspi_support import find, wait_for  # noqa: E402

sides_file, ready_file = sys.argv[1], sys.argv[2]
with open(sides_file, encoding="utf-8") as f:
    cards = [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]

failures = []
focused = []  # names of the objects that gained the focus, in order
announced = []  # names of the notifications shown, in order


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + what + (f": {detail}" if detail and not ok else ""))
    if not ok:
        failures.append(what)


def on_focus(event):
    if event.detail1 == 1:
        try:
            focused.append((event.source.getRoleName(), event.source.name or ""))
        except Exception:  # an object gone by the time the event is read
            pass



def on_showing(event):
    if event.detail1 == 1:
        try:
            if event.source.getRoleName() == "notification":
                announced.append(event.source.name or "")
        except Exception:  # an object gone by the time the event is read
            pass


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "kalvoro-maker":
            return app
    return None


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
open(ready_file, "w").close()
signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: out of time"))


def main():
    app = wait_for(the_app)
    if app is None:
        sys.exit("FAILED: kalvoro-maker did not appear on the accessibility bus")
    window = wait_for(lambda: find(app, pyatspi.ROLE_FRAME))
    check("the window is a frame named after the list and the program", window is not None and
          window.name.endswith("— Составитель карточек Kalvoro"), window and window.name)
    if window is None:
        return
    table = wait_for(lambda: find(window, pyatspi.ROLE_TABLE, "Карточки"))
    check("the cards are a table named Карточки", table is not None)
    if table is None:
        return
    grid = table.queryTable()
    wait_for(lambda: grid.nRows == len(cards))
    check("one table row a card, two columns", (grid.nRows, grid.nColumns) == (len(cards), 2),
          f"{grid.nRows} x {grid.nColumns}")
    headers = [grid.getColumnHeader(c).name for c in range(grid.nColumns)]
    check("the column headers name the sides", headers == ["Первая сторона", "Вторая сторона"],
          str(headers))
    cells = [(grid.getAccessibleAt(r, 0).name, grid.getAccessibleAt(r, 1).name)
             for r in range(grid.nRows)]
    check("each cell says its side", cells == cards, str(cells))
    row_header = grid.getRowHeader(1)
    check("a row's header says its place", row_header is not None and
          row_header.name in ("2", "Строка 2"), row_header and row_header.name)

    # The status line's word on the opened list reaches the client without the focus moving.
    said = wait_for(lambda: next((n for n in announced if n.startswith("Открыт «")), None))
    check("the status line's message is announced", said is not None and
          said.endswith(f"карточек: {len(cards)}"), str(announced))

    # Every control a person can reach has a name.
    roles = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
             pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_LIST,
             pyatspi.ROLE_TABLE, pyatspi.ROLE_TOOL_BAR)
    controls = pyatspi.findAllDescendants(
        window, lambda o: o.getRole() in roles and o.getState().contains(pyatspi.STATE_SHOWING))
    unnamed = [o.getRoleName() for o in controls if not (o.name or "").strip()]
    check("every control has a name", controls and not unnamed, f"unnamed: {unnamed}")
    names = {o.name for o in controls}
    for wanted in ("Имя списка", "Столбец первой стороны", "Замечания", "Действия"):
        check(f"a control named {wanted}", wanted in names)
    # A combo box is named by its choice; its label reaches the client through a relation.
    combos = [o for o in controls if o.getRole() == pyatspi.ROLE_COMBO_BOX and
              o.getState().contains(pyatspi.STATE_ENABLED)]
    labels = [target.name for combo in combos for relation in combo.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check("the separator's choice is labelled Разделитель", "Разделитель:" in labels, str(labels))

    # Down in the table moves the focus to the next row's cell, and the client is told so.
    # No window manager gives the window the keyboard: the client does, as xdotool can.
    subprocess.run(["xdotool", "search", "--name", "Составитель карточек Kalvoro",
                    "windowfocus", "--sync"], check=True)
    wait_for(lambda: any(n == cards[0][0] for _, n in focused), seconds=5)
    start = len(focused)
    subprocess.run(["xdotool", "key", "Down"], check=True)
    said = wait_for(lambda: next((n for r, n in focused[start:] if n == cards[1][0]), None))
    check("Down moves the focus to the next card's first side", said == cards[1][0],
          str(focused[start:]))


main()
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
