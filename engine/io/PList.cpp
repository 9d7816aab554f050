// Property-list reading and writing on tinyxml2. Whitespace inside <string> is
// kept as written, since labels and file names are taken verbatim.
#include "engine/io/PList.h"

#include <tinyxml2.h>

#include <charconv>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {

using tinyxml2::XMLElement;

class Reader {
public:
    explicit Reader(std::vector<std::string>* warnings) : warnings_(warnings) {}

    Value read(const XMLElement* e) {
        const char* name = e->Name();
        const char* text = e->GetText();
        std::string body = text ? text : "";
        if (is(name, "dict")) return readDict(e);
        if (is(name, "array")) return readArray(e);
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
                warn("line " + std::to_string(child->GetLineNum()) + ": <" + child->Name() +
                     "> without a key skipped");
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

    std::vector<std::string>* warnings_;
};

void writeValue(tinyxml2::XMLPrinter& out, const Value& v) {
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
            if (!v.asString().empty()) out.PushText(v.asString().c_str());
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
                out.PushText(key.c_str());
                out.CloseElement();
                writeValue(out, item);
            }
            out.CloseElement();
            return;
    }
}

}  // namespace

bool PList::parse(const char* data, size_t size, Value& root, std::string* error,
                  std::vector<std::string>* warnings) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        root = Value::dictionary();
        return false;
    };
    if (!data || size == 0) return fail("empty document");
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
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
        return root;
    }
    for (auto& w : warnings) ENG_LOGW("PList", "%s: %s", nameForLog.c_str(), w.c_str());
    return root;
}

Value PList::readFile(const std::string& file) {
    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::instance().getDataFromFile(file, &ok);
    if (!ok) {
        ENG_LOGW("PList", "%s: cannot be read; using an empty dictionary", file.c_str());
        return Value::dictionary();
    }
    return readBuffer(reinterpret_cast<const char*>(bytes.data()), bytes.size(), file);
}

std::string PList::toXml(const Value& root) {
    tinyxml2::XMLPrinter out;
    out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    out.PushUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    out.OpenElement("plist");
    out.PushAttribute("version", "1.0");
    writeValue(out, root);
    out.CloseElement();
    return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

bool PList::writeFile(const Value& root, const std::string& path) {
    std::string xml = toXml(root);
    if (!FileUtils::writeFileAtomically(path, xml.data(), xml.size())) {
        ENG_LOGW("PList", "%s: could not be written", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
