// Run-time slot pictures: any texture (or a picture's frame in its sprite sheet),
// stretched over the place of the slot's setup-pose attachment, through a
// generated one-region atlas. The picture is looked up before anything is
// disposed, so a missing file leaves the slot as it was.
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/PictureSheets.h"
#include "engine/skeleton/RegionAttachment.h"
#include "toolkit/nodes/KzClearPicture.h"
#include "toolkit/skeleton/KzSkeletonAnimation.h"
#include "toolkit/skeleton/KzSlotAtlasText.h"
#include "toolkit/skeleton/KzSlotTextureRegistry.h"

namespace {

const char* kTag = "KzSkeleton";

eng::Texture2D* findPicture(const std::string& file) {
    if (eng::Texture2D* registered = _getSlotAttachmentTexture(file)) return registered;
    eng::TextureCache* cache = eng::Director::instance().getTextureCache();
    return cache ? cache->addImage(file) : nullptr;
}

// A sheet frame as an atlas region: the offset of its centre from the picture's
// centre (y up) becomes the distance of its left and bottom edges from the picture's.
KzSlotRegion regionOf(const eng::SpriteFrame& frame) {
    const eng::Rect& r = frame.getRect();
    const eng::Size& original = frame.getOriginalSize();
    KzSlotRegion region;
    region.x = r.origin.x;
    region.y = r.origin.y;
    region.width = r.size.width;
    region.height = r.size.height;
    region.originalWidth = original.width;
    region.originalHeight = original.height;
    region.offsetX = (original.width - r.size.width) / 2 + frame.getOffset().x;
    region.offsetY = (original.height - r.size.height) / 2 + frame.getOffset().y;
    return region;
}

}  // namespace

eng::RegionAttachment* KzSkeletonAnimation::setupRegion(int slotIndex) const {
    const eng::SlotData& data = getRuntimeData()->slots[slotIndex];
    if (data.attachmentName.empty()) return nullptr;
    return getSkeleton()->getAttachment(slotIndex, data.attachmentName);
}

int KzSkeletonAnimation::generatedIndexOf(const eng::RegionAttachment* attachment) const {
    for (size_t i = 0; i < generatedAttachments_.size(); ++i)
        if (generatedAttachments_[i].get() == attachment) return static_cast<int>(i);
    return -1;
}

void KzSkeletonAnimation::disposeGenerated(size_t index) {
    generatedAttachments_.erase(generatedAttachments_.begin() + static_cast<std::ptrdiff_t>(index));
    generatedAtlases_.erase(generatedAtlases_.begin() + static_cast<std::ptrdiff_t>(index));
}

void KzSkeletonAnimation::setSlotTexture(const std::string& slotName, const std::string& textureFile,
                                         const std::string& formatName) {
    eng::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) {
        ENG_LOGW(kTag, "setSlotTexture: no slot '%s'", slotName.c_str());
        return;
    }
    const eng::RegionAttachment* setup = setupRegion(slot->data->index);
    if (!setup) {
        ENG_LOGW(kTag, "setSlotTexture: slot '%s' has no setup picture to take the place of", slotName.c_str());
        return;
    }
    std::string text;
    // A picture of a sprite sheet shows its frame there (a registered texture wins);
    // any other is the whole texture of its file.
    eng::SpriteFrame* frame =
        _getSlotAttachmentTexture(textureFile) ? nullptr : eng::PictureSheets::instance().frameFor(textureFile);
    if (frame) {
        text =
            kzSlotAtlasText(eng::PictureSheets::instance().sheetPictureOf(textureFile), formatName, regionOf(*frame));
    } else {
        eng::Texture2D* texture = findPicture(textureFile);
        if (!texture) {
            ENG_LOGW(kTag, "setSlotTexture: picture '%s' for slot '%s' not found", textureFile.c_str(),
                     slotName.c_str());
            return;
        }
        const eng::Size size = texture->contentSize();
        text = kzSlotAtlasText(textureFile, formatName, size.width, size.height);
    }
    // The page hook takes the texture from the registry or the cache by the page's
    // name, and the atlas retains it for as long as the picture is shown.
    auto atlas = eng::Atlas::createFromText(text, "");
    const eng::AtlasRegion* region = atlas ? atlas->findRegion(kKzSlotRegionName) : nullptr;
    if (!region || !atlas->page(*region).texture) {
        ENG_LOGW(kTag, "setSlotTexture: no atlas made for picture '%s'", textureFile.c_str());
        return;
    }
    auto attachment = std::make_unique<eng::RegionAttachment>(kKzSlotRegionName);
    attachment->path = kKzSlotRegionName;
    attachment->setRegion(region, &atlas->page(*region));
    attachment->x = setup->x;
    attachment->y = setup->y;
    attachment->scaleX = setup->scaleX;
    attachment->scaleY = setup->scaleY;
    attachment->rotation = setup->rotation;
    attachment->width = setup->width;
    attachment->height = setup->height;
    attachment->updateOffsets();
    // An empty slot's clear picture draws nothing; with no alpha it is skipped, so it
    // does not split the skeleton's batch either.
    if (kzIsClearPicture(textureFile)) attachment->color.a = 0;

    int previous = generatedIndexOf(slot->attachment);
    slot->attachment = attachment.get();
    if (previous >= 0) disposeGenerated(static_cast<size_t>(previous));
    generatedAtlases_.push_back(std::move(atlas));
    generatedAttachments_.push_back(std::move(attachment));
}

void KzSkeletonAnimation::setSlotTexture(const std::string& slotName, eng::Texture2D* texture) {
    if (!texture) {
        ENG_LOGW(kTag, "setSlotTexture: no texture for slot '%s'", slotName.c_str());
        return;
    }
    _addSlotAttachmentTexture(kSlotTextureKey, texture);
    setSlotTexture(slotName, kSlotTextureKey, "RGBA8888");
    _removeSlotAttachmentTexture(kSlotTextureKey);
}

void KzSkeletonAnimation::clearSlotTexture(const std::string& slotName) {
    eng::Slot* slot = getSkeleton()->findSlot(slotName);
    if (!slot) {
        ENG_LOGW(kTag, "clearSlotTexture: no slot '%s'", slotName.c_str());
        return;
    }
    int index = generatedIndexOf(slot->attachment);
    if (index < 0) return;
    slot->attachment = nullptr;
    disposeGenerated(static_cast<size_t>(index));
}
