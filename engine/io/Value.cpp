// Property-list values and their conversions. Numbers in text are read and written
// through DecimalText, so a device locale with decimal commas never changes what a
// file means.
#include "engine/io/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/DecimalText.h"

namespace eng {
namespace {

// Holds one value of any property-list kind and converts between the scalar kinds on reading. Text
// goes through trim() and parseNumber(), whose result keeps both an exact integer and a double,
// and the getters pick the one that loses least. A dictionary is an ordered vector of entries plus
// a hash index from key to position, and set() and erase() must keep the two in step. Access of
// the wrong kind yields a default or a shared empty object instead of an error.
struct ParsedNumber {
    bool ok = false;
    bool integral = false;
    int64_t i = 0;
    double d = 0.0;
};

std::string_view trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads the number at the start of `text` ("12", "-1.5", "3e2", "7px"), as atof would.
ParsedNumber parseNumber(std::string_view text) {
    ParsedNumber n;
    std::string_view s = trim(text);
    // std::from_chars does not accept a leading plus, so it is dropped before both parses.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return n;
    const char* end = s.data() + s.size();
    const char* numberEnd = parseDecimal(s.data(), end, n.d);
    if (!numberEnd || std::isnan(n.d)) return n;
    n.ok = true;
    auto ires = std::from_chars(s.data(), end, n.i);
    // Integral only when the integer parse stops where the decimal parse did. "7px" stops after
    // the 7 in both, so it is integral; "1.5" stops at the point in one and after the 5 in the
    // other. An integer too large for int64_t fails here and is left to the double.
    n.integral = ires.ec == std::errc() && ires.ptr == numberEnd;
    return n;
}

// Casting a double outside the int64_t range is undefined, so large values saturate first. The
// limits sit just inside 2^63, about 9.223e18. The caller must rule out NaN, which passes both
// tests.
int64_t clampToInt64(double d) {
    if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Only `a` is lowered, so `b` must be given in lower case. Both must end together: "yes" does not
// match "yesterday".
bool equalsIgnoringCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return i == a.size() && b[i] == '\0';
}

// items() returns a reference, so the empty result needs an object that outlives the call.
const Value::Array& emptyArray() {
    static const Value::Array a;
    return a;
}
const std::vector<Value::Entry>& emptyEntries() {
    static const std::vector<Value::Entry> e;
    return e;
}

}  // namespace

// One shared value for each failed lookup, which lets reads be chained: a missing first key gives
// null, and a lookup in null gives null again.
const Value& Value::null() {
    static const Value v;
    return v;
}

int64_t Value::asInt64(int64_t def) const {
    switch (type_) {
        case Type::Bool:
        case Type::Int: return int_;
        case Type::Double: return std::isnan(double_) ? def : clampToInt64(double_);
        case Type::String: {
            ParsedNumber n = parseNumber(string_);
            if (!n.ok) {
                std::string_view t = trim(string_);
                if (equalsIgnoringCase(t, "true") || equalsIgnoringCase(t, "yes")) return 1;
                if (equalsIgnoringCase(t, "false") || equalsIgnoringCase(t, "no")) return 0;
                return def;
            }
            // The integer is preferred because a double holds whole numbers exactly only up to
            // 2^53. "1.9" is not integral and truncates to 1.
            return n.integral ? n.i : clampToInt64(n.d);
        }
        default: return def;
    }
}

// Saturates instead of wrapping: 3000000000 gives 2147483647.
int Value::asInt(int def) const { return clampToInt(asInt64(def)); }

double Value::asDouble(double def) const {
    switch (type_) {
        case Type::Bool:
        case Type::Int: return static_cast<double>(int_);
        case Type::Double: return double_;
        case Type::String: {
            ParsedNumber n = parseNumber(string_);
            // Words are not tried here: the text "true" gives def, while asInt64() gives 1.
            return n.ok ? n.d : def;
        }
        default: return def;
    }
}

float Value::asFloat(float def) const { return static_cast<float>(asDouble(def)); }

bool Value::asBool(bool def) const {
    switch (type_) {
        case Type::Bool:
        case Type::Int: return int_ != 0;
        case Type::Double: return double_ != 0.0;
        case Type::String: {
            std::string_view t = trim(string_);
            if (equalsIgnoringCase(t, "true") || equalsIgnoringCase(t, "yes")) return true;
            if (equalsIgnoringCase(t, "false") || equalsIgnoringCase(t, "no")) return false;
            // Words come first, then any nonzero number is true: "0.5" gives true, "0" gives
            // false, and "maybe" gives def.
            ParsedNumber n = parseNumber(t);
            return n.ok ? n.d != 0.0 : def;
        }
        default: return def;
    }
}

std::string Value::asString(const std::string& def) const {
    switch (type_) {
        case Type::Bool: return int_ ? "true" : "false";
        case Type::Int: return std::to_string(int_);
        case Type::Double: return formatShortestDecimal(double_);
        case Type::String: return string_;
        default: return def;
    }
}

size_t Value::size() const {
    if (type_ == Type::Array) return array_.size();
    if (type_ == Type::Dict) return entries_.size();
    return 0;
}

const Value& Value::at(size_t index) const {
    if (type_ != Type::Array || index >= array_.size()) return null();
    return array_[index];
}

const Value::Array& Value::items() const { return type_ == Type::Array ? array_ : emptyArray(); }

void Value::push(Value v) {
    if (type_ == Type::Null) type_ = Type::Array;
    if (type_ != Type::Array) return;
    array_.push_back(std::move(v));
}

// The pointer goes into entries_, so a later set() of a new key or an erase() may invalidate it.
const Value* Value::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Value& Value::operator[](const std::string& key) const {
    const Value* v = find(key);
    return v ? *v : null();
}

const std::vector<Value::Entry>& Value::entries() const { return type_ == Type::Dict ? entries_ : emptyEntries(); }

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    for (auto& e : entries()) out.push_back(e.first);
    return out;
}

void Value::set(const std::string& key, Value v) {
    if (type_ == Type::Null) type_ = Type::Dict;
    if (type_ != Type::Dict) return;
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(v);
        return;
    }
    // The size before the append is the position the new entry will get, so this line must stay
    // ahead of the next.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(v));
}

bool Value::erase(const std::string& key) {
    if (type_ != Type::Dict) return false;
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Entries after the erased one move down by one, so their indexed positions are stale. Erasing
    // b from a, b, c moves c from 2 to 1. The cost grows with the size of the dictionary.
    rebuildIndex();
    return true;
}

void Value::rebuildIndex() {
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

bool Value::operator==(const Value& o) const {
    // Kinds are compared first, so integer 1 equals neither true nor 1.0.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool:
        case Type::Int: return int_ == o.int_;
        case Type::Double: return double_ == o.double_;
        case Type::String: return string_ == o.string_;
        case Type::Array: return array_ == o.array_;
        // Order matters: the same pairs written in another order are unequal. index_ follows from
        // entries_ and needs no comparison.
        case Type::Dict: return entries_ == o.entries_;
    }
    return false;
}

}  // namespace eng
