// The two fixed picture tables: which item pictures exist in each clothes and
// accessory slot folder. They stand in for a directory listing, which an app
// cannot do inside its packed assets. Names are NNN.png (the single picture of
// item NNN in that slot) or NNN_MM.png (piece MM of item NNN).
#include "engine/core/Log.h"
#include "pages/core/GameManager.h"

namespace {

constexpr const char* kTag = "GameManager";
// Both prefixes end in "/", and the slot name is appended directly. The keys themselves therefore
// end without one, as the lookups expect.
constexpr const char* kClothesFolder = "game/P003/choosePage/clothes/shangyi/";
constexpr const char* kAccessoryFolder = "game/P003/choosePage/clothes/peijian/";

// One slot folder and its pictures. The folder is the bare slot name, because both tables use the
// same names, such as "arml1", under different prefixes.
struct FolderFiles {
    const char* folder;
    std::vector<const char*> items;  // without ".png"
};

// Built on the first call and shared afterwards. One item can be spread over several slots: the
// pieces of item 008 lie in armr2, armr1, body, arml2 and arml1, in the order 01 to 05. Adding or
// removing an item picture means changing its slot's list here too.
const std::vector<FolderFiles>& clothesTable() {
    static const std::vector<FolderFiles> table = {
        {"arml1", {"002_02", "004_04", "005_05", "008_05", "011_04", "013_01", "016_01", "026_01"}},
        {"arml2", {"008_04", "011_05", "023_04", "024_02"}},
        {"arml3", {}},
        {"armr1", {"002_03", "004_02", "005_06", "008_02", "011_02", "013_02"}},
        {"armr2", {"008_01", "011_01"}},
        {"armr3", {}},
        {"body", {"001_03", "002",    "003_03", "004_03", "005",    "006_01", "007_01", "008_03",
                  "009_01", "010_03", "011",    "012_01", "013_04", "014",    "015_01", "016_01",
                  "017_01", "018",    "020_02", "022_01", "023",    "024",    "026_03"}},
        {"body_b", {"004_01", "005_02", "006_02", "010_01", "012_02", "016_03"}},
        {"Bottoms",
         {"002_04", "003_02", "007_02", "009_02", "010_02", "013_03", "015_02", "016_02", "019", "020_01", "021",
          "022_02", "023_03", "024_01", "025", "026_02"}},
        {"Bottoms_b", {"007_03", "026_04"}},
    };
    return table;
}

const std::vector<FolderFiles>& accessoryTable() {
    static const std::vector<FolderFiles> table = {
        {"arml1", {"014_01", "022_01"}},
        {"arml2", {"017_01"}},
        {"arml3", {"001", "011", "023"}},
        {"armr1", {}},
        {"armr2", {}},
        {"armr3", {"003", "004", "005", "006", "007", "008", "009", "010", "012", "015", "016", "024", "026"}},
        {"body", {"014", "017", "019", "020", "021", "022", "025"}},
        {"face", {"002", "013", "018"}},
    };
    return table;
}

// Turns the slot "arml1" with "002_02" into the key "game/P003/choosePage/clothes/shangyi/arml1"
// holding "002_02.png". Clearing first means a second call does not list the files twice.
void fill(GameManager::FileTable& map, const char* folder, const std::vector<FolderFiles>& table) {
    map.clear();
    for (const FolderFiles& entry : table) {
        // The entry is created even for an empty list. A slot such as "arml3" of the clothes is
        // therefore known but has no pictures, and looking it up logs no warning.
        std::vector<std::string>& files = map[std::string(folder) + entry.folder];
        for (const char* item : entry.items) files.push_back(std::string(item) + ".png");
    }
}

}  // namespace

void GameManager::setClothsPathMap() {
    ENG_LOGI(kTag, "------------ --android换装的优化 ------------- 11");
    fill(clothsPathMap, kClothesFolder, clothesTable());
    ENG_LOGI(kTag, "------------ --android换装的优化 ------------- end");
}

void GameManager::setToolPathMap() { fill(toolPathMap, kAccessoryFolder, accessoryTable()); }

// Needs an exact match, including the capital in "Bottoms" and no trailing "/". The caller gets
// its own copy of the list, so changing it leaves the table as it was.
std::vector<std::string> GameManager::lookUp(const FileTable& table, const std::string& dir, const char* what) {
    auto it = table.find(dir);
    if (it == table.end()) {
        ENG_LOGW(kTag, "%s: '%s' is not a slot folder; no pictures", what, dir.c_str());
        return {};
    }
    return it->second;
}

// Finds something only after setClothsPathMap() has run; before that, every folder counts as
// unknown.
std::vector<std::string> GameManager::getClothFilesFromVector(const std::string& dir) const {
    return lookUp(clothsPathMap, dir, "getClothFilesFromVector");
}

// Searches the accessories only. "face" exists just here, while "Bottoms" and "body_b" exist just
// among the clothes.
std::vector<std::string> GameManager::getToolFilesFromVector(const std::string& dir) const {
    return lookUp(toolPathMap, dir, "getToolFilesFromVector");
}
