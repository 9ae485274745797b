#pragma once

#include <X11/Xlib.h>

// Catches the X errors of the requests made while it lives, instead of Xlib's default handler,
// which ends the process: a key another program has grabbed answers our grab with BadAccess,
// and that must not kill the program. The destructor waits for the server to answer everything
// sent so far, so no error of ours arrives after the old handler is back.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server and gives the first error code seen (0 for none); clears it.
    int sync();

private:
    static int record(Display* display, XErrorEvent* event);

    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};
