// The lesson "Probability functions": its pages, in order.
#include <array>

#include "tutor/tutor.h"

namespace {

constexpr std::array<const char*, 1> PAGE1 = {"This lesson is being written."};

constexpr std::array<TUTORPAGE, 1> PAGES = {{
    {TEXTPAGE, PAGE1},
}};

}  // namespace

const TUTORLESSON ODDSLESSON = {"  C  Probability functions", " PROBABILITY FUNCTIONS ", PAGES};
