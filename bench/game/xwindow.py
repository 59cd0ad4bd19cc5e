#!/usr/bin/env python3
"""Acts on the game's X window from outside, as a desktop would, through Xlib (ctypes, no
packages): minimise and restore it, hide (unmap) and show it, click a window point.
Usage: xwindow.py TITLE (minimise|restore|hide|show|click X Y [COUNT RATE])"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XDeleteProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]


class XButtonEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("root", ctypes.c_ulong), ("subwindow", ctypes.c_ulong),
                ("time", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int), ("state", ctypes.c_uint),
                ("button", ctypes.c_uint), ("same_screen", ctypes.c_int),
                ("pad", ctypes.c_long * 24)]


def find(display, window, title):
    name = ctypes.c_char_p()
    if x11.XFetchName(display, window, ctypes.byref(name)) and name.value == title:
        return window
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    for i in range(count.value):
        found = find(display, children[i], title)
        if found:
            return found
    return None


def click(display, window, x, y):
    for kind, mask in ((4, 1 << 2), (5, 1 << 3)):  # ButtonPress, ButtonRelease
        event = XButtonEvent(type=kind, display=display, window=window,
                             root=x11.XDefaultRootWindow(display), x=x, y=y, button=1,
                             same_screen=1)
        x11.XSendEvent(display, window, 1, mask, ctypes.byref(event))
    x11.XFlush(display)


def main():
    title, action = sys.argv[1].encode(), sys.argv[2]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xwindow: no X display")
    window = find(display, x11.XDefaultRootWindow(display), title)
    if not window:
        sys.exit("xwindow: no window named " + sys.argv[1])
    state = x11.XInternAtom(display, b"_NET_WM_STATE", 0)
    if action == "minimise":
        hidden = (ctypes.c_ulong * 1)(x11.XInternAtom(display, b"_NET_WM_STATE_HIDDEN", 0))
        atom = x11.XInternAtom(display, b"ATOM", 0)
        x11.XChangeProperty(display, window, state, atom, 32, 0, hidden, 1)
    elif action == "restore":
        x11.XDeleteProperty(display, window, state)
    elif action == "hide":
        x11.XUnmapWindow(display, window)
    elif action == "show":
        x11.XMapWindow(display, window)
    elif action == "click":
        x, y = int(sys.argv[3]), int(sys.argv[4])
        count = int(sys.argv[5]) if len(sys.argv) > 5 else 1
        rate = float(sys.argv[6]) if len(sys.argv) > 6 else 5.0
        for i in range(count):
            click(display, window, x, y)
            if i + 1 < count:
                time.sleep(1.0 / rate)
    else:
        sys.exit("xwindow: unknown action " + action)
    x11.XFlush(display)


main()
