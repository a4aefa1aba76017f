// The cursors 116 to 119, drawn in white and black with a black edge, so that they show on the
// dark blue scene and on the light grey panel alike.
#include "resources/kulmera_resources.h"
#include "resources/resource_parts.h"

#include <string>
#include <vector>

namespace {

// `arrow` with its lower left corner replaced by `numeral`: the numeral's rows begin the
// arrow's last rows.
std::vector<std::string> with_numeral(std::vector<std::string> arrow,
                                      const std::vector<std::string>& numeral) {
    // The numeral is set flush with the bottom: with the 32-row arrow and a 10-row numeral, top is
    // 22, so rows 22 to 31 are changed and rows 0 to 21 stay as drawn. The numeral may not have
    // more rows than the arrow, because the subtraction is unsigned and would wrap round to a huge
    // index.
    const std::size_t top = arrow.size() - numeral.size();
    // Each numeral row overwrites as many characters as it has itself, so the arrow's row keeps
    // its 32 columns; for "#######" columns 0 to 6 change and 7 to 31 do not. Dots are copied like
    // the other characters, so the numeral's whole rectangle replaces what was there. A numeral
    // row must not be longer than the arrow's row, or the row would grow.
    for (std::size_t y = 0; y < numeral.size(); ++y)
        arrow[top + y].replace(0, numeral[y].size(), numeral[y]);
    // The parameter is the function's own copy, so the caller's arrow is unchanged and can serve
    // for the next numeral.
    return arrow;
}

} // namespace

// clang-format off
std::vector<CursorResource> CursorResources() {
    // 116: a body's data table is shown. The small inverting cross marks the hot spot.
    CursorResource info{IDC_INFO, 2, 2, {
        "..~.............................",
        "..~.............................",
        "~~~~~...........................",
        "..~.............................",
        "..~.............................",
        "................####............",
        ".............###oooo###.........",
        "...........##oooooooooo##.......",
        "..........#oooooooooooooo#......",
        ".........#oooooo####oooooo#.....",
        "........#ooooooo####ooooooo#....",
        ".......#oooooooo####oooooooo#...",
        ".......#oooooooo####oooooooo#...",
        "......#oooooooooooooooooooooo#..",
        "......#oooooooooooooooooooooo#..",
        "......#ooooooo######ooooooooo#..",
        ".....#oooooooooo####oooooooooo#.",
        ".....#oooooooooo####oooooooooo#.",
        ".....#oooooooooo####oooooooooo#.",
        ".....#oooooooooo####oooooooooo#.",
        "......#ooooooooo####ooooooooo#..",
        "......#ooooooooo####ooooooooo#..",
        "......#ooooooooo####ooooooooo#..",
        ".......#oooooooo####oooooooo#...",
        ".......#oooooooo####oooooooo#...",
        "........#ooooo########ooooo#....",
        ".........#oooo########oooo#.....",
        "..........#oooooooooooooo#......",
        "...........##oooooooooo##.......",
        ".............###oooo###.........",
        "................####............",
        "................................",
    }};

    // 117: measuring. The inverting centre pixel is the hot spot.
    CursorResource measure{IDC_MEASURE, 16, 16, {
        "................................",
        "............#########...........",
        "............#ooooooo#...........",
        "............####o####...........",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        ".###...........#o#...........###",
        ".#o#...........#o#...........#o#",
        ".#o#...........#o#...........#o#",
        ".#o#############o#############o#",
        ".#oooooooooooooo~oooooooooooooo#",
        ".#o#############o#############o#",
        ".#o#...........#o#...........#o#",
        ".#o#...........#o#...........#o#",
        ".###...........#o#...........###",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "...............#o#..............",
        "............####o####...........",
        "............#ooooooo#...........",
        "............#########...........",
    }};

    // 118 and 119: launch arrow of the first and of the second cosmic velocity, told apart by
    // the Roman numeral in the lower left corner; the hot spot is the tip.
    const std::vector<std::string> arrow = {
        "#############...................",
        "#oooooooooo##...................",
        "#ooooooooo##....................",
        "#oooooooo##.....................",
        "#ooooooo##......................",
        "#oooooooo##.....................",
        "#oooooooo###....................",
        "#ooooooo#####...................",
        "#ooo#oo###oo##..................",
        "#oo######ooo###.................",
        "#o##.###ooo#####................",
        "###...##oo###oo##...............",
        "##.....#####ooo###..............",
        "........###ooo#####.............",
        ".........##oo###oo##............",
        "..........#####ooo###...........",
        "...........###ooo#####..........",
        "............##oo###oo##.........",
        ".............#####ooo###........",
        "..............###ooo#####.......",
        "...............##oo###oo#.......",
        "................#####oo##.......",
        ".................###oo##........",
        "..................##o##.........",
        "...................###..........",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
    };
    // Seven columns by ten rows, landing on columns 0 to 6 of rows 22 to 31. The arrow's shaft
    // begins at column 17 in row 22 and further right below it, so nothing of it is covered.
    const std::vector<std::string> one = {
        "#######",
        "#ooooo#",
        "###o###",
        "..#o#..",
        "..#o#..",
        "..#o#..",
        "..#o#..",
        "###o###",
        "#ooooo#",
        "#######",
    };
    // Eleven columns wide, with the stems in columns 3 and 7 between shared bars; the first stem
    // stands where that of the single numeral does. It ends at column 10, six dots short of the
    // shaft in row 22. Ten rows as well, so both numerals start at the same height. At this width
    // a numeral of more than 16 rows would begin to cut into the shaft.
    const std::vector<std::string> two = {
        "###########",
        "#ooooooooo#",
        "###o###o###",
        "..#o#.#o#..",
        "..#o#.#o#..",
        "..#o#.#o#..",
        "..#o#.#o#..",
        "###o###o###",
        "#ooooooooo#",
        "###########",
    };
    // Column 0, row 0 is the arrow's top left pixel, far above the first row the numeral touches,
    // so the hot spot stays on drawn art.
    const CursorResource vel1{IDC_VEL1, 0, 0, with_numeral(arrow, one)};
    // Starts again from the plain arrow, not from the one that already bears a numeral, so no
    // trace of the narrower numeral can remain under the wider one.
    const CursorResource vel2{IDC_VEL2, 0, 0, with_numeral(arrow, two)};

    // In ascending order of id, 116 to 119. The braced list copies each cursor with its rows;
    // KulmeraResources() calls this only while it builds its table, so there the copying happens
    // once.
    return {info, measure, vel1, vel2};
}
// clang-format on
