# Reads a window the way a person does: the words tesseract finds on a screenshot, with where
# they stand. Accents and case are ignored (the recogniser only knows English letters).
#   mots_ecran.py lire IMAGE             the lines of text, top to bottom, one per line, without
#                                         accents and in lower case
#   mots_ecran.py ou IMAGE "des mots" [n] "x y" centre of the n-th place (from 0, top first)
#                                         where these words follow each other on one line
#   mots_ecran.py boite IMAGE "des mots" [n]  "x y w h" of that place
#   mots_ecran.py ligne IMAGE REGEX       "x y w h" of the first line read that matches
# Coordinates are in the image's own pixels. The words read are kept beside the image, so that
# asking again about the same picture does not read it again.
import csv, json, os, re, subprocess, sys, tempfile, unicodedata

ECHELLE = int(os.environ.get("MOTS_ECHELLE", "3"))


def simple(t):
    t = unicodedata.normalize("NFKD", t)
    t = "".join(c for c in t if not unicodedata.combining(c)).lower()
    return t.strip(".,;:!?'\"()[]|«»")


def mots(image):
    cache = image + ".mots%d.json" % ECHELLE
    if os.path.exists(cache) and os.path.getmtime(cache) >= os.path.getmtime(image):
        return json.load(open(cache))
    with tempfile.TemporaryDirectory() as d:
        grand = os.path.join(d, "grand.png")
        # Larger: small text reads better.
        subprocess.run(["convert", image, "-resize", f"{ECHELLE * 100}%", grand], check=True)
        subprocess.run(["tesseract", grand, os.path.join(d, "mots"), "--psm", "11", "tsv"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(d, "mots.tsv"), newline="") as f:
            rangs = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    sortie = []
    for r in rangs:
        if not (r.get("text") or "").strip():
            continue
        x, y, w, h = (int(r[k]) // ECHELLE for k in ("left", "top", "width", "height"))
        sortie.append({"texte": r["text"].strip(), "x": x, "y": y, "w": w, "h": h})
    sortie += pilules(image)
    json.dump(sortie, open(cache, "w"))
    return sortie


def pilules(image):
    # Light text on a coloured pill escapes the reader: each pill of a vivid colour is found by
    # its colour, cut out, turned into dark text on white and read alone, as one line.
    composantes = subprocess.run(
        ["convert", image, "-colorspace", "HSL", "-channel", "G", "-separate", "+channel",
         "-threshold", "40%", "-define", "connected-components:verbose=true",
         "-define", "connected-components:area-threshold=400", "-connected-components", "8",
         "null:"], capture_output=True, text=True).stdout
    sortie = []
    for ligne in composantes.splitlines()[1:]:
        champs = ligne.split()
        if len(champs) < 5 or champs[-1] != "gray(255)":
            continue
        w, h, x, y = map(int, champs[1].replace("+", "x").split("x"))
        if not (20 <= h <= 50 and 2 * h <= w <= 320) or int(champs[3]) < 0.7 * w * h:
            continue
        with tempfile.TemporaryDirectory() as d:
            coupe = os.path.join(d, "p.png")
            subprocess.run(["convert", image, "-crop", f"{w - h}x{h - 4}+{x + h // 2}+{y + 2}",
                            "+repage", "-colorspace", "Gray", "-negate", "-normalize",
                            "-resize", "400%", "-bordercolor", "white", "-border", "20", coupe],
                           check=True)
            lu = subprocess.run(["tesseract", coupe, "-", "--psm", "7"], capture_output=True,
                                text=True).stdout.split()
        for mot in lu:
            if any(c.isalnum() for c in mot):
                sortie.append({"texte": mot, "x": x, "y": y, "w": w, "h": h, "pilule": x * 10000 + y})
    return sortie


def lignes(ms):
    # Rows by height on the screen, then split where the gap between two words is wide (two
    # tiles or two pills side by side are two lines).
    rangees = []
    seules = {}
    for m in ms:
        if "pilule" in m:
            seules.setdefault(m["pilule"], []).append(m)
    ms = [m for m in ms if "pilule" not in m]
    for m in sorted(ms, key=lambda m: m["y"] + m["h"] / 2):
        c = m["y"] + m["h"] / 2
        if rangees and abs(rangees[-1][0] - c) <= max(4, m["h"] / 2):
            rangees[-1][1].append(m)
        else:
            rangees.append([c, [m]])
    out = []
    for _, rangee in rangees:
        rangee.sort(key=lambda m: m["x"])
        g = [rangee[0]]
        for m in rangee[1:]:
            p = g[-1]
            if m["x"] - (p["x"] + p["w"]) > 1.5 * max(p["h"], m["h"]):
                out.append(g)
                g = []
            g.append(m)
        out.append(g)
    out += list(seules.values())
    out.sort(key=lambda g: (min(m["y"] for m in g), min(m["x"] for m in g)))
    return out


def places(ms, phrase):
    voulu = [simple(p) for p in phrase.split()]
    trouvees = []
    for g in lignes(ms):
        for i in range(len(g) - len(voulu) + 1):
            if all(simple(g[i + k]["texte"]) == voulu[k] for k in range(len(voulu))):
                part = g[i:i + len(voulu)]
                x0 = min(m["x"] for m in part)
                y0 = min(m["y"] for m in part)
                x1 = max(m["x"] + m["w"] for m in part)
                y1 = max(m["y"] + m["h"] for m in part)
                trouvees.append((x0, y0, x1 - x0, y1 - y0))
    trouvees.sort(key=lambda b: (b[1], b[0]))
    return trouvees


def main():
    action, image = sys.argv[1], sys.argv[2]
    ms = mots(image)
    if action == "lire":
        for g in lignes(ms):
            print(" ".join(simple(m["texte"]) for m in g))
        return 0
    if action == "ligne":
        for g in lignes(ms):
            if re.search(sys.argv[3], " ".join(simple(m["texte"]) for m in g)):
                x0, y0 = min(m["x"] for m in g), min(m["y"] for m in g)
                x1, y1 = max(m["x"] + m["w"] for m in g), max(m["y"] + m["h"] for m in g)
                print(x0, y0, x1 - x0, y1 - y0)
                return 0
        return 1
    trouvees = places(ms, sys.argv[3])
    n = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    if len(trouvees) <= n:
        return 1
    x, y, w, h = trouvees[n]
    print(f"{x + w // 2} {y + h // 2}" if action == "ou" else f"{x} {y} {w} {h}")
    return 0


try:
    sys.exit(main())
except BrokenPipeError:  # a reader that stopped at the first match
    sys.exit(0)
