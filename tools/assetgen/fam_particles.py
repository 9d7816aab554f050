"""Particle effects: the particle-designer property lists under particles/ and
their small textures.

Each effect is described by a short dict of what differs from the defaults
below; textureFileName is relative to the property list's own folder.
Depends on: draw, plist, core.
Never: writes an effect that runs forever without a cap on its particles
(maxParticles bounds every one).
"""
import math

import core
import draw
import plist

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771

DEFAULTS = {
    "maxParticles": 60, "duration": 0.3, "emitterType": 0,
    "angle": 90.0, "angleVariance": 180.0, "speed": 150.0, "speedVariance": 50.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "particleLifespan": 0.8, "particleLifespanVariance": 0.2,
    "startParticleSize": 32.0, "startParticleSizeVariance": 8.0,
    "finishParticleSize": 8.0, "finishParticleSizeVariance": 4.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
}

# name: (texture, colour start rgba, colour finish rgba, start variance rgba, overrides)
EFFECTS = {
    # a home-page bubble pops into a ring of droplets
    "balloon": ("bubble_drop", (0.7, 0.9, 1, 1), (1, 1, 1, 0), (0.2, 0.1, 0, 0),
                dict(maxParticles=40, duration=0.1, speed=260, speedVariance=80,
                     particleLifespan=0.5, startParticleSize=34, finishParticleSize=10,
                     gravityy=-300)),
    # soap bubbles drifting up from the washed fur
    "bubble1": ("bubble_drop", (1, 1, 1, 0.9), (0.8, 0.95, 1, 0), (0, 0.1, 0.1, 0.1),
                dict(maxParticles=30, duration=-1.0, emissionRate=15, angle=90, angleVariance=30,
                     speed=80, speedVariance=30, gravityy=40, particleLifespan=1.6,
                     startParticleSize=40, startParticleSizeVariance=16, finishParticleSize=30,
                     sourcePositionVariancex=40, sourcePositionVariancey=20)),
    # warm puffs of air from the hair dryer, blown sideways
    "dryer": ("puff", (1, 0.95, 0.85, 0.7), (1, 1, 1, 0), (0, 0, 0, 0.1),
              dict(maxParticles=50, duration=-1.0, emissionRate=40, angle=270, angleVariance=12,
                   speed=320, speedVariance=60, particleLifespan=0.6, startParticleSize=28,
                   finishParticleSize=70, rotationEnd=180, rotationEndVariance=90)),
    # face powder dusting down from the puff
    "fendi": ("puff", (1, 0.85, 0.8, 0.8), (1, 0.95, 0.9, 0), (0.05, 0.05, 0.05, 0.1),
              dict(maxParticles=60, duration=-1.0, emissionRate=45, angle=270, angleVariance=40,
                   speed=60, speedVariance=30, gravityy=-60, particleLifespan=1.0,
                   startParticleSize=24, finishParticleSize=48, sourcePositionVariancex=30)),
    # the greenish glowing cloud that marks a smelly spot, swirling in place
    "firefly": ("glow", (0.75, 0.95, 0.3, 1), (0.45, 0.75, 0.1, 0), (0.1, 0.1, 0.1, 0),
                dict(maxParticles=24, duration=-1.0, emitterType=1, maxRadius=160,
                     maxRadiusVariance=60, minRadius=40, rotatePerSecond=30,
                     rotatePerSecondVariance=20, particleLifespan=3.0, particleLifespanVariance=1.0,
                     startParticleSize=22, finishParticleSize=10,
                     blendFuncDestination=GL_ONE)),
    # a burst of coloured stars when an outfit changes
    "fireworks": ("star", (1, 0.8, 0.3, 1), (1, 0.3, 0.8, 0), (0.3, 0.5, 0.5, 0),
                  dict(maxParticles=80, duration=0.15, speed=380, speedVariance=120,
                       gravityy=-250, particleLifespan=0.9, startParticleSize=40,
                       finishParticleSize=12, rotationEnd=360, rotationEndVariance=180,
                       blendFuncDestination=GL_ONE)),
    # sparkles when a task is done
    "magic": ("sparkle", (1, 1, 0.6, 1), (0.6, 0.8, 1, 0), (0.2, 0.2, 0.4, 0),
              dict(maxParticles=70, duration=0.4, speed=200, speedVariance=90,
                   tangentialAcceleration=120, particleLifespan=1.0, startParticleSize=44,
                   finishParticleSize=6, rotationEnd=270, blendFuncDestination=GL_ONE)),
    # a small glow that trails the progress bar's head
    "progressEffect": ("glow", (1, 0.9, 0.4, 1), (1, 0.5, 0.2, 0), (0, 0.1, 0, 0),
                       dict(maxParticles=30, duration=-1.0, emissionRate=30, speed=40,
                            speedVariance=20, particleLifespan=0.6, startParticleSize=30,
                            finishParticleSize=6, sourcePositionVariancey=10,
                            blendFuncDestination=GL_ONE)),
    # the perfume bottles' mist; the spa tints each bottle's at run time
    **{"Perfume_%d" % k: ("sparkle", rgba, (1, 1, 1, 0), (0.1, 0.1, 0.1, 0),
                         dict(maxParticles=50, duration=-1.0, emissionRate=35, angle=150,
                              angleVariance=20, speed=160, speedVariance=40, gravityy=-30,
                              particleLifespan=0.9, startParticleSize=26, finishParticleSize=10,
                              rotationEnd=180, blendFuncDestination=GL_ONE))
       for k, rgba in ((1, (0.3, 1, 0.3, 1)), (2, (0.6, 1, 0.2, 1)), (3, (1, 0.5, 0.8, 1)),
                       (4, (0.6, 0.6, 1, 1)))},
    # the shower head's spray: drops fanning downwards and falling
    "shower1": ("drop", (0.75, 0.9, 1, 0.95), (0.6, 0.85, 1, 0.2), (0.05, 0.05, 0, 0),
                dict(maxParticles=120, duration=-1.0, emissionRate=150, angle=270,
                     angleVariance=14, speed=420, speedVariance=60, gravityy=-600,
                     particleLifespan=0.7, particleLifespanVariance=0.1, startParticleSize=20,
                     finishParticleSize=16, sourcePositionVariancex=18)),
}

# ---- textures (64 px, white-ish so the colours above tint them) -------------

def _tex_bubble_drop(ctx, s):
    ctx.arc(s / 2, s / 2, s / 2 - 4, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.35); ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1); ctx.set_line_width(4); ctx.stroke()
    draw.highlight(ctx, s * 0.36, s * 0.32, 8, 5, 1.0)

def _tex_puff(ctx, s):
    draw.radial_glow(ctx, s / 2, s / 2, s / 2, (1, 1, 1), 0.9, 0.4)

def _tex_glow(ctx, s):
    draw.radial_glow(ctx, s / 2, s / 2, s / 2, (1, 1, 1), 1.0, 0.12)

def _tex_star(ctx, s):
    draw.star(ctx, s / 2, s / 2 + 2, s / 2 - 3, s / 5)
    ctx.set_source_rgb(1, 1, 1); ctx.fill()

def _tex_sparkle(ctx, s):
    draw.radial_glow(ctx, s / 2, s / 2, s / 3, (1, 1, 1), 0.8)
    draw.star(ctx, s / 2, s / 2, s / 2 - 1, s / 14, points=4, rot=0)
    ctx.set_source_rgb(1, 1, 1); ctx.fill()

def _tex_drop(ctx, s):
    ctx.move_to(s / 2, 4)
    ctx.curve_to(s * 0.8, s * 0.45, s * 0.82, s * 0.62, s * 0.82, s * 0.66)
    ctx.arc(s / 2, s * 0.66, s * 0.32, 0, math.pi)
    ctx.curve_to(s * 0.18, s * 0.62, s * 0.2, s * 0.45, s / 2, 4)
    ctx.set_source_rgba(1, 1, 1, 0.95); ctx.fill()
    draw.highlight(ctx, s * 0.4, s * 0.62, 4, 7, 0.9, 0.3)

TEXTURES = {"bubble_drop": _tex_bubble_drop, "puff": _tex_puff, "glow": _tex_glow,
            "star": _tex_star, "sparkle": _tex_sparkle, "drop": _tex_drop}

def _colour(prefix, rgba):
    return {prefix + c: float(v) for c, v in zip(("Red", "Green", "Blue", "Alpha"), rgba)}

def effect_dict(name, tex, start, finish, var, overrides):
    d = dict(DEFAULTS)
    d["configName"] = name
    d.update(_colour("startColor", start))
    d.update(_colour("startColorVariance", var))
    d.update(_colour("finishColor", finish))
    d.update(_colour("finishColorVariance", (0, 0, 0, 0)))
    d.update({k: (float(v) if isinstance(DEFAULTS.get(k, 0.0), float) else v)
              for k, v in overrides.items()})
    # the designer tool spells this one key with a capital; write both spellings
    d["FinishParticleSizeVariance"] = d["finishParticleSizeVariance"]
    d["textureFileName"] = tex + ".png"
    return d

def generate():
    for tex, painter in TEXTURES.items():
        surf, ctx = draw.canvas(64, 64)
        painter(ctx, 64)
        draw.save(surf, "particles/%s.png" % tex)
    for name, (tex, start, finish, var, over) in EFFECTS.items():
        d = effect_dict(name, tex, start, finish, var, over)
        core.write_text("particles/%s.plist" % name, plist.dumps(d), "particles",
                        texture="particles/%s.png" % tex)
