// Observers live in shared entries: a post walks a snapshot of them, and removal
// only marks an entry dead and drops it from the list, so the walk stays valid.
#include "engine/io/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter centre;
    return centre;
}

bool NotificationCenter::addObserver(const void* target, const std::string& name, NotificationFn callback,
                                     Ref* sender) {
    if (!target || name.empty() || !callback) {
        ENG_LOGW("Notification", "observer refused: %s",
                 !target        ? "null target"
                 : name.empty() ? "empty name"
                                : "no callback");
        return false;
    }
    if (hasObserver(target, name)) {
        ENG_LOGW("Notification", "observer refused: target %p already observes \"%s\"", target, name.c_str());
        return false;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback), sender}));
    return true;
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [&](auto& o) { return o->target == target && o->name == name; });
    if (it == observers_.end()) return;
    (*it)->alive = false;
    observers_.erase(it);
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](auto& o) {
                                        if (o->target != target) return false;
                                        o->alive = false;
                                        ++removed;
                                        return true;
                                    }),
                     observers_.end());
    return removed;
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> hearers;
    for (auto& o : observers_)
        if (o->name == name && (!o->sender || o->sender == object)) hearers.push_back(o);
    if (hearers.empty()) return;
    RefPtr<Ref> hold(object);
    for (auto& o : hearers) {
        if (!o->alive) continue;
        // The entry (and its callback) stays alive through the call even if the
        // callback removes its own observer.
        o->callback(object);
    }
}

}  // namespace eng
