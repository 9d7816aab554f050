// Routes raw finger reports (world points, already converted by the director) to
// touch handlers. Targeted handlers are offered each new touch in priority order
// (lower first; equal priorities: the later-added first) and claim it on began; a
// swallowing claimant hides the touch from everyone after it. All-touches handlers
// then get every touch nobody swallowed, in the same priority order.
// Handlers may add, remove or re-prioritise handlers, and even feed or cancel
// touches, from inside a callback: every pass works on a snapshot, a removed handler
// is never called again, and a touch that ends mid-pass gets no further reports.
// Depends on core (Ref, Log, Clock) and Touch; knows nothing of nodes, and never
// owns or deletes a handler.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchHandlers.h"

namespace eng {

class TouchDispatcher {
public:
    using TouchList = std::vector<std::pair<int, Vec2>>;

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedHandler(TargetedTouchHandler* h, int priority, bool swallowsTouches);
    void addAllTouchesHandler(AllTouchesHandler* h, int priority);
    // `handler` may be the interface pointer that was added or the whole object
    // (the latter removes both kinds when one object registered as both).
    void removeHandler(const void* handler);
    void removeAllHandlers();
    void setPriority(int priority, const void* handler);
    bool hasHandler(const void* handler) const;

    // A targeted handler as a new touch would meet it.
    struct TargetedOffer {
        TargetedTouchHandler* handler;
        const void* self;  // the whole object behind it
        bool swallows;
    };
    // The targeted handlers in the order a new touch is offered to them, so a check
    // can ask who would take a touch at a point without giving one.
    std::vector<TargetedOffer> targetedOfferOrder() const;

    // Switching off cancels the live touches, so no claimant waits for an end that
    // will never be reported; while off, reports are dropped.
    void setDispatchEnabled(bool on);
    bool isDispatchEnabled() const { return enabled_; }

    void touchesBegan(const TouchList& idAndLocation);
    void touchesMoved(const TouchList& idAndLocation);
    void touchesEnded(const TouchList& idAndLocation);
    void touchesCancelled(const TouchList& idAndLocation);
    void cancelAllTouches();
    size_t activeTouchCount() const { return live_.size(); }

private:
    struct Entry {
        const void* iface;  // the pointer that was added
        const void* self;   // the whole object behind it
        TargetedTouchHandler* targeted;
        AllTouchesHandler* all;
        int priority;
        bool swallows;
        unsigned long long seq;  // order of adding, for equal priorities
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    using Entries = std::vector<EntryPtr>;

    struct LiveTouch {
        RefPtr<Touch> touch;
        Entries claimants;  // in the order they claimed
        bool swallowed = false;
        bool active = true;      // false once ended or cancelled
        bool announced = false;  // all-touches handlers have had its began
    };
    using LivePtr = std::shared_ptr<LiveTouch>;
    using Lives = std::vector<LivePtr>;
    enum class End { Ended, Cancelled };

    void addEntry(Entries& list, Entry entry, const char* what);
    static bool matches(const Entry& e, const void* handler);
    static bool offeredBefore(const EntryPtr& a, const EntryPtr& b);
    Entries snapshot(Entries& list);
    LivePtr findLive(int id) const;
    LivePtr startTouch(int id, const Vec2& location, const Entries& targeted);
    // Looks up each id (logging unknown ones) and moves its touch; `what` names the report.
    Lives lookUpAndMove(const TouchList& idAndLocation, const char* what);
    void finish(const Lives& touches, End how);
    void detach(const LivePtr& live);
    // The touches all-touches handlers may hear of: not swallowed, and for a began
    // batch still live, for the other reports already announced.
    static std::vector<Touch*> unswallowed(const Lives& touches, bool beganBatch);
    static void deliverAll(const Entries& all, const std::vector<Touch*>& touches,
                           void (AllTouchesHandler::*report)(const std::vector<Touch*>&));

    Entries targeted_;
    Entries all_;
    Lives live_;  // in the order the touches began
    unsigned long long nextSeq_ = 0;
    bool sortNeeded_ = false;
    bool enabled_ = true;
};

}  // namespace eng
