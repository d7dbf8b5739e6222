// SPDX-License-Identifier: MIT
// Starts the card maker on FILE and asks its window _NET_WM_PING every 20 ms while the file is
// read, as a window manager asks to learn whether a program still answers (it offers to end one
// that does not). The read is over once the window's title names the file, or once another
// window of the program shows (a box saying why the file was not read).
// Prints: "<ms from the window to the end of the read> <pings> <longest answer ms> <median ms>
// <ms from the window to the longest ping's sending>".
// With --close-at MS it asks the window to close (WM_DELETE_WINDOW) MS after the window shows,
// pings on, and prints the time from the request to the program's end first.
// Usage: maker_answer [--close-at MS] FILE PROGRAM [ARGS...]   (PROGRAM gets FILE last)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

class Watch {
public:
    Watch(Display* display, pid_t pid) : display_(display), pid_(pid)
    {
        root_ = DefaultRootWindow(display);
        pidAtom_ = XInternAtom(display, "_NET_WM_PID", False);
        nameAtom_ = XInternAtom(display, "_NET_WM_NAME", False);
        utf8_ = XInternAtom(display, "UTF8_STRING", False);
        protocols_ = XInternAtom(display, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(display, "_NET_WM_PING", False);
        delete_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
        // A client answers a ping by sending it to the root for the structure's listeners.
        XSelectInput(display, root_, StructureNotifyMask);
    }

    // The program's windows on screen, in the order the server stacks them.
    std::vector<Window> shown()
    {
        std::vector<Window> found;
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) == 0) {
            return found;
        }
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && pidOf(children[i]) == pid_) {
                found.push_back(children[i]);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    std::string title(Window window) { return property(window, nameAtom_, utf8_, 4096); }

    void sendPing(Window window, long serial) { send(window, ping_, serial); }
    void askToClose(Window window) { send(window, delete_, CurrentTime); }

    // Waits up to `ms` for the answer to ping `serial`.
    bool answered(long serial, int ms)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == ClientMessage && event.xclient.message_type == protocols_ &&
                    static_cast<Atom>(event.xclient.data.l[0]) == ping_ &&
                    event.xclient.data.l[1] == serial) {
                    return true;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) {
                return false;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::min<long>(left, 5)));
        }
    }

private:
    long pidOf(Window window)
    {
        const std::string value = property(window, pidAtom_, XA_CARDINAL, 1);
        long pid = -1;
        // Xlib hands a 32-bit property over as longs.
        if (value.size() == sizeof pid) {
            std::memcpy(&pid, value.data(), sizeof pid);
        }
        return pid;
    }

    // A property's items as bytes, at most `longs` of 32 bits.
    std::string property(Window window, Atom name, Atom type, long longs)
    {
        Atom got = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string value;
        if (XGetWindowProperty(display_, window, name, 0, longs, False, type, &got, &format, &items,
                               &after, &data) == Success &&
            data != nullptr) {
            const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
            value.assign(reinterpret_cast<const char*>(data), items * unit);
        }
        if (data != nullptr) {
            XFree(data);
        }
        return value;
    }

    void send(Window window, Atom protocol, long argument)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols_;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(protocol);
        event.xclient.data.l[1] = argument;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    Display* display_;
    pid_t pid_;
    Window root_;
    Atom pidAtom_, nameAtom_, utf8_, protocols_, ping_, delete_;
};

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    std::optional<int> closeAt;
    if (argc > 2 && std::strcmp(argv[1], "--close-at") == 0) {
        closeAt = std::atoi(argv[2]);
        first = 3;
    }
    if (argc - first < 2) {
        std::fputs("usage: maker_answer [--close-at MS] FILE PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::string file = argv[first];
    const std::string name = file.substr(file.find_last_of('/') + 1);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("maker_answer: no X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignoreErrors);

    std::vector<char*> command(argv + first + 1, argv + argc);
    command.push_back(argv[first]);
    command.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command.data());
        _exit(127);
    }
    Watch watch(display, pid);
    Window window = 0;
    const auto started = Clock::now();
    while (window == 0 && msSince(started) < 30'000) {
        const std::vector<Window> windows = watch.shown();
        window = windows.empty() ? 0 : windows.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (window == 0) {
        std::fputs("maker_answer: no window\n", stderr);
        kill(pid, SIGKILL);
        return 1;
    }
    const auto shown = Clock::now();
    std::optional<Clock::time_point> closeAsked;
    bool gone = false;
    const auto readOver = [&] {
        if (closeAt) {
            gone = gone || exited(pid);
            return gone;
        }
        const std::vector<Window> windows = watch.shown();
        return watch.title(window).rfind(name, 0) == 0 || windows.size() > 1;
    };
    std::vector<double> answers;
    long serial = 0;
    double longest = 0;
    double longestAt = 0;
    // Asked on time, whether the last ping was answered or not.
    const auto closeWhenDue = [&] {
        if (closeAt && !closeAsked && msSince(shown) >= *closeAt) {
            watch.askToClose(window);
            closeAsked = Clock::now();
        }
    };
    while (!readOver() && msSince(shown) < 600'000) {
        closeWhenDue();
        const auto sent = Clock::now();
        watch.sendPing(window, ++serial);
        // A ping not answered counts for as long as it went unanswered.
        while (!watch.answered(serial, 10)) {
            closeWhenDue();
            if (readOver()) {
                break;
            }
        }
        answers.push_back(msSince(sent));
        if (answers.back() > longest) {
            longest = answers.back();
            longestAt = std::chrono::duration<double, std::milli>(sent - shown).count();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double span = closeAsked ? msSince(*closeAsked) : msSince(shown);
    if (!gone) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::sort(answers.begin(), answers.end());
    const double median = answers.empty() ? 0 : answers[answers.size() / 2];
    std::printf("%.0f %zu %.1f %.1f %.0f\n", span, answers.size(), longest, median, longestAt);
    XCloseDisplay(display);
    return 0;
}
