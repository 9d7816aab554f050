// Absolute paths are left out of preloading: the scene files name pictures relative
// to the assets, and an absolute one is a file the texture cache loads as given
// when the scene is built.
#include "toolkit/preload/PreloadInfo.h"

void PreloadJsonResourceInfo::addImage(const char* file) {
    if (!file) return;
    addImage(std::string(file));
}

void PreloadJsonResourceInfo::addImage(const std::string& file) {
    if (file.size() < 2 || file[0] == '/' || file[1] == ':') return;
    images.insert(file);
}

void PreloadJsonResourceInfo::addSkeleton(const std::string& jsonFile, const std::string& atlasFile) {
    skeletons.emplace(jsonFile, atlasFile);
}
