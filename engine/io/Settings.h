// The settings store: the player's saved choices (mute flags, the chosen pet, the
// pet's clothes), kept in memory and written to one XML property-list file by
// flush(). The file is a <plist> whose root <dict> maps each key to a <true/>,
// <false/>, <integer>, <real> or <string>.
//
// Safety rules, because this file is the only thing that survives a session:
// - flush() writes a temporary file (its name unique to the process, so two game
//   processes never break each other's flush: the last whole one wins), fsyncs
//   it, renames it over the old one and fsyncs the folder, so a crash at any
//   moment leaves either the old or the new file, whole. A failed write (a full
//   disk) keeps the old file and the values in memory, and returns false so the
//   caller can try again.
// - Every file read whole is kept as "<file>.bak" beside it (rewritten only when
//   it differs): the last good generation.
// - A file that exists but is empty, torn or not a property list is renamed aside
//   to "<file>.corrupt-<n>" (never over an earlier one) with a log line. The store
//   then starts from the backup, with every key and scalar pair that can still be
//   read from the damaged file on top of it (they are newer), and the next flush
//   writes that whole. A missing file with a backup starts from the backup. A file
//   that cannot be read or set aside starts from the backup too, but flush()
//   refuses to write rather than destroy it.
// - Temporaries left by an interrupted flush are never read; those of ended
//   processes are removed at load.
// Depends on PList, PListSalvage, FileUtils and Log. Thread-safe; never throws.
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
        FromBackup,  // the file was missing; the values came from backupPath()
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
    std::string backupPath() const { return path_ + ".bak"; }
    // What the load took from elsewhere than a whole file: entries salvaged from a
    // damaged file, and whether the backup was read.
    int salvagedEntries() const;
    bool usedBackup() const;
    bool hasUnsavedChanges() const;

private:
    void load();
    void setAside(const std::string& why);
    // The backup's values; false when there is none that reads whole.
    bool readBackup(Value& into) const;
    void keepAsBackup(const std::string& text) const;
    void recover(const std::string& damaged, const std::string& why);
    void put(const std::string& key, Value v);
    const Value* lookup(const std::string& key) const;
    template <typename T, typename Convert>
    T get(const std::string& key, T def, Convert convert) const;

    mutable std::mutex mutex_;
    std::string path_;
    Value values_ = Value::dictionary();
    LoadState state_ = LoadState::NoFile;
    std::string setAsidePath_;
    int salvaged_ = 0;
    bool usedBackup_ = false;
    bool dirty_ = false;
};

}  // namespace eng
