// Browser touches to finger numbers: lowest free number, the mouse's fingers kept
// out, numbers given back on lift, unknown and repeated touches refused.
#include <gtest/gtest.h>

#include "host/web/FingerSlots.h"

using eng::host::FingerSlots;

TEST(FingerSlots, TouchesTakeTheLowestFreeNumberAndGiveItBack) {
    FingerSlots slots;
    EXPECT_EQ(slots.press(1000), 0);
    EXPECT_EQ(slots.press(1001), 1);
    EXPECT_EQ(slots.press(1002), 2);
    // A lift answers with the number it freed, so the caller can still tell which finger went up;
    // after that the touch is unknown.
    EXPECT_EQ(slots.release(1001), 1);
    EXPECT_EQ(slots.find(1001), -1);
    EXPECT_EQ(slots.press(1003), 1) << "the freed number is used again";
    // Touch 1002 keeps number 2 although 1 was freed and taken again: fingers that stay down are
    // not renumbered.
    EXPECT_EQ(slots.find(1002), 2);
    EXPECT_EQ(slots.find(1003), 1);
}

TEST(FingerSlots, TheMouseFingersAreNotGivenToTouches) {
    FingerSlots slots;
    slots.holdForMouse(0, true);
    slots.holdForMouse(1, true);
    EXPECT_EQ(slots.press(7), 2);
    slots.holdForMouse(0, false);
    // Number 0 is free again while the mouse still holds 1, so the next touch gets 0.
    EXPECT_EQ(slots.press(8), 0);
}

TEST(FingerSlots, RepeatedUnknownAndEleventhTouchesAreRefused) {
    FingerSlots slots;
    EXPECT_EQ(slots.release(5), -1) << "a lift of a touch that never went down";
    EXPECT_EQ(slots.press(5), 0);
    EXPECT_EQ(slots.press(5), -1) << "the same touch twice";
    // Touches 6 to 14 are nine more, which makes ten with touch 5. They all fit because the
    // refused repeat of 5 used up no number.
    for (int64_t id = 6; id < 15; ++id) EXPECT_GE(slots.press(id), 0);
    EXPECT_EQ(slots.press(99), -1) << "all ten fingers are down";
    EXPECT_EQ(slots.find(99), -1);
    // Numbers were handed out in order from touch 5 at 0, so touch 9 has 4, and the newcomer
    // inherits it.
    EXPECT_EQ(slots.release(9), 4);
    EXPECT_EQ(slots.press(99), 4);
}
