# Prints "x y" of a bright pixel inside a screen rectangle, taken from a PPM screenshot, whose
# 5 x 5 neighbourhood is bright too: a spot on a stroke of the digits. Nearest to the given
# point first. Usage: pixel_encre.py shot.ppm x0 y0 x1 y1 cx cy
import sys

from teintes import lire_ppm

l, h, px = lire_ppm(sys.argv[1])
x0, y0, x1, y1, cx, cy = (int(v) for v in sys.argv[2:8])

def clair(x, y):
    o = 3 * (y * l + x)
    r, g, b = px[o], px[o + 1], px[o + 2]
    return r + g + b > 360

meilleur = None
for y in range(max(y0, 2), min(y1, h - 2)):
    for x in range(max(x0, 2), min(x1, l - 2)):
        if all(clair(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if meilleur is None or d < meilleur[0]:
                meilleur = (d, x, y)
if meilleur is None:
    sys.exit(1)
print(meilleur[1], meilleur[2])
