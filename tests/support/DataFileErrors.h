#pragma once

#include "engine/DataNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A table of broken data files: each must be refused with a ResourceError whose message
// names the file and the field as every data file's complaint does: <file>: field "<field>": ...
struct BrokenFile {
    const char* text;
    const char* field;
};

template <class Read>
void ExpectEachRefused(const std::vector<BrokenFile>& cases, const std::string& file, Read read) {
    for (const auto& c : cases) {
        try {
            read(nlohmann::json::parse(c.text), file);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const engine::ResourceError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(engine::DescribeField(file, c.field, ""), 0), 0u) << e.what();
        }
    }
}
