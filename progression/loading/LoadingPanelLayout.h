#pragma once

#include <string>

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace varnok {

class TvkUIFrameBase;

// The look the three loading panels share: the night sky with its hills, the castle crest and
// the game's name. Colours and sizes come from the UI theme, the words from "LoadingPanels".
class LoadingPanelLayout {
public:
    struct Texts {
        std::string title;
        std::string subtitle;
        std::string tipHeading;
        std::string levelLoadingText;
        std::string mainMenuLoadingText;
    };

    // Throws engine::ResourceError naming the file and the field that is wrong.
    static Texts LoadTexts(const std::string& resourceName = "LoadingPanels");
    // The texts of the shipped file; a broken file is logged and leaves the labels empty, so
    // the game still starts.
    static const Texts& Current();

    // A full-screen, touch-catching background with the sky, hills, crest and title; the
    // panel's own widgets go on top of it.
    static engine::ui::Image* BuildBackdrop(engine::Object* parent, const std::string& name);
    // Three dots that swell one after the other, under a label, while the panel waits.
    static engine::ui::Text* BuildWaitingLine(engine::Object* parent, const std::string& text);
    // The backdrop with a waiting line: the panels that carry a scene switch. The panel's
    // component is added by the caller, then given the fade of these panels.
    static engine::Object* BuildScenePanel(engine::Object* parent, const std::string& name, const std::string& text);
    static void UseSceneFade(TvkUIFrameBase& panel);
};

} // namespace varnok
