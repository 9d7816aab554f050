// QmTaggedItems: the chrome's buttons as something outside the chrome finds them
// (the headless runner's scripts), by family and tag, without knowing which chrome
// class holds them. The toolbars hold the page menu's family, the photo view its own.
// Header only; depends on nothing but the engine node's name. Finding never
// changes the chrome.
#pragma once

namespace eng {
class Node;
}

class QmTaggedItems {
public:
    enum class Family { PageMenu, PhotoView };

    virtual Family taggedItemsFamily() const = 0;
    // The button of `tag`, or null when this piece of chrome has none.
    virtual eng::Node* taggedItem(int tag) const = 0;

protected:
    ~QmTaggedItems() = default;
};
