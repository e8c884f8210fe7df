#!/usr/bin/env python3
"""Draws the transition effects' pictures with ImageMagick and writes the transition list.

Each picture shows the effect half-way: a daytime sample photo (A) giving way to a sunset
sample photo (B). The pictures are <effect + 1>.png, 120 x 90, and the list file is
transition.xml, both in the folder above this one. Run it again after changing an effect; the outputs are kept in the repository."""
import math
import os
import random
import subprocess
import tempfile
from xml.sax.saxutils import quoteattr

W, H = 120, 90
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

NAMES = [
    "Random", "Wipe from top left corner", "Wipe from left to right", "Wipe from top to bottom",
    "Wipe from right to left", "Wipe from bottom to top", "Wipe to vertical center",
    "Wipe to horizontal center", "Wipe from vertical center", "Wipe from horizontal center",
    "Vertical window blind", "Horizontal window blind", "mosaic", "Wipe rectangle",
    "Multi-wipe from right", "Multi-wipe from top", "Multi-wipe from bottom",
    "Multi-wipe from top left corner", "Multi-wipe from top right corner",
    "Multi-wipe from bottom left corner", "Multi-wipe from bottom right corner",
    "Wipe from bottom right corner", "Wipe from top right corner", "Wipe from bottom left corner",
    "Wipe from corners", "Wipe from center", "Multiple round wipe", "Dropping wipe", "Wipe heart",
    "Fade in", "Move from left", "Move from left with fade", "Move from right",
    "Move from right with fade", "Move from top", "Move from top with fade", "Move from bottom",
    "Move from bottom with fade", "Stretch from left", "Stretch from left with fade",
    "Stretch from vertical center", "Stretch from vertical center with fade", "Stretch from right",
    "Stretch from right with fade", "Stretch from top", "Stretch from top with fade",
    "Stretch from horizontal center", "Stretch from horizontal center with fade",
    "Stretch from bottom", "Stretch from bottom with fade", "Stretch from center",
    "Stretch from center with fade", "No Transition", "Fade to white", "Fade to black",
    "Blocks rotation", "Blocks expansion", "Stars rotation", "Fade to red", "Fade to green",
    "Fade to blue", "Fade to aqua", "Fade to fuchsia", "Fade to yellow", "Explosion",
    "Cross expansion", "X expansion", "5 blocks expansion",
]
assert len(NAMES) == 68

FADE_COLOURS = {53: "white", 54: "black", 58: "red", 59: "rgb(0,128,0)", 60: "blue",
                61: "aqua", 62: "fuchsia", 63: "yellow"}


def run(*args):
    subprocess.run(["convert", *args], check=True)


def poly(points):
    return "polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def rect(x, y, w, h):
    return f"rectangle {x:.1f},{y:.1f} {x + w - 0.5:.1f},{y + h - 0.5:.1f}"


def circle(cx, cy, r):
    return f"circle {cx:.1f},{cy:.1f} {cx + r:.1f},{cy:.1f}"


def half_plane(dx, dy, e):
    """The part of the picture an edge moving along (dx, dy) has passed."""
    corners = [(0, 0), (W, 0), (W, H), (0, H)]
    d = [x * dx + y * dy for x, y in corners]
    limit = min(d) + e * (max(d) - min(d))
    out = []
    for i in range(4):
        p, q = corners[i], corners[(i + 1) % 4]
        dp, dq = d[i] - limit, d[(i + 1) % 4] - limit
        if dp <= 0:
            out.append(p)
        if dp * dq < 0:
            k = dp / (dp - dq)
            out.append((p[0] + (q[0] - p[0]) * k, p[1] + (q[1] - p[1]) * k))
    return [poly(out)]


def shape(cx, cy, outer, inner, points, angle):
    count = points * 2 if inner != outer else points
    pts = []
    for i in range(count):
        r = inner if (inner != outer and i % 2) else outer
        t = angle + i * 2 * math.pi / count - math.pi / 2
        pts.append((cx + math.cos(t) * r, cy + math.sin(t) * r))
    return poly(pts)


def band(cx, cy, length, thickness, angle):
    ux, uy = math.cos(angle), math.sin(angle)
    vx, vy = -uy, ux
    l, h = length / 2, thickness / 2
    return poly([(cx - ux * l - vx * h, cy - uy * l - vy * h), (cx + ux * l - vx * h, cy + uy * l - vy * h),
                 (cx + ux * l + vx * h, cy + uy * l + vy * h), (cx - ux * l + vx * h, cy - uy * l + vy * h)])


def mask_shapes(i):
    """Drawing primitives of the revealed area for the mask effects, or None."""
    rng = random.Random(i)
    e = 0.5
    cx, cy = W / 2, H / 2
    wipes = {1: (1, 1), 2: (1, 0), 3: (0, 1), 4: (-1, 0), 5: (0, -1), 21: (-1, -1), 22: (-1, 1), 23: (1, -1)}
    if i in wipes:
        return half_plane(*wipes[i], 0.55)
    if i == 6:
        return [rect(0, 0, W * e / 2, H), rect(W - W * e / 2, 0, W * e / 2, H)]
    if i == 7:
        return [rect(0, 0, W, H * e / 2), rect(0, H - H * e / 2, W, H * e / 2)]
    if i == 8:
        return [rect(cx - W * e / 2, 0, W * e, H)]
    if i == 9:
        return [rect(0, cy - H * e / 2, W, H * e)]
    if i == 10:
        return [rect(k * W / 6, 0, W / 12, H) for k in range(6)]
    if i == 11:
        return [rect(0, k * H / 5, W, H / 10) for k in range(5)]
    if i == 12:
        return [rect(c * 10, r * 10, 10, 10) for c in range(12) for r in range(9) if rng.random() < 0.5]
    if i == 13:
        return [rect(cx - W * 0.3, cy - H * 0.3, W * 0.6, H * 0.6)]
    if i == 14:
        return [rect(W - W * q, r * H / 6, W * q, H / 6) for r, q in enumerate([0.9, 0.75, 0.6, 0.45, 0.3, 0.15])]
    if i in (15, 16, 27):
        out = []
        for c in range(8):
            q = rng.uniform(0.15, 0.9) if i == 27 else 0.9 - c * 0.1
            out.append(rect(c * W / 8, 0 if i != 16 else H - H * q, W / 8, H * q))
        return out
    if 17 <= i <= 20:
        out = []
        for c in range(6):
            for r in range(4):
                cc = 5 - c if i in (18, 20) else c
                rr = 3 - r if i in (19, 20) else r
                q = max(0.0, 1 - (cc + rr) / 6)
                if q > 0:
                    w, h = W / 6 * q, H / 4 * q
                    out.append(rect((c + 0.5) * W / 6 - w / 2, (r + 0.5) * H / 4 - h / 2, w, h))
        return out
    if i == 24:
        return [rect(0, 0, 30, 22), rect(W - 30, 0, 30, 22), rect(0, H - 22, 30, 22), rect(W - 30, H - 22, 30, 22)]
    if i == 25:
        return [circle(cx, cy, 34)]
    if i == 26:
        return [circle((c + 0.5) * W / 5, (r + 0.5) * H / 4, rng.uniform(4, 12)) for c in range(5) for r in range(4)]
    if i == 28:
        s = 32
        return [f"path 'M {cx},{cy + s * 0.9} C {cx - s * 1.1},{cy + s * 0.1} {cx - s * 0.95},{cy - s * 0.6} {cx},{cy - s * 0.3} "
                f"C {cx + s * 0.95},{cy - s * 0.6} {cx + s * 1.1},{cy + s * 0.1} {cx},{cy + s * 0.9} Z'"]
    if i in (55, 56, 57):
        out = []
        for c in range(5):
            for r in range(4):
                x, y = (c + 0.5) * W / 5, (r + 0.5) * H / 4
                if i == 55:
                    out.append(shape(x, y, 9, 9, 4, math.pi / 8))
                elif i == 56:
                    out.append(rect(x - 7, y - 5, 14, 10))
                else:
                    out.append(shape(x, y, 10, 4.5, 5, math.pi / 10))
        return out
    if i == 65:
        return [rect(0, cy - 14, W, 28), rect(cx - 14, 0, 28, H)]
    if i == 66:
        return [band(cx, cy, 200, 26, math.atan2(H, W)), band(cx, cy, 200, 26, -math.atan2(H, W))]
    if i == 67:
        centres = [(cx, cy), (W / 4, H / 4), (3 * W / 4, H / 4), (W / 4, 3 * H / 4), (3 * W / 4, 3 * H / 4)]
        return [rect(x - 15, y - 11, 30, 22) for x, y in centres]
    return None


def picture(i, a, b, out, tmp):
    shapes = mask_shapes(i)
    if shapes is not None:
        mask = os.path.join(tmp, "mask.png")
        run("-size", f"{W}x{H}", "xc:black", "-fill", "white", *sum((["-draw", s] for s in shapes), []), mask)
        run(a, b, mask, "-composite", out)
        return
    faded = ["-alpha", "set", "-channel", "A", "-evaluate", "set", "60%", "+channel"]
    if i == 0:
        # Random: a patchwork of effects with a question mark over it.
        run(a, "(", b, "-crop", f"{W // 2}x{H}+0+0", "+repage", ")", "-geometry", "+0+0", "-composite",
            "-fill", "rgba(255,255,255,0.8)", "-draw", circle(W / 2, H / 2, 24),
            "-fill", "rgb(30,60,140)", "-font", "DejaVu-Sans-Bold", "-pointsize", "36",
            "-gravity", "center", "-annotate", "+0+1", "?", out)
    elif i == 29:
        run(a, b, "-compose", "blend", "-define", "compose:args=50", "-composite", out)
    elif 30 <= i <= 37:
        side = (i - 30) // 2
        fade = faded if (i - 30) % 2 else []
        crop, at = [(f"{W // 2}x{H}+{W // 2}+0", "+0+0"), (f"{W // 2}x{H}+0+0", f"+{W // 2}+0"),
                    (f"{W}x{H // 2}+0+{H // 2}", "+0+0"), (f"{W}x{H // 2}+0+0", f"+0+{H // 2}")][side]
        run(a, "(", b, "-crop", crop, "+repage", *fade, ")", "-geometry", at, "-composite", out)
    elif 38 <= i <= 51:
        kind = (i - 38) // 2
        fade = faded if (i - 38) % 2 else []
        size, at = [(f"{W // 2}x{H}!", "+0+0"), (f"{W // 2}x{H}!", f"+{W // 4}+0"), (f"{W // 2}x{H}!", f"+{W // 2}+0"),
                    (f"{W}x{H // 2}!", "+0+0"), (f"{W}x{H // 2}!", f"+0+{H // 4}"), (f"{W}x{H // 2}!", f"+0+{H // 2}"),
                    (f"{W // 2}x{H // 2}!", f"+{W // 4}+{H // 4}")][kind]
        run(a, "(", b, "-resize", size, *fade, ")", "-geometry", at, "-composite", out)
    elif i == 52:
        # A straight cut: the first photo, then the next, nothing in between.
        run(a, "(", b, "-crop", f"{W // 2}x{H}+{W // 2}+0", "+repage", ")", "-geometry", f"+{W // 2}+0",
            "-composite", "-fill", "white", "-draw", rect(W / 2 - 1, 0, 2, H), out)
    elif i in FADE_COLOURS:
        run(a, "(", "-size", f"{W}x{H}", f"xc:{FADE_COLOURS[i]}", ")", "-compose", "blend",
            "-define", "compose:args=65", "-composite", out)
    elif i == 64:
        run(b, "(", a, "-resize", "170%", "-gravity", "center", "-crop", f"{W}x{H}+0+0", "+repage", *faded, ")",
            "-gravity", "center", "-composite", out)
    else:
        raise SystemExit(f"no picture for effect {i}")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        a = os.path.join(tmp, "a.png")
        b = os.path.join(tmp, "b.png")
        # A: a blue sky over a green hill with a white sun; B: a sunset over dark mountains.
        run("-size", f"{W}x{H}", "gradient:rgb(120,180,240)-rgb(210,235,255)",
            "-fill", "rgb(70,150,60)", "-draw", f"ellipse 40,{H + 20} 90,55 0,360",
            "-fill", "rgb(40,120,50)", "-draw", f"ellipse 110,{H + 10} 60,40 0,360",
            "-fill", "rgb(255,255,230)", "-draw", circle(92, 22, 10), a)
        run("-size", f"{W}x{H}", "gradient:rgb(250,150,60)-rgb(170,40,90)",
            "-fill", "rgb(255,220,120)", "-draw", circle(60, 58, 14),
            "-fill", "rgb(60,30,60)", "-draw", poly([(0, H), (0, 60), (30, 40), (55, 62), (85, 35), (W, 58), (W, H)]), b)
        for i in range(68):
            picture(i, a, b, os.path.join(HERE, f"{i + 1}.png"), tmp)

    with open(os.path.join(HERE, "transition.xml"), "w", encoding="utf-8") as xml:
        xml.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        xml.write(f'<Zort_Transition Transition_count="{len(NAMES)}">\n')
        for i, name in enumerate(NAMES):
            description = "The next photo comes at random with one of the chosen effects." if i == 0 else \
                "The next photo replaces the current one at once." if i == 52 else \
                f"{name}: the current photo gives way to the next."
            xml.write(f'    <transition_data id="{i}" name={quoteattr(name)} description={quoteattr(description)} '
                      f'thumbnail_image="{i + 1}.png"/>\n')
        xml.write("</Zort_Transition>\n")


if __name__ == "__main__":
    main()
