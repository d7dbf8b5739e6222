# SPDX-License-Identifier: MIT
"""What the accessibility tests' listeners share: waiting on the AT-SPI event loop, and
finding an object by its role and name."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

STEP_SECONDS = 15


def wait_for(predicate, seconds=STEP_SECONDS):
    """Runs the event loop until predicate() holds or the time is up; returns its value."""
    context = GLib.MainContext.default()
    tick = GLib.timeout_add(20, lambda: True)  # so that an idle loop wakes up to look
    deadline = time.monotonic() + seconds
    try:
        while True:
            value = predicate()
            if value or time.monotonic() > deadline:
                return value
            context.iteration(True)
    finally:
        GLib.source_remove(tick)


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda o: o.getRole() == role and (name is None or o.name == name))
