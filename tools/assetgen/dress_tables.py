"""The dress-up file table: which pictures exist in each clothes and accessory slot
folder, exactly as the game's own table lists them (pages/core/GameManagerTables.cpp;
test_dress.py checks the two agree). Shared by the generator and the pet model's
test fixtures. Depends on nothing; never writes a file.
"""

# The pictures that exist in each slot folder, as the game's file table lists
# them (it cannot list packed assets at run time): NNN is item NNN's only piece
# in that slot, NNN_MM piece MM of item NNN.
CLOTHES_FILES = {
    "arml1": "002_02 004_04 005_05 008_05 011_04 013_01 016_01 026_01",
    "arml2": "008_04 011_05 023_04 024_02",
    "arml3": "",
    "armr1": "002_03 004_02 005_06 008_02 011_02 013_02",
    "armr2": "008_01 011_01",
    "armr3": "",
    "body": "001_03 002 003_03 004_03 005 006_01 007_01 008_03 009_01 010_03 011 012_01 013_04 014 "
            "015_01 016_01 017_01 018 020_02 022_01 023 024 026_03",
    "body_b": "004_01 005_02 006_02 010_01 012_02 016_03",
    "Bottoms": "002_04 003_02 007_02 009_02 010_02 013_03 015_02 016_02 019 020_01 021 022_02 023_03 "
               "024_01 025 026_02",
    "Bottoms_b": "007_03 026_04",
}
ACCESSORY_FILES = {
    "arml1": "014_01 022_01",
    "arml2": "017_01",
    "arml3": "001 011 023",
    "armr1": "",
    "armr2": "",
    "armr3": "003 004 005 006 007 008 009 010 012 015 016 024 026",
    "body": "014 017 019 020 021 022 025",
    "face": "002 013 018",
}
