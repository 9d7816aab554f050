// World transforms are computed unflipped and mirrored at the end, so the inherit
// modes that drop the parent's rotation or scale never have to undo a flip.
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/core/Geometry.h"

namespace eng {

void Bone::setToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
    shearX = data_->shearX;
    shearY = data_->shearY;
}

void Bone::updateWorldTransform(const Bone* parent, bool flipX, bool flipY) {
    const float axisX = rotation + shearX, axisY = rotation + 90 + shearY;
    if (axisX != axisXDegrees_) {
        axisXDegrees_ = axisX;
        const float r = degreesToRadians(axisX);
        cosX_ = std::cos(r);
        sinX_ = std::sin(r);
    }
    if (shearY == shearX) {
        // Unsheared, the y axis is the x axis turned a quarter: no second sine.
        cosY_ = -sinX_;
        sinY_ = cosX_;
        axisYDegrees_ = axisY;
    } else if (axisY != axisYDegrees_) {
        axisYDegrees_ = axisY;
        const float r = degreesToRadians(axisY);
        cosY_ = std::cos(r);
        sinY_ = std::sin(r);
    }
    float la = cosX_ * scaleX, lb = cosY_ * scaleY;
    float lc = sinX_ * scaleX, ld = sinY_ * scaleY;

    if (!parent) {
        ua_ = la;
        ub_ = lb;
        uc_ = lc;
        ud_ = ld;
        ux_ = x;
        uy_ = y;
    } else {
        float pa = parent->ua_, pb = parent->ub_, pc = parent->uc_, pd = parent->ud_;
        ux_ = pa * x + pb * y + parent->ux_;
        uy_ = pc * x + pd * y + parent->uy_;
        switch (data_->inherit) {
            case InheritMode::Normal: break;
            case InheritMode::OnlyTranslation:
                pa = 1;
                pb = 0;
                pc = 0;
                pd = 1;
                break;
            case InheritMode::NoRotationOrReflection: {
                // Keep the parent's axis lengths, drop its turn and any mirror.
                float sx = std::sqrt(pa * pa + pc * pc);
                float sy = sx > 1e-6f ? std::fabs(pa * pd - pb * pc) / sx : 0.0f;
                pa = sx;
                pb = 0;
                pc = 0;
                pd = sy;
                break;
            }
            case InheritMode::NoScale: {
                // Keep the parent's axis directions at unit length.
                float sx = std::sqrt(pa * pa + pc * pc), sy = std::sqrt(pb * pb + pd * pd);
                if (sx > 1e-6f) {
                    pa /= sx;
                    pc /= sx;
                } else {
                    pa = 1;
                    pc = 0;
                }
                if (sy > 1e-6f) {
                    pb /= sy;
                    pd /= sy;
                } else {
                    pb = 0;
                    pd = 1;
                }
                break;
            }
        }
        ua_ = pa * la + pb * lc;
        ub_ = pa * lb + pb * ld;
        uc_ = pc * la + pd * lc;
        ud_ = pc * lb + pd * ld;
    }
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    a = ua_ * fx;
    b = ub_ * fx;
    worldX = ux_ * fx;
    c = uc_ * fy;
    d = ud_ * fy;
    worldY = uy_ * fy;
}

float Bone::worldRotationX() const { return radiansToDegrees(std::atan2(c, a)); }
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

}  // namespace eng
