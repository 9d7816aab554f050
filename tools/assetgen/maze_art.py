"""Pictures of the worm maze: a sunny garden behind the maze, the maze board
with its candy-striped hedge walls drawn from the same wall list the physics
shapes are made from, the worm (calm and wriggling), the tweezers (open and
holding the worm), the tray with a worm in it, the pointing hint hand and the
smelly spot.

Depends on: draw, core (seeded randomness).
Never: decides where a wall is (fam_care_maze owns the wall list), or saves.
"""
import math

import core
import draw

HX = draw.hexrgb
WALL_COLOURS = ["#ff6fa8", "#ffb13b", "#3fc7c0", "#9b7bff", "#6fd35a"]


def garden(w, h):
    """Sky, rolling green hills with flowers, a sun in the corner."""
    surf, ctx = draw.canvas(w, h)
    g = __import__("cairo").LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *HX("#8fd8ff"))
    g.add_color_stop_rgb(0.45, *HX("#d6f3ff"))
    g.add_color_stop_rgb(0.46, *HX("#9be36b"))
    g.add_color_stop_rgb(1, *HX("#5fbf45"))
    ctx.rectangle(0, 0, w, h); ctx.set_source(g); ctx.fill()
    ctx.arc(90, 110, 70, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ffe14d"), 6)
    for cx, cy, s in ((300, 120, 1.0), (540, 70, 0.8)):
        for dx, dy, r in ((0, 0, 40), (40, -14, 34), (-40, -8, 30), (76, 4, 26)):
            ctx.new_sub_path()
            ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
        # outline under the fill, so the puffs read as one cloud
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(10); ctx.stroke_preserve()
        ctx.set_source_rgb(1, 1, 1); ctx.fill()
    rnd = core.rng("maze_garden")
    for _ in range(46):
        x, y = rnd.uniform(10, w - 10), rnd.uniform(h * 0.5, h - 10)
        col = HX(rnd.choice(["#ff6fa8", "#ffe14d", "#ffffff", "#b18cff"]))
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(x + 8 * math.cos(a), y + 8 * math.sin(a), 6, 0, 2 * math.pi)
            ctx.set_source_rgb(*col); ctx.fill()
        ctx.arc(x, y, 5, 0, 2 * math.pi); ctx.set_source_rgb(*HX("#ff9f1c")); ctx.fill()
    return surf


def maze_board(w, h, walls, thick, start, goal):
    """The board (w x h, walls in picture pixels, y down): a sandy path with
    stepping-stone dots, walls as outlined candy bars, a flag at the start and a
    flower pot at the goal."""
    surf, ctx = draw.canvas(w, h)
    draw.rounded_rect(ctx, thick / 2, thick / 2, w - thick, h - thick, 18)
    draw.fill_outline(ctx, HX("#ffe6b0"), 4, gloss=False)
    rnd = core.rng("maze_floor")
    for _ in range(140):
        ctx.arc(rnd.uniform(20, w - 20), rnd.uniform(20, h - 20), rnd.uniform(3, 6), 0, 2 * math.pi)
        ctx.set_source_rgba(0.85, 0.68, 0.38, 0.5); ctx.fill()
    sx, sy = start
    ctx.move_to(sx - 30, sy + 40); ctx.line_to(sx - 30, sy - 40)
    ctx.set_source_rgb(*HX("#7a4a22")); ctx.set_line_width(6); ctx.stroke()
    ctx.move_to(sx - 30, sy - 40); ctx.line_to(sx + 10, sy - 28); ctx.line_to(sx - 30, sy - 16); ctx.close_path()
    draw.fill_outline(ctx, HX("#ff4f5e"), 3)
    gx, gy = goal
    draw.star(ctx, gx, gy, 34, 15); draw.fill_outline(ctx, HX("#ffe14d"), 4)
    for i, (x0, y0, x1, y1) in enumerate(walls):
        draw.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, thick / 2)
        draw.fill_outline(ctx, HX(WALL_COLOURS[i % len(WALL_COLOURS)]), 4)
    for x0, y0, x1, y1 in walls:  # white candy stripes along each bar
        ctx.save()
        draw.rounded_rect(ctx, x0 + 3, y0 + 3, x1 - x0 - 6, y1 - y0 - 6, thick / 2 - 3); ctx.clip()
        ctx.set_source_rgba(1, 1, 1, 0.45); ctx.set_line_width(5)
        for k in range(int(x0) - 40, int(x1) + 40, 18):
            ctx.move_to(k, y1); ctx.line_to(k + (y1 - y0), y0)
        ctx.stroke()
        ctx.restore()
    return surf


def worm(wriggle):
    """A pink worm, 96 x 48, with big eyes; wriggling it waves and opens its mouth."""
    surf, ctx = draw.canvas(96, 48)
    amp = 7 if wriggle else 3
    for k in range(5, -1, -1):
        x = 14 + k * 13
        y = 26 + amp * math.sin(k * 1.3)
        ctx.arc(x, y, 12 if k < 5 else 15, 0, 2 * math.pi)
        draw.fill_outline(ctx, HX("#ff8fb8") if k % 2 else HX("#ff7aa8"), 3)
    hx, hy = 14 + 5 * 13, 26 + amp * math.sin(5 * 1.3)
    draw.eye(ctx, hx - 4, hy - 4, 5, width=2)
    draw.eye(ctx, hx + 6, hy - 4, 5, width=2)
    if wriggle:
        ctx.arc(hx + 1, hy + 7, 3.5, 0, 2 * math.pi); ctx.set_source_rgb(*HX("#8a2040")); ctx.fill()
    else:
        ctx.arc(hx + 1, hy + 4, 4, 0.3, math.pi - 0.3); ctx.set_source_rgb(*draw.OUTLINE)
        ctx.set_line_width(2); ctx.stroke()
    return surf


def tweezers(holding):
    """Shiny blue tweezers, 360 x 160, tips at (10, 20), the handle down right;
    holding, the tips are pressed together round a little worm."""
    surf, ctx = draw.canvas(360, 160)
    spread = 0 if holding else 18
    for side in (-1, 1):
        ctx.move_to(340, 140)
        ctx.line_to(12, 20 + side * spread * 0.5 + (side * 4 if holding else 0))
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(20); ctx.stroke()
        ctx.move_to(340, 140)
        ctx.line_to(12, 20 + side * spread * 0.5 + (side * 4 if holding else 0))
        ctx.set_source_rgb(*HX("#7fc8ff" if side < 0 else "#5aa9ee")); ctx.set_line_width(12); ctx.stroke()
    ctx.arc(338, 138, 16, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ffd23f"), 4)
    for x, y in ((230, 98), (260, 110)):
        draw.rounded_rect(ctx, x - 14, y - 8, 28, 16, 6); draw.fill_outline(ctx, HX("#ff6fa8"), 3, gloss=False)
    if holding:
        ctx.save(); ctx.translate(4, 8); ctx.scale(0.45, 0.45)
        ctx.set_source_surface(worm(True), 0, 0); ctx.paint()
        ctx.restore()
    return surf


def tray(with_worm):
    surf, ctx = draw.canvas(240, 110)
    draw.ellipse(ctx, 120, 66, 112, 38); draw.fill_outline(ctx, HX("#c9d6e3"), 5)
    draw.ellipse(ctx, 120, 60, 92, 26); draw.fill_outline(ctx, HX("#eef4fa"), 4, gloss=False)
    if with_worm:
        ctx.set_source_surface(worm(False), 72, 34); ctx.paint()
    return surf


def pointer_hand():
    """A white-gloved hand pointing up-left, 110 x 110."""
    surf, ctx = draw.canvas(110, 110)
    ctx.save(); ctx.translate(55, 55); ctx.rotate(-0.6)
    draw.rounded_rect(ctx, -9, -50, 18, 50, 9); draw.fill_outline(ctx, (1, 1, 1), 5)
    draw.rounded_rect(ctx, -26, -8, 52, 50, 18); draw.fill_outline(ctx, (1, 1, 1), 5)
    ctx.restore()
    return surf


def stink_cloud(seed):
    """A faint green cloud, 130 x 110: the place of a smelly spot (the page
    hides it and shows fireflies there)."""
    surf, ctx = draw.canvas(130, 110)
    rnd = core.rng(seed)
    for _ in range(7):
        ctx.arc(rnd.uniform(35, 95), rnd.uniform(35, 75), rnd.uniform(18, 30), 0, 2 * math.pi)
        ctx.set_source_rgba(0.55, 0.8, 0.2, 0.45); ctx.fill()
    return surf


def clear(w, h):
    surf, _ = draw.canvas(w, h)
    return surf
