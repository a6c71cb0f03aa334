#pragma once
// The operating system's reason for a failed file or folder operation as
// the user reads it in a message: Russian (Windows-1251), in lower case, to
// follow the message in parentheses. Reasons without a text of their own
// give their number.

#include <string>
#include <system_error>

// An errno value.
std::string SystemErrorText(int error);
// A code of the standard library's file and system calls.
std::string SystemErrorText(const std::error_code& code);
