// BrowserJavaSide: links, mail and album saves handed to the page.
#include "platform/bridge/BrowserJavaSide.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "platform/bridge/DesktopUrlOpener.h"
#include "platform/bridge/MailtoLink.h"

namespace {

// The page's helpers (host/web/page/petcare-page.js) do the DOM work; they are
// looked up at call time so a page without them only loses the feature.
EM_JS(void, page_open_mail, (const char* link), {
    if (Module.petcarePage) Module.petcarePage.openMail(UTF8ToString(link));
});
EM_JS(void, page_offer_download, (const char* path, const char* name), {
    if (Module.petcarePage) Module.petcarePage.offerDownload(UTF8ToString(path), UTF8ToString(name));
});

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void offerFile(const std::string& path) {
    if (path.empty() || !eng::FileUtils::instance().isFileExist(path)) {
        ENG_LOGW("BrowserJavaSide", "no file '%s' to offer as a download", path.c_str());
        return;
    }
    page_offer_download(path.c_str(), baseName(path).c_str());
}

}  // namespace

bool BrowserJavaSide::callVoid(int action, const std::string& payload) {
    switch (action) {
        case 1:
            ENG_LOGI("BrowserJavaSide", "open URL in a new tab: %s", payload.c_str());
            openWebUrl(payload);
            return true;
        case 2: {
            MailDraft draft = MailDraft::fromPayload(payload);
            page_open_mail(mailtoLink(draft).c_str());
            if (!draft.attachment.empty()) offerFile(draft.attachment);
            return true;
        }
        case 17: offerFile(payload); return DesktopJavaSide::callVoid(action, payload);
        default: return DesktopJavaSide::callVoid(action, payload);
    }
}
