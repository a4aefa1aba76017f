// star_random.h - the pseudo-random source of the star field.
//
// The run-time library's series: s <- s * 22695477 + 1 (mod 2^32) from s = 1, each value bits
// 16 to 30 of the new s, 0 to 32767. It is never seeded by the program, so every run draws the
// same sequence of star fields: 346, 130, 10982, 1090, ...
#pragma once

#include <cstdint>

// The next value of the series, 0 to 32767.
int StarRandom();
// Starts the series again from `seed` (1 is where a run starts).
void SeedStarRandom(std::uint32_t seed = 1);
