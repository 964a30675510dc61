# Films a window for a while: its pixels read straight from the X server every few tens of
# milliseconds, each picture that differs from the one before kept as NNN.ppm in a folder.
# Fast enough to catch a text shown for under a second; "pret" appears in the folder once the
# first picture is kept. Usage: filmer.py WINDOW SECONDS DIR
import ctypes, ctypes.util, os, sys, time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Attributs(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int)] + [("reste", ctypes.c_char * 256)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
x11.XFree.argtypes = [ctypes.c_void_p]

fenetre, duree, dossier = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
os.makedirs(dossier, exist_ok=True)
d = x11.XOpenDisplay(None)
if not d:
    sys.exit(1)
fin = time.monotonic() + duree
avant, n = None, 0
while True:
    a = Attributs()
    x11.XGetWindowAttributes(d, fenetre, ctypes.byref(a))
    img = x11.XGetImage(d, fenetre, 0, 0, a.width, a.height, 0xFFFFFFFF, 2)  # ZPixmap
    if img:
        i = img.contents
        if i.bits_per_pixel == 32:
            brut = ctypes.string_at(i.data, i.bytes_per_line * i.height)
            if brut != avant:
                avant = brut
                l, h = i.width, i.height
                rgb = bytearray(l * h * 3)
                for y in range(h):
                    ligne = brut[y * i.bytes_per_line:y * i.bytes_per_line + 4 * l]
                    rgb[3 * l * y + 0:3 * l * (y + 1):3] = ligne[2::4]
                    rgb[3 * l * y + 1:3 * l * (y + 1):3] = ligne[1::4]
                    rgb[3 * l * y + 2:3 * l * (y + 1):3] = ligne[0::4]
                with open(os.path.join(dossier, f"{n:03d}.ppm"), "wb") as f:
                    f.write(b"P6 %d %d 255\n" % (l, h) + bytes(rgb))
                n += 1
                if n == 1:
                    open(os.path.join(dossier, "pret"), "w").close()
        x11.XFree(i.data)
        x11.XFree(img)
    if time.monotonic() >= fin:
        break
    time.sleep(0.04)
