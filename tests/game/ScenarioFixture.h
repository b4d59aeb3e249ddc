/*
 * Gives game tests a runner built over freshly loaded records; scripted commands go in through it,
 * and a JSON dump of the game's state comes out.
 */
#pragma once

#include "data/RuntimeData.h"
#include "game/GameSession.h"
#include "game/ScenarioRunner.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace drovenne::testing {

// A scenario runner over the shipped game data, with its dumps kept.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadGameRecords(platform::AssetDir());
        runner = std::make_unique<ScenarioRunner>(out);
    }
    void TearDown() override
    {
        // The runner goes first, while the records it plays over are still loaded.
        runner.reset();
        RuntimeData::Reset();
    }

    void Line(const std::string& line) { runner->ExecuteLine(line, ++lineNumber); }
    nlohmann::ordered_json Dump() const { return runner->Dump(); }

    std::ostringstream out;
    std::unique_ptr<ScenarioRunner> runner;
    int lineNumber = 0;
};

} // namespace drovenne::testing
