// What OWL's module classes throw when a library cannot be loaded or an entry point cannot be
// bound: the reason, with the library's and the entry point's names, in why().
#pragma once

#include <stdexcept>
#include <string>

namespace owl {

class TXInvalidModule : public std::runtime_error {
public:
    explicit TXInvalidModule(const std::string& reason) : std::runtime_error(reason) {}
    std::string why() const { return what(); }
};

} // namespace owl
