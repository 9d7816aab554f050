// Property-list reading and writing on tinyxml2. Whitespace inside <string> and
// <key> is kept as written, since labels, file names and saved settings are taken
// verbatim, even when it is all the element holds: tinyxml2 drops a text made only
// of whitespace, so such text is turned into character references before parsing,
// and written as references so that no reader can drop it.
#include "engine/io/PList.h"

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

using tinyxml2::XMLElement;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* spaceReference(char c) {
    switch (c) {
        case '\t': return "&#9;";
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        default: return "&#32;";
    }
}

// At `p`, a tag `<name>` or `</name>` (spaces allowed before the '>'): the
// position after it, or null.
const char* tagEnd(const char* p, const char* end, bool closing, const char* name) {
    if (p == end || *p++ != '<') return nullptr;
    if (closing && (p == end || *p++ != '/')) return nullptr;
    const size_t n = std::strlen(name);
    if (static_cast<size_t>(end - p) < n || std::memcmp(p, name, n) != 0) return nullptr;
    p += n;
    while (p != end && isXmlSpace(*p)) ++p;
    return p != end && *p == '>' ? p + 1 : nullptr;
}

// The text with every <string> and <key> that holds only whitespace rewritten as
// character references (line breaks normalised as an XML reader does), or nothing
// when there is no such element. Comments and CDATA sections are passed over.
std::optional<std::string> blankTextAsReferences(const char* data, size_t size) {
    const char* end = data + size;
    const char* copied = data;  // everything before this is in `out`
    std::string out;
    bool changed = false;
    auto skipPast = [&](const char* p, const char* open, const char* close) -> const char* {
        const size_t n = std::strlen(open);
        if (static_cast<size_t>(end - p) < n || std::memcmp(p, open, n) != 0) return nullptr;
        const char* found = std::search(p + n, end, close, close + std::strlen(close));
        return found == end ? end : found + std::strlen(close);
    };
    for (const char* p = data; p != end;) {
        if (*p != '<') {
            ++p;
            continue;
        }
        if (const char* q = skipPast(p, "<!--", "-->")) {
            p = q;
            continue;
        }
        if (const char* q = skipPast(p, "<![CDATA[", "]]>")) {
            p = q;
            continue;
        }
        const char* name = nullptr;
        const char* textStart = nullptr;
        for (const char* candidate : {"string", "key"})
            if ((textStart = tagEnd(p, end, false, candidate))) {
                name = candidate;
                break;
            }
        if (!name) {
            ++p;
            continue;
        }
        const char* textEnd = textStart;
        while (textEnd != end && isXmlSpace(*textEnd)) ++textEnd;
        if (textEnd == textStart || !tagEnd(textEnd, end, true, name)) {
            p = textEnd;
            continue;
        }
        out.append(copied, textStart);
        for (const char* c = textStart; c != textEnd; ++c) {
            if (*c == '\r' && c + 1 != textEnd && c[1] == '\n') continue;  // "\r\n" reads as one line feed
            out += spaceReference(*c == '\r' ? '\n' : *c);
        }
        copied = p = textEnd;
        changed = true;
    }
    if (!changed) return std::nullopt;
    out.append(copied, end);
    return out;
}

// Writes text whose whitespace survives any reader: a text made only of
// whitespace, and every carriage return (which a reader turns into a line feed),
// go out as character references.
class PListPrinter : public tinyxml2::XMLPrinter {
public:
    void pushKeptText(const std::string& text) {
        if (text.empty()) return;
        PushText("");  // closes the opening tag and keeps the closing one on this line
        const bool blank = std::all_of(text.begin(), text.end(), isXmlSpace);
        size_t start = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && !(blank || text[i] == '\r')) continue;
            if (i > start) PushText(text.substr(start, i - start).c_str());
            if (i < text.size()) Write(spaceReference(text[i]));
            start = i + 1;
        }
    }
};

class Reader {
public:
    explicit Reader(std::vector<std::string>* warnings) : warnings_(warnings) {}

    Value read(const XMLElement* e) {
        const char* name = e->Name();
        // GetText returns null for an element without text, so an empty string element becomes an
        // empty string, not a missing value.
        const char* text = e->GetText();
        std::string body = text ? text : "";
        if (is(name, "dict")) return readDict(e);
        if (is(name, "array")) return readArray(e);
        // Dates and data stay as the text in the file; nothing parses the date or decodes the
        // data.
        if (is(name, "string") || is(name, "date") || is(name, "data")) return Value(body);
        if (is(name, "true")) return Value(true);
        if (is(name, "false")) return Value(false);
        if (is(name, "integer")) return readNumber<int64_t>(body, e->GetLineNum(), "integer", "an integer");
        if (is(name, "real")) return readNumber<double>(body, e->GetLineNum(), "real", "a number");
        warn("line " + std::to_string(e->GetLineNum()) + ": unknown element <" + name + "> skipped");
        return Value();
    }

private:
    static bool is(const char* a, const char* b) { return std::string_view(a) == b; }

    Value readDict(const XMLElement* e) {
        Value dict = Value::dictionary();
        const XMLElement* child = e->FirstChildElement();
        while (child) {
            if (!is(child->Name(), "key")) {
                warn("line " + std::to_string(child->GetLineNum()) + ": <" + child->Name() + "> without a key skipped");
                child = child->NextSiblingElement();
                continue;
            }
            const char* keyText = child->GetText();
            std::string key = keyText ? keyText : "";
            const XMLElement* valueElem = child->NextSiblingElement();
            if (!valueElem || is(valueElem->Name(), "key")) {
                warn("line " + std::to_string(child->GetLineNum()) + ": key \"" + key + "\" has no value");
                child = valueElem;
                continue;
            }
            Value v = read(valueElem);
            if (!v.isNull()) dict.set(key, std::move(v));
            child = valueElem->NextSiblingElement();
        }
        return dict;
    }

    Value readArray(const XMLElement* e) {
        Value arr = Value::array();
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value v = read(c);
            // Skipped elements leave no gap, so later items move down: if the second of three is
            // unknown, the third ends up at index 1.
            if (!v.isNull()) arr.push(std::move(v));
        }
        return arr;
    }

    // The end of the number at `b`, or nullptr when there is none.
    static const char* parseLeading(const char* b, const char* end, int64_t& n) {
        auto res = std::from_chars(b, end, n);
        return res.ec == std::errc() ? res.ptr : nullptr;
    }
    static const char* parseLeading(const char* b, const char* end, double& n) { return parseDecimal(b, end, n); }

    // <integer> and <real>: the whole text must be the number; otherwise the text is
    // kept, since most readers take scalars as text anyway.
    template <typename Number>
    Value readNumber(const std::string& body, int line, const char* element, const char* what) {
        Number n{};
        const char* b = body.data();
        const char* end = b + body.size();
        auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        while (b != end && space(*b)) ++b;  // hand-edited files pad their numbers
        while (end != b && space(end[-1])) --end;
        if (b != end && *b == '+') ++b;
        if (parseLeading(b, end, n) == end) return Value(n);
        warn("line " + std::to_string(line) + ": <" + element + "> \"" + body + "\" is not " + what);
        return Value(body);
    }

    void warn(std::string w) {
        if (warnings_) warnings_->push_back(std::move(w));
    }

    // Not owned and may be null, in which case warnings are dropped.
    std::vector<std::string>* warnings_;
};

void writeValue(PListPrinter& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return;
        case Value::Type::Bool:
            out.OpenElement(v.asBool() ? "true" : "false");
            out.CloseElement();
            return;
        case Value::Type::Int:
        case Value::Type::Double:
        case Value::Type::String:
            out.OpenElement(v.isInt() ? "integer" : v.isDouble() ? "real" : "string");
            out.pushKeptText(v.asString());
            out.CloseElement();
            return;
        case Value::Type::Array:
            out.OpenElement("array");
            for (auto& item : v.items()) writeValue(out, item);
            out.CloseElement();
            return;
        case Value::Type::Dict:
            out.OpenElement("dict");
            for (auto& [key, item] : v.entries()) {
                if (item.isNull()) continue;
                out.OpenElement("key");
                out.pushKeptText(key);
                out.CloseElement();
                writeValue(out, item);
            }
            out.CloseElement();
            return;
    }
}

}  // namespace

bool PList::parse(const char* data, size_t size, Value& root, std::string* error, std::vector<std::string>* warnings) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        root = Value::dictionary();
        return false;
    };
    if (!data || size == 0) return fail("empty document");
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::optional<std::string> kept = blankTextAsReferences(data, size);
    if (kept) {
        data = kept->data();
        size = kept->size();
    }
    if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        return fail(std::string("not well-formed XML (") + doc.ErrorStr() + ")");
    }
    const XMLElement* top = doc.RootElement();
    if (!top) return fail("no root element");
    const XMLElement* dict = nullptr;
    if (std::string_view(top->Name()) == "plist") {
        dict = top->FirstChildElement();
        if (!dict) return fail("<plist> holds no value");
    } else {
        dict = top;  // some exporters leave out the <plist> wrapper
    }
    if (std::string_view(dict->Name()) != "dict") {
        return fail(std::string("root is <") + dict->Name() + ">, not a dictionary");
    }
    Reader reader(warnings);
    root = reader.read(dict);
    return true;
}

Value PList::readBuffer(const char* data, size_t size, const std::string& nameForLog) {
    Value root;
    std::string error;
    std::vector<std::string> warnings;
    if (!parse(data, size, root, &error, &warnings)) {
        ENG_LOGW("PList", "%s: %s; using an empty dictionary", nameForLog.c_str(), error.c_str());
        // parse has already set this to an empty dictionary.
        return root;
    }
    for (auto& w : warnings) ENG_LOGW("PList", "%s: %s", nameForLog.c_str(), w.c_str());
    return root;
}

Value PList::readFile(const std::string& file) {
    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(file, &ok);
    // Tests the flag, not the size: a file that exists but is empty goes on to readBuffer and is
    // logged there as an empty document.
    if (!ok) {
        ENG_LOGW("PList", "%s: cannot be read; using an empty dictionary", file.c_str());
        return Value::dictionary();
    }
    return readBuffer(reinterpret_cast<const char*>(bytes.data()), bytes.size(), file);
}

std::string PList::toXml(const Value& root) {
    PListPrinter out;
    out.PushDeclaration(R"(xml version="1.0" encoding="UTF-8")");
    out.PushUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    out.OpenElement("plist");
    out.PushAttribute("version", "1.0");
    writeValue(out, root);
    out.CloseElement();
    return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

// The path is used as given, without the search paths that readFile goes through, so a relative
// name may be written in one folder and read from another.
bool PList::writeFile(const Value& root, const std::string& path) {
    std::string xml = toXml(root);
    if (!FileUtils::writeFileAtomically(path, xml.data(), xml.size())) {
        ENG_LOGW("PList", "%s: could not be written", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
