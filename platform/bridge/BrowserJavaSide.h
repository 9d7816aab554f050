// The Java side in a web page: the desktop stand-ins (adverts as placeholder cards,
// the launch picture, settings-backed device queries), with what a
// browser does itself: a web link opens in a new tab (http and https only), an
// e-mail becomes a mailto: link with the photo offered as a download, and a picture
// saved to the album is offered as a download. A quit request is turned down: a
// page cannot close its tab, and a stopped game would leave a dead page (the player
// closes the tab). Depends on DesktopJavaSide, MailtoLink and emscripten; built
// only for the browser. Never runs page script
// from a payload: links and file names reach the page as plain strings.
#pragma once

#include "platform/bridge/DesktopJavaSide.h"

class BrowserJavaSide : public DesktopJavaSide {
public:
    explicit BrowserJavaSide(KzNativeSide* native = nullptr) : DesktopJavaSide(native) { setDeclinesQuit(true); }

    bool callVoid(int action, const std::string& payload) override;
};
