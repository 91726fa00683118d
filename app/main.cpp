/*
 * Turns the command line into options, points the resources at their folder and hands control to
 * the game host, whose result becomes the exit code.
 */
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/Resources.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = varnok::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "varnok: %s\n\n%s", error.c_str(), varnok::CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", varnok::CommandLine::Usage().c_str());
        return 0;
    }
    // Done before the host is built, so that the root is already set when it runs.
    engine::Resources::SetRoot(engine::Resources::FindDefaultRoot(argv[0]));
    return varnok::GameHost(*options).Run();
}
