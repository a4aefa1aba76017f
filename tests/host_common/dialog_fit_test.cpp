// A dialog's controls given the room their texts need: nothing moves while each text fits its
// room; otherwise the whole dialog widens in proportion.
#include "platform/host/common/dialog_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace kulmera::host;

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A frame 10..110 x 0..40 holding a label and an edit field beside it, a button below.
std::vector<FitControl> Controls(int label_need, int button_need) {
    return {
        {RECT{10, 0, 110, 40}, true, 0},           // frame
        {RECT{20, 10, 50, 26}, false, label_need}, // label, the edit field to its right
        {RECT{60, 10, 100, 26}, false, 0},         // edit field
        {RECT{10, 50, 110, 70}, false, button_need},
    };
}

TEST(DialogFit, TextsThatFitTheirRoomMoveNothing) {
    // The label's room ends at the edit field (40), the button's at the dialog's edge (110).
    for (const auto& [label, button] : {std::pair{0, 0}, {30, 100}, {40, 110}}) {
        const std::vector<FitControl> controls = Controls(label, button);
        const DialogFit fit = FitDialog(controls, 120);
        EXPECT_EQ(fit.scale, 1);
        EXPECT_EQ(fit.width, 120);
        EXPECT_TRUE(fit.boxes[0] == controls[0].box);
        EXPECT_TRUE(fit.boxes[2] == controls[2].box);
        // A text wider than its box takes what it needs of its room.
        EXPECT_EQ(fit.boxes[1].right, 20 + std::max(30, label));
    }
}

TEST(DialogFit, ATextBeyondItsRoomWidensTheWholeDialog) {
    const std::vector<FitControl> controls = Controls(60, 0); // room 40: one and a half times
    const DialogFit fit = FitDialog(controls, 120);
    EXPECT_GE(fit.scale, 1.5);
    EXPECT_LT(fit.scale, 1.6);
    EXPECT_EQ(fit.width, static_cast<int>(std::ceil(120 * fit.scale)));
    EXPECT_GE(ControlRoom(std::vector<FitControl>{{fit.boxes[0], true, 0},
                                                  {fit.boxes[1], false, 60},
                                                  {fit.boxes[2], false, 0},
                                                  {fit.boxes[3], false, 0}},
                          1, fit.width),
              60);
    EXPECT_EQ(fit.boxes[1].right - fit.boxes[1].left, 60);
    // y and heights stay.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(fit.boxes[i].top, controls[i].box.top);
        EXPECT_EQ(fit.boxes[i].bottom, controls[i].box.bottom);
    }
}

TEST(DialogFit, RoomEndsAtTheFramesLineAndAtTheNextControl) {
    const std::vector<FitControl> controls = Controls(0, 0);
    EXPECT_EQ(ControlRoom(controls, 1, 120), 40);  // the edit field at 60
    EXPECT_EQ(ControlRoom(controls, 2, 120), 49);  // the frame's line at 109
    EXPECT_EQ(ControlRoom(controls, 3, 120), 110); // the dialog's edge
}

} // namespace
