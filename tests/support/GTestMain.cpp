// The main of every GoogleTest program: a faulty roll of scripted dice fails
// the test it happens in.

#include "CScriptedDice.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vantarrows::test::CScriptedDice::SetFaultSink(
        [](const std::string& fault) { ADD_FAILURE() << fault; });
    return RUN_ALL_TESTS();
}
