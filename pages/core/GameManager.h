// GameManager: the one holder of the game's stored counters (gold, stars, the
// first-play flag, the player's name and id, the last pet given to a Model, the
// seen new-item marks) and of the two fixed tables that tell the dressed pet which
// pictures exist in each clothes and accessory slot folder.
// Depends on the engine's settings store and notification centre. Keeps no copy of
// a stored value: every getter reads the store, every setter writes it and flushes
// at once. Main thread only. Never changes the file tables after init().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class GameManager : public eng::Ref {
public:
    using FileTable = std::map<std::string, std::vector<std::string>>;

    // The single instance, made and initialised on the first call; lives until the
    // process ends.
    static GameManager* sharedGameManager();
    bool init();

    // ---- gold: "gold" ---------------------------------------------------------------
    int getGoldSum();
    // Adds n coins (n >= 0); posts "goldChanged".
    void saveGold(int n);
    // Takes n coins (n >= 0), leaving 0 when n is more than the balance; posts
    // "goldChanged".
    void subGold(int n);

    // ---- first play, player ---------------------------------------------------------
    bool getFirstPlayGame();
    void setFirstPlayGame(bool first);
    void setNotFirstPlayGame();
    std::string getUserName();
    void setUserName(const std::string& name);
    std::string getUserUniqueId();
    void setUserUniqueId(const std::string& id);

    // ---- the pet last given to a Model: "petId" (1 when absent) -----------------------
    int getSelectPetId();
    void setSelectPetId(int petNo);

    // ---- stars of levels 1 to 8: "star001" .. "star008" -------------------------------
    int getStar(int level);
    // Keeps the best: stores `stars` only when it beats the stored count.
    void setStar(int level, int stars);
    int getTotalStar();

    // ---- new-item marks: "markShowed<category>_<item>" -------------------------------
    // Item first, category second (the key is built category first).
    bool getMarkShowed(int item, int category);
    void setMarkShowed(int item, int category, bool showed);

    // ---- picture tables (folder written without a trailing "/") ---------------------
    // The picture files of a clothes / accessory slot folder; empty (with a log
    // line) for a folder that is not in the table.
    std::vector<std::string> getClothFilesFromVector(const std::string& dir) const;
    std::vector<std::string> getToolFilesFromVector(const std::string& dir) const;
    void setClothsPathMap();
    void setToolPathMap();

    // The settings keys, for the pages and tools that read them.
    static std::string starKey(int level);
    static std::string markShowedKey(int item, int category);

protected:
    GameManager() = default;

private:
    static std::vector<std::string> lookUp(const FileTable& table, const std::string& dir, const char* what);
    void storeGold(int value);

    FileTable clothsPathMap;
    FileTable toolPathMap;
};
