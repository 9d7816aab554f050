// A property-list value: null, bool, integer, real, string, array or dictionary.
// Dictionaries keep the order in which their keys were written (some readers give
// meaning to position) and still look keys up by hash. The typed getters convert
// the way property-list consumers expect: "1.5" reads as a float, "true", "yes" or
// "1" as true, and a value of the wrong kind gives the caller's default.
// Depends only on the standard library; never does I/O.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Array, Dict };
    using Array = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;

    Value() = default;
    // Implicit, so that a plain number, flag or text stands where a Value is expected
    // (a dictionary entry, an array element).
    // NOLINTBEGIN(google-explicit-constructor)
    Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}
    Value(int i) : type_(Type::Int), int_(i) {}
    Value(int64_t i) : type_(Type::Int), int_(i) {}
    Value(double d) : type_(Type::Double), double_(d) {}
    Value(float f) : type_(Type::Double), double_(f) {}
    Value(const char* s) : type_(Type::String), string_(s ? s : "") {}
    Value(std::string s) : type_(Type::String), string_(std::move(s)) {}
    // NOLINTEND(google-explicit-constructor)

    static Value array() {
        Value v;
        v.type_ = Type::Array;
        return v;
    }
    static Value dictionary() {
        Value v;
        v.type_ = Type::Dict;
        return v;
    }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInt() const { return type_ == Type::Int; }
    bool isDouble() const { return type_ == Type::Double; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Double; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dict; }

    // Scalars convert between each other; arrays, dictionaries and null give `def`,
    // as does a string that does not start with a number.
    int asInt(int def = 0) const;
    int64_t asInt64(int64_t def = 0) const;
    float asFloat(float def = 0.0f) const;
    double asDouble(double def = 0.0) const;
    bool asBool(bool def = false) const;
    // Numbers in their shortest exact decimal form, booleans as "true"/"false".
    std::string asString(const std::string& def = "") const;

    // Arrays and dictionaries: number of items (0 for scalars).
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Array access. Out of range (or not an array): a shared null value.
    const Value& at(size_t index) const;
    const Array& items() const;
    // Turns a null value into an array first; ignored on other types.
    void push(Value v);

    // Dictionary access. A missing key (or not a dictionary): a shared null value.
    const Value& operator[](const std::string& key) const;
    const Value* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // Entries in document order.
    const std::vector<Entry>& entries() const;
    std::vector<std::string> keys() const;
    // Turns a null value into a dictionary first; ignored on other types.
    // A key set again keeps its first position and takes the new value.
    void set(const std::string& key, Value v);
    bool erase(const std::string& key);

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    static const Value& null();

private:
    void rebuildIndex();

    Type type_ = Type::Null;
    int64_t int_ = 0;
    double double_ = 0.0;
    std::string string_;
    Array array_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace eng
