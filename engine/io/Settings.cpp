// The settings store's file handling: load, keep a backup, set a bad file aside
// and recover what can be read, flush atomically.
#include "engine/io/Settings.h"

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PList.h"
#include "engine/io/PListSalvage.h"

namespace eng {
namespace {

// Reads the settings file once, in the constructor, then answers typed reads and writes from
// memory until flush() writes everything back. load() branches on how the read went: a file that
// parses becomes the values and the new backup, a missing or unreadable one falls back to the
// backup, and a damaged one goes through setAside() and then recover(). After that the getters
// pass through get() and the setters through put(), both under mutex_. Two fields steer flush():
// state_ can forbid writing altogether, and dirty_ tells whether there is anything to write.
constexpr const char* kTag = "Settings";

enum class ReadResult { Ok, Missing, Failed };

// Only ENOENT counts as Missing; a permission or I/O error is Failed, so load() never mistakes an
// existing file for an absent one. On Failed, out may already hold the part read before the error.
ReadResult readWholeFile(const std::string& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Failed;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The error text is taken before close(), which may change errno.
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Ok;
}

// lstat() sees a dangling symbolic link as present, and an error other than ENOENT also counts as
// present. setAside() thus skips a doubtful name instead of renaming over it.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// A float is kept as the double its shortest text names, so the file says "0.1"
// rather than "0.10000000149011612" and reads back as the same float.
double floatAsDecimalDouble(float f) {
    std::string text = formatShortestDecimal(f);
    double d = f;
    parseDecimal(text.data(), text.data() + text.size(), d);
    return d;
}

}  // namespace

// load() runs without mutex_, as no other thread can hold the object yet. The mutex is not
// recursive, so a method that locks must not be called by another that already holds it.
Settings::Settings(std::string path) : path_(std::move(path)) { load(); }

Settings& Settings::instance() {
    // Follows the writable folder: a test or a runner that points the folder
    // elsewhere gets that folder's store. Earlier stores are flushed and kept alive,
    // since callers may still hold a reference.
    static std::mutex m;
    // Held by pointer so that a store keeps its address when the vector grows.
    static std::vector<std::unique_ptr<Settings>> stores;
    std::lock_guard<std::mutex> lock(m);
    std::string path = FileUtils::instance().getWritablePath() + defaultFileName();
    // Only the newest store is compared, so going from folder A to B and back to A opens a second
    // store for A, which reads A's file again. The flush on leaving A comes first for that reason.
    if (stores.empty() || stores.back()->path() != path) {
        if (!stores.empty() && stores.back()->hasUnsavedChanges()) stores.back()->flush();
        stores.push_back(std::make_unique<Settings>(path));
    }
    return *stores.back();
}

void Settings::load() {
    FileUtils::removeStaleTemporaries(path_);
    FileUtils::removeStaleTemporaries(backupPath());
    std::string text, why;
    switch (readWholeFile(path_, text, why)) {
        case ReadResult::Missing:
            state_ = LoadState::NoFile;
            // When there is no usable backup, values_ stays the empty dictionary it was
            // initialised with.
            if (readBackup(values_)) {
                state_ = LoadState::FromBackup;
                dirty_ = true;  // the next flush puts the file back
                ENG_LOGW(kTag, "%s is missing; starting from its backup %s", path_.c_str(), backupPath().c_str());
            }
            return;
        case ReadResult::Failed: {
            state_ = LoadState::Protected;
            usedBackup_ = readBackup(values_);
            const std::string start = usedBackup_ ? "from its backup " + backupPath() : "empty";
            ENG_LOGW(kTag, "%s cannot be read (%s); starting %s and not writing over it", path_.c_str(), why.c_str(),
                     start.c_str());
            return;
        }
        case ReadResult::Ok: break;
    }
    Value root;
    std::vector<std::string> warnings;
    if (!PList::parse(text.data(), text.size(), root, &why, &warnings)) {
        // The rename comes first and recover() then works from the text in memory. recover()
        // leaves state_ alone, so Protected holds if the file could not be moved.
        setAside(why);
        recover(text, why);
        return;
    }
    for (auto& w : warnings) ENG_LOGW(kTag, "%s: %s", path_.c_str(), w.c_str());
    values_ = std::move(root);
    state_ = LoadState::Loaded;
    // Reached only after a successful parse, so a damaged file never replaces the good backup.
    keepAsBackup(text);
}

bool Settings::readBackup(Value& into) const {
    std::string text, why;
    const ReadResult read = readWholeFile(backupPath(), text, why);
    if (read == ReadResult::Missing) return false;
    // Parsed into a local, so `into` is untouched on failure; load() and recover() rely on that.
    Value root;
    if (read == ReadResult::Failed || !PList::parse(text.data(), text.size(), root, &why)) {
        ENG_LOGW(kTag, "the backup %s cannot be used (%s)", backupPath().c_str(), why.c_str());
        return false;
    }
    into = std::move(root);
    return true;
}

void Settings::keepAsBackup(const std::string& text) const {
    std::string old, why;
    // Spares a write at each start when nothing changed. A backup that is missing or unreadable
    // falls through and is written.
    if (readWholeFile(backupPath(), old, why) == ReadResult::Ok && old == text) return;
    if (!FileUtils::writeFileAtomically(backupPath(), text.data(), text.size()))
        ENG_LOGW(kTag, "could not keep %s as its backup %s", path_.c_str(), backupPath().c_str());
}

// A damaged file's readable pairs are newer than the backup, so they go on top.
void Settings::recover(const std::string& damaged, const std::string& why) {
    Value fromFile = salvagePListEntries(damaged);
    salvaged_ = static_cast<int>(fromFile.size());
    Value recovered = Value::dictionary();
    usedBackup_ = readBackup(recovered);
    // Counted before the overlay below adds keys. With a backup of a=1, b=2 and salvaged b=5, c=3,
    // this is 2, and the result is a=1, b=5, c=3.
    const size_t fromBackup = recovered.size();
    for (auto& [key, value] : fromFile.entries()) recovered.set(key, value);
    values_ = std::move(recovered);
    // If nothing was recovered there is nothing to put back, and flush() writes no empty file
    // until a value is set.
    dirty_ = !values_.empty();
    const std::string backup =
        usedBackup_ ? std::to_string(fromBackup) + " read from its backup " + backupPath() : "no backup to start from";
    ENG_LOGW(kTag, "%s was damaged (%s): %d entries salvaged from it, %s; starting with %zu entries", path_.c_str(),
             why.c_str(), salvaged_, backup.c_str(), values_.size());
}

// Takes the first free number: with ".corrupt-1" present, the file becomes ".corrupt-2". A failed
// rename ends the search at once.
void Settings::setAside(const std::string& why) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        if (pathExists(aside)) continue;
        if (::rename(path_.c_str(), aside.c_str()) != 0) break;
        FileUtils::syncParentFolder(aside);
        setAsidePath_ = aside;
        state_ = LoadState::SetAside;
        ENG_LOGW(kTag, "%s is corrupt (%s); kept as %s", path_.c_str(), why.c_str(), aside.c_str());
        return;
    }
    // The damaged file still lies at path_, so flush() must not replace it.
    state_ = LoadState::Protected;
    ENG_LOGW(kTag, "%s is corrupt (%s) and cannot be set aside (%s); not writing over it", path_.c_str(), why.c_str(),
             std::strerror(errno));
}

// Callers hold mutex_. The pointer goes into values_ and is good only until the next change.
const Value* Settings::lookup(const std::string& key) const { return values_.find(key); }

// Converts while the lock is held, because v points into values_, and returns a copy. A stored
// text "12" read with getInt() gives 12.
template <typename T, typename Convert>
T Settings::get(const std::string& key, T def, Convert convert) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* v = lookup(key);
    return v ? convert(*v, def) : def;
}

bool Settings::getBool(const std::string& key, bool def) const {
    return get(key, def, [](const Value& v, bool d) { return v.asBool(d); });
}
int Settings::getInt(const std::string& key, int def) const {
    return get(key, def, [](const Value& v, int d) { return v.asInt(d); });
}
float Settings::getFloat(const std::string& key, float def) const {
    return get(key, def, [](const Value& v, float d) { return v.asFloat(d); });
}
double Settings::getDouble(const std::string& key, double def) const {
    return get(key, def, [](const Value& v, double d) { return v.asDouble(d); });
}
std::string Settings::getString(const std::string& key, const std::string& def) const {
    return get(key, def, [](const Value& v, const std::string& d) { return v.asString(d); });
}

void Settings::put(const std::string& key, Value v) {
    if (key.empty()) {
        ENG_LOGW(kTag, "refusing a value with an empty key");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const Value* old = lookup(key);
    // An equal value leaves dirty_ alone. The kind counts too: integer 1 over boolean true is a
    // change.
    if (old && *old == v) return;
    values_.set(key, std::move(v));
    dirty_ = true;
}

void Settings::setBool(const std::string& key, bool value) { put(key, Value(value)); }
void Settings::setInt(const std::string& key, int value) { put(key, Value(value)); }
void Settings::setFloat(const std::string& key, float value) { put(key, Value(floatAsDecimalDouble(value))); }
void Settings::setDouble(const std::string& key, double value) { put(key, Value(value)); }
void Settings::setString(const std::string& key, const std::string& value) { put(key, Value(value)); }

bool Settings::has(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lookup(key) != nullptr;
}

void Settings::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (values_.erase(key)) dirty_ = true;
}

bool Settings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == LoadState::Protected) {
        ENG_LOGW(kTag, "not flushing: %s could not be read or set aside and would be lost", path_.c_str());
        return false;
    }
    if (!dirty_) return true;
    // The lock is kept through the write, so no setter can slip in between this snapshot and the
    // clearing of dirty_.
    std::string xml = PList::toXml(values_);
    if (!FileUtils::writeFileAtomically(path_, xml.data(), xml.size())) {
        ENG_LOGW(kTag, "flush of %s failed; the old file is unchanged and the values stay in memory", path_.c_str());
        return false;
    }
    // Cleared only after a good write; a failed one leaves it set, so the next flush() tries
    // again.
    dirty_ = false;
    return true;
}

Settings::LoadState Settings::loadState() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

int Settings::salvagedEntries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return salvaged_;
}

bool Settings::usedBackup() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A missing file is recorded in state_ alone, the other cases in usedBackup_, so both are
    // tested.
    return usedBackup_ || state_ == LoadState::FromBackup;
}

bool Settings::hasUnsavedChanges() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dirty_;
}

}  // namespace eng
