// The page numbers every page answers from getPageNumber(), and the fade lengths
// of the page switches. Header only; depends on nothing.
#pragma once

constexpr int kPageHome = 101;
constexpr int kPagePetChoice = 102;
constexpr int kPageCareRoom = 103;
constexpr int kPageSpa = 104;
constexpr int kPageDressUp = 105;
constexpr int kPageShowStage = 106;
constexpr int kPageBaseDefault = 107;  // also the spa sub-pages and SceneManage
constexpr int kPageLoading = 108;
constexpr int kPageDeveloper = 109;

constexpr float kPageFadeSeconds = 1.0f;   // next, back, start, pet confirmed
constexpr float kShortFadeSeconds = 0.5f;  // home, the loading page, the developer pages
