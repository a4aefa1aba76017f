// example_systems.h - the example systems of examples/, read as the program reads them, for
// the tests that check what the examples' notes say (KULMERA_SOURCE_DIR names the source).
#pragma once

#include "model/system_file.h"
#include "test_systems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_model {

// The system of examples/FILE; none, with a test failure, when it does not read.
inline std::optional<SystemFile> example_system(const char* file) {
    const auto path = std::filesystem::path(KULMERA_SOURCE_DIR) / "examples" / file;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    SystemFileParseResult parsed = parse_system_file(bytes);
    EXPECT_TRUE(parsed.system) << file << ": " << parsed.error.message;
    return std::move(parsed.system);
}

// Its bodies as loading makes them: names, masses, positions, velocities and sizes.
inline std::vector<PunktMaterialny> bodies_of(const SystemFile& system) {
    std::vector<PunktMaterialny> pm;
    for (const SystemFileBody& b : system.bodies)
        pm.push_back(body(b.name, b.m, b.x, b.y, b.vx, b.vy, b.r));
    return pm;
}

} // namespace test_model
