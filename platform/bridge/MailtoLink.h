// E-mail in a browser: the bridge's "compose an e-mail" request as a mailto: link
// the page opens in the player's own mail program. A link cannot carry a file, so
// the attachment is offered as a download beside it (BrowserJavaSide does that).
// Pure text work; depends on MailDraft only.
#pragma once

#include <string>

#include "platform/bridge/DesktopMailDraft.h"

// Every byte but the unreserved ones (letters, digits, "-._~") percent-encoded, so
// no field can add a header, a second address list or a fragment to the link.
std::string percentEncoded(const std::string& text);

// "mailto:TO?subject=...&body=..." (a field left empty is left out).
std::string mailtoLink(const MailDraft& draft);
