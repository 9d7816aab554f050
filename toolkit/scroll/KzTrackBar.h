// KzTrackBar: the row of page marks under a paged list. One picture per page; the
// current page is shown by a second picture laid over that mark's place (and the
// mark itself hidden). A scroll layer linked to it hands it the page count and
// selects each new page. Its position is its centre.
// Depends on KzLayer and KzSprite. Never keeps pointers to caller strings (the file
// names are copied) and never draws anything but its own children.
#pragma once

#include <string>

#include "toolkit/nodes/KzLayer.h"

class KzSprite;

class KzTrackBar : public KzLayer {
public:
    static constexpr int kIndicatorTag = -1;

    static KzTrackBar* create();
    bool init() override;

    // Stores the pictures, their scale and the gap between marks, then rebuilds.
    void setSpriteFile(const char* markFile, const char* selectedFile, float scale, float spacing);
    // n <= 0 is refused; otherwise rebuilds and selects mark 1 (the second one).
    void setCount(int n);
    int getCount() const { return count_; }
    // Out-of-range indices change nothing.
    void setSelectIndex(int index);
    int getSelectedIndex() const { return selectedIndex_; }

    const std::string& getMarkFile() const { return markFile_; }
    const std::string& getSelectedFile() const { return selectedFile_; }
    float getMarkScale() const { return scale_; }
    float getSpacing() const { return spacing_; }
    KzSprite* getIndicator() const { return indicator_; }
    KzSprite* getMark(int index) const;

    // Events and settings are always copied, whatever the flags.
    KzBase* clone(bool copyEvents, bool cloneChildren) override;

protected:
    ENG_CREATABLE
    KzTrackBar() = default;

private:
    void recreateSprites();

    int count_ = 0;
    std::string markFile_;
    std::string selectedFile_;
    float scale_ = 1.0f;
    float spacing_ = 0;
    KzSprite* indicator_ = nullptr;  // a child; cleared whenever the children go
    int selectedIndex_ = -1;
};
