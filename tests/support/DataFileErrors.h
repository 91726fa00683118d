#pragma once

#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A table of broken data files: each must be refused with a ResourceError whose message
// starts its detail with "<file>: <field>".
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
            EXPECT_NE(std::string(e.what()).find(file + ": " + c.field), std::string::npos) << e.what();
        }
    }
}
