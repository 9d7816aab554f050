// The JSON skeleton reader, on the library's own JSON reader (qm::Json). Every
// lookup checks the value's type first, so wrong types are reported as broken
// files; member names are matched exactly, as the format spells them.
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/json/Json.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"

namespace eng {

namespace {

// Turns skeleton JSON text into a SkeletonData, or into one log line and null. readFile loads the
// text and hands it to readText, which parses it into a tree and gives that tree to a fresh
// Reader. The Reader fills data_ section by section, bones first and animations last, because
// later sections refer to earlier ones by name and those names become indices or pointers. Its
// helpers record the first problem in error_ and return a fallback, so a reading step may run on
// for a while after an error, but nothing is returned once error_ is set. After a successful read,
// unsupportedSections lists constraint data that was left out, for a warning only.
const char* kTag = "Skeleton";
using qm::Json;

// Lets a unique_ptr own the parsed tree, so each early return in readText releases it. The Json
// pointers passed around below point into that tree and are valid only while its JsonTree lives.
struct JsonTreeDeleter {
    void operator()(Json* root) const { qm::Json_dispose(root); }
};
using JsonTree = std::unique_ptr<Json, JsonTreeDeleter>;

// The member of `obj` named exactly `key` (the first, if the text repeats it);
// null when `obj` is not an object or has no such member.
const Json* find(const Json* obj, const char* key) {
    // Accepting null and non-objects here lets callers look up fields on an unchecked array
    // element: a bone written as 5 simply has no "name" and is rejected for that.
    if (!obj || obj->type != qm::Json_Object) return nullptr;
    for (const Json* m = obj->child; m; m = m->next)
        if (m->name && std::strcmp(m->name, key) == 0) return m;
    return nullptr;
}

// Takes null too, so it can test the result of a lookup directly.
bool isNumber(const Json* v) { return v && v->type == qm::Json_Number; }

// One row of a lookup table that pairs a spelling with its value. The enum tables go through
// pick(); unsupportedSections uses the same struct with text as the value.
template <typename E>
struct Named {
    const char* name;
    E value;
};

// The match is case-sensitive, and a spelling that is not in the table fails the whole file. A new
// enum value needs a row here before a file can use it.
const Named<InheritMode> kInheritNames[] = {{"normal", InheritMode::Normal},
                                            {"onlyTranslation", InheritMode::OnlyTranslation},
                                            {"noRotationOrReflection", InheritMode::NoRotationOrReflection},
                                            {"noScale", InheritMode::NoScale}};
const Named<SlotBlend> kBlendNames[] = {{"normal", SlotBlend::Normal},
                                        {"additive", SlotBlend::Additive},
                                        {"multiply", SlotBlend::Multiply},
                                        {"screen", SlotBlend::Screen}};
// These are the member names allowed under a bone in an animation. The kind also decides which
// fields a key has and their defaults, see readBoneTimelines.
const Named<BoneTimeline::Kind> kBoneTimelineNames[] = {{"rotate", BoneTimeline::Kind::Rotate},
                                                        {"translate", BoneTimeline::Kind::Translate},
                                                        {"scale", BoneTimeline::Kind::Scale}};

// The value named `name` in the table; false when the table has no such name.
template <typename E, size_t N>
bool pick(const std::string& name, const Named<E> (&table)[N], E& out) {
    // `out` is written only on a match, so a caller must not read an uninitialised variable after
    // false. "noScale" against kInheritNames gives InheritMode::NoScale; "NoScale" gives false.
    for (const auto& entry : table)
        if (name == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

// Collects the first error; every read goes through it.
class Reader {
public:
    // Meant for one document: error_ is never cleared, so an error from one read would also fail
    // the next.
    Reader(const Atlas* atlas, float scale) : atlas_(atlas), scale_(scale) {}

    std::unique_ptr<SkeletonData> read(const Json* root);
    const std::string& error() const { return error_; }

private:
    // Keeps the first message, since later ones are often just consequences: a numeric "name"
    // reports the wrong type, and the "has no name" that follows is dropped. Returns false so that
    // callers can write `return fail(...)`.
    bool fail(const std::string& message) {
        if (error_.empty()) error_ = message;
        return false;
    }
    // Unlike fail(), this rewrites the stored message, putting the place in front: "unknown bone
    // 'arm'" becomes "animation 'run': unknown bone 'arm'". Call it once per level on the way out,
    // or the prefix repeats.
    bool context(const std::string& where) {
        error_ = where + ": " + (error_.empty() ? std::string("broken") : error_);
        return false;
    }
    float number(const Json* obj, const char* key, float fallback);
    std::string text(const Json* obj, const char* key, const std::string& fallback);
    Color4F color(const Json* obj, const char* key);
    Curve curve(const Json* key);
    // The member when it has the type (absent or null: null, a wrong type: null and an error).
    const Json* member(const Json* obj, const char* key, qm::JsonType type);

    // In this group of readers, false means that error_ is set. A mistake in a single field may
    // surface only at the end of a section, through `return error_.empty()`.
    bool readBones(const Json* root);
    bool readSlots(const Json* root);
    bool readSkins(const Json* root);
    bool readEvents(const Json* root);
    bool readAnimation(const std::string& name, const Json* anim);
    bool readBoneTimelines(const Json* bones, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    bool readSlotTimelines(const Json* slots, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    bool readDrawOrder(const Json* keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    bool readEventKeys(const Json* keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out);
    float keyTime(const Json* key, float previous);

    // Borrowed, may be null. Attachments are given pointers to its regions and pages, which is why
    // the atlas has to outlive the returned data.
    const Atlas* atlas_;
    // Multiplies lengths, positions and sizes. Angles, scale factors and shear are left as the
    // file has them.
    float scale_;
    // Grows while reading, and the find functions search this partly built state. That is how a
    // reference to something not yet read is detected.
    std::unique_ptr<SkeletonData> data_;
    // Empty means no error so far, so this is the success flag as well as the message.
    std::string error_;
};

const Json* Reader::member(const Json* obj, const char* key, qm::JsonType type) {
    const Json* v = find(obj, key);
    // An explicit null counts as absent, so `"parent": null` and a missing "parent" both give the
    // fallback.
    if (!v || v->type == qm::Json_NULL) return nullptr;
    if (v->type != type) {
        fail(std::string("'") + key + "' has the wrong type");
        return nullptr;
    }
    return v;
}

// Absent gives the fallback silently; a wrong type or an out-of-range value gives the fallback and
// sets error_. Callers can therefore use the result at once and check for errors later.
float Reader::number(const Json* obj, const char* key, float fallback) {
    const Json* v = member(obj, key, qm::Json_Number);
    if (!v) return fallback;
    // The 1e9 limit also protects the casts to int in the event and draw order readers: it is
    // below the largest 32-bit int, about 2.147e9, and leaves room to add a slot index to an
    // offset.
    if (!std::isfinite(v->floatValue) || std::fabs(v->floatValue) > 1e9f) {
        fail(std::string("'") + key + "' is out of range");
        return fallback;
    }
    return v->floatValue;
}

std::string Reader::text(const Json* obj, const char* key, const std::string& fallback) {
    const Json* v = member(obj, key, qm::Json_String);
    return v ? std::string(v->stringValue) : fallback;
}

// Absent means opaque white. Six digits get an opaque alpha: "ff8000" is read as "ff8000ff" and
// gives 1.0, about 0.502, 0 and 1.0.
Color4F Reader::color(const Json* obj, const char* key) {
    std::string hex = text(obj, key, "ffffffff");
    if (hex.size() == 6) hex += "ff";
    // Must come before the conversion below: std::stoi throws on text with no digits and stops
    // quietly at a bad character, and substr relies on the full eight characters.
    if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(std::string("colour '") + hex + "' is not rrggbbaa");
        return Color4F();
    }
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f;
    return Color4F(c[0], c[1], c[2], c[3]);
}

Curve Reader::curve(const Json* key) {
    // Uses find() and not member() because two types are valid here, a string or an array.
    const Json* c = find(key, "curve");
    if (!c || c->type == qm::Json_NULL) return Curve::linear();
    if (c->type == qm::Json_String && std::strcmp(c->stringValue, "stepped") == 0) return Curve::stepped();
    // The size check keeps the loop below inside v[4]. The loop stops at the first element that is
    // not a finite number, leaving n below 4, and control then falls through to the error.
    if (c->type == qm::Json_Array && qm::Json_getSize(c) == 4) {
        float v[4];
        int n = 0;
        for (const Json* e = c->child; e && isNumber(e) && std::isfinite(e->floatValue); e = e->next)
            v[n++] = e->floatValue;
        if (n == 4) return Curve::bezier(v[0], v[1], v[2], v[3]);
    }
    fail("a curve is neither \"stepped\" nor four numbers");
    return Curve::linear();
}

std::unique_ptr<SkeletonData> Reader::read(const Json* root) {
    if (!root || root->type != qm::Json_Object) {
        fail("the top level is not an object");
        return nullptr;
    }
    data_ = std::make_unique<SkeletonData>();
    // The header is optional, and without it width and height stay 0 and the hash empty. A header
    // of the wrong type is caught when readBones returns error_.empty().
    if (const Json* s = member(root, "skeleton", qm::Json_Object)) {
        data_->width = number(s, "width", 0) * scale_;
        data_->height = number(s, "height", 0) * scale_;
        data_->hash = text(s, "hash", "");
    }
    // The order matters: slots look up bones, skins look up slots, and animations look up bones,
    // slots and events. Each lookup sees only what is already in data_.
    if (!readBones(root) || !readSlots(root) || !readSkins(root) || !readEvents(root)) return nullptr;
    if (const Json* anims = member(root, "animations", qm::Json_Object)) {
        for (const Json* a = anims->child; a; a = a->next)
            if (!readAnimation(a->name, a)) return nullptr;
    }
    // Still needed after the loop: an "animations" member of the wrong type makes member() return
    // null, so the loop is skipped and only error_ tells.
    if (!error_.empty()) return nullptr;
    // The move must be spelled out because data_ is a member, not a local, and a unique_ptr cannot
    // be copied.
    return std::move(data_);
}

// The one section that must be present. An absent list is reported as "no bones", while one of the
// wrong type keeps the message member() already set.
bool Reader::readBones(const Json* root) {
    const Json* bones = member(root, "bones", qm::Json_Array);
    if (!bones) return fail("no bones");
    for (const Json* b = bones->child; b; b = b->next) {
        BoneData d;
        // The index is the position the bone is about to take, so bones[i].index == i. Slots
        // follow the same rule, and timelines and attachments refer to both by these numbers.
        d.index = static_cast<int>(data_->bones.size());
        d.name = text(b, "name", "");
        if (d.name.empty()) return fail("a bone has no name");
        if (data_->findBoneIndex(d.name) >= 0) return fail("bone '" + d.name + "' appears twice");
        std::string parent = text(b, "parent", "");
        if (!parent.empty()) {
            // This bone has not been pushed yet, so only earlier bones are found. A bone naming
            // itself or a later one fails here, which keeps parents before their children and
            // rules out cycles.
            d.parent = data_->findBoneIndex(parent);
            if (d.parent < 0) return fail("bone '" + d.name + "' has unknown parent '" + parent + "'");
        } else if (d.index > 0) {
            // Only the first bone may lack a parent, so a skeleton has a single root at index 0.
            return fail("bone '" + d.name + "' has no parent but is not the first bone");
        }
        d.length = number(b, "length", 0) * scale_;
        d.x = number(b, "x", 0) * scale_;
        d.y = number(b, "y", 0) * scale_;
        d.rotation = number(b, "rotation", 0);
        d.scaleX = number(b, "scaleX", 1);
        d.scaleY = number(b, "scaleY", 1);
        d.shearX = number(b, "shearX", 0);
        d.shearY = number(b, "shearY", 0);
        std::string inherit = text(b, "inherit", "normal");
        if (!pick(inherit, kInheritNames, d.inherit))
            return fail("bone '" + d.name + "' has unknown inherit mode '" + inherit + "'");
        data_->bones.push_back(d);
    }
    return error_.empty();
}

bool Reader::readSlots(const Json* root) {
    const Json* slots = member(root, "slots", qm::Json_Array);
    // Slots are optional: an absent list is fine, one of the wrong type has already set error_.
    if (!slots) return error_.empty();
    for (const Json* s = slots->child; s; s = s->next) {
        SlotData d;
        d.index = static_cast<int>(data_->slots.size());
        d.name = text(s, "name", "");
        if (d.name.empty()) return fail("a slot has no name");
        if (data_->findSlotIndex(d.name) >= 0) return fail("slot '" + d.name + "' appears twice");
        std::string bone = text(s, "bone", "");
        d.bone = data_->findBoneIndex(bone);
        if (d.bone < 0) return fail("slot '" + d.name + "' has unknown bone '" + bone + "'");
        d.color = color(s, "color");
        d.attachmentName = text(s, "attachment", "");
        std::string blend = text(s, "blend", "normal");
        if (!pick(blend, kBlendNames, d.blend)) return fail("slot '" + d.name + "' has unknown blend '" + blend + "'");
        // File order is kept because it is the setup draw order, and draw order offsets in
        // animations are counted from it.
        data_->slots.push_back(d);
    }
    return error_.empty();
}

bool Reader::readSkins(const Json* root) {
    if (const Json* skins = member(root, "skins", qm::Json_Array)) {
        for (const Json* sk = skins->child; sk; sk = sk->next) {
            std::string name = text(sk, "name", "");
            if (name.empty()) return fail("a skin has no name");
            if (data_->findSkin(name)) return fail("skin '" + name + "' appears twice");
            auto skin = std::make_unique<Skin>(name);
            if (const Json* slots = member(sk, "attachments", qm::Json_Object)) {
                for (const Json* s = slots->child; s; s = s->next) {
                    // Members of "attachments" are keyed by slot name, and the members inside each
                    // are keyed by attachment name. The slot index is what the skin stores.
                    int slot = data_->findSlotIndex(s->name);
                    if (slot < 0) return fail("skin '" + name + "' names unknown slot '" + s->name + "'");
                    if (s->type != qm::Json_Object) return fail("skin '" + name + "' slot entry is not an object");
                    for (const Json* a = s->child; a; a = a->next) {
                        if (a->type != qm::Json_Object)
                            return fail(std::string("attachment '") + a->name + "' is not an object");
                        // Other attachment types only cost a warning, and the rest of the skin
                        // still loads. A missing type means a region.
                        if (text(a, "type", "region") != "region") {
                            ENG_LOGW(kTag, "attachment '%s' is not a region; skipped", a->name);
                            continue;
                        }
                        auto att = std::make_unique<RegionAttachment>(a->name);
                        // The atlas is searched by path, which defaults to the attachment's own
                        // name. With a path, several attachments can share one picture.
                        att->path = text(a, "path", a->name);
                        att->x = number(a, "x", 0) * scale_;
                        att->y = number(a, "y", 0) * scale_;
                        att->rotation = number(a, "rotation", 0);
                        att->scaleX = number(a, "scaleX", 1);
                        att->scaleY = number(a, "scaleY", 1);
                        att->width = number(a, "width", 0) * scale_;
                        att->height = number(a, "height", 0) * scale_;
                        att->color = color(a, "color");
                        if (atlas_) {
                            // A missing region is a warning, not an error. The attachment is still
                            // added, and SkeletonRenderer::draw passes over attachments that have
                            // no page.
                            const AtlasRegion* region = atlas_->findRegion(att->path);
                            if (region) att->setRegion(region, &atlas_->page(*region));
                            else
                                ENG_LOGW(kTag, "no atlas region '%s' for attachment '%s'", att->path.c_str(), a->name);
                        }
                        // Comes last on purpose, once position, rotation, scale, size and region
                        // have all been set. Fields changed after this call would need another
                        // one.
                        att->updateOffsets();
                        // If a slot repeats an attachment name, the last one wins, because
                        // addAttachment replaces the earlier entry.
                        skin->addAttachment(slot, a->name, std::move(att));
                    }
                }
            }
            data_->skins.push_back(std::move(skin));
        }
    }
    // Guarantees that defaultSkin() finds something, even in a file without skins. The added skin
    // is empty and goes at the end, so the default skin is not necessarily skins[0].
    if (!data_->defaultSkin()) data_->skins.push_back(std::make_unique<Skin>("default"));
    return error_.empty();
}

bool Reader::readEvents(const Json* root) {
    if (const Json* events = member(root, "events", qm::Json_Object)) {
        // The member name is the event's name, and its values are defaults that a key may
        // override. An event written as {} gets zeros and an empty string.
        for (const Json* ev = events->child; ev; ev = ev->next) {
            auto e = std::make_unique<EventData>();
            e->name = ev->name;
            e->intValue = static_cast<int>(number(ev, "int", 0));
            e->floatValue = number(ev, "float", 0);
            e->stringValue = text(ev, "string", "");
            // Held by unique_ptr, so the EventData addresses stay the same while the vector grows;
            // event keys keep pointers to them.
            data_->events.push_back(std::move(e));
        }
    }
    return error_.empty();
}

// Returns the time for the caller to pass back as `previous` for the next key. Equal times are
// accepted, earlier ones set an error: 0, 0.5, 0.5 passes and 0, 0.5, 0.4 does not. A missing time
// means 0, so it suits only keys at the very start.
float Reader::keyTime(const Json* key, float previous) {
    if (key->type != qm::Json_Object) {
        fail("a key is not an object");
        return previous;
    }
    float t = number(key, "time", 0);
    if (t < 0 || t < previous) fail("key times go backwards");
    return t;
}

bool Reader::readAnimation(const std::string& name, const Json* anim) {
    if (anim->type != qm::Json_Object) return fail("animation '" + name + "' is not an object");
    // Collected locally and handed over only when all four sections were read, so a broken
    // animation never enters data_.
    std::vector<std::unique_ptr<SkeletonTimeline>> timelines;
    if (const Json* bones = member(anim, "bones", qm::Json_Object))
        if (!readBoneTimelines(bones, timelines)) return context("animation '" + name + "'");
    if (const Json* slots = member(anim, "slots", qm::Json_Object))
        if (!readSlotTimelines(slots, timelines)) return context("animation '" + name + "'");
    if (const Json* order = member(anim, "drawOrder", qm::Json_Array))
        if (!readDrawOrder(order, timelines)) return context("animation '" + name + "'");
    if (const Json* events = member(anim, "events", qm::Json_Array))
        if (!readEventKeys(events, timelines)) return context("animation '" + name + "'");
    // Catches a section of the wrong type, for which member() returned null and whose reader was
    // therefore never called.
    if (!error_.empty()) return context("animation '" + name + "'");
    data_->animations.push_back(std::make_unique<SkeletonAnimation>(name, std::move(timelines)));
    return true;
}

bool Reader::readBoneTimelines(const Json* bones, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    for (const Json* b = bones->child; b; b = b->next) {
        int bone = data_->findBoneIndex(b->name);
        if (bone < 0) return fail(std::string("unknown bone '") + b->name + "'");
        if (b->type != qm::Json_Object) return fail("bone timelines are not an object");
        for (const Json* t = b->child; t; t = t->next) {
            BoneTimeline::Kind kind;
            if (!pick(t->name, kBoneTimelineNames, kind))
                return fail(std::string("unknown bone timeline '") + t->name + "'");
            if (t->type != qm::Json_Array) return fail(std::string("timeline '") + t->name + "' is not an array");
            auto timeline = std::make_unique<BoneTimeline>(kind, bone);
            // Fields left out of a key default to the neutral value: factor 1 for scale, 0 for
            // translation. A scale key with only "x": 2 becomes (2, 1).
            float previous = 0, one = kind == BoneTimeline::Kind::Scale ? 1.0f : 0.0f;
            // Only translations are distances, so only they take the file scale. With scale_ 0.5,
            // a translate key of x 10 is stored as (5, 0), while a scale key of 2 stays 2.
            float unit = kind == BoneTimeline::Kind::Translate ? scale_ : 1.0f;
            for (const Json* key = t->child; key; key = key->next) {
                previous = keyTime(key, previous);
                // Checked before the key is added, so a timeline never receives a key whose time
                // runs backwards.
                if (!error_.empty()) return false;
                if (kind == BoneTimeline::Kind::Rotate)
                    timeline->addKey(previous, number(key, "angle", 0), 0, curve(key));
                else
                    timeline->addKey(previous, number(key, "x", one) * unit, number(key, "y", one) * unit, curve(key));
            }
            out.push_back(std::move(timeline));
        }
    }
    return error_.empty();
}

bool Reader::readSlotTimelines(const Json* slots, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    for (const Json* s = slots->child; s; s = s->next) {
        int slot = data_->findSlotIndex(s->name);
        if (slot < 0) return fail(std::string("unknown slot '") + s->name + "'");
        if (s->type != qm::Json_Object) return fail("slot timelines are not an object");
        for (const Json* t = s->child; t; t = t->next) {
            if (t->type != qm::Json_Array) return fail(std::string("timeline '") + t->name + "' is not an array");
            float previous = 0;
            if (std::strcmp(t->name, "attachment") == 0) {
                auto timeline = std::make_unique<SlotAttachmentTimeline>(slot);
                for (const Json* key = t->child; key; key = key->next) {
                    previous = keyTime(key, previous);
                    // A missing or null "name" is stored as an empty string, not treated as an
                    // error.
                    timeline->addKey(previous, text(key, "name", ""));
                }
                out.push_back(std::move(timeline));
            } else if (std::strcmp(t->name, "color") == 0) {
                auto timeline = std::make_unique<SlotColorTimeline>(slot);
                for (const Json* key = t->child; key; key = key->next) {
                    previous = keyTime(key, previous);
                    timeline->addKey(previous, color(key, "color"), curve(key));
                }
                out.push_back(std::move(timeline));
            } else {
                return fail(std::string("unknown slot timeline '") + t->name + "'");
            }
            // Checked once per timeline and not per key. The timeline already pushed does no harm,
            // as readAnimation drops the whole list on false.
            if (!error_.empty()) return false;
        }
    }
    return error_.empty();
}

bool Reader::readDrawOrder(const Json* keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    auto timeline = std::make_unique<DrawOrderTimeline>();
    const int n = static_cast<int>(data_->slots.size());
    float previous = 0;
    for (const Json* key = keys->child; key; key = key->next) {
        previous = keyTime(key, previous);
        if (!error_.empty()) return false;
        const Json* offsets = member(key, "offsets", qm::Json_Array);
        // Without "offsets" the key gets an empty order. An empty array is different: it runs
        // through the code below and stores the full order 0 to n-1.
        if (!offsets) {
            timeline->addKey(previous, {});
            continue;
        }
        std::vector<std::pair<int, int>> moves;  // (slot, offset), applied in slot order
        for (const Json* o = offsets->child; o; o = o->next) {
            int slot = data_->findSlotIndex(text(o, "slot", ""));
            if (slot < 0) return fail("draw order names an unknown slot");
            moves.emplace_back(slot, static_cast<int>(number(o, "offset", 0)));
        }
        // Pairs sort by slot first, so the file may list moves in any sequence. The single forward
        // pass below depends on this.
        std::sort(moves.begin(), moves.end());
        // order[position] holds a slot index, with -1 for a free position. Moved slots are placed
        // first, then the others fill the gaps in their original sequence. With four slots and
        // slot 0 moved by +2, order[2] becomes 0, unchanged is 1, 2, 3, and the result is 1, 2, 0,
        // 3.
        std::vector<int> order(n, -1), unchanged;
        int original = 0;
        for (const auto& m : moves) {
            // `original` is already one past the last moved slot, so after sorting only a repeated
            // slot can be lower.
            if (m.first < original) return fail("draw order moves a slot twice");
            while (original < m.first) unchanged.push_back(original++);
            // Here `original` equals the moved slot. The offset counts from its setup position,
            // not from where earlier moves have pushed it.
            int target = original + m.second;
            if (target < 0 || target >= n || order[target] != -1) return fail("draw order offset out of range");
            order[target] = original++;
        }
        while (original < n) unchanged.push_back(original++);
        // Filling from the back matches taking from the back of `unchanged`, which keeps those
        // slots in sequence. Each move takes one position and each other slot is in `unchanged`
        // once, so gaps and leftovers are equal in number and back() is never called on an empty
        // vector.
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

bool Reader::readEventKeys(const Json* keys, std::vector<std::unique_ptr<SkeletonTimeline>>& out) {
    auto timeline = std::make_unique<EventTimeline>();
    float previous = 0;
    for (const Json* key = keys->child; key; key = key->next) {
        previous = keyTime(key, previous);
        if (!error_.empty()) return false;
        std::string name = text(key, "name", "");
        const EventData* data = data_->findEvent(name);
        if (!data) return fail("unknown event '" + name + "'");
        SkeletonEvent e;
        e.data = data;
        e.time = previous;
        // A key without its own value inherits the definition's. The detour through float loses
        // nothing, because that int was itself cut down from a float in readEvents.
        e.intValue = static_cast<int>(number(key, "int", static_cast<float>(data->intValue)));
        e.floatValue = number(key, "float", data->floatValue);
        e.stringValue = text(key, "string", data->stringValue);
        timeline->addKey(e);
    }
    out.push_back(std::move(timeline));
    return error_.empty();
}

// A section with something in it (a constraint list, a timeline map).
bool filled(const Json* obj, const char* key) {
    const Json* v = find(obj, key);
    // Absent, null, [] and {} all count as nothing, so a file that merely carries empty constraint
    // lists causes no warning. Any other value counts as filled.
    return v && v->type != qm::Json_NULL && !((v->type == qm::Json_Array || v->type == qm::Json_Object) && !v->child);
}

// What the file asks for that this runtime does not do: the constraint lists at the
// top level and their keys in animations. Empty when there is nothing of the kind.
std::string unsupportedSections(const Json* root) {
    const Named<const char*> constraints[] = {
        {"ik", "IK constraints"}, {"path", "path constraints"}, {"transform", "transform constraints"}};
    // Animations key path constraints under "path" or "paths".
    const Named<const char*> keys[] = {{"ik", "IK constraint keys"},
                                       {"path", "path constraint keys"},
                                       {"paths", "path constraint keys"},
                                       {"transform", "transform constraint keys"}};
    // A plain list, in the order the sections are met, so the warning reads the same on each load.
    // note() compares texts, so "path" and "paths", or the same keys in ten animations, appear
    // once.
    std::vector<std::string> found;
    auto note = [&found](const char* what) {
        if (std::find(found.begin(), found.end(), what) == found.end()) found.emplace_back(what);
    };
    for (const auto& c : constraints)
        if (filled(root, c.name)) note(c.value);
    // Works with find() and explicit type checks rather than a Reader, as this scan only reports
    // and cannot fail the load.
    const Json* anims = find(root, "animations");
    if (anims && anims->type == qm::Json_Object)
        for (const Json* anim = anims->child; anim; anim = anim->next)
            if (anim->type == qm::Json_Object)
                for (const auto& k : keys)
                    if (filled(anim, k.name)) note(k.value);
    std::string list;
    // Joined with commas, for example "IK constraints, path constraint keys".
    for (const std::string& f : found) list += (list.empty() ? "" : ", ") + f;
    return list;
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readFile(const std::string& path) const {
    bool ok = false;
    std::string text = FileUtils::instance().getStringFromFile(path, &ok);
    if (!ok) {
        ENG_LOGW(kTag, "cannot read skeleton file '%s'", path.c_str());
        return nullptr;
    }
    // The path doubles as the source name, so messages about the content point to the file.
    return readText(text, path);
}

std::unique_ptr<SkeletonData> SkeletonJson::readText(const std::string& text, const std::string& source) const {
    JsonTree root(qm::Json_create(text.c_str()));
    if (!root) {
        ENG_LOGW(kTag, "skeleton '%s' is not valid JSON", source.c_str());
        return nullptr;
    }
    Reader reader(atlas_, scale_);
    // The result holds its own copies of names and strings, so it stays valid after `root` is
    // released on return.
    std::unique_ptr<SkeletonData> data = reader.read(root.get());
    if (!data) {
        ENG_LOGW(kTag, "skeleton '%s' is broken: %s", source.c_str(), reader.error().c_str());
        return nullptr;
    }
    // Loaded without them, the pet still moves, just not as the file meant: say so
    // once, so the art is fixed rather than the code suspected.
    std::string unsupported = unsupportedSections(root.get());
    if (!unsupported.empty())
        ENG_LOGW(kTag, "skeleton '%s': %s not supported; ignored", source.c_str(), unsupported.c_str());
    return data;
}

}  // namespace eng
