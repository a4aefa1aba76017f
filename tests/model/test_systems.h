// test_systems.h - systems that the tests of the step and of the integration methods share:
// bodies scattered over a few million kilometres, the systems where the guards of the force
// evaluation come into play, and a hash of the state the physics writes.
#pragma once

#include "model/punkt_materialny.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace test_model {

// A body as the program makes one, of drawing size r.
inline PunktMaterialny body(std::string_view name, double m, double x, double y, double vx,
                            double vy, int r = 1) {
    PunktMaterialny b{};
    b.init(name, m, x, y, vx, vy, r);
    return b;
}

// n bodies of masses from 1e20 to 1e26 kg scattered over a few million kilometres.
inline std::vector<PunktMaterialny> scattered(int n) {
    std::vector<PunktMaterialny> pm(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        pm[std::size_t(k)].init("B", std::pow(10.0, 20 + k % 7), 1e9 * std::cos(1.3 * k),
                                7e8 * std::sin(2.1 * k), 1e3 * std::sin(k), -2e3 * std::cos(k), 1);
    return pm;
}

struct TestSystem {
    std::string name;
    std::function<std::vector<PunktMaterialny>()> make;
    double skala = 1e-5; // SkalaX and SkalaY while it runs
};

// Coincident bodies (in one block of the packed evaluation and in two), the same with a
// negative scale, a massless body, a pair whose force overflows and a body at infinity.
inline std::vector<TestSystem> guard_systems() {
    std::vector<TestSystem> list;
    list.push_back({"coincident_bodies", [] {
                        auto pm = scattered(7);
                        pm[4].init("C", 3e22, pm[1].x, pm[1].y, 0, 0, 1); // in another block
                        pm[2].init("D", 5e21, pm[3].x, pm[3].y, 0, 0, 1); // in the same block
                        return pm;
                    }});
    // The stand-in r2 is then negative and its square root a NaN: the pairs drop out.
    list.push_back({"coincident_bodies_negative_scale", list.back().make, -1e-5});
    list.push_back({"zero_mass_body", [] {
                        auto pm = scattered(5);
                        pm[3].m = 0;
                        return pm;
                    }});
    list.push_back({"overflowing_pair", [] {
                        auto pm = scattered(9);
                        pm[5].init("A", 1e300, 0, 0, 0, 0, 1);
                        pm[6].init("B", 1e300, 1e-200, 0, 0, 0, 1);
                        return pm;
                    }});
    list.push_back({"runaway_body", [] {
                        auto pm = scattered(6);
                        pm[1].init("Zbieg", 1e30, std::numeric_limits<double>::infinity(),
                                   std::nan(""), 0, 0, 1);
                        return pm;
                    }});
    return list;
}

// FNV-1a: `h` carried on over the bytes of `v`.
inline void hash_mix(std::uint64_t& h, double v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ULL;
}

// FNV-1a over the bytes of the state that the physics writes.
inline std::uint64_t state_hash(const std::vector<PunktMaterialny>& pm) {
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& p : pm)
        for (double v : {p.x, p.y, p.vx, p.vy, p.fx, p.fy})
            hash_mix(h, v);
    return h;
}

} // namespace test_model
