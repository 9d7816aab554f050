// Mail drafts: payload parsing, header-safe fields, unique names, the copy beside.
#include "platform/bridge/DesktopMailDraft.h"

#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace {

// A header value on one line: CR and LF would start new header lines.
std::string oneLine(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "draft-20261222-201500", then "-2", "-3"... until the name is free.
std::string freeStem(const std::string& folder) {
    // The stamp takes 21 characters and its terminator, so 32 is enough.
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "draft-%Y%m%d-%H%M%S", &local);
    std::string stem = stamp;
    // Only the .eml name is tested; the copy of the attachment takes its name from the same stem.
    for (int n = 2; eng::FileUtils::instance().isFileExist(folder + stem + ".eml"); ++n)
        stem = std::string(stamp) + "-" + std::to_string(n);
    return stem;
}

}  // namespace

MailDraft MailDraft::fromPayload(const std::string& payload) {
    MailDraft d;
    size_t a = payload.find('|');
    size_t b = a == std::string::npos ? std::string::npos : payload.find('|', a + 1);
    size_t last = payload.find_last_of('|');
    // The first two bars and the last one are the separators, so bars between them belong to the
    // body: "a|b|c|d|e" gives the body "c|d" and the attachment "e". When the last bar is also the
    // second, there are three fields and no attachment.
    if (b == std::string::npos || last == b) {
        // Fewer than four fields: take what is there, in order.
        d.to = payload.substr(0, a);
        // With a single bar the count is npos, which takes the rest of the payload as the subject.
        if (a != std::string::npos) d.subject = payload.substr(a + 1, b == std::string::npos ? b : b - a - 1);
        if (b != std::string::npos) d.body = payload.substr(b + 1);
        return d;
    }
    d.to = payload.substr(0, a);
    d.subject = payload.substr(a + 1, b - a - 1);
    d.body = payload.substr(b + 1, last - b - 1);
    d.attachment = payload.substr(last + 1);
    return d;
}

std::string writeMailDraft(const MailDraft& draft, const std::string& folderIn) {
    // An empty folder gets no slash, so the next test refuses it instead of writing to the root.
    std::string folder = folderIn.empty() || folderIn.back() == '/' ? folderIn : folderIn + "/";
    if (folder.empty() || !eng::FileUtils::createDirectories(folder)) {
        ENG_LOGW("DesktopJavaSide", "e-mail: cannot make the drafts folder '%s'", folder.c_str());
        return "";
    }
    std::string stem = freeStem(folder);
    std::string copied;
    if (!draft.attachment.empty()) {
        bool ok = false;
        std::vector<uint8_t> bytes;
        // `ok` stays false both when the path is no regular file and when reading fails, so one
        // log line serves both. It decides instead of the size, so that an empty file is not
        // mistaken for a failed read.
        if (isRegularFile(draft.attachment)) bytes = eng::FileUtils::instance().getDataFromFile(draft.attachment, &ok);
        if (ok) {
            // Dropping the attachment's folders keeps the copy directly in the drafts folder:
            // "/pics/cat.png" becomes the stem followed by "-cat.png".
            copied = folder + stem + "-" + baseName(draft.attachment);
            if (!eng::FileUtils::writeFileAtomically(copied, bytes.data(), bytes.size())) {
                ENG_LOGW("DesktopJavaSide", "e-mail: cannot copy the attachment to '%s'", copied.c_str());
                // Cleared so that neither the header nor the closing note names a copy that was
                // not written.
                copied.clear();
            }
        } else {
            ENG_LOGW("DesktopJavaSide", "e-mail: attachment '%s' is not a readable file; draft without it",
                     draft.attachment.c_str());
        }
    }
    std::string text = "To: " + oneLine(draft.to) + "\r\nSubject: " + oneLine(draft.subject) + "\r\n";
    if (!copied.empty()) text += "X-Attachment: " + oneLine(copied) + "\r\n";
    // The empty line ends the headers. The body comes after it and may therefore keep its own line
    // breaks, unlike the fields passed through oneLine.
    text += "Content-Type: text/plain; charset=utf-8\r\n\r\n" + draft.body + "\r\n";
    if (!copied.empty()) text += "\r\nAttachment: " + copied + "\r\n(copied from " + draft.attachment + ")\r\n";
    std::string path = folder + stem + ".eml";
    // Written after the copy, so a draft that names an attachment appears only once that copy
    // exists.
    if (!eng::FileUtils::writeFileAtomically(path, text.data(), text.size())) {
        ENG_LOGW("DesktopJavaSide", "e-mail: cannot write the draft '%s'", path.c_str());
        return "";
    }
    ENG_LOGI("DesktopJavaSide", "e-mail draft written: %s", path.c_str());
    return path;
}
