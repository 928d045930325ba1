#pragma once
// Runs the game program as a player would start it from a terminal: with arguments, changes to
// the environment, and what it printed and how it ended coming back.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brakk::test {

struct ProgramResult {
    // The exit code; none when it had to be killed (still running at the time limit).
    std::optional<int> exitCode;
    std::string out, err;
};

// Environment entries mapped to nullopt are removed, the others set.
ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment = {},
                         int secondsAllowed = 30);

}  // namespace brakk::test
