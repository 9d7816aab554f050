// One posed bone of a Skeleton: its local values (setup pose plus what animations
// applied) and the world transform computed from them and its parent according to
// the bone's inherit mode. Depends on SkeletonData; never reads animation data.
#pragma once

#include <limits>

#include "engine/skeleton/SkeletonData.h"

namespace eng {

class Bone {
public:
    explicit Bone(const BoneData& data) : data_(&data) { setToSetupPose(); }

    const BoneData& data() const { return *data_; }
    int parentIndex() const { return data_->parent; }

    // Local pose, in the parent's space.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

    // Skeleton-space transform: world = (a*lx + b*ly + worldX, c*lx + d*ly + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    // `parent` is null for the root; flips mirror the whole skeleton.
    void updateWorldTransform(const Bone* parent, bool flipX, bool flipY);

    float worldRotationX() const;  // degrees, direction of the local x axis
    float worldScaleX() const;
    float worldScaleY() const;
    // Skeleton-space point of a point in this bone's space.
    void localToWorld(float lx, float ly, float& wx, float& wy) const {
        wx = a * lx + b * ly + worldX;
        wy = c * lx + d * ly + worldY;
    }

private:
    const BoneData* data_;
    // The same transform before the skeleton's flips, which children inherit from.
    float ua_ = 1, ub_ = 0, uc_ = 0, ud_ = 1, ux_ = 0, uy_ = 0;
    // Cosine and sine of the two axis angles (degrees) they were last taken for:
    // most bones keep their turn from frame to frame, and the trigonometry is
    // the dearest part of posing them. NaN until the first update.
    float axisXDegrees_ = std::numeric_limits<float>::quiet_NaN(),
          axisYDegrees_ = std::numeric_limits<float>::quiet_NaN();
    float cosX_ = 1, sinX_ = 0, cosY_ = 0, sinY_ = 1;
};

}  // namespace eng
