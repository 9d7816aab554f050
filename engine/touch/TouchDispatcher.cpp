// Touch routing: handler lists, claims per finger, and the four reports.
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Turns batches of finger reports into handler callbacks, keeping two handler lists and one record
// per live touch. A began report creates the record, offers it to targeted handlers and stores
// those that claim it. Later reports find the record by id, update its position, and go to its
// claimants first and then to all-touches handlers as one batch. Ends, cancels, switching off and
// a reused id all pass through finish. Callbacks may re-enter, so passes walk copied lists, while
// the shared entries and records carry alive and active flags that are rechecked between calls.
constexpr const char* kTag = "Touch";

// Checked per item, so a bad one is skipped and the rest of its batch still goes through. Infinite
// coordinates are refused as well as NaN.
bool validReport(int id, const Vec2& p, const char* what) {
    if (id < 0) {
        ENG_LOGW(kTag, "%s: negative touch id %d ignored", what, id);
        return false;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        ENG_LOGW(kTag, "%s: touch %d has a location that is not a number; ignored", what, id);
        return false;
    }
    return true;
}

}  // namespace

// ---- handler lists ---------------------------------------------------------

bool TouchDispatcher::matches(const Entry& e, const void* handler) { return e.iface == handler || e.self == handler; }

void TouchDispatcher::addEntry(Entries& list, Entry entry, const char* what) {
    if (!entry.iface) {
        ENG_LOGW(kTag, "%s: null handler ignored", what);
        return;
    }
    for (const EntryPtr& e : list) {
        // A repeated add changes nothing: the first priority and swallow flag stay. Only this list
        // is searched, so one object can be registered in both.
        if (e->iface == entry.iface) {
            ENG_LOGW(kTag, "%s: handler %p is already registered; ignored", what, entry.iface);
            return;
        }
    }
    entry.seq = nextSeq_++;
    list.push_back(std::make_shared<Entry>(entry));
    sortNeeded_ = true;
}

void TouchDispatcher::addTargetedHandler(TargetedTouchHandler* h, int priority, bool swallowsTouches) {
    // dynamic_cast to void finds the whole object, so removing by `this` works
    // for a class that derives from both handler kinds.
    addEntry(targeted_, Entry{h, h ? dynamic_cast<const void*>(h) : nullptr, h, nullptr, priority, swallowsTouches, 0},
             "addTargetedHandler");
}

void TouchDispatcher::addAllTouchesHandler(AllTouchesHandler* h, int priority) {
    addEntry(all_, Entry{h, h ? dynamic_cast<const void*>(h) : nullptr, nullptr, h, priority, false, 0},
             "addAllTouchesHandler");
}

void TouchDispatcher::removeHandler(const void* handler) {
    bool found = false;
    for (Entries* list : {&targeted_, &all_}) {
        for (const EntryPtr& e : *list) {
            if (matches(*e, handler)) {
                e->alive = false;  // a pass still holding it in its snapshot skips it
                found = true;
            }
        }
        list->erase(std::remove_if(list->begin(), list->end(), [](const EntryPtr& e) { return !e->alive; }),
                    list->end());
    }
    if (!found) {
        ENG_LOGD(kTag, "removeHandler: %p is not registered", handler);
        return;
    }
    // Live touches lose the handler as a claimant, and it gets no cancel report for them. Their
    // swallowed flag stays as it was, so all-touches handlers do not start hearing a touch midway.
    for (const LivePtr& live : live_) {
        Entries& c = live->claimants;
        c.erase(std::remove_if(c.begin(), c.end(), [](const EntryPtr& e) { return !e->alive; }), c.end());
    }
}

void TouchDispatcher::removeAllHandlers() {
    for (Entries* list : {&targeted_, &all_}) {
        // Running passes hold copies of the list that share these entries, so clearing the list
        // alone would not stop them from calling the handlers.
        for (const EntryPtr& e : *list) e->alive = false;
        list->clear();
    }
    for (const LivePtr& live : live_) live->claimants.clear();
}

void TouchDispatcher::setPriority(int priority, const void* handler) {
    bool found = false;
    for (Entries* list : {&targeted_, &all_}) {
        for (const EntryPtr& e : *list) {
            if (matches(*e, handler)) {
                // Claimant lists are not reordered: a touch already claimed keeps reporting in the
                // order of its claims.
                e->priority = priority;
                found = true;
            }
        }
    }
    if (!found) {
        ENG_LOGW(kTag, "setPriority: handler %p is not registered", handler);
        return;
    }
    // The order changes at the next pass; one running now keeps its snapshot.
    sortNeeded_ = true;
}

bool TouchDispatcher::hasHandler(const void* handler) const {
    for (const Entries* list : {&targeted_, &all_})
        for (const EntryPtr& e : *list)
            if (matches(*e, handler)) return true;
    return false;
}

bool TouchDispatcher::offeredBefore(const EntryPtr& a, const EntryPtr& b) {
    // Adding A at priority 0 (seq 0), B at 0 (seq 1) and C at -1 (seq 2) gives the order C, B, A.
    // Sequence numbers differ between entries, so there are no ties and an unstable sort gives a
    // fixed order.
    return a->priority != b->priority ? a->priority < b->priority : a->seq > b->seq;
}

TouchDispatcher::Entries TouchDispatcher::snapshot(Entries& list) {
    // One flag covers both lists, so both are sorted before it is cleared; sorting only the
    // requested one would leave the other stale.
    if (sortNeeded_) {
        std::sort(targeted_.begin(), targeted_.end(), offeredBefore);
        std::sort(all_.begin(), all_.end(), offeredBefore);
        sortNeeded_ = false;
    }
    return list;
}

std::vector<TouchDispatcher::TargetedOffer> TouchDispatcher::targetedOfferOrder() const {
    Entries sorted = targeted_;
    std::stable_sort(sorted.begin(), sorted.end(), offeredBefore);
    std::vector<TargetedOffer> out;
    for (const EntryPtr& e : sorted)
        if (e->alive) out.push_back(TargetedOffer{e->targeted, e->self, e->swallows});
    return out;
}

void TouchDispatcher::setDispatchEnabled(bool on) {
    if (enabled_ == on) return;
    if (!on) cancelAllTouches();
    enabled_ = on;
}

// ---- live touches ----------------------------------------------------------

TouchDispatcher::LivePtr TouchDispatcher::findLive(int id) const {
    for (const LivePtr& live : live_)
        if (live->touch->getId() == id) return live;
    return nullptr;
}

void TouchDispatcher::detach(const LivePtr& live) {
    // Passes that still hold the record see by this flag that the touch is over. The argument must
    // not be a reference to an element of live_ itself, because the removal below shifts those
    // elements while comparing against it.
    live->active = false;
    live_.erase(std::remove(live_.begin(), live_.end(), live), live_.end());
}

std::vector<Touch*> TouchDispatcher::unswallowed(const Lives& touches, bool beganBatch) {
    std::vector<Touch*> out;
    for (const LivePtr& live : touches) {
        if (live->swallowed) continue;
        // A began batch drops touches that ended during the targeted offers, and they stay
        // unannounced, so no end is reported for a touch whose began was withheld. Other reports
        // cannot test active, because finish has already cleared it.
        if (beganBatch ? !live->active : !live->announced) continue;
        if (beganBatch) live->announced = true;
        out.push_back(live->touch.get());
    }
    return out;
}

void TouchDispatcher::deliverAll(const Entries& all, const std::vector<Touch*>& touches,
                                 void (AllTouchesHandler::*report)(const std::vector<Touch*>&)) {
    if (touches.empty()) return;
    for (const EntryPtr& e : all)
        if (e->alive) (e->all->*report)(touches);
}

TouchDispatcher::LivePtr TouchDispatcher::startTouch(int id, const Vec2& location, const Entries& targeted) {
    auto live = std::make_shared<LiveTouch>();
    Touch* t = new Touch(id, location, Clock::instance().nowMs());
    live->touch = t;
    t->release();  // the record's reference is the only one
    // Listed before the first offer, so that a callback can already find or cancel this touch. The
    // local record keeps t valid even if that happens.
    live_.push_back(live);

    for (const EntryPtr& e : targeted) {
        if (!e->alive) continue;
        bool claimed = e->targeted->onTouchBegan(t);
        if (!live->active) break;  // cancelled from inside the callback
        // A handler that removed itself during the call was already swept from the claimants, so
        // adding it now would put a dead entry back.
        if (!claimed || !e->alive) continue;
        live->claimants.push_back(e);
        if (e->swallows) {
            // Earlier claimants that do not swallow keep the touch; later targeted handlers are
            // not asked.
            live->swallowed = true;
            break;
        }
    }
    return live;
}

// ---- reports ---------------------------------------------------------------

void TouchDispatcher::touchesBegan(const TouchList& idAndLocation) {
    if (!enabled_) {
        ENG_LOGD(kTag, "touchesBegan: dispatch is off; %zu touches dropped", idAndLocation.size());
        return;
    }
    Entries targeted = snapshot(targeted_);
    Entries all = snapshot(all_);
    Lives began;
    for (const auto& [id, location] : idAndLocation) {
        if (!enabled_) break;  // switched off from a callback: the rest is dropped too
        if (!validReport(id, location, "touchesBegan")) continue;
        // For a batch holding id 1 twice, the second item finds the first one live and cancels it.
        // The first touch's claimants hear the cancel, but all-touches handlers hear only of the
        // second touch, as the first was never announced.
        if (LivePtr old = findLive(id)) {
            ENG_LOGD(kTag, "touchesBegan: touch %d is still live; cancelling it first", id);
            finish({old}, End::Cancelled);
        }
        began.push_back(startTouch(id, location, targeted));
    }
    deliverAll(all, unswallowed(began, true), &AllTouchesHandler::onTouchesBegan);
}

TouchDispatcher::Lives TouchDispatcher::lookUpAndMove(const TouchList& idAndLocation, const char* what) {
    Lives found;
    for (const auto& [id, location] : idAndLocation) {
        if (!validReport(id, location, what)) continue;
        LivePtr live = findLive(id);
        if (!live) {
            ENG_LOGD(kTag, "%s: unknown touch id %d ignored", what, id);
            continue;
        }
        // Moving twice would lose part of the step: from x = 0, reports of 5 and then 9 would
        // leave a delta of 4.
        if (std::find(found.begin(), found.end(), live) != found.end()) {
            ENG_LOGD(kTag, "%s: touch %d reported twice; the first location is used", what, id);
            continue;
        }
        // The whole batch is moved before any callback runs, so handlers see every accepted finger
        // at its new place.
        live->touch->moveTo(location, Clock::instance().nowMs());
        found.push_back(live);
    }
    return found;
}

void TouchDispatcher::touchesMoved(const TouchList& idAndLocation) {
    if (!enabled_) return;  // moves arrive every frame; logging each would drown the log
    Entries all = snapshot(all_);
    Lives moved = lookUpAndMove(idAndLocation, "touchesMoved");
    for (const LivePtr& live : moved) {
        Entries claimants = live->claimants;  // a callback may remove handlers
        for (const EntryPtr& e : claimants) {
            if (!live->active) break;
            if (e->alive) e->targeted->onTouchMoved(live->touch.get());
        }
    }
    // Filtered here because unswallowed checks only the announced flag for moves, and a claimant
    // may have cancelled a touch above.
    Lives stillLive;
    for (const LivePtr& live : moved)
        if (live->active) stillLive.push_back(live);
    deliverAll(all, unswallowed(stillLive, false), &AllTouchesHandler::onTouchesMoved);
}

void TouchDispatcher::touchesEnded(const TouchList& idAndLocation) {
    if (!enabled_) {
        ENG_LOGD(kTag, "touchesEnded: dispatch is off; %zu touches dropped", idAndLocation.size());
        return;
    }
    finish(lookUpAndMove(idAndLocation, "touchesEnded"), End::Ended);
}

void TouchDispatcher::touchesCancelled(const TouchList& idAndLocation) {
    if (!enabled_) {
        ENG_LOGD(kTag, "touchesCancelled: dispatch is off; %zu touches dropped", idAndLocation.size());
        return;
    }
    finish(lookUpAndMove(idAndLocation, "touchesCancelled"), End::Cancelled);
}

void TouchDispatcher::cancelAllTouches() {
    // A copy is needed, since finish removes records from live_ as it walks the list it was given.
    Lives everyone = live_;
    finish(everyone, End::Cancelled);
}

void TouchDispatcher::finish(const Lives& touches, End how) {
    Entries all = snapshot(all_);
    Lives finished;
    for (const LivePtr& live : touches) {
        // A touch cancelled by a callback earlier in this pass has had its report.
        if (!live->active) continue;
        detach(live);  // gone before anyone hears of it: a nested report finds nothing
        finished.push_back(live);
        Entries claimants = live->claimants;
        for (const EntryPtr& e : claimants) {
            // The touch has left live_, so removeHandler no longer prunes its claimants; this flag
            // is what keeps a handler removed by an earlier callback from being called.
            if (!e->alive) continue;
            if (how == End::Ended) e->targeted->onTouchEnded(live->touch.get());
            else
                e->targeted->onTouchCancelled(live->touch.get());
        }
    }
    deliverAll(all, unswallowed(finished, false),
               how == End::Ended ? &AllTouchesHandler::onTouchesEnded : &AllTouchesHandler::onTouchesCancelled);
}

}  // namespace eng
