// qm::Json: the library's one read-only JSON reader, for the toolkit's scene files
// and the engine's skeleton files alike (so it lives in the engine layer, under
// the toolkit's qm names). A whole document becomes a tree
// of linked records with case-insensitive member lookup and typed accessors that
// fall back to a caller's default. Depends only on the C++ standard library (and
// the engine's log and file utilities inside the .cpp files). It never writes
// JSON, never reads past the text's terminating zero, and never aborts on bad
// input: a broken document is a log line and a null root.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm {

// Values of Json::type.
enum JsonType : int32_t {
    Json_False = 0,
    Json_True = 1,
    Json_NULL = 2,
    Json_Number = 3,
    Json_String = 4,
    Json_Array = 5,
    Json_Object = 6,
};

// Deepest nesting of arrays and objects a document may have; deeper text fails to
// parse at the bracket that goes too deep, so recursive readers of the tree are
// safe too.
constexpr int kJsonMaxDepth = 512;

// One value of the tree. Every record, string value and name lives in a block
// allocator owned by the root, so the tree is released as a whole.
struct Json {
    Json* next;               // next sibling (null at the end)
    Json* prev;               // previous sibling (null at the start)
    Json* child;              // first element / member of an array or object
    int32_t type;             // JsonType
    int32_t intValue;         // number truncated toward zero (saturated); 1 for true
    float floatValue;         // number value; 0 for other kinds
    const char* stringValue;  // UTF-8 text of a string value; null otherwise
    const char* name;         // member name inside an object; null otherwise
};

// Parses a NUL-terminated document. Returns the root, or null when the text is
// not valid (Json_getError() then points at the offending byte). Text after the
// root value is ignored.
Json* Json_create(const char* text);
// Releases a tree returned by Json_create. Null is ignored; a record that is not
// a root is refused with a log line (its tree stays valid).
void Json_dispose(Json* root);
// Where the last failed Json_create on this thread stopped; null after a success.
const char* Json_getError();

int Json_getSize(const Json* json);
Json* Json_getItemAt(const Json* json, int index);
// First member whose name equals `name` ignoring ASCII case.
Json* Json_getItem(const Json* json, const char* name);
// Member present: its stringValue (null when it is not a string); else `defaultValue`.
const char* Json_getString(const Json* json, const char* name, const char* defaultValue);
float Json_getFloat(const Json* json, const char* name, float defaultValue);
int Json_getInt(const Json* json, const char* name, int defaultValue);
// Member present: true exactly when it is the literal true; else `defaultValue`.
bool Json_getBool(const Json* json, const char* name, bool defaultValue);

// Reads a whole asset file (search paths applied) into a buffer from qm::_malloc,
// followed by a zero byte; *outLength (if given) gets the byte count without it.
// Null when the file cannot be read. Release with qm::_free.
char* _Util_readFile(const char* path, int* outLength);

// Allocation hooks used for trees and file buffers. They default to the C
// library; a tree remembers the release function it was created with, so
// replacing the hooks while trees are alive is safe. Null restores the default.
using MallocFunc = void* (*)(size_t size);
using FreeFunc = void (*)(void* ptr);
void* _malloc(size_t size);
void* _calloc(size_t count, size_t size);
void _free(void* ptr);
void _setMalloc(MallocFunc func);
void _setFree(FreeFunc func);

}  // namespace qm
