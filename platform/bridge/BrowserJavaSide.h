// The Java side in a web page: the desktop stand-ins (adverts as placeholder cards,
// the launch picture, the quit answer, settings-backed device queries), with what a
// browser does itself: a web link opens in a new tab (http and https only), an
// e-mail becomes a mailto: link with the photo offered as a download, and a picture
// saved to the album is offered as a download. Depends on DesktopJavaSide,
// MailtoLink and emscripten; built only for the browser. Never runs page script
// from a payload: links and file names reach the page as plain strings.
#pragma once

#include "platform/bridge/DesktopJavaSide.h"

class BrowserJavaSide : public DesktopJavaSide {
public:
    using DesktopJavaSide::DesktopJavaSide;

    bool callVoid(int action, const std::string& payload) override;
};
