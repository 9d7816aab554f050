// The slot-texture registry: a process-wide ordered map from a name to a texture
// that is not retained by the map. A caller that owns a texture object registers it
// under a name so that the atlas-page texture hook (KzAtlasPageHooks) hands that
// texture to an atlas whose page carries the same name, instead of loading a file.
// Depends on the engine texture type only. Never retains, releases or creates a
// texture; the registering caller keeps the texture alive while it is registered.
#pragma once

#include <string>

namespace eng {
class Texture2D;
}

// Inserts the pair unless the name is already present (an existing entry keeps its
// texture). A null texture or an empty name is refused with a log line.
void _addSlotAttachmentTexture(const std::string& name, eng::Texture2D* texture);
// The registered texture, or null.
eng::Texture2D* _getSlotAttachmentTexture(const std::string& name);
void _removeSlotAttachmentTexture(const std::string& name);
void _clearSlotAttachmentTexture();
