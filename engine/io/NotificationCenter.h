// The notification centre: named broadcasts from the Java bridge and the pages to
// whoever registered for them. An observer is (target, name, callback, optional
// sender filter); a post reaches every observer of the name, in the order they
// were added, whose filter is empty or equal to the posted object.
// Callbacks may add or remove observers (themselves included) while a post is
// running: a removed observer is not called again, even later in the same post;
// one added during a post first hears the next post.
// Targets and senders are only compared, never dereferenced. Main thread only.
// Depends on Ref and Log.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

using NotificationFn = std::function<void(Ref* object)>;

class NotificationCenter {
public:
    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& instance();

    // A second observer for the same (target, name) is refused with a log line, as
    // is an empty name, a null target or an empty callback. True when added.
    bool addObserver(const void* target, const std::string& name, NotificationFn callback, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const void* target);
    bool hasObserver(const void* target, const std::string& name) const;
    size_t observerCount() const { return observers_.size(); }

    // The object is retained for the length of the post, so a callback that drops the
    // last other reference cannot leave later observers with a dead object.
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        std::string name;
        NotificationFn callback;
        const Ref* sender;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace eng
