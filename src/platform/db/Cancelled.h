#pragma once

#include <exception>

// The user stopped a statement while it ran: the action ends with nothing changed.
class Cancelled final : public std::exception
{
public:
    const char *what() const noexcept override { return "Statement cancelled"; }
};
