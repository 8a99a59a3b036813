// Opens an address in the system's browser through the desktop's opener
// (xdg-open). The opener is started directly, the address as its one
// argument, never through a shell, so no character of the address can run a
// command. The game does not wait for it; a thread reaps the child.
#pragma once

#include <string>

#include "engine/core/url_opener.h"

namespace qs {

class SystemUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH unless it holds a slash.
    explicit SystemUrlOpener(std::string program = "xdg-open");

    // Starts the opener on `address` and returns at once; a failure to start is reported on stderr.
    void open(const char* address) override;

private:
    std::string m_program;
};

}  // namespace qs
