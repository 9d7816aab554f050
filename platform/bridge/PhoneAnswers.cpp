// PhoneAnswers: the payload fields each action's card shows.
#include "platform/bridge/PhoneAnswers.h"

namespace {

// Field `index` (from 0) of a payload joined by `separator`; empty when it has fewer.
std::string field(const std::string& payload, char separator, size_t index) {
    size_t begin = 0;
    for (size_t i = 0; i < index; ++i) {
        begin = payload.find(separator, begin);
        if (begin == std::string::npos) return "";
        ++begin;
    }
    return payload.substr(begin, payload.find(separator, begin) - begin);
}

// Everything after the first `separator` (a link may hold the separator itself).
std::string afterFirst(const std::string& payload, char separator) {
    size_t at = payload.find(separator);
    return at == std::string::npos ? "" : payload.substr(at + 1);
}

// The rating payload is "title,message,link,flag" and its message may hold commas,
// so the link is counted from the end.
std::string ratingLink(const std::string& payload) {
    size_t flag = payload.rfind(',');
    if (flag == std::string::npos || flag == 0) return "";
    size_t link = payload.rfind(',', flag - 1);
    return link == std::string::npos ? "" : payload.substr(link + 1, flag - link - 1);
}

// "to|subject|body|attachment": whom it goes to, or that it carries the photo.
std::string mailDetail(const std::string& payload) {
    std::string to = field(payload, '|', 0);
    if (!to.empty()) return "to " + to;
    return field(payload, '|', 3).empty() ? "" : "with the photo attached";
}

std::string fileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

std::optional<PhoneAnswer> phoneAnswerFor(int action, const std::string& payload) {
    switch (action) {
        case 1: return PhoneAnswer{"A phone would open this link", payload};
        case 2: return PhoneAnswer{"A phone would open a new e-mail", mailDetail(payload)};
        case 7: return PhoneAnswer{"A phone would show this message", payload};
        case 8: return PhoneAnswer{"A phone would share the photo", fileName(field(payload, '|', 1))};
        case 23: return PhoneAnswer{"A phone would ask for a rating in the store", ratingLink(payload)};
        case 25: return PhoneAnswer{"A phone would open the more-games page", afterFirst(payload, ',')};
        case 29: return PhoneAnswer{"A phone would show an award", field(payload, '|', 0)};
        case 63: return PhoneAnswer{"A phone would open the page for parents", afterFirst(payload, '|')};
        default: return std::nullopt;
    }
}
