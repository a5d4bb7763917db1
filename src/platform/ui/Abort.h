#pragma once

#include <exception>

// Ends an action silently: the exception handler drops it without a word, as after a
// validation message the user has already seen.
class Abort final : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
