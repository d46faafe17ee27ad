"""The spot-the-difference pairs: each one scene drawn twice, the second with five changes.

Writes resources/pictures/spot.recipe (both pictures of every pair, and the ring) and
resources/data/spot/puzzle<N>.txt (the five ring centres) with totalSpots.txt. A change is an
object added, removed, recoloured or moved; its pixels stay inside the ring's 53 x 64 box, so
the content check in the test suite can prove every pair honest by its pixels.
"""
import random

W, H = 277, 406
RING_W, RING_H = 53, 64
MARGIN = 3          # anti-aliasing and outline room around an object's box


def f(v):
    return ('%.1f' % v).rstrip('0').rstrip('.')


# ----- objects: each returns (commands, (x0, y0, x1, y1)) drawn about (cx, cy) at size s --------

def ball(cx, cy, s, c):
    r = s / 2
    return [f'circle {f(cx)} {f(cy)} {f(r)} rgrad(0.35,0.3,shade({c},0.45),{c},shade({c},-0.35)) stroke=#1F2937 width=1.5',
            f'ellipse {f(cx - r * 0.35)} {f(cy - r * 0.4)} {f(r * 0.28)} {f(r * 0.18)} alpha(#FFFFFF,0.6) rot=-30'], \
        (cx - r, cy - r, cx + r, cy + r)


def balloon(cx, cy, s, c):
    rx, ry = s * 0.36, s * 0.45
    top = cy - s / 2
    by = top + ry
    return [f'line {f(cx)} {f(by + ry)} {f(cx + s * 0.08)} {f(cy + s / 2)} 1.2 #374151',
            f'ellipse {f(cx)} {f(by)} {f(rx)} {f(ry)} vgrad(shade({c},0.35),{c},shade({c},-0.3)) stroke=#1F2937 width=1.5',
            f'ellipse {f(cx - rx * 0.35)} {f(by - ry * 0.4)} {f(rx * 0.25)} {f(ry * 0.2)} alpha(#FFFFFF,0.55)'], \
        (cx - rx, top, cx + rx, cy + s / 2)


def star5(cx, cy, s, c):
    r = s / 2
    return [f'star {f(cx)} {f(cy + r * 0.1)} {f(r)} {f(r * 0.45)} 5 vgrad(shade({c},0.4),{c}) stroke=#1F2937 width=1.2'], \
        (cx - r, cy - r * 0.9, cx + r, cy + r)


def tree(cx, cy, s, c):
    r = s * 0.42
    top = cy - s / 2
    return [f'rect {f(cx - s * 0.09)} {f(cy)} {f(s * 0.18)} {f(s * 0.5)} #7C4A1E stroke=#3B2208 width=1',
            f'circle {f(cx)} {f(top + r)} {f(r)} rgrad(0.35,0.3,shade({c},0.35),{c},shade({c},-0.35)) stroke=#14301A width=1.5'], \
        (cx - r, top, cx + r, cy + s / 2)


def pine(cx, cy, s, c):
    top = cy - s / 2
    hw = s * 0.4
    return [f'rect {f(cx - s * 0.07)} {f(cy + s * 0.3)} {f(s * 0.14)} {f(s * 0.2)} #6B3F17',
            f'polygon vgrad(shade({c},0.3),shade({c},-0.3)) {f(cx)} {f(top)} {f(cx + hw)} {f(cy + s * 0.3)} {f(cx - hw)} {f(cy + s * 0.3)} stroke=#0F2A16 width=1.2'], \
        (cx - hw, top, cx + hw, cy + s / 2)


def house(cx, cy, s, c):
    hw = s * 0.4
    wall_top = cy - s * 0.05
    return [f'rect {f(cx - hw * 0.85)} {f(wall_top)} {f(hw * 1.7)} {f(s * 0.55)} #F5E6C8 stroke=#3F2A14 width=1.2',
            f'polygon {c} {f(cx)} {f(cy - s / 2)} {f(cx + hw)} {f(wall_top + 1)} {f(cx - hw)} {f(wall_top + 1)} stroke=#3F2A14 width=1.2',
            f'rect {f(cx - s * 0.1)} {f(cy + s * 0.22)} {f(s * 0.2)} {f(s * 0.28)} #7C4A1E'], \
        (cx - hw, cy - s / 2, cx + hw, cy + s / 2)


def flower(cx, cy, s, c):
    r = s * 0.14
    hy = cy - s * 0.2
    cmds = [f'line {f(cx)} {f(hy)} {f(cx)} {f(cy + s / 2)} 2 #15803D']
    for k in range(5):
        import math
        a = math.radians(72 * k)
        cmds.append(f'circle {f(cx + math.sin(a) * r * 1.6)} {f(hy - math.cos(a) * r * 1.6)} {f(r * 1.1)} {c} stroke=alpha(#000000,0.35) width=1')
    cmds.append(f'circle {f(cx)} {f(hy)} {f(r)} #FDE047')
    ext = r * 2.7
    return cmds, (cx - ext, hy - ext, cx + ext, cy + s / 2)


def fish(cx, cy, s, c):
    rx, ry = s * 0.33, s * 0.2
    bx = cx + s * 0.1
    return [f'polygon shade({c},-0.2) {f(bx - rx * 0.8)} {f(cy)} {f(cx - s / 2)} {f(cy - ry)} {f(cx - s / 2)} {f(cy + ry)} stroke=#0F172A width=1',
            f'ellipse {f(bx)} {f(cy)} {f(rx)} {f(ry)} vgrad(shade({c},0.35),{c}) stroke=#0F172A width=1.2',
            f'circle {f(bx + rx * 0.5)} {f(cy - ry * 0.2)} {f(s * 0.04)} #0F172A'], \
        (cx - s / 2, cy - ry, bx + rx, cy + ry)


def boat(cx, cy, s, c):
    hw = s * 0.45
    return [f'polygon {c} {f(cx - hw)} {f(cy + s * 0.18)} {f(cx + hw)} {f(cy + s * 0.18)} {f(cx + hw * 0.7)} {f(cy + s * 0.4)} {f(cx - hw * 0.7)} {f(cy + s * 0.4)} stroke=#1F2937 width=1.2',
            f'line {f(cx)} {f(cy - s / 2 + 1)} {f(cx)} {f(cy + s * 0.18)} 1.6 #3F2A14',
            f'polygon #F8FAFC {f(cx + 1.5)} {f(cy - s / 2 + 2)} {f(cx + hw * 0.8)} {f(cy + s * 0.12)} {f(cx + 1.5)} {f(cy + s * 0.12)} stroke=#475569 width=1'], \
        (cx - hw, cy - s / 2, cx + hw, cy + s * 0.4)


def car(cx, cy, s, c):
    hw = s / 2
    return [f'rect {f(cx - hw * 0.55)} {f(cy - s * 0.3)} {f(hw * 1.1)} {f(s * 0.25)} shade({c},0.2) radius=4 stroke=#111827 width=1',
            f'rect {f(cx - hw)} {f(cy - s * 0.1)} {f(s)} {f(s * 0.28)} {c} radius=4 stroke=#111827 width=1.2',
            f'circle {f(cx - hw * 0.5)} {f(cy + s * 0.2)} {f(s * 0.12)} #111827',
            f'circle {f(cx + hw * 0.5)} {f(cy + s * 0.2)} {f(s * 0.12)} #111827'], \
        (cx - hw, cy - s * 0.3, cx + hw, cy + s * 0.32)


def cloud(cx, cy, s, c):
    r = s * 0.2
    cmds = [f'circle {f(cx + dx * s)} {f(cy + dy * s)} {f(r * k)} {c}' for dx, dy, k in
            ((-0.25, 0.05, 1.0), (0.0, -0.05, 1.35), (0.25, 0.05, 1.0))]
    return cmds, (cx - 0.25 * s - r, cy - 0.05 * s - r * 1.35, cx + 0.25 * s + r, cy + 0.05 * s + r)


def mushroom(cx, cy, s, c):
    rx, ry = s * 0.45, s * 0.28
    cap = cy - s * 0.1
    return [f'rect {f(cx - s * 0.12)} {f(cap)} {f(s * 0.24)} {f(s * 0.6)} #FEF3C7 radius=3 stroke=#78350F width=1',
            f'path {c} "M {f(cx - rx)} {f(cap + 2)} A {f(rx)} {f(ry + 4)} 0 0 1 {f(cx + rx)} {f(cap + 2)} Z" stroke=#450A0A width=1.2',
            f'circle {f(cx - rx * 0.35)} {f(cap - ry * 0.45)} {f(s * 0.06)} #FFFFFF',
            f'circle {f(cx + rx * 0.3)} {f(cap - ry * 0.6)} {f(s * 0.05)} #FFFFFF'], \
        (cx - rx, cap - ry - 4, cx + rx, cy + s / 2)


def gift(cx, cy, s, c):
    h = s / 2
    return [f'rect {f(cx - h * 0.85)} {f(cy - h * 0.6)} {f(h * 1.7)} {f(h * 1.6)} {c} radius=2 stroke=#1F2937 width=1.2',
            f'rect {f(cx - s * 0.06)} {f(cy - h * 0.6)} {f(s * 0.12)} {f(h * 1.6)} #FDE047',
            f'circle {f(cx - s * 0.12)} {f(cy - h * 0.75)} {f(s * 0.11)} #FDE047 stroke=#A16207 width=1',
            f'circle {f(cx + s * 0.12)} {f(cy - h * 0.75)} {f(s * 0.11)} #FDE047 stroke=#A16207 width=1'], \
        (cx - h * 0.85, cy - h * 0.75 - s * 0.11, cx + h * 0.85, cy + h)


def cup(cx, cy, s, c):
    h = s / 2
    return [f'ring {f(cx + h * 0.6)} {f(cy)} {f(s * 0.17)} 3 shade({c},-0.3)',
            f'polygon {c} {f(cx - h * 0.7)} {f(cy - h * 0.7)} {f(cx + h * 0.6)} {f(cy - h * 0.7)} {f(cx + h * 0.45)} {f(cy + h * 0.8)} {f(cx - h * 0.55)} {f(cy + h * 0.8)} stroke=#1F2937 width=1.2'], \
        (cx - h * 0.7, cy - h * 0.7, cx + h * 0.6 + s * 0.17 + 1.5, cy + h * 0.8)


def book(cx, cy, s, c):
    hw, hh = s * 0.3, s / 2
    return [f'rect {f(cx - hw)} {f(cy - hh)} {f(hw * 2)} {f(hh * 2)} {c} radius=2 stroke=#1F2937 width=1.2',
            f'rect {f(cx - hw + 3)} {f(cy - hh * 0.5)} {f(hw * 2 - 6)} {f(hh * 0.3)} alpha(#FFFFFF,0.7)'], \
        (cx - hw, cy - hh, cx + hw, cy + hh)


def bottle(cx, cy, s, c):
    hw = s * 0.2
    return [f'rect {f(cx - hw)} {f(cy - s * 0.15)} {f(hw * 2)} {f(s * 0.65)} {c} radius=4 stroke=#1F2937 width=1.2',
            f'rect {f(cx - hw * 0.4)} {f(cy - s / 2)} {f(hw * 0.8)} {f(s * 0.36)} shade({c},-0.2) stroke=#1F2937 width=1'], \
        (cx - hw, cy - s / 2, cx + hw, cy + s / 2)


def cactus(cx, cy, s, c):
    return [f'rect {f(cx - s * 0.12)} {f(cy - s / 2)} {f(s * 0.24)} {f(s)} {c} radius={f(s * 0.12)} stroke=#14532D width=1.2',
            f'rect {f(cx - s * 0.4)} {f(cy - s * 0.2)} {f(s * 0.18)} {f(s * 0.35)} {c} radius={f(s * 0.09)} stroke=#14532D width=1.2',
            f'rect {f(cx + s * 0.22)} {f(cy - s * 0.3)} {f(s * 0.18)} {f(s * 0.35)} {c} radius={f(s * 0.09)} stroke=#14532D width=1.2'], \
        (cx - s * 0.4, cy - s / 2, cx + s * 0.4, cy + s / 2)


def rock(cx, cy, s, c):
    rx, ry = s / 2, s * 0.3
    return [f'ellipse {f(cx)} {f(cy)} {f(rx)} {f(ry)} vgrad(shade({c},0.3),shade({c},-0.3)) stroke=#1C1917 width=1.2'], \
        (cx - rx, cy - ry, cx + rx, cy + ry)


def shell(cx, cy, s, c):
    r = s / 2
    return [f'sector {f(cx)} {f(cy + r * 0.6)} {f(r)} -70 70 {c} stroke=#7C2D12 width=1.2',
            f'line {f(cx)} {f(cy + r * 0.6)} {f(cx)} {f(cy - r * 0.35)} 1 #7C2D12',
            f'line {f(cx)} {f(cy + r * 0.6)} {f(cx - r * 0.55)} {f(cy - r * 0.05)} 1 #7C2D12',
            f'line {f(cx)} {f(cy + r * 0.6)} {f(cx + r * 0.55)} {f(cy - r * 0.05)} 1 #7C2D12'], \
        (cx - r * 0.95, cy + r * 0.6 - r, cx + r * 0.95, cy + r * 0.6 + 1)


def planet(cx, cy, s, c):
    r = s * 0.3
    return [f'circle {f(cx)} {f(cy)} {f(r)} rgrad(0.35,0.3,shade({c},0.4),{c},shade({c},-0.4))',
            f'ellipse {f(cx)} {f(cy)} {f(s / 2 - 1)} {f(s * 0.12)} none stroke=#F5F5F4 width=2 rot=-18'], \
        (cx - s / 2, cy - r, cx + s / 2, cy + r)


def rocket(cx, cy, s, c):
    hw = s * 0.16
    return [f'polygon #DC2626 {f(cx - hw)} {f(cy + s * 0.15)} {f(cx - s * 0.35)} {f(cy + s / 2)} {f(cx + s * 0.35)} {f(cy + s / 2)} {f(cx + hw)} {f(cy + s * 0.15)}',
            f'path {c} "M {f(cx)} {f(cy - s / 2)} Q {f(cx + hw * 1.8)} {f(cy - s * 0.1)} {f(cx + hw)} {f(cy + s * 0.4)} L {f(cx - hw)} {f(cy + s * 0.4)} Q {f(cx - hw * 1.8)} {f(cy - s * 0.1)} {f(cx)} {f(cy - s / 2)} Z" stroke=#1F2937 width=1.2',
            f'circle {f(cx)} {f(cy - s * 0.05)} {f(s * 0.08)} #38BDF8 stroke=#1F2937 width=1'], \
        (cx - s * 0.35, cy - s / 2, cx + s * 0.35, cy + s / 2)


def snowman(cx, cy, s, c):
    return [f'circle {f(cx)} {f(cy + s * 0.22)} {f(s * 0.28)} #F8FAFC stroke=#64748B width=1.2',
            f'circle {f(cx)} {f(cy - s * 0.17)} {f(s * 0.19)} #F8FAFC stroke=#64748B width=1.2',
            f'rect {f(cx - s * 0.15)} {f(cy - s / 2)} {f(s * 0.3)} {f(s * 0.16)} {c} stroke=#111827 width=1',
            f'circle {f(cx)} {f(cy - s * 0.17)} {f(s * 0.04)} #F97316'], \
        (cx - s * 0.28, cy - s / 2, cx + s * 0.28, cy + s / 2)


def butterfly(cx, cy, s, c):
    r = s * 0.24
    return [f'ellipse {f(cx - r * 0.95)} {f(cy - r * 0.5)} {f(r)} {f(r * 0.85)} {c} stroke=#1F2937 width=1',
            f'ellipse {f(cx + r * 0.95)} {f(cy - r * 0.5)} {f(r)} {f(r * 0.85)} {c} stroke=#1F2937 width=1',
            f'ellipse {f(cx - r * 0.7)} {f(cy + r * 0.7)} {f(r * 0.7)} {f(r * 0.6)} shade({c},-0.25) stroke=#1F2937 width=1',
            f'ellipse {f(cx + r * 0.7)} {f(cy + r * 0.7)} {f(r * 0.7)} {f(r * 0.6)} shade({c},-0.25) stroke=#1F2937 width=1',
            f'rect {f(cx - 1.5)} {f(cy - r * 1.2)} 3 {f(r * 2.5)} #1F2937 radius=1.5'], \
        (cx - r * 1.95, cy - r * 1.35, cx + r * 1.95, cy + r * 1.3)


def duck(cx, cy, s, c):
    return [f'ellipse {f(cx)} {f(cy + s * 0.12)} {f(s * 0.4)} {f(s * 0.22)} {c} stroke=#1F2937 width=1.2',
            f'circle {f(cx + s * 0.22)} {f(cy - s * 0.16)} {f(s * 0.15)} {c} stroke=#1F2937 width=1.2',
            f'polygon #F97316 {f(cx + s * 0.34)} {f(cy - s * 0.2)} {f(cx + s * 0.5)} {f(cy - s * 0.14)} {f(cx + s * 0.34)} {f(cy - s * 0.09)}',
            f'circle {f(cx + s * 0.25)} {f(cy - s * 0.2)} {f(s * 0.03)} #111827'], \
        (cx - s * 0.4, cy - s * 0.31, cx + s * 0.5, cy + s * 0.34)


def umbrella(cx, cy, s, c):
    r = s / 2
    return [f'line {f(cx)} {f(cy - r * 0.3)} {f(cx)} {f(cy + r)} 2 #3F2A14',
            f'sector {f(cx)} {f(cy - r * 0.05)} {f(r)} -90 90 {c} stroke=#1F2937 width=1.2'], \
        (cx - r, cy - r * 1.05, cx + r, cy + r)


def heart(cx, cy, s, c):
    r = s / 2
    return [f'path {c} "M {f(cx)} {f(cy + r * 0.8)} C {f(cx - r * 1.4)} {f(cy - r * 0.1)} {f(cx - r * 0.7)} {f(cy - r * 1.1)} {f(cx)} {f(cy - r * 0.4)} C {f(cx + r * 0.7)} {f(cy - r * 1.1)} {f(cx + r * 1.4)} {f(cy - r * 0.1)} {f(cx)} {f(cy + r * 0.8)} Z" stroke=#450A0A width=1.2'], \
        (cx - r * 0.95, cy - r * 0.85, cx + r * 0.95, cy + r * 0.85)


def lamp(cx, cy, s, c):
    return [f'rect {f(cx - 1.5)} {f(cy - s * 0.3)} 3 {f(s * 0.8)} #1F2937',
            f'circle {f(cx)} {f(cy - s * 0.33)} {f(s * 0.17)} {c} stroke=#1F2937 width=1.2'], \
        (cx - s * 0.17, cy - s / 2, cx + s * 0.17, cy + s / 2)


def window(cx, cy, s, c):
    hw = s * 0.32
    return [f'rect {f(cx - hw)} {f(cy - s * 0.4)} {f(hw * 2)} {f(s * 0.8)} {c} stroke=#111827 width=1.5',
            f'line {f(cx)} {f(cy - s * 0.4)} {f(cx)} {f(cy + s * 0.4)} 1.5 #111827',
            f'line {f(cx - hw)} {f(cy)} {f(cx + hw)} {f(cy)} 1.5 #111827'], \
        (cx - hw, cy - s * 0.4, cx + hw, cy + s * 0.4)


def kite(cx, cy, s, c):
    return [f'line {f(cx)} {f(cy + s * 0.15)} {f(cx - s * 0.15)} {f(cy + s / 2)} 1.2 #374151',
            f'polygon {c} {f(cx)} {f(cy - s / 2)} {f(cx + s * 0.28)} {f(cy - s * 0.12)} {f(cx)} {f(cy + s * 0.15)} {f(cx - s * 0.28)} {f(cy - s * 0.12)} stroke=#1F2937 width=1.2'], \
        (cx - s * 0.28, cy - s / 2, cx + s * 0.28, cy + s / 2)


def apple(cx, cy, s, c):
    r = s * 0.4
    return [f'circle {f(cx)} {f(cy + s * 0.08)} {f(r)} rgrad(0.35,0.3,shade({c},0.4),{c},shade({c},-0.3)) stroke=#1F2937 width=1',
            f'line {f(cx)} {f(cy - r + s * 0.1)} {f(cx + 2)} {f(cy - s / 2)} 2 #5B3716',
            f'ellipse {f(cx + s * 0.14)} {f(cy - s * 0.38)} {f(s * 0.12)} {f(s * 0.06)} #16A34A rot=-25'], \
        (cx - r, cy - s / 2, cx + r, cy + s * 0.08 + r)


def block(cx, cy, s, c):
    h = s / 2
    return [f'rect {f(cx - h)} {f(cy - h)} {f(s)} {f(s)} {c} radius=3 stroke=#1F2937 width=1.2',
            f'rect {f(cx - h * 0.55)} {f(cy - h * 0.55)} {f(s * 0.55)} {f(s * 0.55)} shade({c},0.35) radius=2'], \
        (cx - h, cy - h, cx + h, cy + h)


def moon(cx, cy, s, c):
    r = s / 2
    return [f'circle {f(cx)} {f(cy)} {f(r)} rgrad(0.4,0.35,shade({c},0.3),{c})',
            f'circle {f(cx - r * 0.3)} {f(cy - r * 0.2)} {f(r * 0.18)} alpha(#000000,0.12)',
            f'circle {f(cx + r * 0.3)} {f(cy + r * 0.3)} {f(r * 0.12)} alpha(#000000,0.12)'], \
        (cx - r, cy - r, cx + r, cy + r)


def crab(cx, cy, s, c):
    return [f'ellipse {f(cx)} {f(cy + s * 0.05)} {f(s * 0.3)} {f(s * 0.2)} {c} stroke=#450A0A width=1.2',
            f'circle {f(cx - s * 0.38)} {f(cy - s * 0.22)} {f(s * 0.11)} {c} stroke=#450A0A width=1',
            f'circle {f(cx + s * 0.38)} {f(cy - s * 0.22)} {f(s * 0.11)} {c} stroke=#450A0A width=1',
            f'line {f(cx - s * 0.22)} {f(cy + s * 0.2)} {f(cx - s * 0.34)} {f(cy + s * 0.33)} 2 shade({c},-0.3)',
            f'line {f(cx + s * 0.22)} {f(cy + s * 0.2)} {f(cx + s * 0.34)} {f(cy + s * 0.33)} 2 shade({c},-0.3)',
            f'circle {f(cx - s * 0.1)} {f(cy - s * 0.08)} {f(s * 0.04)} #111827',
            f'circle {f(cx + s * 0.1)} {f(cy - s * 0.08)} {f(s * 0.04)} #111827'], \
        (cx - s * 0.49, cy - s * 0.33, cx + s * 0.49, cy + s * 0.35)


OBJECTS = {name: fn for name, fn in globals().items() if callable(fn) and name not in ('f',)
           and fn.__module__ == __name__ and name not in ('build', 'write', 'scene_commands')}

BRIGHT = ['#EF4444', '#F97316', '#FACC15', '#22C55E', '#06B6D4', '#3B82F6', '#8B5CF6', '#EC4899', '#F8FAFC', '#A16207']


# ----- themes: a backdrop and the objects that belong in each of its bands ---------------------

class Theme:
    def __init__(self, name, backdrop, bands):
        self.name, self.backdrop, self.bands = name, backdrop, bands


def sky_ground(top, bottom, ground_top, ground_bottom, horizon, extra=()):
    return [f'gradient 0 0 {W} {horizon} {top} {bottom}',
            f'gradient 0 {horizon} {W} {H - horizon} {ground_top} {ground_bottom}', *extra]


# Bands: (y from, y to, object kinds with their sizes and colours).
THEMES = [
    Theme('meadow', sky_ground('#7DD3FC', '#E0F2FE', '#4ADE80', '#166534', 150,
                                [f'ellipse 60 170 120 40 #22C55E', f'ellipse 230 165 110 34 #16A34A']),
          [(30, 130, [('cloud', 44, ['#FFFFFF', '#E2E8F0']), ('balloon', 40, BRIGHT[:8]), ('kite', 40, BRIGHT[:8])]),
           (190, 380, [('tree', 52, ['#16A34A', '#65A30D', '#F97316']), ('flower', 40, ['#EC4899', '#EF4444', '#8B5CF6', '#F8FAFC']),
                       ('butterfly', 34, ['#F97316', '#3B82F6', '#EC4899', '#FACC15']), ('house', 54, ['#DC2626', '#2563EB', '#7C3AED']),
                       ('mushroom', 36, ['#DC2626', '#F97316', '#8B5CF6'])])]),
    Theme('harbour', sky_ground('#FDBA74', '#FEF3C7', '#38BDF8', '#1E3A8A', 170,
                                 ['rect 0 330 277 76 #D6A54A', 'ellipse 220 120 34 34 #FDE68A alpha=0.9']),
          [(40, 150, [('cloud', 44, ['#FFFFFF', '#FDE68A']), ('kite', 38, BRIGHT[:8]), ('balloon', 40, BRIGHT[:8])]),
           (200, 310, [('boat', 50, ['#DC2626', '#2563EB', '#F8FAFC', '#FACC15', '#16A34A']), ('fish', 40, ['#F97316', '#FACC15', '#EC4899'])]),
           (345, 395, [('shell', 34, ['#FDA4AF', '#FDE68A', '#F8FAFC']), ('crab', 40, ['#DC2626', '#F97316']), ('rock', 36, ['#78716C', '#A8A29E'])])]),
    Theme('reef', ['gradient 0 0 277 406 #22D3EE #0C4A6E', 'rect 0 350 277 56 #D6A54A',
                   'ellipse 70 350 80 18 #C2954A', 'ellipse 210 355 90 20 #B7893F'],
          [(30, 320, [('fish', 42, ['#F97316', '#FACC15', '#EC4899', '#22C55E', '#8B5CF6', '#F8FAFC']), ('ball', 26, ['#E0F2FE', '#BAE6FD'])]),
           (340, 392, [('shell', 36, ['#FDA4AF', '#FDE68A', '#F8FAFC', '#C4B5FD']), ('crab', 40, ['#DC2626', '#F97316', '#A21CAF']),
                       ('star5', 34, ['#F97316', '#EF4444', '#FACC15']), ('rock', 40, ['#57534E', '#78716C'])])]),
    Theme('night town', sky_ground('#0B1440', '#312E81', '#1F2937', '#030712', 260,
                                    ['rect 20 170 70 100 #1E293B', 'rect 110 140 60 130 #111827', 'rect 190 180 70 90 #1E293B',
                                     'circle 226 52 24 rgrad(0.4,0.35,#FFFFFF,#FEF9C3)']),
          [(30, 130, [('star5', 30, ['#FDE047', '#F8FAFC', '#FDBA74', '#F472B6']), ('cloud', 44, ['#475569', '#64748B']),
                      ('balloon', 40, BRIGHT[:8])]),
           (170, 250, [('window', 30, ['#FDE047', '#FB923C', '#1E3A8A'])]),
           (285, 390, [('lamp', 46, ['#FDE047', '#F8FAFC', '#FB923C']), ('car', 48, ['#DC2626', '#2563EB', '#F8FAFC', '#16A34A']),
                       ('house', 54, ['#7C3AED', '#B91C1C', '#0EA5E9'])])]),
    Theme('desert', sky_ground('#F59E0B', '#FDE68A', '#E7B45A', '#B7791F', 180,
                                ['polygon #C08A3E 40 180 110 90 180 180', 'polygon #A87432 150 180 210 110 270 180']),
          [(30, 80, [('cloud', 44, ['#FFFFFF', '#FEF3C7']), ('balloon', 40, BRIGHT[:8]), ('kite', 38, BRIGHT[:8])]),
           (210, 390, [('cactus', 48, ['#15803D', '#4D7C0F', '#0F766E']), ('rock', 38, ['#78716C', '#A16207', '#57534E']),
                       ('umbrella', 44, ['#DC2626', '#2563EB', '#F8FAFC', '#16A34A']), ('ball', 30, BRIGHT[:8])])]),
    Theme('space', ['gradient 0 0 277 406 #020617 #1E1B4B', 'speckle 0 0 277 406 120 #FFFFFF size=0.5,1.4 seed=7'],
          [(30, 380, [('planet', 48, ['#F97316', '#22D3EE', '#A855F7', '#84CC16', '#F43F5E']), ('star5', 28, ['#FDE047', '#F8FAFC', '#22D3EE']),
                      ('rocket', 48, ['#F8FAFC', '#CBD5E1', '#FDE047']), ('moon', 40, ['#E5E7EB', '#FDE68A', '#FCA5A5'])])]),
    Theme('winter', sky_ground('#94A3B8', '#E2E8F0', '#F8FAFC', '#CBD5E1', 190,
                                ['ellipse 80 200 130 30 #F1F5F9', 'speckle 0 0 277 190 60 #FFFFFF size=0.8,2 seed=11']),
          [(30, 150, [('cloud', 44, ['#F8FAFC', '#CBD5E1']), ('star5', 26, ['#F8FAFC', '#BAE6FD', '#FDE047']), ('balloon', 40, BRIGHT[:8])]),
           (220, 390, [('pine', 54, ['#166534', '#15803D', '#0F766E']), ('snowman', 50, ['#111827', '#DC2626', '#2563EB']),
                       ('house', 54, ['#B91C1C', '#1D4ED8', '#6D28D9']), ('gift', 34, BRIGHT[:8])])]),
    Theme('kitchen', ['gradient 0 0 277 406 #FDE68A #FBBF24', 'rect 0 150 277 10 #92400E', 'rect 0 290 277 116 #A16207',
                      'rect 0 290 277 8 #78350F'],
          [(40, 140, [('bottle', 50, ['#16A34A', '#DC2626', '#2563EB', '#7C3AED']), ('cup', 40, BRIGHT[:8]), ('book', 48, BRIGHT[:8])]),
           (190, 280, [('cup', 40, BRIGHT[:8]), ('bottle', 50, ['#16A34A', '#DC2626', '#2563EB']), ('apple', 36, ['#DC2626', '#84CC16', '#FACC15'])]),
           (310, 390, [('apple', 36, ['#DC2626', '#84CC16', '#FACC15', '#F97316']), ('ball', 30, ['#F97316', '#FACC15'])])]),
    Theme('toy room', ['gradient 0 0 277 406 #C4B5FD #8B5CF6', 'rect 0 130 277 8 #7C2D12', 'rect 0 250 277 8 #7C2D12',
                       'rect 0 330 277 76 #D6A54A'],
          [(60, 120, [('block', 34, BRIGHT[:8]), ('book', 48, BRIGHT[:8]), ('ball', 32, BRIGHT[:8])]),
           (180, 240, [('block', 34, BRIGHT[:8]), ('car', 46, BRIGHT[:8]), ('gift', 36, BRIGHT[:8])]),
           (300, 395, [('ball', 34, BRIGHT[:8]), ('block', 34, BRIGHT[:8]), ('car', 46, BRIGHT[:8]), ('star5', 30, BRIGHT[:8])])]),
    Theme('pond', sky_ground('#A5F3FC', '#ECFEFF', '#86EFAC', '#15803D', 130,
                              ['ellipse 138 270 125 80 #0EA5E9', 'ellipse 138 262 110 64 #38BDF8']),
          [(30, 110, [('cloud', 44, ['#FFFFFF']), ('butterfly', 34, ['#F97316', '#3B82F6', '#EC4899', '#FACC15']), ('kite', 38, BRIGHT[:8])]),
           (225, 310, [('duck', 44, ['#FACC15', '#F8FAFC', '#A16207']), ('fish', 36, ['#F97316', '#FACC15'])]),
           (350, 395, [('flower', 40, ['#EC4899', '#EF4444', '#8B5CF6', '#F8FAFC']), ('mushroom', 34, ['#DC2626', '#F97316']),
                       ('rock', 34, ['#78716C', '#A8A29E'])])]),
    Theme('beach', sky_ground('#38BDF8', '#BAE6FD', '#F3D68A', '#D6A54A', 140,
                               ['rect 0 140 277 60 #0284C7', 'rect 0 196 277 6 #E0F2FE']),
          [(30, 110, [('cloud', 44, ['#FFFFFF']), ('kite', 40, BRIGHT[:8]), ('balloon', 40, BRIGHT[:8])]),
           (230, 395, [('umbrella', 46, ['#DC2626', '#2563EB', '#FACC15', '#16A34A', '#EC4899']), ('ball', 30, BRIGHT[:8]),
                       ('shell', 34, ['#FDA4AF', '#F8FAFC', '#FDE68A']), ('crab', 40, ['#DC2626', '#F97316']),
                       ('star5', 30, ['#F97316', '#EF4444'])])]),
    Theme('autumn', sky_ground('#FDBA74', '#FEF3C7', '#A16207', '#78350F', 170, ['ellipse 140 180 160 30 #B45309']),
          [(30, 120, [('cloud', 44, ['#FFFFFF', '#FED7AA']), ('balloon', 40, BRIGHT[:8]), ('kite', 38, BRIGHT[:8])]),
           (200, 390, [('tree', 52, ['#EA580C', '#DC2626', '#CA8A04', '#65A30D']), ('mushroom', 36, ['#DC2626', '#F8FAFC', '#8B5CF6']),
                       ('apple', 32, ['#DC2626', '#84CC16']), ('pine', 50, ['#166534', '#14532D'])])]),
    Theme('party', ['gradient 0 0 277 406 #1E3A8A #0B1440', 'rect 0 320 277 86 #4C1D95',
                    'speckle 0 0 277 320 40 alpha(#F8FAFC,0.6) size=0.8,2 seed=5'],
          [(30, 200, [('balloon', 42, BRIGHT[:8]), ('star5', 28, ['#FDE047', '#F8FAFC', '#EC4899']), ('heart', 32, ['#EC4899', '#EF4444', '#F8FAFC'])]),
           (230, 395, [('gift', 38, BRIGHT[:8]), ('cup', 38, BRIGHT[:8]), ('ball', 30, BRIGHT[:8]), ('heart', 32, ['#EC4899', '#EF4444'])])]),
    Theme('city', sky_ground('#60A5FA', '#DBEAFE', '#6B7280', '#374151', 300,
                              ['rect 10 110 80 190 #94A3B8', 'rect 100 70 70 230 #64748B', 'rect 180 130 85 170 #94A3B8',
                               'rect 0 345 277 6 #F8FAFC']),
          [(25, 60, [('cloud', 44, ['#FFFFFF']), ('balloon', 40, BRIGHT[:8])]),
           (125, 280, [('window', 28, ['#FDE047', '#38BDF8', '#F8FAFC', '#1E3A8A'])]),
           (315, 395, [('car', 50, ['#DC2626', '#2563EB', '#FACC15', '#16A34A', '#F8FAFC']), ('lamp', 46, ['#FDE047', '#F8FAFC'])])]),
    Theme('orchard', sky_ground('#BAE6FD', '#F0F9FF', '#84CC16', '#3F6212', 160, ['rect 0 300 277 10 #92400E']),
          [(30, 130, [('cloud', 44, ['#FFFFFF']), ('butterfly', 34, ['#F97316', '#3B82F6', '#EC4899']), ('balloon', 40, BRIGHT[:8])]),
           (190, 290, [('tree', 52, ['#16A34A', '#65A30D', '#15803D']), ('apple', 32, ['#DC2626', '#FACC15', '#84CC16'])]),
           (320, 395, [('apple', 32, ['#DC2626', '#FACC15', '#84CC16', '#F97316']), ('flower', 40, ['#EC4899', '#8B5CF6', '#F8FAFC']),
                       ('gift', 34, BRIGHT[:8])])]),
]


def footprint(kind, x, y, s, colour):
    return OBJECTS[kind](x, y, s, colour)[1]


def pad(b, m=MARGIN):
    return (b[0] - m, b[1] - m, b[2] + m, b[3] + m)


def union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def inside(b, box):
    return b[0] >= box[0] and b[1] >= box[1] and b[2] <= box[2] and b[3] <= box[3]


def overlaps(a, b, gap=2):
    return not (a[2] + gap <= b[0] or b[2] + gap <= a[0] or a[3] + gap <= b[1] or b[3] + gap <= a[1])


def ring_box(cx, cy):
    return (cx - RING_W / 2, cy - RING_H / 2, cx + RING_W / 2, cy + RING_H / 2)


def far(a, b):
    """Colours a glance tells apart: some channel differs by at least 110."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return max(abs(x - y) for x, y in zip(ca, cb)) >= 110


def pick_band(theme, rng):
    return rng.choice(theme.bands)


def place(theme, rng, s_scale=1.0):
    lo, hi, kinds = pick_band(theme, rng)
    kind, s, colours = rng.choice(kinds)
    s = s * rng.uniform(0.85, 1.05) * s_scale
    return kind, rng.uniform(30, W - 30), rng.uniform(lo, hi), round(s), rng.choice(colours), colours


def make_pair(n, theme, seed):
    rng = random.Random(seed)
    fixed = []                       # (kind, x, y, s, colour)
    for _ in range(rng.randint(9, 13)):
        kind, x, y, s, c, _ = place(theme, rng)
        fixed.append((kind, round(x), round(y), s, c))
    changes, boxes = [], []
    kinds_of_change = ['add', 'remove', 'recolour', 'move', 'recolour']
    rng.shuffle(kinds_of_change)
    for what in kinds_of_change:
        for _ in range(500):
            kind, x, y, s, c, colours = place(theme, rng, 0.8 if what == 'move' else 0.95)
            x, y = round(x), round(y)
            if s < 30 and what != 'move':
                continue
            a = footprint(kind, x, y, s, c)
            if what == 'move':
                dx, dy = rng.choice([(-1, 0), (1, 0), (0, -1), (0, 1)])
                d = 22
                x2, y2 = x + dx * d, y + dy * d
                b = footprint(kind, x2, y2, s, c)
                span = pad(union(a, b))
                other = (kind, x2, y2, s, c)
            elif what == 'recolour':
                if kind in ('lamp', 'snowman'):     # their colour is too small a part of them
                    continue
                others = [k for k in colours if far(k, c)]
                if not others:
                    continue
                other = (kind, x, y, s, rng.choice(others))
                span = pad(a)
            else:
                other = None
                span = pad(a)
            if span[2] - span[0] > RING_W - 2 or span[3] - span[1] > RING_H - 2:
                continue
            if span[0] < 4 or span[1] < 4 or span[2] > W - 4 or span[3] > H - 4:
                continue
            # The ring is centred on the change; its x offset is whole, so its centre in the
            # picture sits on a half pixel.
            cx = round((span[0] + span[2]) / 2 - 0.5) + 0.5
            cy = round((span[1] + span[3]) / 2)
            box = ring_box(cx, cy)
            if not inside(span, box) or box[0] < 0 or box[1] < 0 or box[2] > W or box[3] > H:
                continue
            if any(overlaps(box, o) for o in boxes):
                continue
            boxes.append(box)
            changes.append((what, (kind, x, y, s, c), other, (cx, cy)))
            break
        else:
            raise RuntimeError(f'pair {n}: no room for a change')
    return fixed, changes


def scene_commands(theme, fixed, changes, version):
    out = list(theme.backdrop)
    for kind, x, y, s, c in fixed:
        out += OBJECTS[kind](x, y, s, c)[0]
    for what, first, second, _ in changes:
        obj = first
        if version == 'diff':
            if what == 'remove':
                continue
            if what in ('recolour', 'move'):
                obj = second
        elif what == 'add':
            continue
        kind, x, y, s, c = obj
        out += OBJECTS[kind](x, y, s, c)[0]
    return out


def build(count=30, seed_base=9100):
    recipe = ['# The spot-the-difference pairs and their ring. Written by tools/puzzles/make_content.py;',
              '# change the generator, not this file.', '',
              'picture spot/ring.png 53 64',
              '  ellipse 26.5 32 23 29 none stroke=#FACC15 width=5 glow=alpha(#FACC15,0.9),3,1.5',
              '  ellipse 26.5 32 23 29 none stroke=#DC2626 width=2.5',
              'end', '']
    rings = {}
    for n in range(1, count + 1):
        theme = THEMES[(n - 1) % len(THEMES)]
        fixed, changes = make_pair(n, theme, seed_base + n * 17)
        for version in ('orig', 'diff'):
            recipe.append(f'picture spot/{version}{n}.png {W} {H}  # {theme.name}')
            recipe += ['  ' + c for c in scene_commands(theme, fixed, changes, version)]
            recipe.append('  rect 0 0 277 406 none stroke=#1C1917 width=3')
            recipe.append('end')
        recipe.append('')
        # Offsets from the screen centre: the right picture's left edge stands 21.5 to the right
        # of it and its top 203 above it.
        rings[n] = [(int(cx + 21.5), int(cy - 203)) for *_, (cx, cy) in changes]
    return '\n'.join(recipe) + '\n', rings
