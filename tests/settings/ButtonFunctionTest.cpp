#include "settings/ButtonFunction.h"

#include <gtest/gtest.h>

namespace oblen {
namespace {

TEST(ButtonFunction, LabelSectionAndKeyFollowFromTheCode) {
    struct Case {
        int code;
        std::optional<FunctionLabelKey> expected;
    };
    const Case cases[] = {
        {1, FunctionLabelKey{"FUNCTION_STRING", 1}},
        {7, FunctionLabelKey{"FUNCTION_STRING", 7}},
        {12, FunctionLabelKey{"FUNCTION_STRING", 12}},
        {16, FunctionLabelKey{"FUNCTION_STRING", 16}},
        {100, FunctionLabelKey{"FUNCTION_STRING", 100}},
        {17, FunctionLabelKey{"BASIC", 1}},
        {24, FunctionLabelKey{"BASIC", 8}},
        {25, FunctionLabelKey{"ADVANCED", 1}},
        {31, FunctionLabelKey{"ADVANCED", 7}},
        {38, FunctionLabelKey{"ADVANCED", 14}},
        {39, FunctionLabelKey{"MEDIA", 1}},
        {46, FunctionLabelKey{"MEDIA", 8}},
        {47, FunctionLabelKey{"DPI", 1}},
        {50, FunctionLabelKey{"RATE", 1}},
        {51, FunctionLabelKey{"RATE", 2}},
        {52, FunctionLabelKey{"SCROLL", 1}},
        {54, FunctionLabelKey{"SCROLL", 3}},
        {0, std::nullopt},
        {8, FunctionLabelKey{"FUNCTION_STRING", 8}},
        {15, FunctionLabelKey{"FUNCTION_STRING", 15}},
        {55, std::nullopt},
        {99, std::nullopt},
        {255, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(functionLabelKey(static_cast<uint8_t>(c.code)), c.expected) << c.code;
    }
}

TEST(ButtonFunction, HostFunctionsAreTheAgentsCodes) {
    EXPECT_FALSE(isHostFunction(16));
    EXPECT_TRUE(isHostFunction(17));
    EXPECT_TRUE(isHostFunction(30));
    EXPECT_TRUE(isHostFunction(38));
    EXPECT_FALSE(isHostFunction(39));
}

} // namespace
} // namespace oblen
