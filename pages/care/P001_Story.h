// P001_Story: the story card that opens the care room: the pet in the plot's
// costume, its name plate and its spoken story line, closed by the button or
// by itself after 7 s, which tells the room and closes the card's dialog.
// Depends on KzLayer, KzLayerJson, QmModalDialog (its parent), KzUtils and the
// room's P001 (plot, pet, storyWndClose). Reaches the room weakly; main thread only.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "toolkit/nodes/KzLayer.h"

class KzLayerJson;
class P001;

class P001_Story : public KzLayer {
public:
    static constexpr int kPlotCount = 4;
    static constexpr float kAutoCloseSeconds = 7.0f;
    static constexpr float kCardScale = 0.95f;
    static constexpr int kCloseTouchPriority = -999;
    static const char* const g_json[kPlotCount];

    static P001_Story* create();
    bool init() override;
    ~P001_Story() override;

    virtual void initWithJson(const char* file);
    virtual void initHead();
    virtual void initName();
    virtual void initCloseBtn();
    virtual void playMusic();
    virtual P001* getShowScene();
    virtual void setShowScene(P001* room);
    void onTimerCloseWnd(float dt);
    void onBtnCloseClicked(eng::Node* node, void* data);

    // The file names and the story line by plot (0..3; another plot counts as 0
    // for the pictures and plays no line) and pet tag (1..6).
    static std::string headFile(int plot, int tag);
    static std::string nameFile(int plot, int tag);
    static std::string storyLine(int plot, int tag);

    KzLayerJson* getJson() const { return json; }
    unsigned getVoiceId() const { return voiceId; }

protected:
    ENG_CREATABLE
    P001_Story() = default;

private:
    void closeCard();

    eng::WeakRef<P001> showScene;
    KzLayerJson* json = nullptr;
    unsigned voiceId;
};
