// The program icon "ProgramIcon": a planet with a moon on its orbit, among stars.
#include "resources/resource_parts.h"

// clang-format off
IconResource ProgramIconResource() {
    IconResource icon;
    icon.name = "ProgramIcon";
    icon.rows = {
        "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNyNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNyNNNNNNNNNNNNNNNNNNNNNyNNNNK",
        "KNNyyyNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNyNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNBBBBBNNNNNNNNNNNNNK",
        "KNNNNNNNNNNBBBBBBBbbllllllNNNNNK",
        "KNNNNNNNNNBBBBBBbbbbnNNNNlllNNNK",
        "KNNNNNNNNBBBgggbbbbbbnNNNNNlNNNK",
        "KNNNNNNllBBgggggbbbbbnNNNNwwlNNK",
        "KNNNNNllBBBgggggbbbbbbnNNwwwlNNK",
        "KNNNNlNNBBBbgggbbbbbbnnNwwllllNK",
        "KNNNlNNNBBbbbbbbbggbnnnNwlllddNK",
        "KNNlNNNNbbbbbbbbgggGnnnNNllddNNK",
        "KNllNNNNbbbbbbbbgGGGnnnllNddNNNK",
        "KNlNNNNNNnbbbbbbnGGGnlllNNNNNNNK",
        "KNNlNNNNNnbbbbgGnGllllNNNNNNNNNK",
        "KNNlllNNNNnbbGGllllnnNNNNNNNNNNK",
        "KNNNNllllllllllnnnnnNNNNNNNNNNNK",
        "KNNNNNNNNNNNNnnnnnNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNyNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNyyyNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNyNNK",
        "KNNNNNyNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNyNNNNNNNNK",
        "KNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNK",
        "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
    };
    icon.palette = {
        {'K', RGB(0, 0, 0)}, // frame
        {'N', RGB(0, 0, 64)}, // space, the colour of the scene
        {'n', RGB(0, 0, 128)}, // ocean in shadow
        {'b', RGB(0, 64, 192)}, // ocean
        {'B', RGB(96, 160, 255)}, // ocean in light
        {'g', RGB(0, 160, 64)}, // land
        {'G', RGB(0, 96, 32)}, // land in shadow
        {'d', RGB(128, 128, 128)}, // moon in shadow
        {'l', RGB(192, 192, 192)}, // orbit; moon
        {'w', RGB(255, 255, 255)}, // moon in light
        {'y', RGB(255, 255, 0)}, // stars
    };
    return icon;
}
// clang-format on
