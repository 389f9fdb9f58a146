"""The main menu description "system/Menu.xml".

Geometry: the board covers (100, 50)..(900, 562) of the 1000 x 750 screen;
the menu title stands at (122, 527), the help line at (122, 57) and the exit
icon at (860, 530), so items stay between y 90 and 480.
"""
import os
from xml.sax.saxutils import quoteattr

from . import actions, common

class Node:
    def __init__(self, tag, children=None, **attrs):
        self.tag, self.children, self.attrs = tag, children or [], attrs

    def write(self, out, depth):
        pad = "  " * depth
        order = ["Text", "Position", "Action", "Variable", "Values", "Range",
                 "SliderOffset", "BindingName", "KeyPosition", "Size", "Info"]
        attrs = "".join(" %s=%s" % (k, quoteattr(self.attrs[k])) for k in order if k in self.attrs)
        if not self.children:
            out.append("%s<%s%s/>" % (pad, self.tag, attrs))
            return
        out.append("%s<%s%s>" % (pad, self.tag, attrs))
        for c in self.children:
            c.write(out, depth + 1)
        out.append("%s</%s>" % (pad, self.tag))


def pos(x, y):
    return "%d %d" % (x, y)


def action(text, act, x, y, info):
    return Node("ActionItem", Text=text, Position=pos(x, y), Action=act, Info=info)


def label(text, x, y, size=None, info=""):
    attrs = dict(Text=text, Position=pos(x, y), Info=info)
    if size is not None:
        attrs["Size"] = "%g" % size
    return Node("TextItem", **attrs)


def switch(text, var, y, info, x=180):
    return Node("Bool", Text=text, Position=pos(x, y), Variable=var, Info=info)


def slider(text, var, lo, hi, y, info, x=180):
    return Node("Float", Text=text, Position=pos(x, y), Variable=var,
                Range="%g %g" % (lo, hi), SliderOffset="130", Info=info)


def choice(text, var, values, y, info, x=180):
    return Node("Enum", Text=text, Position=pos(x, y), Variable=var, Values=values, Info=info)


def back(y=110):
    return action("BACK", "KeysSetupDone", 500, y, "Returns to the previous menu")


def keys_menu():
    items = []
    for i, a in enumerate(actions.key_page()):
        col, row = divmod(i, 8)
        x = 130 + col * 390
        y = 470 - row * 42
        items.append(Node("KeyboardItem", Text=a.label, Position=pos(x, y), BindingName=a.name,
                          KeyPosition=pos(x + 205, y + 6), Info=a.help))
    items.append(action("DEFAULT KEYS", "ResetKeys", 330, 115, "Restores the default keys"))
    items.append(action("DONE", "KeysSetupDone", 690, 115, "Returns to the settings"))
    return Node("Menu", items, Text="KEYS", Position=pos(500, 230), Info="Choose the keys of every action")


def video_menu():
    return Node("Menu", [
        Node("Resolution", Text="RESOLUTION ", Position=pos(180, 460),
             Info="Click the size to pick, the box to apply"),
        switch("FULL SCREEN", "fullscreen", 415, "Full screen or window"),
        switch("ANY ASPECT RATIO", "allowAnyAspectRatio", 370, "Allows windows that are not 4:3"),
        switch("STARFIELD", "showStarfield", 325, "Shows the stars"),
        switch("NEBULAS", "showNebulas", 280, "Shows the nebulas"),
        switch("SHOW FPS", "showFPS", 235, "Shows the frame rate"),
        choice("FRAME LIMIT", "maxFPS", "0 30 60 100", 190, "Frame rate limit, 0 for none (next start)"),
        back(),
    ], Text="VIDEO", Position=pos(500, 450), Info="Window, resolution and display effects")


def audio_menu():
    return Node("Menu", [
        switch("MUSIC", "playMusic", 440, "Plays music"),
        switch("BUILT-IN MUSIC", "playDefaultSoundtrack", 390,
               "Built-in track, or the file in soundtrack"),
        slider("MUSIC VOLUME", "musicVolume", 0, 1, 330, "Drag the knob to set the music volume"),
        slider("EFFECTS VOLUME", "effectsVolume", 0, 1, 270, "Drag the knob to set the effects volume"),
        back(),
    ], Text="AUDIO", Position=pos(500, 380), Info="Music and sound effects")


def control_menu():
    return Node("Menu", [
        slider("MOUSE SPEED", "mouseSensitivity", 0.02, 1, 440, "Drag the knob to set the mouse speed"),
        slider("MOUSE SMOOTHING", "mouseSmooth", 0, 0.9, 380, "Drag the knob to smooth the mouse"),
        switch("AUTOFIRE", "autofireOn", 320, "Keeps firing while the button is held"),
        switch("VERTICAL MOVEMENT", "allowVerticalMovement", 275, "Lets the ship move up and down"),
        choice("DETAIL", "horsePower", "25 50 100 200", 230, "Explosion detail: lower for slow machines"),
        back(),
    ], Text="CONTROLS", Position=pos(500, 310), Info="Mouse, fire and movement")


def settings_menu():
    return Node("Menu", [
        video_menu(),
        audio_menu(),
        control_menu(),
        keys_menu(),
        back(150),
    ], Text="SETTINGS", Position=pos(500, 300), Info="Video, audio, controls and keys")


def arcade_menu():
    return Node("Menu", [
        label("STRAIGHT INTO BATTLE", 500, 440, 0.9),
        Node("LeaderBoard", Text="CLICK TO LAUNCH", Position=pos(500, 300),
             Info="Click anywhere on the board to launch"),
        label("Clear the waves to dock at the station", 500, 200, 0.5),
    ], Text="QUICK BATTLE", Position=pos(500, 245), Info="Launches straight into an orbit battle")


def credits_menu():
    lines = ["DRAV " + "1.0.0", "Code, art, sound and music", "made by the DRAV team",
             "with our own tools", "Thanks for playing!"]
    items = [label(t, 500, 440 - i * 60, 0.8 if i == 0 else 0.6) for i, t in enumerate(lines)]
    items.append(back(120))
    return Node("Menu", items, Text="CREDITS", Position=pos(500, 190), Info="Who made this game")


def document():
    top = Node("Menu", [
        action("NEW CAMPAIGN", "NewCampaign", 500, 465, "Starts a new campaign at the home planet"),
        action("CONTINUE", "NewGame", 500, 410, "Launches or returns to the battle"),
        action("LOAD GAME", "LoadGame", 500, 355, "Loads a saved game"),
        settings_menu(),
        arcade_menu(),
        credits_menu(),
        action("QUIT", "Quit", 500, 135, "Leaves the game"),
    ], Text="MAIN MENU")
    out = ['<?xml version="1.0" encoding="ISO-8859-1"?>',
           "<!-- Main menu of DRAV: one element per item, a nested Menu is a submenu. -->"]
    top.write(out, 0)
    return "\n".join(out) + "\n"


def generate():
    path = os.path.join(common.DATA, "system", "Menu.xml")
    common.write_text(path, document())
    return [path]
