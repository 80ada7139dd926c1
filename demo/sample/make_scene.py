#!/usr/bin/env python3
"""Writes the sample demo's scene (orbit.orv, CR LF, the ASCII scene export layout with this system's
extensions) and its two textures (tiles.png, flare.png). Run it again after changing it:
    python3 demo/sample/make_scene.py
Positions are written as the exporter writes them, with z up; the importer turns them to y up."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = 300          # ten seconds at 30 frames a second
TPF = 160             # scene ticks per frame


def png(path, width, height, pixel):
    """An RGBA PNG of width x height whose pixel (x, y) is pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def tiles(x, y):
    """Warm and cool tiles with a bright seam and a soft glow in each tile's centre."""
    cell, u, v = 16, x % 16, y % 16
    if u == 0 or v == 0:
        return (250, 240, 210, 255)
    d = math.hypot(u - 8, v - 8) / 8.0
    glow = max(0.0, 1.0 - d)
    if ((x // cell) + (y // cell)) % 2:
        base = (40, 90, 200)
    else:
        base = (230, 120, 40)
    return tuple(min(255, int(c * (0.55 + 0.45 * glow) + 60 * glow)) for c in base) + (255,)


def flare(x, y):
    """A round soft spot, white in the middle."""
    d = math.hypot(x - 15.5, y - 15.5) / 16.0
    a = max(0.0, 1.0 - d) ** 2
    v = int(255 * a)
    return (v, v, v, v)


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def line(self, text):
        self.lines.append("\t" * self.depth + text)

    def open(self, text):
        self.line(text + " {")
        self.depth += 1

    def close(self):
        self.depth -= 1
        self.line("}")

    def raw(self, text):
        """A line without indentation (the morph key lines are split at blanks and tabs only)."""
        self.lines.append(text)

    def text(self):
        return "\r\n".join(self.lines) + "\r\n"


def f(v):
    return "%.4f" % v


def node_tm(w, name, pos=(0, 0, 0)):
    w.open("*NODE_TM")
    w.line('*NODE_NAME "%s"' % name)
    w.line("*TM_POS %s %s %s" % tuple(map(f, pos)))
    w.line("*TM_ROTAXIS 0.0000 0.0000 1.0000")
    w.line("*TM_ROTANGLE 0.0000")
    w.line("*TM_SCALE 1.0000 1.0000 1.0000")
    w.line("*TM_SCALEAXIS 0.0000 0.0000 1.0000")
    w.line("*TM_SCALEAXISANG 0.0000")
    w.close()


def mesh(w, vertices, faces, tverts=None, tfaces=None, cverts=None, cfaces=None):
    w.open("*MESH")
    w.line("*TIMEVALUE 0")
    w.line("*MESH_NUMVERTEX %d" % len(vertices))
    w.line("*MESH_NUMFACES %d" % len(faces))
    w.open("*MESH_VERTEX_LIST")
    for i, v in enumerate(vertices):
        w.line("*MESH_VERTEX %d %s %s %s" % ((i,) + tuple(map(f, v))))
    w.close()
    w.open("*MESH_FACE_LIST")
    for i, (a, b, c) in enumerate(faces):
        w.line("*MESH_FACE %d: A: %d B: %d C: %d AB: 1 BC: 1 CA: 1 *MESH_SMOOTHING 1 SG: 1 *MESH_MTLID 0"
               % (i, a, b, c))
    w.close()
    if tverts:
        w.line("*MESH_NUMTVERTEX %d" % len(tverts))
        w.open("*MESH_TVERTLIST")
        for i, (u, v) in enumerate(tverts):
            w.line("*MESH_TVERT %d %s %s 0.0000" % (i, f(u), f(v)))
        w.close()
        w.line("*MESH_NUMTVFACES %d" % len(tfaces))
        w.open("*MESH_TFACELIST")
        for i, t in enumerate(tfaces):
            w.line("*MESH_TFACE %d %d %d %d" % ((i,) + tuple(t)))
        w.close()
    if cverts:
        w.line("*MESH_NUMCVERTEX %d" % len(cverts))
        w.open("*MESH_CVERTLIST")
        for i, c in enumerate(cverts):
            w.line("*MESH_VERTCOL %d %s %s %s" % ((i,) + tuple(map(f, c))))
        w.close()
        w.line("*MESH_NUMCVFACES %d" % len(cfaces))
        w.open("*MESH_CFACELIST")
        for i, t in enumerate(cfaces):
            w.line("*MESH_CFACE %d %d %d %d" % ((i,) + tuple(t)))
        w.close()
    w.close()


def grid(size, cells, z, repeat):
    verts, tv, faces = [], [], []
    for j in range(cells + 1):
        for i in range(cells + 1):
            verts.append((-size / 2 + size * i / cells, -size / 2 + size * j / cells, z))
            tv.append((repeat * i / cells, repeat * j / cells))
    for j in range(cells):
        for i in range(cells):
            a = j * (cells + 1) + i
            b, c, d = a + 1, a + cells + 2, a + cells + 1
            faces += [(a, b, c), (a, c, d)]
    return verts, faces, tv


def sphere(radius, rings, segments, centre=(0, 0, 0), shape=lambda t, p: 1.0):
    verts, tv, faces = [], [], []
    for r in range(rings + 1):
        theta = math.pi * r / rings
        for s in range(segments + 1):
            phi = 2 * math.pi * s / segments
            k = radius * shape(theta, phi)
            verts.append((centre[0] + k * math.sin(theta) * math.cos(phi),
                          centre[1] + k * math.sin(theta) * math.sin(phi),
                          centre[2] + k * math.cos(theta)))
            tv.append((2.0 * s / segments, 1.0 * r / rings))
    for r in range(rings):
        for s in range(segments):
            a = r * (segments + 1) + s
            b, c, d = a + 1, a + segments + 2, a + segments + 1
            faces += [(a, d, c), (a, c, b)]
    return verts, faces, tv


def cube(half):
    corners = [(-1, -1, -1), (1, -1, -1), (1, 1, -1), (-1, 1, -1), (-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]
    verts = [tuple(half * c for c in p) for p in corners]
    quads = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
    faces = []
    for a, b, c, d in quads:
        faces += [(a, b, c), (a, c, d)]
    colours = [(1, 0.2, 0.2), (1, 0.9, 0.1), (0.2, 1, 0.3), (0.1, 0.8, 1), (0.5, 0.2, 1), (1, 0.3, 0.8),
               (1, 1, 1), (1, 0.6, 0.1)]
    return verts, faces, colours


def custom(w, attributes):
    """attributes: (name, type, value lines, track lines or None)."""
    w.open("*CUSTOM_ATTRIBUTES")
    for name, kind, values, track in attributes:
        w.open('*CA_NAME "%s"' % name)
        w.line('*CA_TYPE "%s"' % kind)
        for v in values:
            if isinstance(v, tuple) and v[0] == "map":
                w.open("*MAP_DIFFUSE")
                w.line('*BITMAP "%s"' % v[1])
                w.close()
            else:
                w.line(v)
        if track:
            w.open(track[0])
            for key in track[1]:
                w.line(key)
            w.close()
        w.close()
    w.close()


def scene():
    w = Writer()
    w.line("*3DSMAX_ASCIIEXPORT 200")
    w.line('*COMMENT "Velmorix sample scene, written by demo/sample/make_scene.py"')
    w.open("*SCENE")
    w.line('*SCENE_FILENAME "orbit.max"')
    w.line("*SCENE_FIRSTFRAME 0")
    w.line("*SCENE_LASTFRAME %d" % FRAMES)
    w.line("*SCENE_FRAMESPEED 30")
    w.line("*SCENE_TICKSPERFRAME %d" % TPF)
    w.close()

    # Materials: 0 tiles (textured), 1 a colour that cycles, 2 soft white for the sparks and the blob.
    w.open("*MATERIAL_LIST")
    w.line("*MATERIAL_COUNT 3")
    w.open("*MATERIAL 0")
    w.line('*MATERIAL_NAME "Tiles"')
    w.line("*MATERIAL_SHINE 0.2500")
    w.line("*MATERIAL_SHINESTRENGTH 0.3000")
    w.open("*MAP_DIFFUSE")
    w.line('*BITMAP "tiles.png"')
    w.close()
    w.close()
    w.open("*MATERIAL 1")
    w.line('*MATERIAL_NAME "Glow"')
    w.line("*MATERIAL_SHINE 0.6000")
    w.line("*MATERIAL_SHINESTRENGTH 1.0000")
    w.open("*CONTROL_MAT_DIFFUSE")
    palette = [(1.0, 0.35, 0.1), (1.0, 0.85, 0.2), (0.2, 0.9, 0.6), (0.2, 0.5, 1.0), (0.9, 0.3, 0.9), (1.0, 0.35, 0.1)]
    for i, c in enumerate(palette):
        w.line("*CONTROL_TCB_POINT3_KEY %d %s %s %s 0.0 0.0 0.0 0.0 0.0" % ((i * FRAMES // 5 * TPF,) + tuple(map(f, c))))
    w.close()
    w.open("*CONTROL_MAT_AMBIENT")
    w.line("*CONTROL_POINT3_KEY 0 0.6000 0.6000 0.8000 0.0 0.0 0.0 0.0 0.0")
    w.close()
    w.close()
    w.open("*MATERIAL 2")
    w.line('*MATERIAL_NAME "Pearl"')
    w.line("*MATERIAL_SHINE 0.8000")
    w.line("*MATERIAL_SHINESTRENGTH 1.0000")
    w.open("*MAP_DIFFUSE")
    w.line('*BITMAP "tiles.png"')
    w.close()
    w.open("*CONTROL_MAT_DIFFUSE")
    w.line("*CONTROL_POINT3_KEY 0 0.8500 0.9000 1.0000 0.0 0.0 0.0 0.0 0.0")
    w.close()
    w.close()
    w.close()

    # The camera circles the scene once and a half, rising and falling; its target bobs over the blob.
    w.open("*CAMERAOBJECT")
    w.line('*NODE_NAME "Orbit"')
    w.line('*CAMERA_TYPE Target')
    node_tm(w, "Orbit", (580, 0, 230))
    node_tm(w, "Orbit.Target", (0, 0, 20))
    w.open("*CAMERA_SETTINGS")
    w.line("*TIMEVALUE 0")
    w.line("*CAMERA_NEAR 1.0000")
    w.line("*CAMERA_FAR 3000.0000")
    w.line("*CAMERA_FOV 0.9000")
    w.line("*CAMERA_TDIST 440.0000")
    w.close()
    w.open("*TM_ANIMATION")
    w.line('*NODE_NAME "Orbit"')
    w.open("*CONTROL_POS_TCB")
    for k in range(0, 25):
        frame = k * FRAMES // 24
        angle = 1.5 * 2 * math.pi * frame / FRAMES
        radius = 580 - 160 * math.sin(math.pi * frame / FRAMES)
        height = 230 + 130 * math.sin(2 * math.pi * frame / FRAMES * 1.5)
        w.line("*CONTROL_TCB_POS_KEY %d %s %s %s 0.0 0.0 0.0 0.0 0.0"
               % (frame * TPF, f(radius * math.cos(angle)), f(radius * math.sin(angle)), f(height)))
    w.close()
    w.open("*CONTROL_FLOAT_TCB")
    w.line("*CONTROL_TCB_FLOAT_KEY 0 0.0000 0.0 0.0 0.0 0.0 0.0")
    w.line("*CONTROL_TCB_FLOAT_KEY %d 0.2500 0.0 0.0 0.0 0.0 0.0" % (FRAMES // 2 * TPF))
    w.line("*CONTROL_TCB_FLOAT_KEY %d 0.0000 0.0 0.0 0.0 0.0 0.0" % (FRAMES * TPF))
    w.close()
    w.close()
    w.open("*TM_ANIMATION")
    w.line('*NODE_NAME "Orbit.Target"')
    w.open("*CONTROL_POS_TCB")
    for k in range(7):
        frame = k * FRAMES // 6
        w.line("*CONTROL_TCB_POS_KEY %d %s %s %s 0.0 0.0 0.0 0.0 0.0"
               % (frame * TPF, f(40 * math.sin(k)), f(30 * math.cos(k)), f(10 + 25 * (k % 2))))
    w.close()
    w.close()
    w.close()

    # A second, still camera low over the floor.
    w.open("*CAMERAOBJECT")
    w.line('*NODE_NAME "Low"')
    node_tm(w, "Low", (-470, -430, 170))
    node_tm(w, "Low.Target", (0, 0, 10))
    w.open("*CAMERA_SETTINGS")
    w.line("*CAMERA_NEAR 1.0000")
    w.line("*CAMERA_FAR 3000.0000")
    w.line("*CAMERA_FOV 0.7000")
    w.close()
    w.close()

    w.open("*LIGHTOBJECT")
    w.line('*NODE_NAME "Sun"')
    w.line("*LIGHT_TYPE Omni")
    node_tm(w, "Sun", (250, -320, 420))
    w.open("*LIGHT_SETTINGS")
    w.line("*LIGHT_COLOR 1.0000 0.9300 0.8200")
    w.line("*LIGHT_INTENS 1.1000")
    w.close()
    w.close()
    w.open("*LIGHTOBJECT")
    w.line('*NODE_NAME "Fill"')
    w.line("*LIGHT_TYPE Omni")
    node_tm(w, "Fill", (-380, 260, 120))
    w.open("*LIGHT_SETTINGS")
    w.line("*LIGHT_COLOR 0.3500 0.5000 1.0000")
    w.line("*LIGHT_INTENS 0.8000")
    w.close()
    w.open("*TM_ANIMATION")
    w.open("*CONTROL_POS_TCB")
    for k in range(5):
        w.line("*CONTROL_TCB_POS_KEY %d %s %s 120.0 0.0 0.0 0.0 0.0 0.0"
               % (k * FRAMES // 4 * TPF, f(-380 * math.cos(k * 1.6)), f(260 * math.sin(k * 1.6 + 1))))
    w.close()
    w.close()
    w.close()

    # The floor: a textured grid whose tiles repeat four times, with colours fading across it.
    verts, faces, tv = grid(600, 10, -60, 4)
    cv = [(0.3 + 0.7 * (v[0] + 300) / 600, 0.4, 0.3 + 0.7 * (v[1] + 300) / 600) for v in verts]
    w.open("*GEOMOBJECT")
    w.line('*NODE_NAME "Floor"')
    node_tm(w, "Floor")
    mesh(w, verts, faces, tv, faces, cv, faces)
    w.line("*WIREFRAME_COLOR 0.2000 0.6000 1.0000")
    w.line("*MATERIAL_REF 0")
    w.close()

    # The cube: bobs, spins and pulses; vertex colours on its corners.
    verts, faces, colours = cube(45)
    centre = (-170, 40, 30)
    w.open("*GEOMOBJECT")
    w.line('*NODE_NAME "Cube"')
    node_tm(w, "Cube", centre)
    mesh(w, [tuple(c + d for c, d in zip(v, centre)) for v in verts], faces,
         [(0, 0), (1, 0), (1, 1), (0, 1)] * 2, [(0, 1, 2), (0, 2, 3)] * 6, colours, faces)
    w.line("*WIREFRAME_COLOR 1.0000 0.8000 0.2000")
    w.line("*MATERIAL_REF 1")
    w.open("*TM_ANIMATION")
    w.line('*NODE_NAME "Cube"')
    w.open("*CONTROL_POS_TCB")
    for k in range(11):
        frame = k * FRAMES // 10
        w.line("*CONTROL_TCB_POS_KEY %d %s %s %s 0.0 0.0 0.0 0.0 0.0"
               % (frame * TPF, f(centre[0] + 30 * math.sin(k * 1.3)), f(centre[1]), f(centre[2] + 50 * abs(math.sin(k * 0.9)))))
    w.close()
    w.open("*CONTROL_ROT_TCB")
    for k in range(11):
        w.line("*CONTROL_TCB_ROT_KEY %d 0.3000 0.4000 0.8660 %s 0.0 0.0 0.0 0.0 0.0"
               % (k * FRAMES // 10 * TPF, f(0.0 if k == 0 else 1.2)))
    w.close()
    w.open("*CONTROL_SCALE_TCB")
    for k in range(11):
        s = 1.0 + 0.3 * math.sin(k * 1.7)
        w.line("*CONTROL_TCB_SCALE_KEY %d %s %s %s 0.0000 0.0000 1.0000 0.0000 0.0 0.0 0.0 0.0 0.0"
               % (k * FRAMES // 10 * TPF, f(s), f(s), f(2.0 - s)))
    w.close()
    w.close()
    w.close()

    # The blob: a sphere morphing into a spiky star and a squashed disc and back, turning slowly.
    rings, segments, radius = 12, 20, 70
    base_centre = (150, -20, 40)
    verts, faces, tv = sphere(radius, rings, segments)
    star = sphere(radius, rings, segments, shape=lambda t, p: 1.0 + 0.45 * max(0.0, math.sin(4 * p) * math.sin(3 * t)))[0]
    disc = sphere(radius, rings, segments, shape=lambda t, p: 1.0 / math.sqrt(math.sin(t) ** 2 / 1.6 + math.cos(t) ** 2 / 0.12))[0]
    w.open("*GEOMOBJECT")
    w.line('*NODE_NAME "Blob"')
    node_tm(w, "Blob", base_centre)
    mesh(w, [tuple(c + d for c, d in zip(v, base_centre)) for v in verts], faces, tv, faces)
    w.open("*MORPH")
    keys = [(0, (1, 0, 0)), (60, (0, 1, 0)), (120, (0, 0, 1)), (180, (1, 0, 0)), (240, (0, 1, 0)), (300, (1, 0, 0))]
    w.line("*MORPH_NUMKEYS %d" % len(keys))
    w.line("*MORPH_NUMVERTICES %d" % len(verts))
    w.open("*MORPH_CONTROLER")
    for frame, weights in keys:
        w.raw("*MORPH_KEY 0 0 %d 0 0 0 1 0 0 1 %s" % (frame * TPF, " ".join(f(x) for x in weights)))
    w.close()
    for target in (verts, star, disc):
        w.open("*MORPH_VERTEX_LIST")
        for i, v in enumerate(target):
            w.line("*MORPH_VERTEX %d %s %s %s" % ((i,) + tuple(map(f, v))))
        w.close()
    w.close()
    w.line("*WIREFRAME_COLOR 0.9000 0.3000 1.0000")
    w.line("*MATERIAL_REF 2")
    w.open("*TM_ANIMATION")
    w.line('*NODE_NAME "Blob"')
    w.open("*CONTROL_ROT_TCB")
    for k in range(7):
        w.line("*CONTROL_TCB_ROT_KEY %d 0.0000 0.0000 1.0000 %s 0.0 0.0 0.0 0.0 0.0"
               % (k * FRAMES // 6 * TPF, f(0.0 if k == 0 else 1.0)))
    w.close()
    w.close()
    w.close()

    # Sparks: a ring of billboards around the scene, turning and growing by their custom attributes.
    ring = [(260 * math.cos(2 * math.pi * i / 28), 260 * math.sin(2 * math.pi * i / 28), 20 + 40 * math.sin(6 * math.pi * i / 28))
            for i in range(28)]
    w.open("*GEOMOBJECT")
    w.line('*NODE_NAME "billboard->Sparks"')
    node_tm(w, "billboard->Sparks")
    mesh(w, ring, [])
    w.line("*WIREFRAME_COLOR 1.0000 1.0000 0.5000")
    w.line("*MATERIAL_REF 1")
    custom(w, [
        ("color_on", "TYPE_BOOL", ["*CA_VALUE 1"], None),
        ("color_", "TYPE_COLOR", ["*CA_COLOR_VALUE 1.0000 0.8000 0.3000"],
         ("*CONTROL_COLOR_LINEAR", ["*CONTROL_COLOR_KEY %d %s" % (k * FRAMES // 4 * TPF, c) for k, c in
                                    enumerate(["1.0 0.8 0.3", "1.0 0.3 0.6", "0.3 0.9 1.0", "0.7 1.0 0.3", "1.0 0.8 0.3"])])),
        ("size_x", "TYPE_FLOAT", ["*CA_VALUE 10.0"],
         ("*CONTROL_FLOAT_TCB", ["*CONTROL_TCB_FLOAT_KEY %d %s 0.0 0.0 0.0 0.0 0.0" % (k * FRAMES // 6 * TPF, f(8 + 8 * (k % 2)))
                                 for k in range(7)])),
        ("size_y", "TYPE_FLOAT", ["*CA_VALUE 10.0"],
         ("*CONTROL_FLOAT_TCB", ["*CONTROL_TCB_FLOAT_KEY %d %s 0.0 0.0 0.0 0.0 0.0" % (k * FRAMES // 6 * TPF, f(8 + 8 * (k % 2)))
                                 for k in range(7)])),
        ("angle", "TYPE_FLOAT", ["*CA_VALUE 0.0"],
         ("*CONTROL_FLOAT_LINEAR", ["*CONTROL_FLOAT_KEY 0 0.0", "*CONTROL_FLOAT_KEY %d 720.0" % (FRAMES * TPF)])),
    ])
    w.close()

    # The fountain: a stream of additive flares rising from behind the blob.
    w.open("*GEOMOBJECT")
    w.line('*NODE_NAME "stream->Fountain"')
    node_tm(w, "stream->Fountain", (30, 120, -60))
    w.line("*MATERIAL_REF 2")
    custom(w, [
        ("flares", "TYPE_INT", ["*CA_VALUE 60"], None),
        ("speed", "TYPE_INT", ["*CA_VALUE 90"], None),
        ("threads", "TYPE_INT", ["*CA_VALUE 10"], None),
        ("color_on", "TYPE_BOOL", ["*CA_VALUE 1"], None),
        ("color_", "TYPE_COLOR", ["*CA_COLOR_VALUE 0.4000 0.7000 1.0000"],
         ("*CONTROL_COLOR_LINEAR", ["*CONTROL_COLOR_KEY %d %s" % (k * FRAMES // 3 * TPF, c) for k, c in
                                    enumerate(["0.4 0.7 1.0", "1.0 0.5 0.2", "0.6 1.0 0.4", "0.4 0.7 1.0"])])),
        ("size_x", "TYPE_INT", ["*CA_VALUE 14"], None),
        ("size_y", "TYPE_INT", ["*CA_VALUE 14"], None),
        ("angle", "TYPE_FLOAT", ["*CA_VALUE 0.0"], None),
        ("texture", "TYPE_TEXMAP", [("map", "flare.png")], None),
        ("length_", "TYPE_FLOAT", ["*CA_VALUE 380.0"], None),
        ("radius_", "TYPE_FLOAT", ["*CA_VALUE 60.0"],
         ("*CONTROL_FLOAT_TCB", ["*CONTROL_TCB_FLOAT_KEY %d %s 0.0 0.0 0.0 0.0 0.0" % (k * FRAMES // 4 * TPF, f(40 + 80 * (k % 2)))
                                 for k in range(5)])),
    ])
    w.close()
    return w.text()


def main():
    png(os.path.join(HERE, "tiles.png"), 64, 64, tiles)
    png(os.path.join(HERE, "flare.png"), 32, 32, flare)
    with open(os.path.join(HERE, "orbit.orv"), "w", newline="") as out:
        out.write(scene())


if __name__ == "__main__":
    main()
