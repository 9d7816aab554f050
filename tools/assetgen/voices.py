"""What every voice key says and in which voice. Girls' keys begin "voice_",
boys' "voice1_"; each pet has its own voice for its name lines.

Depends on: nothing (data only); fam_sounds speaks them with espeak-ng.
Never: gives a line longer than the page waits for (a story card closes after
7 s, so every story line stays well under that).
"""

GIRL = ("en-us+f4", 92, 165)   # espeak voice, pitch 0-99, words per minute
BOY = ("en-us+m3", 88, 170)

# pet name -> (espeak voice, pitch, speed); the six pets sound different
PETS = {
    "Jackie": ("en-us+m3", 80, 170),   # dog, boy
    "Vickie": ("en-us+f2", 95, 165),   # cat, girl
    "Jeffie": ("en-us+m4", 90, 180),   # monkey, boy
    "Teenie": ("en-us+f4", 99, 160),   # rabbit, girl
    "Robbie": ("en-us+m1", 70, 140),   # tortoise, boy
    "Andie": ("en-us+f3", 88, 170),    # raccoon, girl
}
SPECIES = {"Jackie": "puppy", "Vickie": "kitty", "Jeffie": "monkey",
           "Teenie": "bunny", "Robbie": "tortoise", "Andie": "raccoon"}

# stem after "voice_" / "voice1_" -> words
PAIRED = {
    "xixi_01": "Hee hee hee!", "xixi_02": "Tee hee!", "hehe_01": "Heh heh heh!",
    "unhappy_01": "Oh no... I don't like that.", "happy_01": "Yay!", "happy_02": "Hooray!",
    "so_comfortable_01": "So comfortable!", "I_feel_good_01": "I feel good!",
    "music_01": "La la la la!", "music_02": "Doo be doo be doo!",
    "sneeze_01": "Ah... choo!", "sneeze_02": "Ah, ah, choo!", "sneeze_03": "Achoo!",
    "it_smells_so_good_01": "Mmm, it smells so good!",
    "I_like_it_01": "I like it!", "cool_01": "Cool!", "so_beautiful_01": "So beautiful!",
    "what_a_nice_day_01": "What a nice day!",
    "I_love_the_dolphins_01": "I love the dolphins!",
    "wow_it_is_so_crowded_here_01": "Wow, it is so crowded here!",
}
GIRL_ONLY = {"voice_wa_ao": "Wow!", "voice_ya": "Yeah!"}
BOY_ONLY = {"voice1_nice": "Nice!", "voice1_amazing": "Amazing!"}

DRESS = {1: "Do I look good?", 2: "I love my new clothes!", 3: "Ta da! How about this?"}
GREET = {1: "Hi! I'm {n}!", 2: "Pick me, pick me!", 3: "Let's play together!"}
STORY = {
    1: "Hi, I'm {n} the {s}! I played in the mud all day. Can you give me a bath?",
    2: "Oh, my fur is so itchy! Something is tickling me. Please help!",
    3: "My tummy feels funny today. Will you take care of me?",
    4: "I got so messy at the park! Let's get clean together!",
}


def lines():
    """Every voice key -> (text, voice, pitch, speed)."""
    out = {}
    for stem, words in PAIRED.items():
        out["voice_" + stem] = (words,) + GIRL
        out["voice1_" + stem] = (words,) + BOY
    out.update({k: (w,) + GIRL for k, w in GIRL_ONLY.items()})
    out.update({k: (w,) + BOY for k, w in BOY_ONLY.items()})
    for i, words in DRESS.items():
        out["DUB_boy_%d" % i] = (words,) + BOY
        out["DUB_girl_%d" % i] = (words,) + GIRL
    for name, voice in PETS.items():
        for i, words in GREET.items():
            out["DUB_%s_%d" % (name, i)] = (words.format(n=name),) + voice
        # the rabbit's story files are named in lower case
        stem = "teenie" if name == "Teenie" else name
        for i, words in STORY.items():
            out["%s%d" % (stem, i)] = (words.format(n=name, s=SPECIES[name]),) + voice
    return out
