#include "platform/x11/X11WorkArea.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// The CARDINAL values of a root window property; empty when it is missing.
std::vector<long> cardinals(Display* display, const char* name)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == 0)
        return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False,
                                          XA_CARDINAL, &type, &format, &count, &after, &data);
    std::vector<long> values;
    if (status == Success && type == XA_CARDINAL && format == 32 && data) {
        // Format 32 comes as an array of long, whatever the size of long.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

} // namespace

std::optional<QRect> X11WorkArea::F_Read()
{
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        return std::nullopt;
    const std::vector<long> current = cardinals(display.get(), "_NET_CURRENT_DESKTOP");
    const std::vector<long> areas = cardinals(display.get(), "_NET_WORKAREA");
    const size_t desktop = current.empty() ? 0 : static_cast<size_t>(current.front());
    const size_t at = desktop * 4;
    if (areas.size() < at + 4)
        return std::nullopt;
    const QRect area(int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3]));
    if (area.isEmpty())
        return std::nullopt;
    return area;
}
