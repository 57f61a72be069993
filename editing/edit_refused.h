#pragma once

#include <stdexcept>
#include <string>

namespace tl {

// An edit that is not made: the message says why, and nothing has changed.
class EditRefused : public std::runtime_error {
public:
    explicit EditRefused(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tl
