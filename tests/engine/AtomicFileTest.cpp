/*
 * Writes files through AtomicFile in a scratch folder and checks both the contents and the errors,
 * then counts what remains in the folder.
 */
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AtomicFileTest, AFileIsReplacedWholeOrNotAtAllAndNothingIsLeftBehind) {
    // The process id keeps test runs going on at the same time apart; a folder left under the same
    // id is cleared first.
    const fs::path folder = fs::temp_directory_path() / ("varnok-atomic-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "values.json";
    std::string error;
    ASSERT_TRUE(engine::AtomicFile::Write(file, "first", error)) << error;
    ASSERT_TRUE(engine::AtomicFile::Write(file, "second, longer", error)) << error;
    EXPECT_EQ(Text(file), "second, longer");

    // A target that cannot be replaced keeps what it held, and says which file.
    fs::create_directories(folder / "taken");
    std::ofstream(folder / "taken" / "inside") << "x";
    EXPECT_FALSE(engine::AtomicFile::Write(folder / "taken", "new", error));
    // rfind from position 0 tests for a prefix, so the wording after it is left open.
    EXPECT_EQ(error.rfind((folder / "taken").string() + ": cannot replace: ", 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
    EXPECT_FALSE(engine::AtomicFile::Write(folder / "missing" / "values.json", "new", error));
    EXPECT_EQ(error.rfind((folder / "missing" / "values.json").string() + ": cannot create ", 0), 0u) << error;

    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
        EXPECT_EQ(entry.path().string().find(".new-"), std::string::npos) << entry.path();
    }
    // values.json and the folder taken. The iterator does not descend, so the file inside is not
    // counted, and a leftover temporary file would make three.
    EXPECT_EQ(entries, 2);
    fs::remove_all(folder);
}

} // namespace
