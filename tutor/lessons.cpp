// The lesson menu's lessons, in order.
#include <array>

#include "tutor/tutor.h"

namespace {
const std::array<const TUTORLESSON*, 8> LESSONS = {&KEYSLESSON,    &MENUSLESSON,   &ORDALISLESSON,
                                                   &ODDSLESSON,    &KINSHIPLESSON, &SLOPELESSON,
                                                   &MEANSLESSON,   &CHOOSINGLESSON};
}  // namespace

const std::span<const TUTORLESSON* const> TUTORLESSONS = LESSONS;
