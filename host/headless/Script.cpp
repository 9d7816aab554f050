// Parsing the headless script.
#include "host/headless/Script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace eng::host {
namespace {

// Turns script text into a flat list of commands, or into one error that names a file and line.
// Each line is split into words, matched against the table of forms for its argument count, then
// handed to fill, which checks the values and stores them in a ScriptCommand. parseInto drives
// this, calling itself for includes and keeping a stack of open blocks, so the order of lines and
// the output vector's size at each opening matter. parseScript adds a check on the whole result,
// and loadScript puts the file reading in front.
constexpr double kMaxSeconds = 3600;
// An hour of 60 Hz frames, 216000, the same span as kMaxSeconds.
constexpr int kMaxFrames = 60 * 3600;
constexpr int kMaxFinger = 9;
constexpr float kMaxCoordinate = 100000;
constexpr int kMaxMonkeyTouches = 1000000;
constexpr int kMaxPage = 999;
constexpr int kMaxAction = 999;
constexpr int kMaxRepeat = 10000;
// Tested when a repeat block closes, before its copies are made, so a nested repeat cannot fill
// memory first.
constexpr size_t kMaxCommands = 2000000;  // after repeats are unrolled

using Kind = ScriptCommand::Kind;

// Doubles as a mark: argumentCount tests for this exact value to say "at least N" instead of
// naming an upper bound.
constexpr size_t kRestOfLine = 1000;  // as many words as the line has

// The argument counts leave out the command name. parseInto checks them before calling fill, and
// fill indexes the words without testing the size again, so lowering a minimum here can make fill
// read past the end.
struct Form {
    Kind kind;
    size_t minArgs, maxArgs;
};

// Built on the first call and shared afterwards. A new command needs a row here and, if it takes
// arguments, a case in fill; without one the default case accepts the arguments and drops them.
// "key" is entered as KeyBack and fill switches it to KeyMenu when the word is "menu".
const std::map<std::string, Form>& forms() {
    static const std::map<std::string, Form> f = {
        {"down", {Kind::Down, 3, 3}},
        {"move", {Kind::Move, 3, 3}},
        {"up", {Kind::Up, 3, 3}},
        {"tap", {Kind::Tap, 2, 2}},
        {"drag", {Kind::Drag, 5, 5}},
        {"wait", {Kind::Wait, 1, 1}},
        {"frames", {Kind::Frames, 1, 1}},
        {"key", {Kind::KeyBack, 1, 1}},
        {"background", {Kind::Background, 0, 0}},
        {"foreground", {Kind::Foreground, 0, 0}},
        {"screenshot", {Kind::Screenshot, 1, 1}},
        {"monkey", {Kind::Monkey, 2, 2}},
        {"expect-quit", {Kind::ExpectQuit, 0, 0}},
        {"tap-node", {Kind::TapNode, 1, 1}},
        {"drag-node", {Kind::DragNode, 3, 4}},
        {"expect-page", {Kind::ExpectPage, 1, 1}},
        {"wait-page", {Kind::WaitPage, 2, 2}},
        {"expect-setting", {Kind::ExpectSetting, 2, kRestOfLine}},
        {"log", {Kind::Log, 1, kRestOfLine}},
        {"include", {Kind::Include, 1, 1}},
        {"wait-node", {Kind::WaitNode, 2, 2}},
        {"list-nodes", {Kind::ListNodes, 0, 1}},
        {"expect-bridge", {Kind::ExpectBridge, 1, kRestOfLine}},
        {"allow-warning", {Kind::AllowWarning, 1, kRestOfLine}},
        {"expect-no-warnings", {Kind::ExpectNoWarnings, 0, 0}},
        {"press", {Kind::Press, 1, 1}},
        {"glide", {Kind::Glide, 2, kRestOfLine}},
        {"release", {Kind::Release, 0, 0}},
        {"memory", {Kind::Memory, 0, 0}},
        {"drag-path", {Kind::DragPath, 3, kRestOfLine}},
        {"expect-gone", {Kind::ExpectGone, 1, 1}},
        {"scroll-to", {Kind::ScrollTo, 1, 1}},
        {"tap-all", {Kind::TapAll, 1, 1}},
        {"repeat", {Kind::Repeat, 1, 1}},
        {"end", {Kind::End, 0, 0}},
        {"for-each", {Kind::ForEach, 1, 1}},
        {"while", {Kind::While, 2, 2}},
    };
    return f;
}

std::string argumentCount(const Form& f) {
    if (f.maxArgs == kRestOfLine) return "at least " + std::to_string(f.minArgs);
    if (f.minArgs == f.maxArgs) return std::to_string(f.minArgs);
    // Reads correctly because the bounded ranges in the table span two neighbouring counts: 3 or 4
    // for drag-node, 0 or 1 for list-nodes.
    return std::to_string(f.minArgs) + " or " + std::to_string(f.maxArgs);
}

// The words from `first` on, one space between them.
std::string joined(const std::vector<std::string>& w, size_t first) {
    std::string out;
    for (size_t i = first; i < w.size(); ++i) out += (i > first ? " " : "") + w[i];
    return out;
}

// Accepts a word only if strtod consumes all of it, so "5s" fails while "1e3" gives 1000. The
// finite test turns away "inf" and "nan", which strtod would take, so callers can compare ranges
// without thinking of NaN. `out` may be overwritten even when the result is false.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would look like a failure.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// "120px" gives 120 with `pixels` true, "120" gives 120 with it false. A bare "px" is too short to
// count as a suffix and fails as a number. `out` is written only on success.
bool coordinate(const std::string& s, float& out, bool& pixels) {
    pixels = s.size() > 2 && s.compare(s.size() - 2, 2, "px") == 0;
    double v = 0;
    if (!number(pixels ? s.substr(0, s.size() - 2) : s, v) || std::fabs(v) > kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

// Reads the pair at words[i], words[i+1]; "" or what is wrong.
std::string point(const std::vector<std::string>& w, size_t i, ScriptPoint& p) {
    bool px = false, py = false;
    if (!coordinate(w[i], p.value.x, px)) return "bad coordinate '" + w[i] + "'";
    if (!coordinate(w[i + 1], p.value.y, py)) return "bad coordinate '" + w[i + 1] + "'";
    if (px != py) return "mixed units in '" + w[i] + " " + w[i + 1] + "' (both or neither in px)";
    p.pixels = px;
    return "";
}

// "X,Y" (a point), "KEY" or "KEY@DX,DY"; "" or what is wrong.
std::string waypoint(const std::string& word, ScriptWaypoint& w) {
    size_t at = word.find('@');
    size_t comma = word.find(',');
    // With neither sign the whole word is a key. A comma without '@' makes the word a point, so a
    // key that contains a comma can be named only with an offset, as in "a,b@0,0".
    if (at == std::string::npos && comma == std::string::npos) {
        w.key = word;
        return "";
    }
    // The first '@' splits the word: "door@5,-3" gives key "door" and offset (5, -3). An empty key
    // must be refused here, since an empty key in a ScriptWaypoint means a fixed point and "@5,-3"
    // would turn into one.
    if (at != std::string::npos) {
        w.key = word.substr(0, at);
        if (w.key.empty()) return "a waypoint's key is missing in '" + word + "'";
    }
    const std::string pair = at == std::string::npos ? word : word.substr(at + 1);
    // Searched again because the earlier position counted from the start of the whole word, and
    // could lie in the key.
    comma = pair.find(',');
    if (comma == std::string::npos) return "a waypoint's offset is DX,DY, not '" + pair + "'";
    std::vector<std::string> xy = {pair.substr(0, comma), pair.substr(comma + 1)};
    std::string e = point(xy, 0, w.point);
    if (e.empty() && !w.key.empty() && w.point.pixels) e = "a waypoint's offset is in design points, not px";
    return e;
}

// Waypoints from words[first] on.
std::string waypoints(const std::vector<std::string>& w, size_t first, ScriptCommand& c) {
    for (size_t i = first; i < w.size(); ++i) {
        ScriptWaypoint p;
        if (std::string e = waypoint(w[i], p); !e.empty()) return e;
        c.waypoints.push_back(p);
    }
    return "";
}

// Fills `c` from the words after the command name; "" or what is wrong.
std::string fill(ScriptCommand& c, const std::vector<std::string>& w) {
    switch (c.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            double id = 0;
            // Numbers are read as doubles and compared with their floor to demand whole ones:
            // "2.0" passes as 2, "2.5" does not. The range test comes before the cast, so the cast
            // to int cannot overflow. The other counts below follow the same pattern.
            if (!number(w[1], id) || id != std::floor(id) || id < 0 || id > kMaxFinger)
                return "finger id must be 0 to " + std::to_string(kMaxFinger) + ", not '" + w[1] + "'";
            c.finger = static_cast<int>(id);
            return point(w, 2, c.from);
        }
        case Kind::Tap: return point(w, 1, c.from);
        case Kind::Drag: {
            std::string e = point(w, 1, c.from);
            if (e.empty()) e = point(w, 3, c.to);
            if (!e.empty()) return e;
            if (!number(w[5], c.seconds) || c.seconds <= 0 || c.seconds > kMaxSeconds)
                return "drag time must be more than 0 and at most 3600 seconds, not '" + w[5] + "'";
            return "";
        }
        case Kind::Wait:
            if (!number(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxSeconds)
                return "wait wants 0 to 3600 seconds, not '" + w[1] + "'";
            return "";
        case Kind::Frames: {
            double n = 0;
            if (!number(w[1], n) || n != std::floor(n) || n < 0 || n > kMaxFrames)
                return "frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" + w[1] + "'";
            c.frames = static_cast<int>(n);
            return "";
        }
        case Kind::KeyBack:
            if (w[1] == "menu") c.kind = Kind::KeyMenu;
            else if (w[1] != "back")
                return "key wants 'back' or 'menu', not '" + w[1] + "'";
            return "";
        case Kind::Screenshot: c.path = w[1]; return "";
        case Kind::Monkey: {
            double n = 0;
            if (!number(w[1], n) || n != std::floor(n) || n < 1 || n > kMaxMonkeyTouches)
                return "monkey wants a touch count from 1 to " + std::to_string(kMaxMonkeyTouches) + ", not '" + w[1] +
                       "'";
            c.frames = static_cast<int>(n);
            errno = 0;
            char* end = nullptr;
            c.seed = std::strtoull(w[2].c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the value round, so "-1" would become the
            // largest seed; the sign is refused by hand. errno catches seeds too large for 64
            // bits.
            if (w[2].empty() || w[2][0] == '-' || errno != 0 || *end != '\0')
                return "monkey wants a whole-number seed, not '" + w[2] + "'";
            return "";
        }
        case Kind::TapNode: {
            std::string e = waypoints(w, 1, c);
            // The one word goes through the waypoint parser, so tap-node also takes "KEY@DX,DY"
            // and "X,Y". The key stays empty for a plain point, and also after an error, when the
            // list is empty.
            c.key = c.waypoints.empty() ? "" : c.waypoints.front().key;
            return e;
        }
        case Kind::DragNode: {
            c.key = w[1];
            const std::string& time = w.back();
            // Four words, the command name included, mean KEY TO-KEY SECONDS; five mean KEY X Y
            // SECONDS. The time is last in both, hence w.back().
            if (w.size() == 4) c.toKey = w[2];
            else if (std::string e = point(w, 2, c.to); !e.empty())
                return e;
            if (!number(time, c.seconds) || c.seconds <= 0 || c.seconds > kMaxSeconds)
                return "drag time must be more than 0 and at most 3600 seconds, not '" + time + "'";
            return "";
        }
        case Kind::ExpectPage:
        case Kind::WaitPage: {
            double n = 0;
            if (!number(w[1], n) || n != std::floor(n) || n < 0 || n > kMaxPage)
                return "a page number is a whole number from 0 to " + std::to_string(kMaxPage) + ", not '" + w[1] + "'";
            c.page = static_cast<int>(n);
            // The kind is tested first because expect-page has no third word; w[2] exists only for
            // wait-page.
            if (c.kind == Kind::WaitPage && (!number(w[2], c.seconds) || c.seconds <= 0 || c.seconds > kMaxSeconds))
                return "wait-page wants more than 0 and at most 3600 seconds, not '" + w[2] + "'";
            return "";
        }
        case Kind::ExpectSetting:
            c.key = w[1];
            // Words are rejoined with single spaces, so a run of spaces or tabs in the script's
            // value comes out as one space.
            c.text = joined(w, 2);
            return "";
        case Kind::Log:
        case Kind::AllowWarning: c.text = joined(w, 1); return "";
        case Kind::WaitNode:
            c.key = w[1];
            if (!number(w[2], c.seconds) || c.seconds <= 0 || c.seconds > kMaxSeconds)
                return "wait-node wants more than 0 and at most 3600 seconds, not '" + w[2] + "'";
            return "";
        case Kind::ListNodes: c.key = w.size() > 1 ? w[1] : ""; return "";
        case Kind::ExpectGone:
        case Kind::ScrollTo:
        case Kind::TapAll:
        case Kind::ForEach: c.key = w[1]; return "";
        case Kind::While:
            c.key = w[1];
            if (!number(w[2], c.seconds) || c.seconds <= 0 || c.seconds > kMaxSeconds)
                return "while wants more than 0 and at most 3600 seconds, not '" + w[2] + "'";
            return "";
        case Kind::Repeat: {
            double n = 0;
            if (!number(w[1], n) || n != std::floor(n) || n < 1 || n > kMaxRepeat)
                return "repeat wants a count from 1 to " + std::to_string(kMaxRepeat) + ", not '" + w[1] + "'";
            // The count travels in `frames` just as far as parseInto, which copies it into the
            // open block; the repeat command itself is never stored.
            c.frames = static_cast<int>(n);
            return "";
        }
        case Kind::Press: return waypoints(w, 1, c);
        case Kind::Glide:
        case Kind::DragPath:
            if (!number(w[1], c.seconds) || c.seconds <= 0 || c.seconds > kMaxSeconds)
                return w[0] + " time must be more than 0 and at most 3600 seconds, not '" + w[1] + "'";
            return waypoints(w, 2, c);
        case Kind::ExpectBridge:
            // "none" counts only when it stands alone and leaves `actions` empty. Mixed with
            // numbers it falls into the loop and is refused as a bad number.
            if (w.size() == 2 && w[1] == "none") return "";
            for (size_t i = 1; i < w.size(); ++i) {
                double a = 0;
                if (!number(w[i], a) || a != std::floor(a) || a < 0 || a > kMaxAction)
                    return "expect-bridge wants action numbers from 0 to " + std::to_string(kMaxAction) +
                           " or 'none', not '" + w[i] + "'";
                c.actions.push_back(static_cast<int>(a));
            }
            return "";
        default: return "";
    }
}

}  // namespace

namespace {

constexpr int kMaxIncludeDepth = 8;

// Keeps the slash, so the result can be put straight before a file name: "runs/a.txt" gives
// "runs/", and "a.txt" gives "", which leaves the include relative to the working directory.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    text = ss.str();
    return true;
}

// Appends the commands of `text` (an include's in place); "" or the error.
std::string parseInto(const std::string& text, const std::string& source, int depth, std::vector<ScriptCommand>& out) {
    struct Open {
        // An index and not a pointer, because `out` may reallocate while the block's lines are
        // appended.
        size_t first;  // the block's first command in `out`
        int count, line;
        bool loop;         // for-each or while (run as one command), else a repeat (unrolled)
        const char* name;  // the command that opened it
    };
    std::vector<Open> repeats;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The cut is made before the words are split, so a '#' also ends the text of log or
        // allow-warning.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string here = source + ":" + std::to_string(lineNo) + ": ";
        auto it = forms().find(w[0]);
        if (it == forms().end()) return here + "unknown command '" + w[0] + "'";
        const size_t args = w.size() - 1;
        if (args < it->second.minArgs || args > it->second.maxArgs)
            return here + "'" + w[0] + "' takes " + argumentCount(it->second) + " argument(s), got " +
                   std::to_string(args);
        if (it->second.kind == Kind::Include) {
            // Relative to the including file, so a folder of scripts moves as one.
            const std::string path = w[1][0] == '/' ? w[1] : folderOf(source) + w[1];
            // The top script has depth 0, so eight levels of includes fit below it. A file that
            // includes itself ends here instead of recursing without limit.
            if (depth >= kMaxIncludeDepth)
                return here + "includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " (a loop?)";
            std::string included;
            if (!readFile(path, included)) return here + "cannot read the included script " + path;
            // The included commands go straight into the same `out`, so an include inside a block
            // becomes part of that block. The error is passed on unchanged because it already
            // names the included file and its line.
            if (std::string e = parseInto(included, path, depth + 1, out); !e.empty()) return e;
            continue;
        }
        ScriptCommand c;
        c.kind = it->second.kind;
        c.line = lineNo;
        c.source = source;
        std::string e = fill(c, w);
        if (!e.empty()) return here + e;
        if (c.kind == Kind::Repeat || c.kind == Kind::ForEach || c.kind == Kind::While) {
            const bool loop = c.kind != Kind::Repeat;
            // A loop's head is stored before its block is opened, so `first` is the index just
            // after it and the head sits at first - 1. A repeat stores nothing, and its `first` is
            // the first line to copy.
            if (loop) out.push_back(c);
            repeats.push_back({out.size(), c.frames, lineNo, loop,
                               w[0] == "while" ? "while"
                               : loop          ? "for-each"
                                               : "repeat"});
            continue;
        }
        if (c.kind == Kind::End) {
            if (repeats.empty()) return here + "'end' without a 'repeat', 'for-each' or 'while'";
            const Open block = repeats.back();
            repeats.pop_back();
            if (block.loop) {
                // The block's lines become the body of its for-each, run once per node.
                ScriptCommand& head = out[block.first - 1];
                // Inner blocks have closed by now, so a nested loop is a single command that
                // carries its own body along. The lines are copied into the head before the resize
                // drops them from `out`; shrinking does not reallocate, so `head` stays valid.
                head.body.assign(out.begin() + static_cast<long>(block.first), out.end());
                out.resize(block.first);
                if (head.body.empty())
                    return here + "the " + (head.kind == Kind::While ? "while" : "for-each") + " has no lines";
                continue;
            }
            const size_t length = out.size() - block.first;
            // Inner repeats are already unrolled and count in full: 200 commands repeated 10000
            // times just fit, 201 do not.
            if (length * static_cast<size_t>(block.count) > kMaxCommands)
                return here + "the repeat makes more than " + std::to_string(kMaxCommands) + " commands";
            // Starts at 1 because the lines themselves are the first pass: 3 commands with a count
            // of 4 gain 9 more. The length was taken beforehand, so the growing vector does not
            // change what is copied.
            for (int k = 1; k < block.count; ++k)
                for (size_t i = 0; i < length; ++i) out.push_back(out[block.first + i]);
            continue;
        }
        out.push_back(c);
    }
    // The stack belongs to this call, so a block cannot be opened in one file and closed in
    // another. The innermost open block is the one reported.
    if (!repeats.empty())
        return source + ":" + std::to_string(repeats.back().line) + ": '" + repeats.back().name +
               "' without an 'end' in the same file";
    return "";
}

}  // namespace

ScriptParse parseScript(const std::string& text, const std::string& source) {
    ScriptParse r;
    if (std::string e = parseInto(text, source, 0, r.commands); !e.empty()) {
        r.ok = false;
        r.error = e;
        // Drops the commands read before the bad line, so a failed parse never hands back part of
        // a script.
        r.commands.clear();
        return r;
    }
    // Anything after it would silently never run.
    for (size_t i = 0; i + 1 < r.commands.size(); ++i) {
        // Runs on the unrolled list, so an expect-quit inside a repeat of 2 or more is refused
        // too: its first copy has another command after it. The i + 1 in the loop's bound keeps an
        // empty list from wrapping below zero.
        if (r.commands[i].kind != Kind::ExpectQuit) continue;
        ScriptParse bad;
        bad.ok = false;
        bad.error = r.commands[i].source + ":" + std::to_string(r.commands[i].line) +
                    ": expect-quit must be the script's last command";
        return bad;
    }
    return r;
}

ScriptParse loadScript(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        ScriptParse r;
        r.ok = false;
        r.error = path + ": cannot read the script";
        return r;
    }
    // The path serves as the source name, which makes errors point at the file and includes start
    // from its folder.
    return parseScript(text, path);
}

}  // namespace eng::host
