// Json_create / Json_dispose / Json_getError: turns a whole document into a tree
// of linked records. Depends on the arena, the number and string readers and the
// engine log. The descent keeps its own stack of open containers instead of
// recursing, so no document can exhaust the thread's stack; it must never keep a
// partial tree after a failure.
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonArena.h"
#include "engine/json/JsonNumber.h"
#include "engine/json/JsonText.h"

namespace qm {
namespace {

// Per thread: the preloader parses on its worker while the main thread parses too.
thread_local const char* t_error = nullptr;

inline bool isSpace(char c) { return static_cast<unsigned char>(c - 1) < 32; }  // bytes 1 to 32

// Editor exports indent deeply, so runs of spaces are taken eight at a time.
inline const char* skipSpace(const char* p, const char* end) {
    while (isSpace(*p)) {
        if (end - p >= 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            uint64_t other = v ^ 0x2020202020202020ull;
            if (other == 0) {
                p += 8;
                continue;
            }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            int spaces = __builtin_ctzll(other) >> 3;
            if (spaces) {
                p += spaces;
                continue;
            }
#endif
        }
        ++p;
    }
    return p;
}

struct OpenContainer {
    Json* container;
    Json* last;  // last child so far
};

class Parser {
public:
    Parser(const char* text, size_t length) : p_(text), end_(text + length), textLength_(length) {}

    Json* run() {
        Json* root = arena_.startTree(textLength_);
        if (!root) return fail(p_, "out of memory");
        Json* value = root;
        for (;;) {
            p_ = skipSpace(p_, end_);
            if (!readValue(value)) return nullptr;
            // After a value: close containers or move on to the next sibling.
            for (;;) {
                if (depth_ == 0) return root;
                OpenContainer& top = stack_[depth_ - 1];
                p_ = skipSpace(p_, end_);
                bool isObject = top.container->type == Json_Object;
                if (*p_ == ',') {
                    ++p_;
                    value = appendChild(top);
                    if (!value || (isObject && !readMemberName(value))) return nullptr;
                    break;
                }
                if (*p_ != (isObject ? '}' : ']'))
                    return fail(p_, isObject ? "expected ',' or '}'" : "expected ',' or ']'");
                ++p_;
                --depth_;
            }
        }
    }

private:
    // Fills `v` from the value at p_. Opening a non-empty container pushes it and
    // leaves `v` at its first child, still to be read.
    bool readValue(Json*& v) {
        for (;;) {
            switch (*p_) {
                case '"':
                    v->type = Json_String;
                    v->stringValue = detail::readString(p_, end_, arena_);
                    if (!v->stringValue) return failed(p_, "unterminated string or bad \\u escape");
                    return true;
                case '[':
                case '{': {
                    bool isObject = *p_ == '{';
                    v->type = isObject ? Json_Object : Json_Array;
                    const char* open = p_++;
                    p_ = skipSpace(p_, end_);
                    if (*p_ == (isObject ? '}' : ']')) {
                        ++p_;
                        return true;
                    }
                    if (depth_ >= kJsonMaxDepth) return failed(open, "nested too deeply");
                    stack_[depth_++] = OpenContainer{v, nullptr};
                    v = appendChild(stack_[depth_ - 1]);
                    if (!v || (isObject && !readMemberName(v))) return false;
                    p_ = skipSpace(p_, end_);
                    continue;  // read the first child in place
                }
                case 'n': return literal("null", 4, Json_NULL, v);
                case 'f': return literal("false", 5, Json_False, v);
                case 't':
                    if (!literal("true", 4, Json_True, v)) return false;
                    v->intValue = 1;
                    return true;
                default:
                    if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) {
                        if (!detail::readNumber(p_, v->floatValue)) return failed(p_, "bad number");
                        v->type = Json_Number;
                        v->intValue = detail::truncateToInt(v->floatValue);
                        return true;
                    }
                    return failed(p_, *p_ ? "unexpected character" : "unexpected end of text");
            }
        }
    }

    bool literal(const char* word, size_t n, int32_t type, Json* v) {
        if (std::strncmp(p_, word, n) != 0) return failed(p_, "unexpected character");
        p_ += n;
        v->type = type;
        return true;
    }

    Json* appendChild(OpenContainer& top) {
        Json* child = arena_.newRecord();
        if (!child) return fail(p_, "out of memory");
        if (top.last) {
            top.last->next = child;
            child->prev = top.last;
        } else {
            top.container->child = child;
        }
        top.last = child;
        return child;
    }

    // Member name and colon; p_ is left at the member's value.
    bool readMemberName(Json* member) {
        p_ = skipSpace(p_, end_);
        if (*p_ != '"') return failed(p_, "expected a member name");
        member->name = detail::readString(p_, end_, arena_);
        if (!member->name) return failed(p_, "unterminated name or bad \\u escape");
        p_ = skipSpace(p_, end_);
        if (*p_ != ':') return failed(p_, "expected ':'");
        ++p_;
        return true;
    }

    bool failed(const char* at, const char* why) {
        fail(at, why);
        return false;
    }
    Json* fail(const char* at, const char* why) {
        if (!error_) {
            error_ = at;
            why_ = why;
        }
        return nullptr;
    }

public:
    // After a failed run(): where and why, and the partial tree to free.
    const char* errorAt() const { return error_; }
    const char* reason() const { return why_ ? why_ : "error"; }
    void discardPartialTree() { arena_.releaseAll(); }

private:
    const char* error_ = nullptr;
    const char* why_ = nullptr;
    detail::Arena arena_;
    const char* p_;
    const char* end_;
    size_t textLength_;
    int depth_ = 0;
    OpenContainer stack_[kJsonMaxDepth];
};

}  // namespace

Json* Json_create(const char* text) {
    t_error = nullptr;
    if (!text) {
        ENG_LOGW("Json", "Json_create: no text");
        return nullptr;
    }
    size_t length = std::strlen(text);
    Parser parser(text, length);
    Json* root = parser.run();
    if (root) return root;
    parser.discardPartialTree();
    t_error = parser.errorAt() ? parser.errorAt() : text;
    ENG_LOGW("Json", "parse failed at byte %zu of %zu: %s", static_cast<size_t>(t_error - text), length,
             parser.reason());
    return nullptr;
}

void Json_dispose(Json* root) {
    if (!root) return;
    if (!detail::Arena::releaseTree(root)) ENG_LOGW("Json", "Json_dispose: not the root of a tree; ignored");
}

const char* Json_getError() { return t_error; }

}  // namespace qm
