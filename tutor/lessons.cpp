// The lesson menu's lessons, in order: how to work the system, then the
// modules in the order of the master menu, then how to choose among them.
#include <array>

#include "tutor/tutor.h"

namespace {
constexpr std::array<const TUTORLESSON*, TUTORLESSONCOUNT> LESSONS = {
    &KEYSLESSON, &MENUSLESSON, &ODDSLESSON,    &KINSHIPLESSON,
    &SLOPELESSON, &MEANSLESSON, &ORDALISLESSON, &CHOOSINGLESSON};
}  // namespace

constinit const std::span<const TUTORLESSON* const> TUTORLESSONS = LESSONS;
