// mailto: links: the percent-encoding and the query.
#include "platform/bridge/MailtoLink.h"

namespace {

// Compares against fixed ASCII ranges, so the current locale has no say and a byte from 0x80 up
// counts as reserved.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string percentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Reading the text as unsigned char keeps c >> 4 within 0..15; a negative char would index
    // outside kHex.
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // High four bits first, then the low four: a space (0x20) becomes "%20".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string mailtoLink(const MailDraft& draft) {
    // The address keeps its "@" readable; anything else in it is encoded like the rest.
    std::string to;
    for (size_t start = 0;;) {
        size_t at = draft.to.find('@', start);
        to += percentEncoded(draft.to.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        to += '@';
        start = at + 1;
    }
    std::string link = "mailto:" + to;
    // Stays '?' until a subject is written, so a draft with only a body gives
    // "mailto:TO?body=...".
    char joint = '?';
    if (!draft.subject.empty()) {
        link += joint + std::string("subject=") + percentEncoded(draft.subject);
        joint = '&';
    }
    if (!draft.body.empty()) link += joint + std::string("body=") + percentEncoded(draft.body);
    return link;
}
