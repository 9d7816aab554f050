// QmSpriteButton: building one configured sprite button.
#include "chrome/QmSpriteButton.h"

#include "engine/core/Log.h"
#include "toolkit/nodes/KzSprite.h"

// Loads a sprite and sets its tag, scale, pressed picture and touch handling; the caller still has
// to place it, add it and set its click handler.
KzSprite* qmCreateSpriteButton(const char* logTag, const char* operation, const char* file, int tag, float scale,
                               const char* selectedPrefix, const char* selectedSuffix, int touchPriority) {
    // A null or empty name skips the loader and takes the same logged failure path.
    KzSprite* button = (file && *file) ? KzSprite::create(file) : nullptr;
    if (!button) {
        ENG_LOGW(logTag, "%s: no picture \"%s\" for button %d", operation, file ? file : "", tag);
        return nullptr;
    }
    button->setTag(tag);
    button->setScale(scale);
    if (selectedPrefix) button->setSelectedSpriteSuffix(selectedPrefix, selectedSuffix, false);
    button->swallowTouches = true;
    button->touchPriority = touchPriority;
    return button;
}
