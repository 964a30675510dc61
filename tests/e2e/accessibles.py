#!/usr/bin/python3
"""Finds the program's controls by their accessible names over AT-SPI, and presses or reads them.

    accessibles.py PID presser NOM      press the first control named NOM
    accessibles.py PID etat NOM         print "coche" or "decoche" (a switch's state)
    accessibles.py PID noms             print every name of the tree, one a line

The program must run with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a session bus that can start the
accessibility bus (at-spi2-core). Waits up to ten seconds for the control; exit 1 when it never
shows, 2 when AT-SPI itself is missing.
"""
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.stderr.write("pyatspi manque (python3-pyatspi)\n")
    sys.exit(2)


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def parcourir(noeud, profondeur=0):
    if noeud is None or profondeur > 60:
        return
    yield noeud
    try:
        n = noeud.childCount
    except Exception:
        return
    for i in range(n):
        try:
            enfant = noeud.getChildAtIndex(i)
        except Exception:
            continue
        yield from parcourir(enfant, profondeur + 1)


def actionnable(n):
    try:
        return n.queryAction().nActions > 0
    except Exception:
        return False


def trouver(pid, nom):
    """The first control of that name on screen that can be pressed (a label that only repeats
    a control's text is passed over)."""
    fin = time.monotonic() + 10
    while time.monotonic() < fin:
        app = application(pid)
        for n in parcourir(app):
            try:
                if (n.name == nom and n.getState().contains(pyatspi.STATE_SHOWING)
                        and actionnable(n)):
                    return n
            except Exception:
                continue
        time.sleep(0.2)
    return None


def main():
    if len(sys.argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    pid, action = int(sys.argv[1]), sys.argv[2]
    if action == "noms":
        for n in parcourir(application(pid)):
            try:
                print(n.name)
            except Exception:
                pass
        return 0
    nom = sys.argv[3]
    noeud = trouver(pid, nom)
    if noeud is None:
        sys.stderr.write("introuvable : %s\n" % nom)
        return 1
    if action == "presser":
        noeud.queryAction().doAction(0)
        return 0
    if action == "etat":
        coche = noeud.getState().contains(pyatspi.STATE_CHECKED)
        print("coche" if coche else "decoche")
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
