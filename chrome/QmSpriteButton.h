// QmSpriteButton: the one way the chrome makes a toolkit sprite button (toolbar
// items, photo-view buttons): picture, tag, scale, pressed picture by suffix,
// touch priority and swallowing. Depends on KzSprite and the log. Never adds the
// button anywhere and never sets its click handler: the owner does both.
#pragma once

class KzSprite;

// Null, with a log line under `logTag` naming `operation`, when the picture cannot
// be loaded. A null `selectedPrefix` leaves the button without a pressed picture.
KzSprite* qmCreateSpriteButton(const char* logTag, const char* operation, const char* file, int tag, float scale,
                               const char* selectedPrefix, const char* selectedSuffix, int touchPriority);
