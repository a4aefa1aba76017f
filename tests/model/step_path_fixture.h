// step_path_fixture.h - tests parameterised on the path of the step.
#pragma once

#include "model/simulation.h"

#include <gtest/gtest.h>

#include <string>

// SetUp puts the path in use, or skips one the processor lacks; TearDown puts back the path
// chosen at start-up. A fixture that sets more calls this SetUp first and stops if skipped.
class OnStepPath : public ::testing::TestWithParam<StepPath> {
protected:
    void SetUp() override {
        if (!set_step_path(GetParam()))
            GTEST_SKIP() << "this processor has no " << step_path_name(GetParam());
    }
    void TearDown() override { set_step_path(kStartUpPath); }

    inline static const StepPath kStartUpPath = step_path();
};

// The test name's suffix for a path.
inline std::string path_name(const ::testing::TestParamInfo<StepPath>& info) {
    return step_path_name(info.param);
}
