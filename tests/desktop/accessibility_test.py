#!/usr/bin/python3
"""tunedeck as a screen reader sees it: the accessibility tree of each window, read and driven
through AT-SPI on a private X server and session bus (run it inside dbus-run-session).

  accessibility_test.py TUNEDECK BUS_PEER

A window that is built later is one more row of WINDOWS. The actions are the screen reader's
own: each press goes through the control's accessible action, not through the pointer.
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from gi.repository import GLib

TUNEDECK, BUS_PEER = sys.argv[1], sys.argv[2]
MAIN_TITLE = "OBLEN KX7 GAMING MOUSE"
LIGHTING_MODES = ("Breathing", "Colour cycle", "Steady", "Rainbow wave", "Neon", "Colour shift",
                  "Flash", "Lights off")

# The roles a user acts on: each must have a name to be spoken.
ACTIONABLE = {"push button", "toggle button", "check box", "radio button", "page tab",
              "slider", "spin button", "combo box", "menu item", "list", "list item", "text",
              "progress bar"}


def wait_for(condition, seconds=10.0):
    """The condition's first true value, or None once the time is up."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.05)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def has_state(node, state):
    return node.getState().contains(state)


def find(root, role, name):
    """The control, once the window lists it."""
    def search():
        for node in descendants(root):
            if node.getRoleName() == role and node.name == name:
                return node
        return None
    return wait_for(search)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("press", "click", "Press", "Click"):
        if wanted in names:
            return action.doAction(names.index(wanted))
    return action.doAction(0)


class Window:
    """One window of tunedeck as the table below describes it."""

    def __init__(self, name, role, opened_by, controls, closed_by, pages=()):
        self.name = name
        self.role = role
        self.opened_by = opened_by  # (role, name) of the control in the main window, or None
        self.controls = controls  # (role, name) that must be listed
        self.closed_by = closed_by  # (role, name) in the window, or None
        self.pages = pages  # (role, name) of the controls that show each of its pages


WINDOWS = [
    Window(MAIN_TITLE, "frame", None,
           [("push button", "Minimise"), ("push button", "Close")]
           + [("page tab", t) for t in ("Buttons", "Performance", "Lighting", "About")]
           + [("radio button", "Profile %d" % i) for i in range(1, 6)]
           + [("push button", c) for c in ("Export", "Import", "Reset profile", "Reset all",
                                           "OK", "Cancel", "Apply")]
           + [("radio button", m) for m in LIGHTING_MODES],
           None,
           [("page tab", t) for t in ("Performance", "Lighting", "About", "Buttons")]),
    Window("Reset all five profiles?", "dialog", ("push button", "Reset all"),
           [("label", "Reset all five profiles?"),
            ("label", "Every profile goes back to the factory settings."),
            ("label", "Profile 1 becomes the active profile."),
            ("push button", "OK"), ("push button", "Cancel")],
           ("push button", "Cancel")),
]


class Deck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.TemporaryDirectory()
        runtime = os.path.join(cls.home.name, "run")
        os.mkdir(runtime, 0o700)
        read, write = os.pipe()
        cls.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp",
                                     "-screen", "0", "1280x1024x24"], pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as numbers:
            display = ":" + numbers.readline().strip()
        env = dict(os.environ, DISPLAY=display, HOME=cls.home.name, XDG_RUNTIME_DIR=runtime,
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("XDG_CONFIG_HOME", None)
        data = os.path.join(cls.home.name, "Documents", "Oblen KX7 Gaming Mouse")
        os.makedirs(os.path.join(data, "MacroDB"))
        # The agent's name is taken, so tunedeck starts none; its requests are answered.
        agent_log = os.path.join(cls.home.name, "agent.log")
        cls.agent = subprocess.Popen([BUS_PEER, "agent", agent_log, "MouseNotWritten", data],
                                     env=env)
        assert wait_for(lambda: os.path.exists(agent_log) and "ready" in open(agent_log).read(), 10)
        cls.deck = subprocess.Popen([TUNEDECK], env=env)
        cls.app = wait_for(cls.find_application, 20)
        assert cls.app is not None, "tunedeck appears on the accessibility bus"

    @classmethod
    def tearDownClass(cls):
        for process in (cls.deck, cls.agent, cls.xvfb):
            process.terminate()
            process.wait(10)
        cls.home.cleanup()

    @staticmethod
    def find_application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "tunedeck" and app.childCount > 0:
                return app
        return None

    def window(self, name, role=None):
        for i in range(self.app.childCount):
            try:
                node = self.app.getChildAtIndex(i)
                if node is not None and node.name == name and (
                        role is None or node.getRoleName() == role):
                    return node
            except GLib.GError:
                pass  # a window closing while it is read is one that is gone
        return None

    def main_window(self):
        return wait_for(lambda: self.window(MAIN_TITLE))

    def test_every_window_lists_its_controls_with_role_and_name(self):
        main = self.main_window()
        self.assertIsNotNone(main, "the main window found by its name")
        for row in WINDOWS:
            with self.subTest(window=row.name):
                if row.opened_by:
                    press(find(main, *row.opened_by))
                window = wait_for(lambda: self.window(row.name, row.role))
                self.assertIsNotNone(window, "%s opens" % row.name)
                listed = {(node.getRoleName(), node.name) for node in descendants(window)}
                for control in row.controls:
                    self.assertIn(control, listed)
                # Controls never shown are no one's to act on; each page's are checked while
                # it shows.
                for page in [None] + list(row.pages):
                    if page:
                        press(find(window, *page))
                        self.assertTrue(wait_for(lambda: has_state(find(window, *page),
                                                                   pyatspi.STATE_CHECKED)))
                    unnamed = [node.getRoleName() for node in descendants(window)
                               if node.getRoleName() in ACTIONABLE and not node.name
                               and has_state(node, pyatspi.STATE_SHOWING)]
                    self.assertEqual(unnamed, [], "every control a user acts on has a name, "
                                     "on page %s" % (page[1] if page else "first shown"))
                if row.closed_by:
                    press(find(window, *row.closed_by))
                    self.assertTrue(wait_for(lambda: self.window(row.name, row.role) is None),
                                    "%s closes" % row.name)

    def test_the_tabs_change_the_page_and_say_which_is_checked(self):
        main = self.main_window()
        tabs = {name: find(main, "page tab", name) for name in ("Buttons", "About", "Lighting")}
        self.assertTrue(has_state(tabs["Buttons"], pyatspi.STATE_CHECKED))
        about_line = "Oblen KX7 Gaming Mouse"  # the information page's first line

        line = find(main, "label", about_line)
        self.assertIsNotNone(line)

        def about_showing():
            return has_state(line, pyatspi.STATE_SHOWING)

        self.assertFalse(about_showing())
        press(tabs["About"])
        self.assertTrue(wait_for(about_showing), "the information page shows")
        self.assertTrue(has_state(tabs["About"], pyatspi.STATE_CHECKED))
        self.assertFalse(has_state(tabs["Buttons"], pyatspi.STATE_CHECKED))

        modes = [find(main, "radio button", mode) for mode in LIGHTING_MODES]
        self.assertNotIn(None, modes)
        self.assertFalse(any(has_state(mode, pyatspi.STATE_SHOWING) for mode in modes))
        press(tabs["Lighting"])
        self.assertTrue(wait_for(lambda: has_state(tabs["Lighting"], pyatspi.STATE_CHECKED)))
        self.assertFalse(has_state(tabs["About"], pyatspi.STATE_CHECKED))
        self.assertTrue(wait_for(lambda: not about_showing()), "the information page is gone")
        self.assertTrue(wait_for(lambda: all(has_state(mode, pyatspi.STATE_SHOWING)
                                             for mode in modes)), "the lighting modes show")
        press(tabs["Buttons"])
        self.assertTrue(wait_for(lambda: has_state(tabs["Buttons"], pyatspi.STATE_CHECKED)))

    def test_a_profile_button_pressed_becomes_the_checked_one(self):
        main = self.main_window()
        first = find(main, "radio button", "Profile 1")
        third = find(main, "radio button", "Profile 3")
        self.assertTrue(has_state(first, pyatspi.STATE_CHECKED))
        press(third)
        self.assertTrue(wait_for(lambda: has_state(third, pyatspi.STATE_CHECKED)))
        self.assertFalse(has_state(first, pyatspi.STATE_CHECKED))

    def test_sliders_are_heard_in_what_they_set_growing_the_way_it_does(self):
        main = self.main_window()
        press(find(main, "page tab", "Performance"))

        def shown_slider(names):
            return wait_for(lambda: next(
                (node for node in descendants(main) if node.getRoleName() == "slider"
                 and node.name in names and has_state(node, pyatspi.STATE_SHOWING)), None))

        # Stage 1 is at 500 DPI from the factory, locked or not.
        stage = shown_slider({"Stage 1 resolution", "Stage 1 X resolution"})
        self.assertIsNotNone(stage)
        value = stage.queryValue()
        self.assertEqual((value.minimumValue, value.currentValue, value.maximumValue),
                         (200, 500, 12400))
        value.currentValue = 3333  # no stage has it: the nearest one is taken
        self.assertTrue(wait_for(lambda: stage.queryValue().currentValue == 3300))
        self.assertIsNotNone(find(main, "label", "3300"), "the number under the stage follows")

        press(find(main, "page tab", "Buttons"))
        speed = shown_slider({"Pointer speed"})
        self.assertIsNotNone(speed)
        value = speed.queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue), (1, 20))
        value.currentValue = 16
        self.assertTrue(wait_for(lambda: speed.queryValue().currentValue == 16))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
