#!/usr/bin/python3
"""Reads the program's window as a screen reader does, over AT-SPI: what it shows, by name.

    accessibles.py PID arbre                 the tree on screen: role, name, [description],
                                             {text}, <value>, (x y w h), states
    accessibles.py PID noms [CHOIX]          the names on screen, one a line, top first (only
                                             those of the group CHOIX stands in)
    accessibles.py PID attendre CHOIX [S]    waits until CHOIX shows (S seconds, 10 by default)
    accessibles.py PID absent CHOIX [S]      waits until nothing matches CHOIX
    accessibles.py PID presser CHOIX         presses it (its first action)
    accessibles.py PID etat CHOIX            "coche" or "decoche" (a switch)
    accessibles.py PID texte CHOIX           its text: a field's content, else its name
    accessibles.py PID description CHOIX     its description (the line under the digits...)
    accessibles.py PID boite CHOIX           "x y w h", in its window's pixels
    accessibles.py PID ou CHOIX              "x y", its centre, in its window's pixels
    accessibles.py PID figures LEGENDE...    the figures shown with these captions, "a|b|..."
    accessibles.py PID suivre CHOIX S [P]    each new name CHOIX takes during S seconds (after
                                             pressing P, when given)
    accessibles.py PID focus                 "[role] name" of what holds the keyboard

CHOIX is a name as shown ("Passer"), "~regex" for a name that changes ("~Passer dans \\d+ s"),
either after a role as arbre prints it ("[text] Objectif de cette session": the field, not its
label), or a path "A > B": the first B in the smallest group around A that holds one (a rail's "+1":
"Travail > +1"; the welcome card's "Passer": "Travaille par cycles > Passer"). Only what is on
screen counts, first in reading order. A command given a control waits for it up to ten
seconds: exit 1 when it never shows, 2 when AT-SPI itself is missing.

The program runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a session bus where the
accessibility bus runs (at-spi2-core's at-spi-bus-launcher; lib.sh's `accessibilite`).
"""
import re
import sys
import time

try:
    import pyatspi
except ImportError:
    sys.stderr.write("pyatspi manque (python3-pyatspi, pour /usr/bin/python3)\n")
    sys.exit(2)

ATTENTE = 10.0


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        try:
            app = bureau.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def montre(n):
    try:
        return n.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def enfants(n):
    try:
        nb = n.childCount
    except Exception:
        return []
    out = []
    for i in range(nb):
        try:
            e = n.getChildAtIndex(i)
        except Exception:
            continue
        if e is not None and montre(e):
            out.append(e)
    return out


def etendue(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height
    except Exception:
        return 0, 0, 0, 0


class Noeud:
    """A node on screen, with its place in the tree kept for paths and reading order."""

    def __init__(self, acc, parent):
        self.acc, self.parent = acc, parent
        try:
            self.nom = acc.name or ""
        except Exception:
            self.nom = ""
        self.enfants = [Noeud(e, self) for e in enfants(acc)]

    def descendants(self):
        for e in self.enfants:
            yield e
            yield from e.descendants()

    def fenetre(self):
        n = self
        while n.parent is not None and n.parent.parent is not None:
            n = n.parent
        return n

    def boite(self):
        """x y w h in its window's pixels (Qt gives window coordinates as the screen's)."""
        x, y, w, h = etendue(self.acc)
        fx, fy, _, _ = etendue(self.fenetre().acc)
        return x - fx, y - fy, w, h

    def ordre(self):
        x, y, _, _ = etendue(self.acc)
        return y, x


def arbre(pid):
    app = application(pid)
    return Noeud(app, None) if app is not None else None


def role(n):
    try:
        return n.acc.getRoleName()
    except Exception:
        return ""


def correspond(n, voulu):
    m = re.fullmatch(r"\[([a-z ]+)\] (.*)", voulu, re.S)
    if m:
        if role(n) != m.group(1):
            return False
        voulu = m.group(2)
    if voulu.startswith("~"):
        return re.fullmatch(voulu[1:], n.nom, re.S) is not None
    return n.nom == voulu


def lire_ordre(noeuds):
    return sorted(noeuds, key=Noeud.ordre)


def chercher(racine, choix):
    """The nodes CHOIX designates under racine, in reading order."""
    parts = [p.strip() for p in choix.split(" > ")]
    courants = lire_ordre([n for n in racine.descendants() if correspond(n, parts[0])])
    for voulu in parts[1:]:
        suivants = []
        for n in courants:
            groupe = n
            while groupe is not None:
                trouves = [d for d in groupe.descendants() if correspond(d, voulu)]
                if trouves:
                    suivants += lire_ordre(trouves)
                    break
                groupe = groupe.parent
        courants = suivants
    return courants


def attendre(pid, choix, duree=ATTENTE, condition=lambda n: True):
    fin = time.monotonic() + duree
    while True:
        racine = arbre(pid)
        if racine is not None:
            for n in chercher(racine, choix):
                if condition(n):
                    return n
        if time.monotonic() >= fin:
            return None
        time.sleep(0.15)


def actionnable(n):
    try:
        return n.acc.queryAction().nActions > 0
    except Exception:
        return False


def focalise(n):
    try:
        return n.acc.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def texte(n):
    try:
        t = n.acc.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return n.nom


def decrire(n, profondeur):
    a = n.acc
    ligne = "  " * profondeur
    try:
        ligne += "%s %r" % (a.getRoleName(), n.nom)
        if a.description:
            ligne += " [%s]" % a.description
    except Exception:
        pass
    t = texte(n)
    if t != n.nom:
        ligne += " {%s}" % t
    try:
        ligne += " <%g>" % a.queryValue().currentValue
    except Exception:
        pass
    ligne += " (%d %d %d %d)" % n.boite()
    try:
        etats = a.getState()
        ligne += "".join(" " + m for m, e in (("coche", pyatspi.STATE_CHECKED),
                                               ("choisi", pyatspi.STATE_SELECTED),
                                               ("focus", pyatspi.STATE_FOCUSED))
                         if etats.contains(e))
    except Exception:
        pass
    print(ligne)
    for e in n.enfants:
        decrire(e, profondeur + 1)


def absent(pid, choix, duree):
    fin = time.monotonic() + duree
    while True:
        racine = arbre(pid)
        if racine is not None and not chercher(racine, choix):
            return True
        if time.monotonic() >= fin:
            return False
        time.sleep(0.15)


def figures(pid, legendes):
    """The figure shown with each caption, or None until every one shows. A figure and its
    caption are the two named nodes of one small group (icon, figure, caption)."""
    fin = time.monotonic() + ATTENTE
    while True:
        racine = arbre(pid)
        lues = []
        for legende in legendes:
            for n in chercher(racine, legende) if racine is not None else []:
                autres = [e.nom for e in n.parent.enfants if e is not n and e.nom]
                if len(autres) == 1:
                    lues.append(autres[0])
                    break
        if len(lues) == len(legendes):
            return lues
        if time.monotonic() >= fin:
            return None
        time.sleep(0.15)


def suivre(pid, choix, duree, a_presser=None):
    """Prints each new name of CHOIX for a while; a_presser is pressed once the first look is
    taken, so that what the press shows first is seen too."""
    fin = time.monotonic() + duree
    vu = None
    while time.monotonic() < fin:
        racine = arbre(pid)
        trouves = chercher(racine, choix) if racine is not None else []
        if trouves and trouves[0].nom != vu:
            vu = trouves[0].nom
            print(vu, flush=True)
        if a_presser:
            n = attendre(pid, a_presser, ATTENTE, actionnable)
            if n is None:
                return False
            n.acc.queryAction().doAction(0)
            a_presser = None
        time.sleep(0.05)
    return True


def main(args):
    if len(args) < 2:
        sys.stderr.write(__doc__)
        return 2
    pid, action, reste = int(args[0]), args[1], args[2:]
    if action == "arbre":
        racine = arbre(pid)
        if racine is None:
            return 1
        decrire(racine, 0)
        return 0
    if action == "noms":
        racine = arbre(pid)
        if racine is None:
            return 1
        noeuds = list(racine.descendants())
        if reste:
            trouves = chercher(racine, reste[0])
            if not trouves:
                return 1
            groupe = trouves[0] if trouves[0].enfants else trouves[0].parent
            noeuds = list(groupe.descendants())
        for n in lire_ordre(noeuds):
            if n.nom:
                print(n.nom)
        return 0
    if action == "focus":
        racine = arbre(pid)
        tenus = [n for n in racine.descendants() if focalise(n)] if racine is not None else []
        if not tenus:
            return 1
        print("[%s] %s" % (role(tenus[-1]), tenus[-1].nom))
        return 0
    if not reste:
        sys.stderr.write(__doc__)
        return 2
    choix = reste[0]
    if action == "absent":
        return 0 if absent(pid, choix, float(reste[1]) if len(reste) > 1 else ATTENTE) else 1
    if action == "figures":
        f = figures(pid, reste)
        if f is None:
            return 1
        print("|".join(f))
        return 0
    if action == "suivre":
        return 0 if suivre(pid, choix, float(reste[1]), reste[2] if len(reste) > 2 else None) else 1
    duree = float(reste[1]) if action == "attendre" and len(reste) > 1 else ATTENTE
    # A switch and the label of its row share a name: pressing and reading a state take the
    # control; a description, the node that has one.
    condition = {"presser": actionnable, "etat": actionnable,
                 "description": lambda n: bool(n.acc.description)}.get(action, lambda n: True)
    n = attendre(pid, choix, duree, condition)
    if n is None:
        sys.stderr.write("introuvable : %s\n" % choix)
        return 1
    if action == "attendre":
        return 0
    if action == "presser":
        n.acc.queryAction().doAction(0)
        return 0
    if action == "etat":
        coche = n.acc.getState().contains(pyatspi.STATE_CHECKED)
        print("coche" if coche else "decoche")
        return 0
    if action == "texte":
        print(texte(n))
        return 0
    if action == "description":
        print(n.acc.description)
        return 0
    if action in ("boite", "ou"):
        x, y, w, h = n.boite()
        print(*((x, y, w, h) if action == "boite" else (x + w // 2, y + h // 2)))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except BrokenPipeError:  # a reader that stopped at the first line
        sys.exit(0)
