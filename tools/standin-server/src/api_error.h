#pragma once

#include <stdexcept>
#include <string>

namespace standin {

// A refusal that becomes a non-2xx reply with {"message": ...}.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string &message) : std::runtime_error(message), _status(status) {}
    int status() const { return _status; }

private:
    int _status;
};

// The club server's refusal of a request it understood but will not carry out. The client shows
// the text after the marker and opens no network page for it.
[[noreturn]] inline void refuse(const std::string &reason)
{
    throw ApiError(406, "NotAcceptableError: " + reason);
}

}  // namespace standin
