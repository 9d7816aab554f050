// Seeded random play, as a child (or a monkey) would play: taps, drags and long
// presses anywhere on the visible screen, now and then the back or menu key, with
// short random pauses, and about once per 200 touches a trip to the background
// and back, as a child pressing home and reopening the game, for long soak runs
// (memory, stray warnings, crashes). The
// same seed gives the same run on every machine (our own generator, no standard
// distribution). While it plays the app turns quit requests down, so a back key on
// the home page does not end the run. Depends on Runtime, Gestures and the director's
// visible area; runs on either clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/Runtime.h"

namespace eng::host {

struct MonkeyRun {
    int touches = 0;  // taps + drags + presses
    int taps = 0, drags = 0, presses = 0;
    int backKeys = 0, menuKeys = 0;
    int backgroundTrips = 0;  // background, a short while away, foreground
    int frames = 0;
    std::vector<int> pages;  // page numbers reached, in the order first seen (0 left out)
    long startRssKb = -1, endRssKb = -1;
    int64_t startNodes = 0, endNodes = 0;        // live scene nodes
    int64_t startTextures = 0, endTextures = 0;  // live GL textures
    bool appQuit = false;                        // the app ended during the run (the touches left were not made)

    // One line: "monkey: 20000 touches (...) ...; pages 101 102; RSS 150000 KB -> 151000 KB;
    // nodes 50 -> 52; textures 30 -> 31".
    std::string summary() const;
};

// `progressEvery` > 0: a progress line on stdout every that many touches.
MonkeyRun runMonkey(Runtime& runtime, int touches, uint64_t seed, int progressEvery = 0);

}  // namespace eng::host
