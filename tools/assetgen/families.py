"""The list of asset families, in the order a full run builds them.

Depends on: every fam_* module.
Never: draws or writes anything itself.
"""
import fam_care
import fam_care_battle
import fam_care_maze
import fam_care_tools
import fam_chrome
import fam_dialog
import fam_dress
import fam_dressup_page
import fam_particles
import fam_sounds
import fam_pets
import fam_props
import fam_scenes
import fam_spa
import fam_show

FAMILIES = {
    "chrome": fam_chrome.generate,
    "dialog": fam_dialog.generate,
    "particles": fam_particles.generate,
    "sounds": fam_sounds.generate,
    "pets": fam_pets.generate,
    "props": fam_props.generate,
    "scenes": fam_scenes.generate,
    "dress": fam_dress.generate,
    "care": fam_care.generate,
    "care_tools": fam_care_tools.generate,
    "spa": fam_spa.generate,
    "care_maze": fam_care_maze.generate,
    "care_battle": fam_care_battle.generate,
    "dressup_page": fam_dressup_page.generate,
    "show": fam_show.generate,
}
