// The settings store: the player's saved choices (mute flags, the chosen pet, the
// pet's clothes), kept in memory and written to one XML property-list file by
// flush(). The file is a <plist> whose root <dict> maps each key to a <true/>,
// <false/>, <integer>, <real> or <string>.
//
// Safety rules, because this file is the only thing that survives a session:
// - flush() writes a temporary file, fsyncs it, renames it over the old one and
//   fsyncs the folder, so a crash at any moment leaves either the old or the new
//   file, whole. A failed write (a full disk) keeps the old file and the values in
//   memory, and returns false so the caller can try again.
// - A file that exists but is empty, torn or not a property list is renamed aside
//   to "<file>.corrupt-<n>" (never over an earlier one) with a log line, and the
//   store starts empty. If it cannot be set aside, or cannot even be read, flush()
//   refuses to write rather than destroy it.
// - A leftover "<file>.tmp" from an interrupted flush is never read.
// Depends on PList, FileUtils and Log. Thread-safe; never throws.
#pragma once

#include <mutex>
#include <string>

#include "engine/io/Value.h"

namespace eng {

class Settings {
public:
    enum class LoadState {
        NoFile,      // nothing saved yet
        Loaded,      // the file was read
        SetAside,    // the file was bad and now lies at setAsidePath()
        Protected,   // the file could not be read or moved: flush() refuses to write
    };

    // Binds the store to `path` and loads it.
    explicit Settings(std::string path);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The process-wide store at "<writable folder>/UserDefault.xml" of the current
    // writable folder (a new folder gets its own store).
    static Settings& instance();
    static const char* defaultFileName() { return "UserDefault.xml"; }

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    double getDouble(const std::string& key, double def = 0.0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;

    // An empty key is refused with a log line.
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    void remove(const std::string& key);

    // Writes the values if anything changed since the last good flush. True when the
    // file on disk now holds them.
    bool flush();

    const std::string& path() const { return path_; }
    LoadState loadState() const;
    const std::string& setAsidePath() const { return setAsidePath_; }
    bool hasUnsavedChanges() const;

private:
    void load();
    void setAside(const std::string& why);
    void put(const std::string& key, Value v);
    const Value* lookup(const std::string& key) const;
    template <typename T, typename Convert>
    T get(const std::string& key, T def, Convert convert) const;

    mutable std::mutex mutex_;
    std::string path_;
    Value values_ = Value::dictionary();
    LoadState state_ = LoadState::NoFile;
    std::string setAsidePath_;
    bool dirty_ = false;
};

}  // namespace eng
