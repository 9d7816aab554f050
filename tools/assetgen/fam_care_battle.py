"""The care room's sprayer and germ battle: the tool scene
"P001_Sterilization.json" with three trembling "bacterial_N" germs on the pet
(one scene serves every pet: the germs sit on the arms and the tummy, which
every pet has at the same place of its mark), the sprayer in the hand and the
spray mark, and the battle window "P001_Sterilization_Game.json" ("warrior",
"bacterial", "bg", "pointer", "btnAttack", "btnClose") with its pictures under
game/P001/game_bacteria/. The fighters, the glow ball, the win badge and the
beam frames are the props family's skeletons.

The battle's layout decides its rules' distances: the strip runs from the
germ's mark to 20 short of the guard's and the ball starts in its middle, so
the ball drifts 150 to lose (80 from the guard) and is pushed back 150 to win
(60 from the germ): seven and a half seconds without a tap, five seconds at
five taps a second.
Layout in design points, y up, root panels at (0, 0) as in fam_care.
Depends on: battle_art, fam_care (the pet's mark, the close button and the
scene writer), scenedoc, draw, core.
Never: renames a key the sprayer or the battle looks up (KEYS).
"""
import battle_art as art
import draw
import fam_care
import scenedoc as sd

W, H = fam_care.W, fam_care.H
P, G = "game/P001/", "game/P001/game_bacteria/"
CLOSE, CLOSE_S = P + "btnClose.png", P + "btnClose_s.png"

KEYS = {
    "P001_Sterilization.json": {},
    "P001_Sterilization_Game.json": {"warrior": "ImageView", "bacterial": "ImageView", "bg": "ImageView",
                                     "pointer": "ImageView", "btnAttack": "Button", "btnClose": "Button"},
}
fam_care.KEYS.update(KEYS)  # the shared scene writer checks these keys too

# germs on the pet, as offsets from its mark: the left arm, the right arm, the tummy
GERMS = [(-140, -175), (140, -165), (0, -205)]

# the fight: the arena's centre and size, the two fighters' marks, the attack button
ARENA, ARENA_SIZE = (384, 760), (720, 520)
GERM_MARK, GUARD_MARK = (180, 670), (620, 650)   # bodies centred on the strip
ATTACK = (384, 300)
# the hand's fingertip is 30 left of and 56 above its picture's centre
POINTER = (ATTACK[0] + 20 + 30, ATTACK[1] - 20 - 56)


def _save(surf, rel, **kw):
    draw.save(surf, rel, **kw)
    return rel


def tool_scene():
    _save(art.sprayer(), P + "disinfector02.png")
    _save(art.spray_mark(), P + "disinfector03.png")
    germs = [_save(art.germ_on_pet(k), P + "goods/bacteria%d.png" % (k + 1)) for k in range(3)]
    children = [sd.image("bacterial_%d" % (k + 1), fam_care._at(o), germs[k], z=1) for k, o in enumerate(GERMS)]
    fam_care._write("P001_Sterilization.json", fam_care._root(children))


def battle():
    back = _save(art.backdrop(W, H), G + "back.png")
    board = _save(art.arena(*ARENA_SIZE), G + "arena.png")
    title = _save(art.title_ribbon(520, 110, "GERM BATTLE"), G + "title.png")
    mark = _save(art.clear(40, 40), G + "mark.png", transparent=True)
    attack = _save(art.attack_button(False), G + "btnAttack.png")
    attack_s = _save(art.attack_button(True), G + "btnAttack_s.png")
    hand = _save(art.hint_hand(False), G + "hand01.png")
    _save(art.hint_hand(True), G + "hand02.png")
    _save(art.result(True), G + "win.png")
    _save(art.result(False), G + "lose.png")
    root = fam_care._root([
        sd.image("back", (W / 2, H / 2), back),
        # The title and the close button side by side inside what a tall phone
        # (x 69..698) and a 3:4 tablet (y 170..1193) both show.
        sd.image("title", (345, 1130), title, z=1),
        sd.image("bg", ARENA, board, z=1),
        sd.image("bacterial", GERM_MARK, mark, z=2),
        sd.image("warrior", GUARD_MARK, mark, z=2),
        sd.button("btnAttack", ATTACK, attack, pressed=attack_s, z=5),
        sd.image("pointer", POINTER, hand, z=6),
        sd.button("btnClose", (626, 1130), CLOSE, pressed=CLOSE_S, scale=0.8, z=20),
    ])
    fam_care._write("P001_Sterilization_Game.json", root)


def generate():
    tool_scene()
    battle()
