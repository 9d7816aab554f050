// PageSounds: the effect tables. Numbered runs ("sfx_p001_01" to "_24") are made
// by one helper so each table reads as the list a sound designer would hand over.
#include "pages/base/PageSounds.h"

#include <cstdio>

namespace PageSounds {
namespace {

// Turns short sound keys into lists of file paths for a page to preload. The per-page functions
// fill a fresh vector, through addKeys for irregular names and addRun for numbered ones, and both
// helpers build the path with file. From outside, the per-page lists are reached through
// pageOnceFiles, while the general lists take no page number. Nothing is kept between calls, and
// duplicates are not filtered out.
const char* const kDubNames[] = {"Andie", "Jackie", "Jeffie", "Robbie", "Teenie", "Vickie"};
// The care room's name calls; the tortoise's files are lower case.
const char* const kCallNames[] = {"Andie", "Jackie", "Jeffie", "Robbie", "Vickie", "teenie"};

// Expects a key without folder or extension and can only name mp3 files; alwaysFiles writes its
// paths in full because the camera sound is a wav.
std::string file(const std::string& key) { return "sound/" + key + ".mp3"; }

// "sound/<stem><first..last>.mp3", the number written with `width` digits.
void addRun(std::vector<std::string>& out, const std::string& stem, int first, int last, int width) {
    for (int n = first; n <= last; ++n) {
        char digits[16];
        // The star takes the width from the arguments, so 7 becomes "07" with width 2 and "7" with
        // width 1. The width is a minimum: 10 with width 1 still gives "10".
        std::snprintf(digits, sizeof digits, "%0*d", width, n);
        out.push_back(file(stem + digits));
    }
}

void addKeys(std::vector<std::string>& out, std::initializer_list<const char*> keys) {
    for (const char* k : keys) out.push_back(file(k));
}

// The care room plays giggles and praise from this list, such as "voice_xixi_01" and
// "voice1_nice", which its own list does not name, so dropping a key here reaches beyond the home
// page.
std::vector<std::string> homeFiles() {
    std::vector<std::string> out;
    addKeys(out, {"sfx_title_01",
                  "voice_xixi_01",
                  "voice_xixi_02",
                  "voice_hehe_01",
                  "voice_unhappy_01",
                  "voice_happy_01",
                  "voice_happy_02",
                  "voice_so_comfortable_01",
                  "voice_I_feel_good_01",
                  "voice_wa_ao",
                  "voice_ya",
                  "voice1_xixi_01",
                  "voice1_xixi_02",
                  "voice1_hehe_01",
                  "voice1_unhappy_01",
                  "voice1_happy_01",
                  "voice1_happy_02",
                  "voice1_so_comfortable_01",
                  "voice1_I_feel_good_01",
                  "mainballoon_1",
                  "mainballoon_2",
                  "voice1_nice",
                  "voice1_amazing"});
    return out;
}

std::vector<std::string> petChoiceFiles() {
    std::vector<std::string> out;
    addKeys(out, {"sfx_choose_01"});
    // Six names with three takes each, "DUB_Andie_1" to "DUB_Vickie_3", add 18 files to the single
    // choosing effect.
    for (const char* name : kDubNames) addRun(out, std::string("DUB_") + name + "_", 1, 3, 1);
    return out;
}

std::vector<std::string> careRoomFiles() {
    std::vector<std::string> out;
    addRun(out, "sfx_p001_", 1, 24, 2);
    addKeys(out, {"voice1_music_01", "voice1_music_02", "voice_music_01", "voice_music_02"});
    // These names run straight into the number, "Andie1" to "teenie4", and the spelling differs
    // from kDubNames in one entry, so the two tables cannot be merged.
    for (const char* name : kCallNames) addRun(out, name, 1, 4, 1);
    return out;
}

std::vector<std::string> spaFiles() {
    std::vector<std::string> out;
    addRun(out, "sfx_p002_", 1, 18, 2);
    addKeys(out, {"p002_gargle", "p002_guttation", "p002_drinking"});
    addRun(out, "voice_sneeze_", 1, 3, 2);
    addRun(out, "voice1_sneeze_", 1, 3, 2);
    addKeys(out, {"voice_it_smells_so_good_01", "voice1_it_smells_so_good_01"});
    return out;
}

std::vector<std::string> dressUpFiles() {
    std::vector<std::string> out;
    addRun(out, "sfx_p003_", 1, 3, 2);
    addRun(out, "DUB_boy_", 1, 3, 1);
    addRun(out, "DUB_girl_", 1, 3, 1);
    addKeys(out, {"voice_I_like_it_01", "voice_cool_01", "voice_so_beautiful_01", "voice1_I_like_it_01",
                  "voice1_cool_01", "voice1_so_beautiful_01"});
    return out;
}

std::vector<std::string> showStageFiles() {
    std::vector<std::string> out;
    addRun(out, "sfx_p004_", 1, 6, 2);
    addKeys(out, {"voice_what_a_nice_day_01", "voice_I_love_the_dolphins_01", "voice_wow_it_is_so_crowded_here_01",
                  "voice1_what_a_nice_day_01", "voice1_I_love_the_dolphins_01", "voice1_wow_it_is_so_crowded_here_01"});
    return out;
}

}  // namespace

std::vector<std::string> generalOnceFiles() {
    std::vector<std::string> out;
    // P001 plays "sfx_general_03" from this run when its story card opens.
    addRun(out, "sfx_general_", 1, 7, 2);
    addKeys(out, {"finish"});
    return out;
}

std::vector<std::string> alwaysFiles() { return {"sound/button.mp3", "sound/camera.wav", "sound/close.mp3"}; }

// A new page's effects need a case here as well as a function above; without the case the list
// comes back empty and nothing reports it.
std::vector<std::string> pageOnceFiles(int pageNumber) {
    switch (pageNumber) {
        case 101: return homeFiles();
        case 102: return petChoiceFiles();
        case 103: return careRoomFiles();
        case 104: return spaFiles();
        case 105: return dressUpFiles();
        case 106: return showStageFiles();
        default: return {};
    }
}

}  // namespace PageSounds
