// Scene document generator for the JSON benchmark. Depends on the standard
// library. Writes text directly (no JSON library) so every reader under test
// sees the same bytes.
#include "SceneDocument.h"

#include <cstdio>

namespace benchjson {
namespace {

// writeOptions and writeWidget choose a case from a kind's first letters: Q means QmSpineView, P
// means Panel, and La tells Label from ListView. A new kind that shares these letters would take
// the same branch. The count must also match the literal 6 passed to rand.
const char* const kKinds[] = {"ImageView", "Button", "Panel", "Label", "QmSpineView", "ListView"};
const char* const kPictures[] = {"pet/dog_body.png", "care/soap_bar.png",      "spa/cucumber_pad.png",
                                 "dress/hat_03.png", "ui/btn_next_normal.png", "ui/page_dot.png"};

// Appends JSON text to a string owned by the caller, which must outlive the writer. All random
// values come from one sequence, so adding, removing or reordering a draw changes everything
// generated after it.
class Writer {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
    Writer(std::string& out, uint32_t seed) : out_(out), state_(seed ? seed : 1) {}

    // A 32-bit xorshift step, reduced to 0..n-1; n must not be 0. From state 1 the steps give
    // 8193, 8193 and 270369, so rand(6) returns 3.
    uint32_t rand(uint32_t n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % n;
    }
    void indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }
    void key(int depth, const char* k) {
        indent(depth);
        out_ += '"';
        out_ += k;
        out_ += "\": ";
    }
    // %g keeps six significant digits: 1.0 is written as 1, and 12345678 as 1.23457e+07, which is
    // still a valid JSON number.
    void num(int depth, const char* k, double v, bool last = false) {
        key(depth, k);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        out_ += buf;
        out_ += last ? "\n" : ",\n";
    }
    // The value is copied without escaping, so callers pass text that is already escaped for JSON.
    void text(int depth, const char* k, const std::string& v, bool last = false) {
        key(depth, k);
        out_ += '"';
        out_ += v;
        out_ += last ? "\"\n" : "\",\n";
    }
    // Always ends with a comma, so a flag can't be the last member of an object.
    void flag(int depth, const char* k, bool v) {
        key(depth, k);
        out_ += v ? "true,\n" : "false,\n";
    }
    void raw(const char* s) { out_ += s; }

private:
    std::string& out_;
    uint32_t state_;
};

void writeOptions(Writer& w, int d, const char* kind, const std::string& name) {
    w.text(d, "classname", kind);
    w.text(d, "name", name);
    w.num(d, "ZOrder", w.rand(20));
    // Hundredths centred on zero: a draw of 0 gives -384 and 76799 gives 383.99.
    w.num(d, "x", static_cast<double>(w.rand(76800)) / 100.0 - 384.0);
    w.num(d, "y", static_cast<double>(w.rand(136300)) / 100.0 - 681.5);
    w.num(d, "scaleX", 1.0);
    w.num(d, "scaleY", w.rand(4) ? 1.0 : 0.85);
    w.num(d, "anchorPointX", 0.5);
    w.num(d, "anchorPointY", 0.5);
    // The angle is drawn only when the first draw is 0, about one time in eight, so widgets use up
    // different amounts of the random sequence.
    w.num(d, "rotation", w.rand(8) ? 0.0 : static_cast<double>(w.rand(360)));
    w.num(d, "tag", w.rand(100000));
    w.num(d, "actiontag", w.rand(100000000));
    w.flag(d, "visible", w.rand(10) != 0);
    w.flag(d, "flipX", w.rand(10) == 0);
    w.flag(d, "flipY", false);
    w.flag(d, "ignoreSize", w.rand(2) == 0);
    w.flag(d, "touchAble", w.rand(3) == 0);
    w.num(d, "width", w.rand(768));
    w.num(d, "height", w.rand(1363));
    w.num(d, "colorR", 255);
    w.num(d, "colorG", 255 - w.rand(40));
    w.num(d, "colorB", 255);
    w.num(d, "opacity", 255);
    w.num(d, "sizePercentX", 0.0);
    w.num(d, "sizePercentY", 0.0);
    w.num(d, "positionPercentX", static_cast<double>(w.rand(1000)) / 1000.0);
    w.num(d, "positionPercentY", static_cast<double>(w.rand(1000)) / 1000.0);
    w.key(d, "fileNameData");
    w.raw("{\n");
    w.text(d + 1, "path", kPictures[w.rand(6)]);
    w.text(d + 1, "plistFile", "");
    w.num(d + 1, "resourceType", 1, true);
    w.indent(d);
    w.raw("},\n");
    if (kind[0] == 'Q')
        w.text(d, "customProperty",
               "{\\\"JsonFile\\\":\\\"skeleton/dog.json\\\",\\\"AtlasFile\\\":\\\"skeleton/dog.atlas\\\","
               "\\\"Animation\\\":\\\"idle\\\",\\\"AniLoop\\\":true}");
    else
        w.text(d, "customProperty", "");
    if (kind[0] == 'L' && kind[1] == 'a') w.text(d, "text", "Tap the \\\"soap\\\" \\u00e9\\u2605\\n");
    w.num(d, "fontSize", 20 + w.rand(20));
    w.text(d, "fontName", "Arial", true);
}

// Panels nest up to four levels with two to five children each.
void writeWidget(Writer& w, int d, int level, int& serial) {
    const char* kind = kKinds[w.rand(6)];
    // The serial is shared through the whole recursion and taken before the children are written,
    // so a parent has a lower number than its descendants and names don't repeat.
    std::string name = std::string(kind) + "_" + std::to_string(serial++);
    w.indent(d);
    w.raw("{\n");
    w.text(d + 1, "classname", kind);
    w.text(d + 1, "name", name);
    w.key(d + 1, "children");
    w.raw("[");
    // Top-level widgets start at level 1, so a Panel at level 4 stays empty, which bounds the
    // recursion.
    int children = (level < 4 && kind[0] == 'P') ? 2 + static_cast<int>(w.rand(4)) : 0;
    for (int i = 0; i < children; ++i) {
        w.raw(i ? ",\n" : "\n");
        writeWidget(w, d + 2, level + 1, serial);
    }
    if (children) {
        w.raw("\n");
        w.indent(d + 1);
    }
    w.raw("],\n");
    w.key(d + 1, "options");
    w.raw("{\n");
    writeOptions(w, d + 2, kind, name);
    w.indent(d + 1);
    w.raw("}\n");
    w.indent(d);
    w.raw("}");
}

// Indentation is fixed for this one place in the document. Frame ids step by five: 0, 5, 10.
void writeAnimation(Writer& w, int frames) {
    w.raw("  \"animation\": {\n    \"classname\": null,\n    \"name\": \"AnimationManager\",\n");
    w.raw("    \"actionlist\": [\n      {\n        \"name\": \"Animation0\",\n        \"loop\": false,\n");
    w.raw("        \"unittime\": 0.1,\n        \"actionnodelist\": [\n          {\n");
    w.raw("            \"name\": \"Panel_0\",\n            \"ActionTag\": 7,\n");
    w.raw("            \"actionframelist\": [\n");
    for (int i = 0; i < frames; ++i) {
        w.raw(i ? ",\n" : "");
        w.raw("              {\n");
        w.num(16, "frameid", i * 5);
        w.num(16, "positionx", static_cast<double>(w.rand(10000)) / 10.0);
        w.num(16, "positiony", static_cast<double>(w.rand(10000)) / 10.0);
        w.num(16, "rotation", 0);
        w.num(16, "scalex", 1.05);
        w.num(16, "scaley", 0.95);
        w.num(16, "opacity", 255);
        w.num(16, "tweenType", w.rand(28), true);
        w.raw("              }");
    }
    w.raw("\n            ]\n          }\n        ]\n      }\n    ]\n  }\n");
}

}  // namespace

// Fills the tree to about 95% of the target, then appends an animation sized for the rest.
std::string makeSceneDocument(size_t targetBytes, uint32_t seed) {
    std::string out;
    out.reserve(targetBytes + targetBytes / 4 + 4096);
    Writer w(out, seed);
    w.raw("{\n  \"classname\": null,\n  \"name\": null,\n  \"designWidth\": 768,\n  \"designHeight\": 1363,\n");
    w.raw("  \"textures\": [\"care_room0.plist\", \"care_room1.plist\"],\n");
    w.raw("  \"texturesPng\": [\"care_room0.png\", \"care_room1.png\"],\n");
    w.raw("  \"version\": \"1.6.0.0\",\n  \"widgetTree\": ");
    int serial = 0;
    // For 1048576 bytes the share is 52428, leaving 996148 for the tree and giving 52428 / 260 + 1
    // = 202 key frames.
    size_t animationShare = targetBytes / 20;
    size_t treeTarget = targetBytes > animationShare ? targetBytes - animationShare : targetBytes;
    // One root panel whose top-level children repeat until the tree is big enough.
    w.raw("{\n    \"classname\": \"Panel\",\n    \"name\": \"root\",\n    \"children\": [\n");
    bool first = true;
    // The writer appends to this same string, so its size includes the header. It is checked only
    // between whole widgets, and a very small target leaves the children array empty.
    while (out.size() < treeTarget) {
        if (!first) w.raw(",\n");
        first = false;
        writeWidget(w, 6, 1, serial);
    }
    w.raw("\n    ],\n    \"options\": {\n");
    writeOptions(w, 6, "Panel", "root");
    w.raw("    }\n  },\n");
    // The added 1 keeps at least one key frame when the share is under 260 bytes.
    writeAnimation(w, static_cast<int>(animationShare / 260) + 1);
    w.raw("}\n");
    return out;
}

}  // namespace benchjson
