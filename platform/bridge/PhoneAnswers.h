// What a phone shows for the bridge actions it answers with something the child or
// a parent sees (the parents' page, a rating prompt, a web page, sharing, an e-mail,
// the more-games page, an award or a message box): a short line saying what the
// phone would do, and the link or address where the payload has one. A computer
// shows these as stand-in cards so a tap visibly answers. Actions a phone carries
// out unseen (analytics, album bookkeeping, the more-games data, the start-up rating
// check, which a phone mostly decides not to show) have none.
// Depends on nothing but the standard library.
#pragma once

#include <optional>
#include <string>

struct PhoneAnswer {
    std::string text;    // "A phone would open the page for parents"
    std::string detail;  // the link, address or text; may be empty
};

// The answer for `action` with its bridge payload, or none for an unseen action.
std::optional<PhoneAnswer> phoneAnswerFor(int action, const std::string& payload);
