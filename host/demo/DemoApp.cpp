// The demo application's lifecycle.
#include "host/demo/DemoApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "host/demo/DemoScene.h"

namespace eng::host {

// Starts the demo at 60 frames a second with looping music, then ties both to the application's
// lifecycle. Going to the background stops the animation and then pauses the director; coming back
// undoes those two steps in reverse order, and the music follows each time.
bool DemoApp::launch() {
    Director& d = Director::instance();
    d.setAnimationInterval(1.0 / 60.0);
    d.runWithScene(DemoLayer::scene());
    AudioEngine::instance().playBackgroundMusic("sound/background1.mp3", true);
    return true;
}

void DemoApp::enterBackground() {
    Director& d = Director::instance();
    d.stopAnimation();
    d.pause();
    AudioEngine::instance().pauseBackgroundMusic();
}

void DemoApp::enterForeground() {
    Director& d = Director::instance();
    d.resume();
    d.startAnimation();
    AudioEngine::instance().resumeBackgroundMusic();
}

std::unique_ptr<App> createApplication() { return std::make_unique<DemoApp>(); }

}  // namespace eng::host
