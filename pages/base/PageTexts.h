// The words the page menu and the photo view hand to the Java side: the rating
// prompt, the e-mail that carries a photo, the album's file prefix, and the store
// search link of the more-games dialog. Header only; depends on the application
// constants. Never holds a secret: links and ids are public store data.
#pragma once

#include <string>

#include "platform/AppConstants.h"

namespace PageTexts {

constexpr const char* kRatingMessage = "If you like this game please rate it to keep free updates coming. Thanks!";
constexpr const char* kEmailSubject = "Pawdorable!";
constexpr const char* kAlbumPrefix = "Pawdorable";
// Where the more-games dialog searches the store.
constexpr const char* kMoreGamesLink = AppConstants::moreGamesLink;

// The e-mail body, ending with the store page of the game.
inline std::string emailBody() {
    return std::string(
               "Look at the best app for you!\n\nIt's the most fun Kids game.\n\n"
               "Here is a link to Pawdorable in the App Store: ") +
           AppConstants::storeLink;
}

}  // namespace PageTexts
