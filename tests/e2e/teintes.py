# Reads a PPM screenshot (and lends its reader to the other scripts). Usage:
#   teintes.py shot.ppm boite RRGGBB         the box "x0 y0 x1 y1" of the pixels of that colour
#   teintes.py shot.ppm pixel x y            "r g b" of one pixel
import sys


def lire_ppm(chemin):
    data = open(chemin, "rb").read()
    champs, i = [], 0
    while len(champs) < 4:
        while data[i:i + 1].isspace():
            i += 1
        if data[i:i + 1] == b"#":
            while data[i:i + 1] != b"\n":
                i += 1
            continue
        j = i
        while not data[j:j + 1].isspace():
            j += 1
        champs.append(data[i:j])
        i = j
    return int(champs[1]), int(champs[2]), data[i + 1:]


def principal():
    l, h, px = lire_ppm(sys.argv[1])
    if sys.argv[2] == "pixel":
        x, y = int(sys.argv[3]), int(sys.argv[4])
        o = 3 * (y * l + x)
        print(px[o], px[o + 1], px[o + 2])
    else:
        cible = bytes.fromhex(sys.argv[3])
        xs, ys = [], []
        for y in range(h):
            ligne = px[3 * y * l:3 * (y + 1) * l]
            debut = 0
            while True:
                k = ligne.find(cible, debut)
                if k < 0:
                    break
                if k % 3 == 0:
                    xs.append(k // 3)
                    ys.append(y)
                debut = k + 1
        if not xs:
            sys.exit(1)
        print(min(xs), min(ys), max(xs), max(ys))


if __name__ == "__main__":
    principal()
