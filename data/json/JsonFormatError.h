#pragma once

#include <stdexcept>
#include <string>

namespace varnok {

// A JSON text that does not have the form a record expects: the wrong kind of value for a
// member, a list of the wrong length. The message names the member.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A fault at a member ("inventory._items[2].amount"; empty for the whole text).
    JsonFormatError(const std::string& what, std::string path, std::string problem)
        : std::runtime_error(what), _path(std::move(path)), _problem(std::move(problem)) {}

    const std::string& Path() const { return _path; }
    // The fault without the member; the whole message when no member was named.
    std::string Problem() const { return _problem.empty() ? what() : _problem; }

private:
    std::string _path;
    std::string _problem;
};

} // namespace varnok
