#pragma once
// The generation fixture for GoogleTest: with a scripted runner for the
// screens a model opens, as a local object or as the fixture of TEST_F.

#include "CGenerationFixture.h"
#include "CScriptedRunner.h"

#include <gtest/gtest.h>

namespace vantarrows::test {

struct CModelFixture : CGenerationFixture {
    using CGenerationFixture::CGenerationFixture;
    CScriptedRunner m_runner;
};

class CGenerationTest : public ::testing::Test, public CModelFixture {};

} // namespace vantarrows::test
