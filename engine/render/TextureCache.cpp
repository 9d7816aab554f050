// TextureCache: synchronous and background loading, sharing and removal. The worker
// only reads files and decodes; it hands each decoded Image to the main thread with
// Scheduler::performInMainThread, which uploads it and releases callbacks strictly in
// request order (a later request never overtakes an earlier one still decoding).
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

// Answers picture requests from one map of shared textures, decoding either on the calling thread
// or on the worker. A background request joins requests_ and, when its path is neither cached nor
// already being decoded, also puts a job in jobs_. The worker's result comes back through the
// scheduler to onDecoded, which marks the requests for that path ready, and deliverReady then
// answers from the front of the queue. jobMutex_ guards jobs_ and stopping_; textures_, requests_
// and decoding_ have no lock and must stay on the main thread.
TextureCache::TextureCache(Scheduler& scheduler) : scheduler_(scheduler) {}

TextureCache::~TextureCache() {
    life_->alive = false;
    {
        std::lock_guard<std::mutex> lock(jobMutex_);
        // Set under the lock so the worker cannot miss it between testing its wait condition and
        // going to sleep. Clearing the jobs as well means the join waits for one decode at most.
        stopping_ = true;
        jobs_.clear();
    }
    jobReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

Texture2D* TextureCache::uploadAndCache(const Image& image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) {
        ENG_LOGW("TextureCache", "cannot make a texture for %s", key.c_str());
        return nullptr;
    }
    // The map's reference keeps the texture alive once the autorelease pool drains; the raw
    // pointer returned to callers holds nothing by itself.
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        ENG_LOGW("TextureCache", "picture not found: %s", name.c_str());
        return nullptr;
    }
    // Looking up by full path lets two names that resolve to the same file share one texture.
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.get();
    Image image;
    if (!image.initWithFile(path)) {
        ENG_LOGW("TextureCache", "picture cannot be decoded: %s", path.c_str());
        return nullptr;
    }
    return uploadAndCache(image, path);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (key.empty()) {
        ENG_LOGW("TextureCache", "addImage with an empty key");
        return nullptr;
    }
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    if (image.empty()) {
        ENG_LOGW("TextureCache", "addImage(%s): empty image", key.c_str());
        return nullptr;
    }
    return uploadAndCache(image, key);
}

void TextureCache::addImageAsync(const std::string& name, LoadedFn callback) {
    Request req;
    req.callback = std::move(callback);
    req.path = FileUtils::instance().fullPathForFilename(name);
    if (req.path.empty()) {
        ENG_LOGW("TextureCache", "picture not found: %s", name.c_str());
        // A missing picture still takes its place in the queue, with a null texture, so its
        // callback runs in turn.
        req.ready = true;
    } else if (auto it = textures_.find(req.path); it != textures_.end()) {
        req.ready = true;
        // The request holds its own reference, so removing the texture from the cache before
        // delivery does not destroy it.
        req.texture = it->second;
    } else if (decoding_.count(req.path) == 0) {
        // Two requests for one file that is not cached yet start one decode: the second finds the
        // path here, skips this branch, and both are answered by the same onDecoded.
        decoding_[req.path] = 1;
        ++decodesStarted_;
        startWorker();
        {
            std::lock_guard<std::mutex> lock(jobMutex_);
            jobs_.push_back(Job{req.path});
        }
        jobReady_.notify_one();
    }
    bool readyNow = req.ready;
    requests_.push_back(std::move(req));
    // Even an answer known now waits for the next update, so callers see one behaviour.
    if (readyNow) scheduleDelivery();
}

void TextureCache::startWorker() {
    if (worker_.joinable()) return;
    worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(jobMutex_);
            // The condition is tested before sleeping, so a job queued before the worker got here
            // is not missed.
            jobReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Decoding runs with the lock released, so addImageAsync can queue more jobs meanwhile.
        auto image = std::make_shared<Image>();
        // A failed decode is posted too, as a null image; otherwise the path would stay in
        // decoding_ and its requests would block those behind them.
        if (!image->initWithFile(job.path)) image.reset();
        std::weak_ptr<Life> life = life_;
        scheduler_.performInMainThread([this, life, path = job.path, image] {
            auto alive = life.lock();
            if (!alive || !alive->alive) return;
            onDecoded(path, image);
        });
    }
}

void TextureCache::onDecoded(const std::string& path, const std::shared_ptr<Image>& image) {
    // Once the path is erased, a later request can start a fresh decode, for instance after a
    // failure or a removal.
    decoding_.erase(path);
    RefPtr<Texture2D> texture;
    if (auto it = textures_.find(path); it != textures_.end()) {
        texture = it->second;  // loaded synchronously meanwhile
    } else if (image) {
        texture = uploadAndCache(*image, path);
    } else {
        ENG_LOGW("TextureCache", "picture cannot be decoded: %s", path.c_str());
    }
    for (auto& req : requests_) {
        if (!req.ready && req.path == path) {
            req.ready = true;
            req.texture = texture;
        }
    }
    deliverReady();
}

void TextureCache::scheduleDelivery() {
    std::weak_ptr<Life> life = life_;
    scheduler_.performInMainThread([this, life] {
        auto alive = life.lock();
        if (alive && alive->alive) deliverReady();
    });
}

void TextureCache::deliverReady() {
    // Stops at the first request that is not ready. If A is still decoding and B behind it was
    // already cached, B's scheduled delivery does nothing, and A's onDecoded later releases both.
    while (!requests_.empty() && requests_.front().ready) {
        // Taken off the queue before the callback runs, because the callback may call
        // addImageAsync and change requests_. The local copy also keeps the texture alive during
        // the call.
        Request req = std::move(requests_.front());
        requests_.pop_front();
        if (req.callback) req.callback(req.texture.get());
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    if (!FileUtils::instance().isFileExist(key)) return nullptr;
    it = textures_.find(FileUtils::instance().fullPathForFilename(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // An exact key wins; the name is resolved to a full path only when nothing was stored under
    // the key as given.
    if (textures_.erase(key)) return;
    if (!FileUtils::instance().isFileExist(key)) return;
    textures_.erase(FileUtils::instance().fullPathForFilename(key));
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& entry : textures_) out.push_back(entry.first);
    return out;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The one reference is the map's own. A texture waiting in an undelivered request has a
        // second one and stays.
        if (it->second->referenceCount() == 1) {
            ENG_LOGD("TextureCache", "removing unused %s", it->first.c_str());
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
