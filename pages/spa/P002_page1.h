// The tooth-brushing window of the spa: a close-up of the pet's mouth with six
// plaque spots; every pass of the brush head over a spot fades it (spots 1 to 5
// by 8 while above 50, spot 6 by 4), foam follows the brush, and when every spot
// is gone the window celebrates, stores "shuauaFinish" and closes itself, after
// which the spa page starts the rinsing. Once a brushing was finished, later
// windows show the clean mouth behind the spots. Also lends the spa page the
// hair dryer's particle.
// One process-wide holder (sharedP002_page1), never destroyed; the window itself
// belongs to the spa page and is reached only weakly, so a page that is gone is
// never touched. Depends on KzLayerJson, QmModalDialog, the particle system,
// the settings store and KzUtils.
#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace eng {
class Node;
class ParticleSystem;
}  // namespace eng
class KzLayerJson;
class KzSprite;
class QmModalDialog;

class P002_page1 : public eng::Ref {
public:
    static constexpr const char* kDialogFile = "game/json/P002_shuaYa.json";
    static constexpr const char* kFinishedKey = "shuauaFinish";
    static constexpr int kSpots = 6;
    static constexpr int kDialogZOrder = 501;
    static constexpr int kCelebrationTag = 100;

    static P002_page1* sharedP002_page1();

    // Builds a new window for the pet on `page` (z-order 501); every window starts with full plaque.
    void creatShuaYaDialog(eng::Node* page, int petNo);
    void showDialog();
    // Called when the window closes, by the close button or after a finished brushing.
    void registerShuaYaCallBack(std::function<void()> callback) { callback_ = std::move(callback); }
    bool isAllFinish() const { return allFinish; }

    static void saveShuaYaState();
    static bool getShuaYaState();
    // The dryer's warm-air particle on `tool` (z-order -2, tag 123); null when the file is missing.
    static eng::ParticleSystem* addChuiFengParticle(eng::Node* tool);

    // ---- handlers ------------------------------------------------------------------------
    void onTouchMoveing(eng::Node* brush, void* event);
    void onTouchEnd(eng::Node* brush, void* event);
    void closeDialog(eng::Node* button, void* touch);
    void closeDelayDialog();

    // ---- what tests look at ---------------------------------------------------------------------
    int getSpotLevel(int spot) const { return spot >= 1 && spot <= kSpots ? spotLevel[spot - 1] : -1; }
    KzLayerJson* getDialogLayer() const { return dialogLayer.get(); }
    KzLayerJson* getMouthLayer() const { return mouthLayer.get(); }
    QmModalDialog* getDialog() const { return dialog.get(); }
    bool isBrushSoundOn() const { return brushSoundOn; }

private:
    P002_page1() = default;
    bool isFinish() const;
    void startWiggle(KzSprite* brush);
    void celebrate();

    eng::WeakRef<QmModalDialog> dialog;
    eng::WeakRef<KzLayerJson> dialogLayer;
    eng::WeakRef<KzLayerJson> mouthLayer;
    eng::WeakRef<eng::ParticleSystem> bubbles;
    int spotLevel[kSpots] = {255, 255, 255, 255, 255, 255};
    bool brushSoundOn = false;
    unsigned brushSoundId = 0;
    bool celebrated = false;
    bool allFinish = false;
    std::function<void()> callback_;
};
