// The two records of the preloader: PreloadInfo, one request as posted (a scene
// file, or a skeleton's JSON and atlas files, with the caller's data and callback),
// and PreloadJsonResourceInfo, what the worker found the request needs (pictures for
// the texture cache, skeletons for the skeleton data cache). Plain data; depends on
// nothing but the standard library and the engine log. Never reads files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

// Called on the main thread with the request's file and user data.
using KzPreloadCallback = std::function<void(const std::string& file, void* userData)>;

struct PreloadJsonResourceInfo;

struct PreloadInfo {
    std::string jsonFile;   // the scene file, or the skeleton's JSON file
    std::string atlasFile;  // the skeleton's atlas; empty for a scene request
    void* userData = nullptr;
    KzPreloadCallback callback;  // may be empty
    // Set only on the internal second-stage request that asks the worker to load
    // skeleton data for an earlier request; not owned.
    PreloadJsonResourceInfo* resourceInfo = nullptr;
};

struct PreloadJsonResourceInfo {
    explicit PreloadJsonResourceInfo(std::unique_ptr<PreloadInfo> request) : preloadInfo(std::move(request)) {}

    std::unique_ptr<PreloadInfo> preloadInfo;
    std::set<std::string> images;                  // sorted, without duplicates
    std::map<std::string, std::string> skeletons;  // skeleton JSON file -> atlas file
    bool skeletonsLoaded = false;

    // Adds a picture unless it is shorter than 2 characters or absolute (starts
    // with "/" or has ":" as its second character); null is ignored.
    void addImage(const char* file);
    void addImage(const std::string& file);
    // Puts a skeleton in; an existing key keeps its first atlas.
    void addSkeleton(const std::string& jsonFile, const std::string& atlasFile);
};
