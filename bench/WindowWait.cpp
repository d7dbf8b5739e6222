// SPDX-License-Identifier: MIT
// Starts a program and waits for its window, titled TITLE, to be mapped on the X display and
// then for its first yellow (255, 255, 0) pixel, the first painted text of the welcome. Both
// are watched from outside: the program is not told it is measured. Prints the two times and
// the program's peak memory at the first text, then ends it.
// Usage: window_wait [--map] TITLE PROGRAM [ARGS...]
// Prints: "<ms to map> <ms to first text> <peak KiB by then>"; with --map it waits for the map
// alone (a window without text) and prints the map's time twice.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool titled(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool match =
        XFetchName(display, window, &name) != 0 && name != nullptr && std::strcmp(name, title) == 0;
    if (name != nullptr) {
        XFree(name);
    }
    return match;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Looks at a window's pixels. A whole-window XGetImage sends a megabyte over the socket into
// fresh memory on every look, about 20 ms here, which made the measure that coarse and kept the
// X server from the program. One shared segment the size of the screen is read into instead,
// and read once before the program starts, so that the server has touched its pages by then.
class PixelWatch {
public:
    explicit PixelWatch(Display* display) : display_(display)
    {
        const Window root = DefaultRootWindow(display);
        XWindowAttributes screen{};
        if (XShmQueryExtension(display) == False ||
            XGetWindowAttributes(display, root, &screen) == 0) {
            return;
        }
        XImage* whole = createImage(screen);
        if (whole == nullptr) {
            return;
        }
        size_ = static_cast<std::size_t>(whole->bytes_per_line) *
                static_cast<std::size_t>(whole->height);
        segment_.shmid = shmget(IPC_PRIVATE, size_, IPC_CREAT | 0600);
        if (segment_.shmid >= 0) {
            void* address = shmat(segment_.shmid, nullptr, 0);
            // Marked for removal at once, so that it goes with this process whatever happens.
            shmctl(segment_.shmid, IPC_RMID, nullptr);
            segment_.shmaddr =
                address == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(address);
        }
        segment_.readOnly = False;
        if (segment_.shmaddr != nullptr && XShmAttach(display, &segment_) != False) {
            whole->data = segment_.shmaddr;
            attached_ = XShmGetImage(display, root, whole, 0, 0, AllPlanes) != False;
        }
        release(whole);
    }
    PixelWatch(const PixelWatch&) = delete;
    PixelWatch& operator=(const PixelWatch&) = delete;
    ~PixelWatch()
    {
        if (segment_.shmaddr != nullptr) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
            shmdt(segment_.shmaddr);
        }
    }

    bool hasYellow(Window window)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) == 0) {
            return false;
        }
        if (!attached_) {
            return hasYellowSlowly(window, attributes);
        }
        XImage* image = createImage(attributes);
        if (image == nullptr || static_cast<std::size_t>(image->bytes_per_line) *
                                        static_cast<std::size_t>(image->height) >
                                    size_) {
            release(image);
            return hasYellowSlowly(window, attributes);
        }
        image->data = segment_.shmaddr;
        const bool found = XShmGetImage(display_, window, image, 0, 0, AllPlanes) != False &&
                           containsYellow(image);
        release(image);
        return found;
    }

private:
    XImage* createImage(const XWindowAttributes& attributes)
    {
        return XShmCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth),
                               ZPixmap, nullptr, &segment_, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height));
    }

    static void release(XImage* image)
    {
        if (image != nullptr) {
            image->data = nullptr; // the segment is not the image's to free
            XDestroyImage(image);
        }
    }

    // Where the server offers no shared memory (a remote display, say).
    bool hasYellowSlowly(Window window, const XWindowAttributes& attributes)
    {
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const bool found = containsYellow(image);
        XDestroyImage(image);
        return found;
    }

    static bool containsYellow(XImage* image)
    {
        const unsigned long mask = image->red_mask | image->green_mask | image->blue_mask;
        const unsigned long yellow = image->red_mask | image->green_mask;
        for (int y = 0; y < image->height; ++y) {
            if (image->bits_per_pixel == 32) {
                // The usual 24-bit TrueColor layout: read the row directly, XGetPixel is slow.
                const char* row = image->data + static_cast<long>(y) * image->bytes_per_line;
                for (int x = 0; x < image->width; ++x) {
                    std::uint32_t pixel = 0;
                    std::memcpy(&pixel, row + 4L * x, 4);
                    if ((pixel & mask) == yellow) {
                        return true;
                    }
                }
                continue;
            }
            for (int x = 0; x < image->width; ++x) {
                if ((XGetPixel(image, x, y) & mask) == yellow) {
                    return true;
                }
            }
        }
        return false;
    }

    Display* display_;
    XShmSegmentInfo segment_{};
    std::size_t size_ = 0; // the segment's, in bytes
    bool attached_ = false;
};

// The high-water mark of the process's resident size, in KiB, as the kernel keeps it.
long peakKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The next event from the server, waiting without spinning; false once the deadline passes.
bool nextEvent(Display* display, Clock::time_point deadline, XEvent& event)
{
    while (XPending(display) == 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min<long long>(left, 100)));
    }
    XNextEvent(display, &event);
    return true;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    const bool mapOnly = argc > 1 && std::strcmp(argv[1], "--map") == 0;
    if (mapOnly) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_wait [--map] TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // A window that goes away while it is looked at is not an error here.
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    auto watch = std::make_unique<PixelWatch>(display);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    // A program that never shows its window or its text fails the measurement, not hangs it.
    const auto deadline = start + std::chrono::seconds(20);
    const auto giveUp = [&] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::fprintf(stderr, "window_wait: no %s within 20 s\n", argv[1]);
        return 1;
    };
    Window window = 0;
    XEvent event;
    while (window == 0) {
        if (!nextEvent(display, deadline, event)) {
            return giveUp();
        }
        if (event.type == MapNotify && titled(display, event.xmap.window, argv[1])) {
            window = event.xmap.window;
        }
    }
    const double mapMs = msSince(start);
    if (!mapOnly) {
        // Told rather than polled: the server reports each change to the window's contents,
        // and the pixels are looked at then, so the program has the cores to itself between.
        int damageBase = 0;
        int damageErrorBase = 0;
        const bool told = XDamageQueryExtension(display, &damageBase, &damageErrorBase) != False;
        const Damage damage = told ? XDamageCreate(display, window, XDamageReportNonEmpty) : 0;
        XSync(display, False);
        // Also what was drawn before the report was asked for.
        bool shown = watch->hasYellow(window);
        while (!shown) {
            if (!told) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                shown = watch->hasYellow(window);
            } else if (!nextEvent(display, deadline, event)) {
                return giveUp();
            } else if (event.type == damageBase + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
                shown = watch->hasYellow(window);
            }
            if (!shown && Clock::now() > deadline) {
                return giveUp();
            }
        }
    }
    const double textMs = msSince(start);
    const long peak = peakKib(child);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%.1f %.1f %ld\n", mapMs, textMs, peak >= 0 ? peak : usage.ru_maxrss);
    watch.reset();
    XCloseDisplay(display);
    return 0;
}
