# SPDX-License-Identifier: MIT
"""Trains through a three-card deck the way a screen reader user would and checks what an
assistive-technology client is told: the roles and texts in the tree, and an event carrying
each new question, answer and summary, though pressing a button through its action moves no
focus.

Usage: screen_reader_listener.py CARD_SIDES_FILE READY_FILE
Runs in the D-Bus session in which kalvoro is started, showing a three-card deck in its file list;
the cards' sides are in CARD_SIDES_FILE, a tab between the two sides of each. READY_FILE is
made once the listener is registered, for the caller to start the program then.
"""
import os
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
sides = {side for card in cards for side in card}

failures = []
events = []  # (type, role name, source name, any_data as text, detail1)


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAILED: ") + what + (f": {detail}" if detail and not ok else ""))
    if not ok:
        failures.append(what)


def on_event(event):
    try:
        role = event.source.getRoleName()
        name = event.source.name or ""
    except Exception:  # an object gone by the time the event is read
        role, name = "?", ""
    data = event.any_data if isinstance(event.any_data, str) else type(event.any_data).__name__
    events.append((event.type, role, name, data, event.detail1))




def press(button):
    action = button.queryAction()
    index = [action.getName(i) for i in range(action.nActions)].index("Press")
    action.doAction(index)


def text_of(label):
    text = label.queryText()
    return text.getText(0, text.characterCount)


def announced_after(start, wanted):
    """The first notification shown after event number start whose name passes wanted. Only
    its showing counts: the event of its hiding is read when the name may still be the old one."""
    for event_type, role, name, _, shown in events[start:]:
        if (event_type == "object:state-changed:showing" and shown == 1 and role == "notification"
                and wanted(name)):
            return name
    return None


for event_type in ("object:state-changed:showing", "object:property-change:accessible-name",
                   "object:property-change:accessible-description", "object:text-changed"):
    pyatspi.Registry.registerEventListener(on_event, event_type)
open(ready_file, "w").close()

# Ended by the caller's time limit: still say what was seen.
signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: out of time"))


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "kalvoro":
            return app
    return None


def open_deck(window, question):
    """The chooser as a person uses it: the open button, then a click on the deck's entry."""
    press(find(window, pyatspi.ROLE_PUSH_BUTTON, "Открыть файл карточек"))
    files = find(window, pyatspi.ROLE_LIST, "Файлы карточек")
    welcome = text_of(question)
    # A click that comes before the freshly shown list is ready for input is lost: click
    # again while the list is still there.
    for _ in range(5):
        entry = wait_for(lambda: files.getState().contains(pyatspi.STATE_SHOWING) and
                         files.childCount > 0 and files.getChildAtIndex(0))
        if not entry:
            break
        box = entry.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "1"], check=True)
        if wait_for(lambda: text_of(question) != welcome, seconds=2):
            return
    sys.exit("FAILED: a click on the deck in the file list did not open it")


def main():
    app = wait_for(the_app)
    if app is None:
        sys.exit("FAILED: kalvoro did not appear on the accessibility bus")
    title = "Kalvoro V" + os.environ["KALVORO_VERSION"]
    window = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, title))
    if window is None:
        sys.exit("FAILED: no frame named " + title)
    show = find(window, pyatspi.ROLE_PUSH_BUTTON, "ПОКАЗАТЬ")
    next_card = find(window, pyatspi.ROLE_PUSH_BUTTON, "ДАЛЬШЕ")
    logo = find(window, pyatspi.ROLE_IMAGE)
    bar = find(window, pyatspi.ROLE_PROGRESS_BAR)
    labels = pyatspi.findAllDescendants(window, lambda o: o.getRole() == pyatspi.ROLE_LABEL)
    check("the buttons are push buttons", None not in (show, next_card))
    check("the logo is an image with a name", logo is not None and logo.name == "Логотип Kalvoro")
    check("the announcer is a notification",
          find(window, pyatspi.ROLE_NOTIFICATION) is not None)
    check("two labels with a text interface", len(labels) == 2 and
          all("Text" in pyatspi.utils.listInterfaces(label) for label in labels))
    if failures:
        return
    question = min(labels, key=lambda l: l.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y)
    check("the question label's text is the welcome text", text_of(question) ==
          "Kalvoro - программа для запоминания слов иностранного языка.")

    start = len(events)
    open_deck(window, question)
    said = wait_for(lambda: announced_after(start, lambda name: name in sides))
    check("opening the deck announces the first question", said is not None and
          said == text_of(question), f"announced {said!r}, shown {text_of(question)!r}")
    print(f"  the deck opens: {said!r}")
    if said is None:
        return
    check("the progress bar says which card", bar.description == "Карточка 1 из 3",
          bar.description)

    questions = [said]
    for card in range(1, 4):
        start = len(events)
        press(show)
        said = wait_for(lambda: announced_after(start, lambda name: name in sides))
        pair = next((c for c in cards if questions[-1] in c), ())
        check(f"ПОКАЗАТЬ announces the answer of card {card}", said is not None and
              said != questions[-1] and said in pair, f"announced {said!r}")
        print(f"  ПОКАЗАТЬ on card {card}: {said!r}")

        start = len(events)
        press(next_card)
        if card < 3:
            said = wait_for(lambda: announced_after(start, lambda name: name in sides))
            check(f"ДАЛЬШЕ announces question {card + 1}", said is not None and
                  said == text_of(question), f"announced {said!r}")
            print(f"  ДАЛЬШЕ to card {card + 1}: {said!r}")
            questions.append(said)
            check(f"the progress bar says card {card + 1}",
                  bar.description == f"Карточка {card + 1} из 3", bar.description)
        else:
            said = wait_for(lambda: announced_after(start, lambda name: "Всего слов" in name))
            check("ДАЛЬШЕ on the last card announces the whole summary", said is not None and
                  "Всего слов = 3" in said and "Не усвоено = 3" in said and
                  "Материал усвоен на 0 %" in said and "Оценка:" in said, f"announced {said!r}")
            print(f"  ДАЛЬШЕ after card 3: {said!r}")
    check("three different questions", len(set(questions)) == 3, str(questions))

    # The labels tell of every change too, for clients that watch them.
    check("the labels report their text changes", any(
        t.startswith("object:text-changed:insert") and r == "label" for t, r, _, _, _ in events))
    carried = {d for t, _, _, d, _ in events if t.startswith("object:property-change")}
    print(f"  property-change events carry: {sorted(carried)}")


main()
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
