"""Assets the game's pages name that no family makes yet: the care-room, spa,
dress-up and show-stage pictures and the JSON scenes.
The manifest lists them under "pending" with their kind, so the next family to
be written knows its work and the validator can tell "not yet" from "lost".
Patterns keep their %d where the number's range is decided by the page code.

Depends on: nothing (data only).
Never: lists a path that a family already makes (manifest.py drops those).
"""

PENDING = [
    ("game/P001/Tissue.png", "picture"),
    ("game/P001/glove01.png", "picture"),
    ("game/P001/glove02.png", "picture"),
    ("game/P001/goods/bin001.png", "picture"),
    ("game/P001/goods/p1/nailclippers/nailclippers.png", "picture"),
    ("game/P001/goods/p1/nailclippers/nailclippers02.png", "picture"),
    ("game/P001/goods/p1/nailclippers/nailclippers03.png", "picture"),
    ("game/P001/goods/p2/glove.png", "picture"),
    ("game/P001/goods/p2/mirror.png", "picture"),
    ("game/P001/goods/p2/scissor.png", "picture"),
    ("game/P001/goods/p2/scissor02.png", "picture"),
    ("game/P001/goods/p2/tweezers02.png", "picture"),
    ("game/P001/hair/louse.png", "picture"),
    ("game/P001/hair/louse02.png", "picture"),
    ("game/P001/tweezers/worm.png", "picture"),
    ("game/P001/tweezers/worm02.png", "picture"),
    ("game/P001/tweezers/worm_catched.png", "picture"),
    ("game/P001/tweezers/worm_catched02.png", "picture"),
    ("game/P003/choosePage/frame002_01.png", "picture"),
    ("game/P003/choosePage/frame002_01_choose.png", "picture"),
    ("game/P004/bg.png", "picture"),
    ("game/P004/bg02.png", "picture"),
    ("game/P004/bg03.png", "picture"),
    ("game/P004/none.png", "picture"),
    ("game/P004/none02.png", "picture"),
    ("game/P004/none03.png", "picture"),
    ("game/P004/none04.png", "picture"),
    ("game/json/P001_Finger_0.json", "scene"),
    ("game/json/P001_Finger_Game.json", "scene"),
    ("game/json/P001_Finger_Game_Tortoise.json", "scene"),
    ("game/json/P001_Forceps_0.json", "scene"),
    ("game/json/P001_Forceps_Game.json", "scene"),
    ("game/json/P001_Magnifier.json", "scene"),
    ("game/json/P001_Magnifier_Game_0.json", "scene"),
    ("game/json/P004.json", "scene"),
    ("game/json/P004_Next.json", "scene"),
    ("game/json/P004_Select.json", "scene"),
]
