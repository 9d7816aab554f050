// Test helper: switches the whole process to a locale that writes a half as "0,5"
// for the helper's lifetime, and back afterwards. available() is false when no such
// locale is installed (scripts/install-deps.sh makes de_DE.UTF-8). Header-only, so
// any test binary can use it without linking the harness.
#pragma once

#include <clocale>
#include <cstdio>
#include <string>

namespace eng::test {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current ? current : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) && writesDecimalComma()) {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, previous_.c_str());
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool available() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

    // What the C library itself makes of a half now.
    static bool writesDecimalComma() {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        return std::string(buf) == "0,5";
    }

private:
    std::string previous_;
    std::string name_;
};

}  // namespace eng::test
