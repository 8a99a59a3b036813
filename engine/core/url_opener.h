// The engine's browser sink: url_open hands it the address to show.
//
// Implementation: the system's opener started directly with the address as
// its one argument (engine/platform/sdl/system_url_opener.h).
#pragma once

namespace qs {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const char* address) = 0;
};

}  // namespace qs
