// The pet choice (102): six pet buttons; a tap makes the pet wobble, says one of
// its three recorded lines (never the same one twice in a row) and, 0.3 s later,
// zooms up a confirmation window with the pet's picture. "Yes" clears the care
// room's story plot and fades into the care room; "no" stops the line and closes
// the window. The tapped pet is stored as the chosen pet at once.
// Depends on PBase, KzLayerJson, QmModalDialog, the care room's plot (CarePlot),
// the pet tables of pages/core (line prefixes),
// PageFlow and KzUtils. Ignores pet taps while a window is open or opening and
// never opens two windows at once.
#pragma once

#include <string>

#include "pages/base/PBase.h"

class KzLayerJson;
class QmModalDialog;

class SelectScene : public PBase {
public:
    static constexpr const char* kSceneFile = "game/json/selectScene.json";
    static constexpr const char* kDialogFile = "game/json/chooseDialog.json";
    static constexpr int kPetCount = 6;
    static constexpr int kLinesPerPet = 3;
    static constexpr int kDialogZOrder = 500;
    static constexpr int kTagYes = 1;
    static constexpr int kTagNo = 2;
    static constexpr float kDialogDelaySeconds = 0.3f;

    static SelectScene* create();
    bool init() override;
    int getPageNumber() override { return 102; }

    // ---- handlers ---------------------------------------------------------------------
    void selectBtnClick(eng::Node* pet, void* touch);
    void butSelectBtnClick(eng::Node* button, void* touch);
    void showDialog();

    void selectEffect(int tag);
    void playSelectEffect(int tag);

    // The name of a pet ("Jackie" for 1), or "" for a tag outside 1 to 6.
    static std::string petName(int tag);

    // ---- what tests look at --------------------------------------------------------------
    bool isBusy() const { return busy; }
    unsigned getVoiceId() const { return voiceId; }
    // The line index (0 to 2) last played for the pet, or -1 before its first line.
    int getLastVoice(int tag) const;
    KzLayerJson* getChooseDialogScene() const { return chooseDialogScene; }
    QmModalDialog* getChooseDialog() const { return chooseDialog; }

protected:
    ENG_CREATABLE
    SelectScene() = default;

private:
    bool busy = false;
    unsigned voiceId = 1;
    // -1: no line yet, so any of the three may come first.
    int lastVoice[kPetCount] = {-1, -1, -1, -1, -1, -1};
    // The newest window; the page's tree owns both (earlier ones stay hidden).
    KzLayerJson* chooseDialogScene = nullptr;
    QmModalDialog* chooseDialog = nullptr;
};
