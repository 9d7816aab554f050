// The texture cache: one texture per picture file (keyed by its full path) or per
// caller-given key, loaded at once or in the background. Background loads read and
// decode on one worker thread; the GL upload and every callback run on the main
// thread, through the Scheduler's main-thread queue, in the order they were asked.
// All public calls are main-thread only, and the Scheduler must outlive the cache.
// Never uploads to GL off the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TextureCache {
public:
    using LoadedFn = std::function<void(Texture2D*)>;

    explicit TextureCache(Scheduler& scheduler);
    ~TextureCache();  // waits for the worker; callbacks not yet delivered are dropped
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture found through FileUtils' search paths; null, with a
    // log line, when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Delivers the texture (or null) on the main thread during a later Scheduler::update.
    void addImageAsync(const std::string& name, LoadedFn callback);
    // Caches a texture of `image` under `key`; an existing texture for the key is kept.
    Texture2D* addImage(const Image& image, const std::string& key);

    // By full path or key as given, then by the name's full path.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that nobody but the cache holds (reference count 1).
    void removeUnusedTextures();
    void removeAllTextures();

    size_t textureCount() const { return textures_.size(); }
    // The keys (full paths or given keys) of the textures held, in key order.
    std::vector<std::string> keys() const;
    size_t pendingLoadCount() const { return requests_.size(); }
    // Files handed to the worker so far; shared requests do not add to it.
    size_t decodesStarted() const { return decodesStarted_; }

private:
    struct Request {
        std::string path;  // empty when the name could not be found
        LoadedFn callback;
        bool ready = false;
        RefPtr<Texture2D> texture;
    };
    struct Job {
        std::string path;
    };
    // Shared with closures on the scheduler's queue, so they can tell the cache is gone.
    struct Life {
        bool alive = true;
    };

    Texture2D* uploadAndCache(const Image& image, const std::string& key);
    void onDecoded(const std::string& path, const std::shared_ptr<Image>& image);
    void deliverReady();
    void scheduleDelivery();
    void startWorker();
    void workerLoop();

    Scheduler& scheduler_;
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::deque<Request> requests_;         // main thread only, in request order
    std::map<std::string, int> decoding_;  // paths the worker holds, main thread only
    size_t decodesStarted_ = 0;

    std::mutex jobMutex_;
    std::condition_variable jobReady_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace eng
