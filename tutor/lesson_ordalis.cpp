// The lesson "Non-parametric statistics": its pages, in order.
#include <array>

#include "ordalis/ordalis.h"
#include "tutor/tutor.h"

namespace {

constexpr std::array<const char*, 2> ASSOCSHOWS = {"p                <= 0.04550",
                                                   "Phi               = 0.20000"};
constexpr TUTOREXAMPLE ASSOC = {&ORDALISMODULE, 1, "2{Enter}2{Enter}100{Enter}4{Enter}", ASSOCSHOWS};

constexpr std::array<const char*, 1> PAGE1 = {"This lesson is being written."};
constexpr std::array<const char*, 1> ASSOCKEYS = {"Choose A, then type:"};

constexpr std::array<TUTORPAGE, 3> PAGES = {{
    {TEXTPAGE, PAGE1, nullptr},
    {KEYSPAGE, ASSOCKEYS, &ASSOC},
    {RESULTPAGE, {}, &ASSOC},
}};

}  // namespace

const TUTORLESSON ORDALISLESSON = {"  G  Non-parametric statistics", " NON-PARAMETRIC STATISTICS ", PAGES};
