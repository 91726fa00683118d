#pragma once

#include "BattleFixture.h"

#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace battletest {

// A scratch copy of the shipped assets in which one folder is the test's own: every other entry
// links to the shipped one. While it lives, the resources are read from it.
class ScratchAssets {
public:
    ScratchAssets(const std::string& name, const std::string& ownFolder) : _folder(ownFolder) {
        namespace fs = std::filesystem;
        _shipped = engine::Resources::Root();
        _root = fs::temp_directory_path() / ("varnok-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / ownFolder);
        for (const auto& entry : fs::directory_iterator(_shipped)) {
            if (entry.path().filename() != ownFolder) fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
        }
        engine::Resources::SetRoot(_root);
    }
    ~ScratchAssets() {
        engine::Resources::SetRoot(_shipped);
        std::filesystem::remove_all(_root);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // A shipped file of the own folder, e.g. "Tutorial.json".
    nlohmann::ordered_json Shipped(const std::string& file) const {
        std::ifstream in(_shipped / _folder / file);
        return nlohmann::ordered_json::parse(in);
    }
    // Writes a file into the own folder.
    void Write(const std::string& file, const nlohmann::ordered_json& content) const {
        std::ofstream(_root / _folder / file) << content.dump(2);
    }

private:
    std::string _folder;
    std::filesystem::path _shipped, _root;
};

// Variants of one shipped template as an author writes them: each is the shipped file changed
// by the test, written into a scratch copy of the assets as "<folder>/Variant" and built.
class TemplateVariantFixture : public BattleFixture {
protected:
    using Json = nlohmann::ordered_json;
    using Builder = std::function<engine::Object*(const std::string& resourceName, engine::Object* parent)>;

    void UseVariantsOf(const std::string& folder, const std::string& shippedFile, Builder build) {
        _folder = folder;
        _build = std::move(build);
        _assets = std::make_unique<ScratchAssets>("variants-" + folder, folder);
        shipped = _assets->Shipped(shippedFile);
    }
    void TearDown() override {
        _assets.reset();
        BattleFixture::TearDown();
    }
    engine::Object* Build(const std::function<void(Json&)>& change) {
        Json variant = shipped;
        change(variant);
        _assets->Write("Variant.json", variant);
        return _build(_folder + "/Variant", nullptr);
    }

    // The variant is refused naming its file and the rule it breaks.
    void ExpectRefused(const std::function<void(Json&)>& change, const std::string& rule) {
        try {
            Build(change);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Variant.json"), std::string::npos) << message;
            EXPECT_NE(message.find(rule), std::string::npos) << message;
        }
    }

    Json shipped;

private:
    std::string _folder;
    Builder _build;
    std::unique_ptr<ScratchAssets> _assets;
};

} // namespace battletest
