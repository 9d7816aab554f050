// The two screen-scale globals every page reads: TO_SCALE_WIDTH (how much of the
// 768-point design width the screen really shows) and TO_SCALE_HEIGHT (always 1).
// Set once at launch from the director's visible size; pages only read them.
// Depends on nothing; must never read the director itself, so pages and tests can
// include it without a GL context.
#pragma once

// The width of the design area in points; the design height is kDesignHeight.
constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1363.0f;

extern float TO_SCALE_WIDTH;   // visible width / 768; 1.0 until launch
extern float TO_SCALE_HEIGHT;  // 1.0, never changed

// visible width / 768, or 1.0 (with a log line) for a width that is not a positive number.
float scaleWidthForVisibleWidth(float visibleWidth);
