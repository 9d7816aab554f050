// GameManager: the stored counters and the instance. The picture tables are in
// GameManagerTables.cpp.
#include "pages/core/GameManager.h"

#include <climits>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/Settings.h"

namespace {

// Maps each counter to a keyed entry of the settings store: getters supply a default for an absent
// key, and setters write and then flush. Both gold operations end in storeGold, which also tells
// the listeners, while star access passes a level check first. The shared instance is built on
// demand, and its init fills the picture tables before the first caller receives it.
constexpr const char* kTag = "GameManager";
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 8;

eng::Settings& store() { return eng::Settings::instance(); }

// Every write reaches the disk at once: the player's progress must survive the
// app being killed right after a change.
void flush() {
    // A failed write is only logged; the setters return nothing, so their callers do not learn of
    // it.
    if (!store().flush()) ENG_LOGW(kTag, "the settings store could not be written; the values stay in memory");
}

bool levelInRange(int level) { return level >= kFirstLevel && level <= kLastLevel; }

}  // namespace

GameManager* GameManager::sharedGameManager() {
    static GameManager* instance = nullptr;
    if (!instance) {
        // The pointer is set before init runs, so a nested call during init would get this
        // instance instead of building another.
        instance = new GameManager();
        instance->init();
    }
    return instance;
}

bool GameManager::init() {
    setClothsPathMap();
    setToolPathMap();
    ENG_LOGI(kTag, "------------ GameManager::init -------------");
    return true;
}

// ---- gold ------------------------------------------------------------------------------

int GameManager::getGoldSum() { return store().getInt("gold", 0); }

void GameManager::storeGold(int value) {
    store().setInt("gold", value);
    flush();
    // Posted after the write, so a listener that reads getGoldSum sees the new balance. Adding or
    // taking 0 coins posts as well.
    eng::NotificationCenter::instance().postNotification("goldChanged", this);
}

void GameManager::saveGold(int n) {
    // Without this check a negative n would lower the balance here, and its counterpart in subGold
    // would raise it.
    if (n < 0) {
        ENG_LOGW(kTag, "saveGold: %d is not a number of coins to add; the balance stays", n);
        return;
    }
    // The sum is widened so it cannot overflow int: 2147483600 + 100 = 2147483700 is above INT_MAX
    // and is stored as 2147483647.
    long long sum = static_cast<long long>(getGoldSum()) + n;
    storeGold(sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
}

void GameManager::subGold(int n) {
    if (n < 0) {
        ENG_LOGW(kTag, "subGold: %d is not a number of coins to take; the balance stays", n);
        return;
    }
    int gold = getGoldSum();
    // Taking 50 from 30 stores 0 and does not report the shortfall, so a caller that must refuse a
    // purchase compares with getGoldSum first.
    storeGold(n <= gold ? gold - n : 0);
}

// ---- first play, player -----------------------------------------------------------------

bool GameManager::getFirstPlayGame() { return store().getBool("firstPlayGame", true); }

void GameManager::setFirstPlayGame(bool first) {
    store().setBool("firstPlayGame", first);
    flush();
}

void GameManager::setNotFirstPlayGame() { setFirstPlayGame(false); }

std::string GameManager::getUserName() { return store().getString("userName", ""); }

void GameManager::setUserName(const std::string& name) {
    store().setString("userName", name);
    flush();
}

std::string GameManager::getUserUniqueId() { return store().getString("userId", ""); }

void GameManager::setUserUniqueId(const std::string& id) {
    store().setString("userId", id);
    flush();
}

// ---- selected pet -----------------------------------------------------------------------

int GameManager::getSelectPetId() { return store().getInt("petId", 1); }

void GameManager::setSelectPetId(int petNo) {
    store().setInt("petId", petNo);
    flush();
}

// ---- stars ----------------------------------------------------------------------------

std::string GameManager::starKey(int level) {
    char key[24];
    // Padding to three digits turns level 3 into "star003". Saved progress is found by this text,
    // so changing the format would orphan it.
    std::snprintf(key, sizeof key, "star%03d", level);
    return key;
}

int GameManager::getStar(int level) {
    if (!levelInRange(level)) {
        ENG_LOGW(kTag, "getStar: there is no level %d", level);
        return 0;
    }
    return store().getInt(starKey(level), 0);
}

void GameManager::setStar(int level, int stars) {
    if (!levelInRange(level)) {
        ENG_LOGW(kTag, "setStar: there is no level %d; nothing stored", level);
        return;
    }
    // With 2 stored, 1 or 2 leaves the store untouched and 3 replaces it. An absent count reads as
    // 0, so storing 0 for a new level writes nothing.
    if (stars <= getStar(level)) return;
    store().setInt(starKey(level), stars);
    flush();
}

int GameManager::getTotalStar() {
    int total = 0;
    for (int level = kFirstLevel; level <= kLastLevel; ++level) total += getStar(level);
    return total;
}

// ---- new-item marks --------------------------------------------------------------------

std::string GameManager::markShowedKey(int item, int category) {
    // The underscore keeps pairs apart: category 1 with item 12 and category 11 with item 2 would
    // otherwise both end in "112".
    return "markShowed" + std::to_string(category) + "_" + std::to_string(item);
}

bool GameManager::getMarkShowed(int item, int category) {
    return store().getBool(markShowedKey(item, category), false);
}

void GameManager::setMarkShowed(int item, int category, bool showed) {
    // Passing false stores false instead of removing the key; getMarkShowed reads both the same
    // way.
    store().setBool(markShowedKey(item, category), showed);
    flush();
}
