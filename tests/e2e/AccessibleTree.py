#!/usr/bin/python3
"""The game as a screen reader sees it: its accessible tree over AT-SPI.

Starts the accessibility bus on the test session's bus, then the real game
with a store of its own, reads the main window's tree, plays through the
states the field reports, and opens the settings dialog, the about box and
the high-score window (clicking their captions with xdotool, or pressing
them through their accessible action) to check their names and roles.

    AccessibleTree.py GAME [--dump FILE]

--dump writes every tree read, as text, to FILE. Needs DISPLAY and
DBUS_SESSION_BUS_ADDRESS (scripts/services.sh).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = 15.0


class Failure(Exception):
    pass


def Pump(seconds=0.0):
    """Lets the bus deliver what is pending, for at least the given time."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def WaitFor(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while True:
        Pump()
        try:
            result = probe()
        except GLib.Error:
            result = None
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def Fresh(node):
    node.clear_cache()
    return node


def Children(node):
    try:
        return [child for child in Fresh(node) if child is not None]
    except GLib.Error:
        return []


def Walk(node, depth=0):
    yield node, depth
    for child in Children(node):
        yield from Walk(child, depth + 1)


def LabelledBy(node):
    return [relation.getTarget(i).name for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def Line(node):
    text = f"[{node.getRoleName()}] {node.name!r}"
    if node.description:
        text += f" ({node.description})"
    try:
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if names:
            text += " actions=" + ",".join(names)
    except NotImplementedError:
        pass
    labels = LabelledBy(node)
    if labels:
        text += " labelled-by=" + ",".join(repr(label) for label in labels)
    return text


def Dump(node, depth=0):
    lines = ["  " * depth + Line(node)]
    if node.getRoleName() == "combo box":  # its list of choices: only how many
        lines += ["  " * (depth + 1) + f"[{c.getRoleName()}] of {c.childCount} items" for c in Children(node)]
        return "\n".join(lines)
    lines += [Dump(child, depth + 1) for child in Children(node)]
    return "\n".join(lines)


def Find(root, role, name=None):
    for node, _ in Walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def FindAll(root, role):
    return [node for node, _ in Walk(root) if node.getRoleName() == role]


def Centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def Click(node):
    x, y = Centre(node)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


def Key(name):
    subprocess.run(["xdotool", "key", name], check=True)
    subprocess.run(["xdotool", "keyup", name], check=True)


def Press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise Failure(f"{Line(node)} has no press action")


class Session:
    def __init__(self, game, dump):
        self.game = game
        self.dump = dump
        self.checks = []
        self.events = []

    def Check(self, what, ok):
        self.checks.append((what, bool(ok)))
        print(("ok     " if ok else "FAILED ") + what, flush=True)

    def Record(self, title, node):
        text = Dump(node)
        if self.dump:
            with open(self.dump, "a", encoding="utf-8") as out:
                out.write(f"== {title}\n{text}\n\n")
        return text

    def OnEvent(self, event):
        self.events.append((event.type, event.source.name if event.source else None))

    def App(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in Children(desktop):
            if app.name == "Vornask":
                return app
        return None

    def Window(self, name):
        app = self.App()
        for window in Children(app) if app else []:
            if window.name == name and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        return None

    def Run(self):
        pyatspi.Registry.registerEventListener(self.OnEvent, "object:property-change:accessible-name",
                                               "object:property-change:accessible-description")
        app = WaitFor("the game on the accessibility bus", self.App)
        main = WaitFor("the main window", lambda: self.Window("Vornask"))
        WaitFor("the captions", lambda: len(list(Walk(main))) > 8)
        self.Check(f"main window: a frame ({main.getRoleName()})", main.getRoleName() == "frame")
        self.Record("main window, ready", main)
        self.CheckMainWindow(main)
        self.CheckStates(main)
        self.CheckSettings(main)
        self.CheckAbout(main)
        self.CheckHiscores(main)
        self.Record("application at the end", app)
        failed = [what for what, ok in self.checks if not ok]
        print(f"{len(self.checks) - len(failed)} passed, {len(failed)} failed")
        return not failed

    def CheckMainWindow(self, main):
        buttons = {b.name for b in FindAll(main, "push button")}
        for name in ("Score 0", "Status: Ready", "About", "Help", "Minimize", "Quit"):
            self.Check(f"main window: a button named {name!r}", name in buttons)
        field = Find(main, "canvas", "Play field")
        self.Check("main window: the canvas 'Play field'", field)
        self.Check("main window: the field says 'Ready'", field and field.description == "Ready")
        self.Check("main window: a status bar", Find(main, "status bar"))
        fillers = [Line(n) for n in FindAll(main, "filler")]
        self.Check(f"main window: no filler objects {fillers}", not fillers)
        quit_button = Find(main, "push button", "Quit")
        self.Check("main window: 'Quit' can be pressed", quit_button and "actions=Press" in Line(quit_button))

    def FieldSays(self, main, state):
        field = Find(main, "canvas", "Play field")
        return field is not None and Fresh(field).description == state

    def CheckStates(self, main):
        Key("space")
        self.Check("playing: the field says 'Playing'",
                   self.Wait(lambda: self.FieldSays(main, "Playing")))
        self.Check("playing: the status says it",
                   self.Wait(lambda: Find(main, "push button", "Status: Playing")))
        for key in ("Right", "Down"):  # under way, it scores
            Key(key)
        self.Check("playing: the score's name follows the score",
                   self.Wait(lambda: any(b.name.startswith("Score ") and b.name != "Score 0"
                                         for b in FindAll(main, "push button"))))
        Key("Escape")
        self.Check("paused: the field says 'Paused'", self.Wait(lambda: self.FieldSays(main, "Paused")))
        self.Record("main window, paused", main)
        self.Check("the field's description changes are announced",
                   ("object:property-change:accessible-description", "Play field") in self.events)
        Key("Escape")  # ends the game; a score on the empty table asks for a name
        prompt = self.Wait(lambda: self.Window("Congratulations"), timeout=5)
        if prompt:
            self.Record("name prompt", prompt)
            self.Check("name prompt: a text field named 'Enter your name:'",
                       Find(prompt, "text", "Enter your name:"))
            Key("Return")
            hiscores = self.Wait(lambda: self.Window("Hiscores"))
            if hiscores:
                table = self.CheckRows(hiscores, "the new entry", lambda rows: True)
                chosen = [item.name for item in FindAll(table, "list item")
                          if item.getState().contains(pyatspi.STATE_SELECTED)]
                self.Check(f"hiscores: the new entry is the selected row {chosen}", len(chosen) == 1)
                Key("x")
                self.Wait(lambda: not self.Window("Hiscores"))
        self.Check("ready again: the field says 'Ready'", self.Wait(lambda: self.FieldSays(main, "Ready")))

    def Wait(self, probe, timeout=5):
        try:
            return WaitFor("", probe, timeout)
        except Failure:
            return None

    def CheckSettings(self, main):
        Click(Find(main, "push button", "Status: Ready"))
        dialog = self.Wait(lambda: self.Window("Settings"))
        self.Check("settings: the dialog opens", dialog)
        if not dialog:
            return
        WaitFor("the dialog's controls", lambda: Find(dialog, "push button", "Cancel"))
        self.Record("settings dialog", dialog)
        # A combo box's name is its value, as Qt has it on this desktop; the
        # label names it through the labelled-by relation.
        boxes = [LabelledBy(b) for b in FindAll(dialog, "combo box")]
        for label in ("Background color", "Foreground color", "Shadow color", "Hot color", "Line color",
                      "Level"):
            self.Check(f"settings: a combo box labelled by {label!r} ({boxes})",
                       any(label in labels for labels in boxes))
        texts = [t.name for t in FindAll(dialog, "text")]
        spins = [s.name for s in FindAll(dialog, "spin button")]
        for label in ("Max velocity", "Max acceleration"):
            self.Check(f"settings: a text field named {label!r} ({texts})", label in texts)
            self.Check(f"settings: a spin button named {label!r} ({spins})", label in spins)
        Press(Find(dialog, "push button", "Cancel"))
        self.Check("settings: Cancel closes it", self.Wait(lambda: not self.Window("Settings")))

    def CheckAbout(self, main):
        Click(Find(main, "push button", "About"))
        about = self.Wait(lambda: self.Window("About Vornask"))
        self.Check("about: the box is named 'About Vornask'", about)
        if not about:
            return
        WaitFor("the box's links", lambda: len(FindAll(about, "link")) == 2)
        self.Record("about box", about)
        links = [link.name for link in FindAll(about, "link")]
        self.Check(f"about: a web link {links}", any(n.startswith("Web: ") for n in links))
        self.Check(f"about: a mail link {links}", any(n.startswith("E-Mail: ") for n in links))
        self.Check("about: the product's name", Find(about, "label", "Vornask"))
        fillers = [Line(n) for n in FindAll(about, "filler")]
        self.Check(f"about: no filler objects {fillers}", not fillers)
        Click(Find(about, "label", "Version 1.0") or about)
        self.Check("about: a click closes it", self.Wait(lambda: not self.Window("About Vornask")))

    def CheckRows(self, hiscores, what, expect):
        table = WaitFor("the high-score list", lambda: Find(hiscores, "list"))
        rows = [item.name for item in FindAll(table, "list item")]
        self.Check(f"hiscores: ten rows, {what} among them {rows}", len(rows) == 10 and expect(rows))
        return table

    def CheckHiscores(self, main):
        # Pressed through its action, as a screen reader's user would.
        Press(Find(main, "push button", "Score 0") or
              next(b for b in FindAll(main, "push button") if b.name.startswith("Score ")))
        hiscores = self.Wait(lambda: self.Window("Hiscores"))
        self.Check("hiscores: the window opens on the score's press", hiscores)
        if not hiscores:
            return
        self.Record("high-score window", hiscores)
        fillers = [Line(n) for n in FindAll(hiscores, "filler")]
        self.Check(f"hiscores: no filler objects {fillers}", not fillers)
        # The game's own entry may head the table: how far it got depends on
        # the machine's speed.
        self.CheckRows(hiscores, "numbered from 1",
                       lambda rows: all(row.startswith(f"{k}. ") for k, row in enumerate(rows, 1)))
        level = Find(hiscores, "push button")
        self.Check("hiscores: the caption is a button naming the table",
                   level and level.name.endswith(" Hiscores") and Find(hiscores, "list", level.name))
        if level:
            before = level.name
            Click(level)
            self.Check("hiscores: the list follows the table shown",
                       self.Wait(lambda: (lambda shown: shown and shown.name != before and
                                          Find(hiscores, "push button", shown.name))(
                                              Fresh(Find(hiscores, "list")))))
        Key("x")
        self.Check("hiscores: a key closes it", self.Wait(lambda: not self.Window("Hiscores")))


def StartBus():
    """The accessibility bus of the test session, with its registry."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    def Address():
        found = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                               capture_output=True, text=True)
        return found.returncode == 0
    WaitFor("the accessibility bus", Address)
    return launcher


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--dump")
    args = parser.parse_args()
    if args.dump:
        open(args.dump, "w").close()
    launcher = StartBus()
    store = tempfile.TemporaryDirectory(prefix="vornask-a11y-")
    # Qt bridges to the bus only when the desktop says a screen reader is
    # on, which this bare session does not: without the variable the game
    # never shows up there.
    env = dict(os.environ, XDG_CONFIG_HOME=store.name, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # libxkbcommon-x11 hands strndup a keymap name that is not NUL-terminated
    # within its length; the sanitizer build's strict string checks would stop
    # the program on it (as the other end-to-end tests' harness says too).
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    game = subprocess.Popen([args.game], env=env)
    try:
        ok = Session(game, args.dump).Run()
    except Failure as failure:
        print(f"FAILED {failure}")
        ok = False
    finally:
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        launcher.terminate()
        launcher.wait()
        store.cleanup()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
