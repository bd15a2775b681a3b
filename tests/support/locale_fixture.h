// Locales whose numbers have a decimal comma, for the tests that show the
// programs read and write every number with a point whatever the locale
// says: whether the machine has one, and one set for the whole process for
// the life of a test, the locale before it put back at its end (also when
// the test fails). tools/setup.sh --tests installs them (locales-all).
#pragma once

#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstring>
#include <string>

namespace localerun {

// Two locales that write one and a half as "1,5".
inline constexpr const char* COMMALOCALES[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

// Why a locale cannot serve these tests; empty when it can: it is there
// and its decimal separator is a comma.
inline std::string LOCALEMISSING(const char* name) {
    const locale_t made = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
    if (made == static_cast<locale_t>(nullptr))
        return std::string("the locale ") + name +
               " is missing (tools/setup.sh --tests installs locales-all)";
    const bool comma = std::strcmp(nl_langinfo_l(RADIXCHAR, made), ",") == 0;
    freelocale(made);
    return comma ? "" : std::string("the locale ") + name + " has no decimal comma";
}

// The process's locale set to name, all categories, while this lives.
struct GLOBALLOCALE {
    std::string before;
    bool set = false;
    explicit GLOBALLOCALE(const char* name) {
        const char* now = std::setlocale(LC_ALL, nullptr);
        before = now != nullptr ? now : "C";
        set = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~GLOBALLOCALE() { std::setlocale(LC_ALL, before.c_str()); }
    GLOBALLOCALE(const GLOBALLOCALE&) = delete;
    GLOBALLOCALE& operator=(const GLOBALLOCALE&) = delete;
};

}  // namespace localerun
