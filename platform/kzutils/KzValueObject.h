// A reference-counted box around one engine Value, so bridge notifications can
// carry a string or an integer as their object (the notification centre passes
// Ref*). Observers read it back with KzValueObject::from(object).
// Depends on Ref and Value; no behaviour beyond holding the value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/io/Value.h"

class KzValueObject : public eng::Ref {
public:
    static KzValueObject* create(const eng::Value& v);  // autoreleased

    const eng::Value& value() const { return value_; }
    // The box behind a notification's object, or null when it is something else.
    static const KzValueObject* from(const eng::Ref* object) { return dynamic_cast<const KzValueObject*>(object); }

private:
    KzValueObject() = default;
    eng::Value value_;
};
