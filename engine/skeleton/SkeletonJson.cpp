// The JSON skeleton reader. Every lookup checks the value's type first, so wrong
// types are reported as broken files instead of escaping as exceptions; the
// catch-all below only guards against the library's own surprises.
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

namespace eng {

namespace {

// Turns JSON text into a SkeletonData in one pass, with names resolved to indices as it goes.
// readText parses the text and hands the document to a Reader made for that call, which fills
// data_ section by section: bones, slots, skins, events, then animations, since later sections
// look up names from earlier ones. Small typed getters return a fallback and record trouble in
// error_, so the section readers can run on and test error_ at checkpoints. A recorded error means
// a null result, while unsupported attachments and constraint sections only produce log lines.
const char* kTag = "Skeleton";
using json = nlohmann::json;

// One row of a lookup table from a name in the file to a value. The table sizes are deduced by
// pick(), so a new row needs no other change there.
template <typename E>
struct Named {
    const char* name;
    E value;
};

const Named<InheritMode> kInheritNames[] = {{"normal", InheritMode::Normal},
                                            {"onlyTranslation", InheritMode::OnlyTranslation},
                                            {"noRotationOrReflection", InheritMode::NoRotationOrReflection},
                                            {"noScale", InheritMode::NoScale}};
const Named<SlotBlend> kBlendNames[] = {{"normal", SlotBlend::Normal}, {"additive", SlotBlend::Additive},
                                        {"multiply", SlotBlend::Multiply}, {"screen", SlotBlend::Screen}};
// Timeline keys under a bone are matched against this table, and a key that isn't listed fails the
// whole animation instead of being skipped.
const Named<BoneTimeline::Kind> kBoneTimelineNames[] = {{"rotate", BoneTimeline::Kind::Rotate},
                                                        {"translate", BoneTimeline::Kind::Translate},
                                                        {"scale", BoneTimeline::Kind::Scale}};

// The value named `name` in the table; false when the table has no such name.
template <typename E, size_t N>
bool pick(const std::string& name, const Named<E> (&table)[N], E& out) {
    // A linear search is enough for tables of three or four rows. The match is exact, including
    // case.
    for (const auto& entry : table)
        if (name == entry.name) {
            // `out` is written on a match only, so a caller must not use it after false.
            // readBoneTimelines depends on that check because its `kind` starts uninitialised.
            out = entry.value;
            return true;
        }
    return false;
}

// Collects the first error; every read goes through it.
class Reader {
public:
    // One Reader serves one document: error_ is not reset by read(), so a second read after a
    // failure would fail too.
    Reader(const Atlas* atlas, float scale) : atlas_(atlas), scale_(scale) {}

    std::unique_ptr<SkeletonData> read(const json& root);
    const std::string& error() const { return error_; }

private:
    // Returns false so that a bool reader can write `return fail(...)`. Keeping the first message
    // matters because a wrong type often causes a second failure further on, such as "no bones"
    // after "'bones' has the wrong type".
    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    // Unlike fail(), this replaces error_, putting the place in front of the message already
    // there: "unknown bone 'arm'" becomes "animation 'walk': unknown bone 'arm'".
    bool context(const std::string& where) {
        error_ = where + ": " + (error_.empty() ? std::string("broken") : error_);
        return false;
    }
    float number(const json& obj, const char* key, float fallback);
    std::string text(const json& obj, const char* key, const std::string& fallback);
    Color4F color(const json& obj, const char* key);
    Curve curve(const json& key);
    const json* member(const json& obj, const char* key, json::value_t type);

    bool readBones(const json& root);
    bool readSlots(const json& root);
    bool readSkins(const json& root);
    bool readEvents(const json& root);
    bool readAnimation(const std::string& name, const json& anim);
    bool readBoneTimelines(const json& bones, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    bool readSlotTimelines(const json& slots, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    bool readDrawOrder(const json& keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    bool readEventKeys(const json& keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    // Takes the previous key's time and returns this key's, so a loop can feed each result into
    // the next call to check the order.
    float keyTime(const json& key, float previous);

    // Borrowed, and may be null; regions found in it are handed to attachments that outlive this
    // Reader.
    const Atlas* atlas_;
    // Applied to lengths, positions and sizes while reading, so the stored data is already scaled.
    // Angles, shears and scale factors are left as they are.
    float scale_;
    // The skeleton under construction. The find calls on it see only what has been read so far,
    // which is what the section order and the parent check build on.
    std::unique_ptr<SkeletonData> data_;
    // Empty as long as nothing has gone wrong; the section readers use that as their success
    // value.
    std::string error_;
};

// The single gate for typed lookups. Null can mean absent, JSON null, a container that is not an
// object, or a wrong type, and only the last records an error. A caller that must tell them apart
// checks error_ afterwards.
const json* Reader::member(const json& obj, const char* key, json::value_t type) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    // The library stores 3 and 3.5 under different number types, so a request for a float accepts
    // any number. Without this, a whole number such as "x": 10 would be refused.
    bool ok = it->type() == type || (type == json::value_t::number_float && it->is_number());
    if (!ok) {
        fail(std::string("'") + key + "' has the wrong type");
        return nullptr;
    }
    // Points into the parsed document, so it is valid only while that document lives and is
    // unchanged.
    return &*it;
}

float Reader::number(const json& obj, const char* key, float fallback) {
    const json* v = member(obj, key, json::value_t::number_float);
    if (!v) return fallback;
    double d = v->get<double>();
    // The range is tested on the double, before narrowing. The limit of 1e9 also fits in a 32-bit
    // int, so the callers that cast the result to int for event values and draw order offsets
    // cannot overflow.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) {
        fail(std::string("'") + key + "' is out of range");
        return fallback;
    }
    return static_cast<float>(d);
}

std::string Reader::text(const json& obj, const char* key, const std::string& fallback) {
    // The fallback also comes back after a wrong type, but then error_ is set and the load fails
    // at the next checkpoint.
    const json* v = member(obj, key, json::value_t::string);
    return v ? v->get<std::string>() : fallback;
}

Color4F Reader::color(const json& obj, const char* key) {
    // A missing colour is opaque white, which leaves the other colours unchanged when the renderer
    // multiplies them together.
    std::string hex = text(obj, key, "ffffffff");
    // Six digits mean an opaque colour: "ff8000" becomes "ff8000ff", which gives 1, about 0.5, 0
    // and 1.
    if (hex.size() == 6) hex += "ff";
    // Checking each digit first matters because std::stoi throws when it finds no number and
    // quietly stops at the first bad character, so "1g" would be read as 1.
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(std::string("colour '") + hex + "' is not rrggbbaa");
        return Color4F();
    }
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f;
    return Color4F(c[0], c[1], c[2], c[3]);
}

// Describes the way from this key to the next one; a key without a curve is linear. It must be
// given an object or a value that find() treats as having no members, which covers keys already
// refused by keyTime().
Curve Reader::curve(const json& key) {
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return Curve::linear();
    if (it->is_string() && *it == "stepped") return Curve::stepped();
    // All four elements are proved to be finite numbers before the get<float>() calls below, which
    // would throw on a string or another non-number.
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const json& v) {
            return v.is_number() && std::isfinite(v.get<double>());
        }))
        return Curve::bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                             (*it)[3].get<float>());
    fail("a curve is neither \"stepped\" nor four numbers");
    return Curve::linear();
}

// Builds the skeleton and gives it up to the caller, or returns null with the reason in error().
std::unique_ptr<SkeletonData> Reader::read(const json& root) {
    if (!root.is_object()) {
        fail("the top level is not an object");
        return nullptr;
    }
    data_.reset(new SkeletonData());
    // This block is optional. A wrong type inside it is only recorded here, and the readBones()
    // call below turns it into a failure by testing error_ at its end.
    if (const json* s = member(root, "skeleton", json::value_t::object)) {
        data_->width = number(*s, "width", 0) * scale_;
        data_->height = number(*s, "height", 0) * scale_;
        data_->hash = text(*s, "hash", "");
    }
    // The order is fixed by the lookups: slots name bones, skins name slots, and animations name
    // bones, slots and events. The || chain stops at the first section that fails.
    if (!readBones(root) || !readSlots(root) || !readSkins(root) || !readEvents(root)) return nullptr;
    if (const json* anims = member(root, "animations", json::value_t::object)) {
        // The library keeps object members sorted by key, so animations are stored in name order
        // and not in file order.
        for (auto it = anims->begin(); it != anims->end(); ++it)
            if (!readAnimation(it.key(), *it)) return nullptr;
    }
    // Catches an "animations" member of the wrong type, which member() reports as null and which
    // would otherwise look like a file with no animations.
    if (!error_.empty()) return nullptr;
    // data_ is a member, so it has to be moved out explicitly; the Reader holds no skeleton
    // afterwards.
    return std::move(data_);
}

bool Reader::readBones(const json& root) {
    const json* bones = member(root, "bones", json::value_t::array);
    // Bones are the one required section. If the member was there with the wrong type, fail()
    // keeps that earlier message.
    if (!bones) return fail("no bones");
    for (const json& b : *bones) {
        BoneData d;
        // The index is the position the bone will have after push_back, so it must be taken before
        // the bone is added and nothing may reorder the list later.
        d.index = static_cast<int>(data_->bones.size());
        d.name = text(b, "name", "");
        // This also stops array entries that are not objects, since text() gives the empty
        // fallback for them.
        if (d.name.empty()) return fail("a bone has no name");
        if (data_->findBoneIndex(d.name) >= 0) return fail("bone '" + d.name + "' appears twice");
        std::string parent = text(b, "parent", "");
        if (!parent.empty()) {
            // Only bones already read can be found, so a parent's index is lower than its child's.
            // That rules out cycles and self-parenting, and a forward walk over the bones meets
            // parents before children.
            d.parent = data_->findBoneIndex(parent);
            if (d.parent < 0) return fail("bone '" + d.name + "' has unknown parent '" + parent + "'");
        } else if (d.index > 0) {
            return fail("bone '" + d.name + "' has no parent but is not the first bone");
        }
        d.length = number(b, "length", 0) * scale_;
        d.x = number(b, "x", 0) * scale_;
        d.y = number(b, "y", 0) * scale_;
        d.rotation = number(b, "rotation", 0);
        // Scale defaults to 1 and the other numbers to 0, so a bone with only a name and a parent
        // sits on its parent unchanged.
        d.scaleX = number(b, "scaleX", 1);
        d.scaleY = number(b, "scaleY", 1);
        d.shearX = number(b, "shearX", 0);
        d.shearY = number(b, "shearY", 0);
        std::string inherit = text(b, "inherit", "normal");
        if (!pick(inherit, kInheritNames, d.inherit))
            return fail("bone '" + d.name + "' has unknown inherit mode '" + inherit + "'");
        data_->bones.push_back(d);
    }
    // The getters above do not stop the loop, so a bad number in any bone is caught here.
    return error_.empty();
}

bool Reader::readSlots(const json& root) {
    const json* slots = member(root, "slots", json::value_t::array);
    // A skeleton without slots is valid. The test separates a missing list from one of the wrong
    // type.
    if (!slots) return error_.empty();
    for (const json& s : *slots) {
        SlotData d;
        // As with bones, the index equals the position in the list; skins, timelines and the draw
        // order refer to slots by it.
        d.index = static_cast<int>(data_->slots.size());
        d.name = text(s, "name", "");
        if (d.name.empty()) return fail("a slot has no name");
        if (data_->findSlotIndex(d.name) >= 0) return fail("slot '" + d.name + "' appears twice");
        std::string bone = text(s, "bone", "");
        d.bone = data_->findBoneIndex(bone);
        // A missing "bone" ends up here too: it reads as an empty name, and no bone can have one.
        if (d.bone < 0) return fail("slot '" + d.name + "' has unknown bone '" + bone + "'");
        d.color = color(s, "color");
        // Kept as a name, because skins are read after slots and there is nothing to resolve it
        // against yet.
        d.attachmentName = text(s, "attachment", "");
        std::string blend = text(s, "blend", "normal");
        if (!pick(blend, kBlendNames, d.blend)) return fail("slot '" + d.name + "' has unknown blend '" + blend + "'");
        data_->slots.push_back(d);
    }
    return error_.empty();
}

bool Reader::readSkins(const json& root) {
    if (const json* skins = member(root, "skins", json::value_t::array)) {
        for (const json& sk : *skins) {
            std::string name = text(sk, "name", "");
            if (name.empty()) return fail("a skin has no name");
            // Skins come as an array, which may repeat a name, so duplicates need their own check.
            // Slot and attachment names below are object keys and occur once in the parsed
            // document.
            if (data_->findSkin(name)) return fail("skin '" + name + "' appears twice");
            auto skin = std::make_unique<Skin>(name);
            if (const json* slots = member(sk, "attachments", json::value_t::object)) {
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    // Attachments are filed under the slot's index, so readSlots() must have
                    // finished.
                    int slot = data_->findSlotIndex(s.key());
                    if (slot < 0) return fail("skin '" + name + "' names unknown slot '" + s.key() + "'");
                    if (!s->is_object()) return fail("skin '" + name + "' slot entry is not an object");
                    for (auto a = s->begin(); a != s->end(); ++a) {
                        if (!a->is_object()) return fail("attachment '" + a.key() + "' is not an object");
                        // No type means a region. Other types are skipped with a warning and the
                        // rest of the skin still loads.
                        if (text(*a, "type", "region") != "region") {
                            ENG_LOGW(kTag, "attachment '%s' is not a region; skipped", a.key().c_str());
                            continue;
                        }
                        auto att = std::make_unique<RegionAttachment>(a.key());
                        // The path defaults to the attachment's own name, so a file needs "path"
                        // only when the picture is called something else in the atlas.
                        att->path = text(*a, "path", a.key());
                        att->x = number(*a, "x", 0) * scale_;
                        att->y = number(*a, "y", 0) * scale_;
                        att->rotation = number(*a, "rotation", 0);
                        att->scaleX = number(*a, "scaleX", 1);
                        att->scaleY = number(*a, "scaleY", 1);
                        att->width = number(*a, "width", 0) * scale_;
                        att->height = number(*a, "height", 0) * scale_;
                        att->color = color(*a, "color");
                        if (atlas_) {
                            const AtlasRegion* region = atlas_->findRegion(att->path);
                            // A missing picture is not an error: the attachment is kept without a
                            // region, and the renderer passes over attachments that have no page.
                            if (region) att->setRegion(region, &atlas_->page(*region));
                            else ENG_LOGW(kTag, "no atlas region '%s' for attachment '%s'", att->path.c_str(),
                                          a.key().c_str());
                        }
                        // Comes after the placement, size and region are set, and before the
                        // attachment is moved into the skin, after which `att` is null.
                        att->updateOffsets();
                        skin->addAttachment(slot, a.key(), std::move(att));
                    }
                }
            }
            data_->skins.push_back(std::move(skin));
        }
    }
    // Adds an empty "default" skin when the file has none, so later code can count on finding one.
    if (!data_->defaultSkin()) data_->skins.push_back(std::make_unique<Skin>("default"));
    return error_.empty();
}

bool Reader::readEvents(const json& root) {
    if (const json* events = member(root, "events", json::value_t::object)) {
        for (auto it = events->begin(); it != events->end(); ++it) {
            // Each event has its own heap object, so its address stays the same when the vector
            // grows or data_ is moved out. Event keys keep pointers to these objects.
            auto e = std::make_unique<EventData>();
            e->name = it.key();
            e->intValue = static_cast<int>(number(*it, "int", 0));
            // The three values are defaults; an event key may override each one separately in
            // readEventKeys().
            e->floatValue = number(*it, "float", 0);
            e->stringValue = text(*it, "string", "");
            data_->events.push_back(std::move(e));
        }
    }
    return error_.empty();
}

float Reader::keyTime(const json& key, float previous) {
    if (!key.is_object()) {
        fail("a key is not an object");
        return previous;
    }
    // A key without a time is at 0, which is allowed only while the keys before it are also at 0.
    float t = number(key, "time", 0);
    // Equal times pass, and the later key then wins in SkeletonTimeline::keyAt(). Sorted times are
    // needed because sampling does a binary search. The error is only recorded, so callers have to
    // test error_.
    if (t < 0 || t < previous) fail("key times go backwards");
    return t;
}

bool Reader::readAnimation(const std::string& name, const json& anim) {
    if (!anim.is_object()) return fail("animation '" + name + "' is not an object");
    // Gathered locally and moved into the animation at the end, so a failed section adds nothing
    // to data_.
    std::vector<std::unique_ptr<SkeletonTimeline>> timelines;
    if (const json* bones = member(anim, "bones", json::value_t::object))
        if (!readBoneTimelines(*bones, timelines)) return context("animation '" + name + "'");
    if (const json* slots = member(anim, "slots", json::value_t::object))
        if (!readSlotTimelines(*slots, timelines)) return context("animation '" + name + "'");
    if (const json* order = member(anim, "drawOrder", json::value_t::array))
        if (!readDrawOrder(*order, timelines)) return context("animation '" + name + "'");
    if (const json* events = member(anim, "events", json::value_t::array))
        if (!readEventKeys(*events, timelines)) return context("animation '" + name + "'");
    // Catches sections of the wrong type, which member() returned as null and the ifs above
    // skipped.
    if (!error_.empty()) return context("animation '" + name + "'");
    data_->animations.push_back(std::make_unique<SkeletonAnimation>(name, std::move(timelines)));
    return true;
}

bool Reader::readBoneTimelines(const json& bones, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        int bone = data_->findBoneIndex(b.key());
        if (bone < 0) return fail("unknown bone '" + b.key() + "'");
        if (!b->is_object()) return fail("bone timelines are not an object");
        for (auto t = b->begin(); t != b->end(); ++t) {
            BoneTimeline::Kind kind;
            if (!pick(t.key(), kBoneTimelineNames, kind)) return fail("unknown bone timeline '" + t.key() + "'");
            if (!t->is_array()) return fail("timeline '" + t.key() + "' is not an array");
            auto timeline = std::make_unique<BoneTimeline>(kind, bone);
            // Missing values must leave the setup pose alone. BoneTimeline multiplies scale keys
            // into the setup scale, so they default to 1, and adds translate keys to the setup
            // position, so they default to 0.
            float previous = 0, one = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
            // Only translations are lengths. With a scale of 0.5, a key with x 10 is stored as 5,
            // while a scale key of 2 stays 2.
            float unit = kind == BoneTimeline::Kind::Translate ? scale_ : 1.0f;
            for (const json& key : *t) {
                previous = keyTime(key, previous);
                if (!error_.empty()) return false;
                // Rotation needs one value, so the second is a constant 0 that keeps two values
                // per key in storage.
                if (kind == BoneTimeline::Kind::Rotate)
                    timeline->addKey(previous, number(key, "angle", 0), 0, curve(key));
                else
                    timeline->addKey(previous, number(key, "x", one) * unit, number(key, "y", one) * unit,
                                     curve(key));
            }
            out.push_back(std::move(timeline));
        }
    }
    return error_.empty();
}

bool Reader::readSlotTimelines(const json& slots, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    for (auto s = slots.begin(); s != slots.end(); ++s) {
        int slot = data_->findSlotIndex(s.key());
        if (slot < 0) return fail("unknown slot '" + s.key() + "'");
        if (!s->is_object()) return fail("slot timelines are not an object");
        for (auto t = s->begin(); t != s->end(); ++t) {
            if (!t->is_array()) return fail("timeline '" + t.key() + "' is not an array");
            float previous = 0;
            // Attachment keys have no curve since they switch at once. A missing name is stored as
            // empty, which clears the slot when applied.
            if (t.key() == "attachment") {
                auto timeline = std::make_unique<SlotAttachmentTimeline>(slot);
                for (const json& key : *t) {
                    previous = keyTime(key, previous);
                    timeline->addKey(previous, text(key, "name", ""));
                }
                out.push_back(std::move(timeline));
            } else if (t.key() == "color") {
                auto timeline = std::make_unique<SlotColorTimeline>(slot);
                for (const json& key : *t) {
                    previous = keyTime(key, previous);
                    timeline->addKey(previous, color(key, "color"), curve(key));
                }
                out.push_back(std::move(timeline));
            } else {
                return fail("unknown slot timeline '" + t.key() + "'");
            }
            // Checked once per timeline and not per key: after a bad key the loops run on with
            // fallbacks, and the finished timeline is thrown away with the rest.
            if (!error_.empty()) return false;
        }
    }
    return error_.empty();
}

// The file lists only the slots that move and by how many places. Each key is expanded here into a
// full list of slot indices, so playing it is a plain copy.
bool Reader::readDrawOrder(const json& keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    auto timeline = std::make_unique<DrawOrderTimeline>();
    const int n = static_cast<int>(data_->slots.size());
    float previous = 0;
    for (const json& key : keys) {
        previous = keyTime(key, previous);
        if (!error_.empty()) return false;
        const json* offsets = member(key, "offsets", json::value_t::array);
        if (!offsets) {
            // An empty list stands for the setup order; DrawOrderTimeline::apply() restores it
            // from that.
            timeline->addKey(previous, {});
            continue;
        }
        std::vector<std::pair<int, int>> moves;  // (slot, offset), applied in slot order
        for (const json& o : *offsets) {
            int slot = data_->findSlotIndex(text(o, "slot", ""));
            if (slot < 0) return fail("draw order names an unknown slot");
            moves.emplace_back(slot, static_cast<int>(number(o, "offset", 0)));
        }
        // The walk below goes through slots in ascending order, so the moves must be sorted by
        // slot. The file may list them in any order.
        std::sort(moves.begin(), moves.end());
        // -1 marks a position that no moved slot has claimed yet.
        std::vector<int> order(n, -1), unchanged;
        int original = 0;
        // With 4 slots and slot 0 moved by 2, order[2] becomes 0 and unchanged holds 1, 2, 3.
        // Filling the gaps from the back puts 3 at position 3, 2 at position 1 and 1 at position
        // 0, giving 1, 2, 0, 3.
        for (const auto& m : moves) {
            // `original` is already past a slot once it has been handled, so a second move for the
            // same slot shows up as a smaller index.
            if (m.first < original) return fail("draw order moves a slot twice");
            while (original < m.first) unchanged.push_back(original++);
            int target = original + m.second;
            // Refuses targets outside the list and two slots landing on the same position; either
            // would break the one-to-one mapping the fill below needs.
            if (target < 0 || target >= n || order[target] != -1) return fail("draw order offset out of range");
            order[target] = original++;
        }
        while (original < n) unchanged.push_back(original++);
        // Each moved slot took one position, so there are exactly as many gaps as unchanged slots
        // and back() is not called on an empty vector. Going backwards while popping from the back
        // keeps their relative order.
        for (int i = n - 1; i >= 0; --i)
            if (order[i] == -1) {
                order[i] = unchanged.back();
                unchanged.pop_back();
            }
        timeline->addKey(previous, std::move(order));
    }
    out.push_back(std::move(timeline));
    return error_.empty();
}

bool Reader::readEventKeys(const json& keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    auto timeline = std::make_unique<EventTimeline>();
    float previous = 0;
    for (const json& key : keys) {
        previous = keyTime(key, previous);
        if (!error_.empty()) return false;
        std::string name = text(key, "name", "");
        const EventData* data = data_->findEvent(name);
        if (!data) return fail("unknown event '" + name + "'");
        SkeletonEvent e;
        // A borrowed pointer into the skeleton's event list, so the event must not outlive the
        // SkeletonData.
        e.data = data;
        e.time = previous;
        // Values missing from the key come from the event's definition, so what is stored is
        // complete and needs no second lookup when it fires.
        e.intValue = static_cast<int>(number(key, "int", static_cast<float>(data->intValue)));
        e.floatValue = number(key, "float", data->floatValue);
        e.stringValue = text(key, "string", data->stringValue);
        timeline->addKey(e);
    }
    out.push_back(std::move(timeline));
    return error_.empty();
}

// A section with something in it (a constraint list, a timeline map).
bool filled(const json& obj, const char* key) {
    // Exporters may write empty lists, so null, [] and {} count as nothing and cause no warning.
    auto it = obj.find(key);
    return it != obj.end() && !it->is_null() && !((it->is_array() || it->is_object()) && it->empty());
}

// What the file asks for that this runtime does not do: the constraint lists at the
// top level and their keys in animations. Empty when there is nothing of the kind.
std::string unsupportedSections(const json& root) {
    const Named<const char*> constraints[] = {
        {"ik", "IK constraints"}, {"path", "path constraints"}, {"transform", "transform constraints"}};
    // Animations key path constraints under "path" or "paths".
    const Named<const char*> keys[] = {{"ik", "IK constraint keys"},
                                       {"path", "path constraint keys"},
                                       {"paths", "path constraint keys"},
                                       {"transform", "transform constraint keys"}};
    std::vector<std::string> found;
    // Repeats are dropped because many animations can key the same constraint, and "path" and
    // "paths" share one description.
    auto note = [&found](const char* what) {
        if (std::find(found.begin(), found.end(), what) == found.end()) found.push_back(what);
    };
    for (const auto& c : constraints)
        if (filled(root, c.name)) note(c.value);
    auto anims = root.find("animations");
    if (anims != root.end() && anims->is_object())
        for (const json& anim : *anims)
            if (anim.is_object())
                for (const auto& k : keys)
                    if (filled(anim, k.name)) note(k.value);
    std::string list;
    // Joins the descriptions with commas, for instance "IK constraints, path constraint keys".
    for (const std::string& f : found) list += (list.empty() ? "" : ", ") + f;
    return list;
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path) const {
    bool ok = false;
    // The flag tells a failed read apart from a file that is simply empty, which goes on to
    // readText() and is reported there as invalid JSON.
    std::string text = FileUtils::instance().getStringFromFile(path, &ok);
    if (!ok) {
        ENG_LOGW(kTag, "cannot read skeleton file '%s'", path.c_str());
        return nullptr;
    }
    return readText(text, path);
}

std::unique_ptr<SkeletonData> SkeletonJson::readText(const std::string& text, const std::string& source) const {
    // With exceptions turned off by the last argument, a syntax error comes back as a discarded
    // value, which the next line tests.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        ENG_LOGW(kTag, "skeleton '%s' is not valid JSON", source.c_str());
        return nullptr;
    }
    // The state of a load lives in this local Reader, so the method can be const and one
    // SkeletonJson can read many files.
    Reader reader(atlas_, scale_);
    std::unique_ptr<SkeletonData> data;
    try {
        data = reader.read(root);
    } catch (const std::exception& e) {
        ENG_LOGW(kTag, "skeleton '%s' is broken: %s", source.c_str(), e.what());
        return nullptr;
    }
    if (!data) {
        ENG_LOGW(kTag, "skeleton '%s' is broken: %s", source.c_str(), reader.error().c_str());
        return nullptr;
    }
    // Loaded without them, the pet still moves, just not as the file meant: say so
    // once, so the art is fixed rather than the code suspected.
    std::string unsupported = unsupportedSections(root);
    if (!unsupported.empty())
        ENG_LOGW(kTag, "skeleton '%s': %s not supported; ignored", source.c_str(), unsupported.c_str());
    return data;
}

}  // namespace eng
