#pragma once
// The level table "StageConfig": a JSON object whose member names are levels in decimal and
// whose values are the stage content number of that level ({"7": 12}). A level without a
// member plays the content of the same number.
#include <map>
#include <optional>
#include <string>

class StageConfig {
public:
    std::map<std::string, int> stages;

    // Members that are not integers are logged and left out; text that is not a JSON object
    // answers empty.
    static std::optional<StageConfig> Parse(const std::string& text);
    // The text resource "StageConfig"; an empty table (every level its own content) when the
    // resource is missing or unreadable, which is logged.
    static StageConfig Load();

    int DisplayIdFor(int stageId) const;
};
