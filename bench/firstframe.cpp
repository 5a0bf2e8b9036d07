// A preloaded library that notes when a window becomes visible and when its
// first frame reaches the X server, for the start-up benchmark (see
// bench/bench.py).
//
// Visible: the first MapNotify event the program reads, which the server
// sends once the window is mapped (by the window manager, which handles the
// program's request to map it). Qt reads events in a thread of its own, with
// the three functions wrapped below, as soon as they arrive.
//
// Qt's xcb backing store shows a frame with one of two requests: MIT-SHM
// PutImage straight into the window, or, without shared memory, PutImage into
// a pixmap then CopyArea into the window. Both calls are wrapped here. At the
// first one the request is forwarded, then a round trip to the server makes
// sure it has been carried out: the frame is in the window's pixels. Only then
// is the monotonic clock read, so the moment is the same whatever the program
// drew and however Qt batches its requests.
//
// Environment, read once:
//   BENCH_FRAME_FD  descriptor to write two lines to: "map <mapped>" then
//                   "frame <drawn> <queued> <process CPU> <VmHWM> <request>",
//                   moments read on the monotonic clock, times in nanoseconds,
//                   VmHWM in kB as /proc gives it
//   BENCH_EXIT_AT   "map" or "frame": the process ends right there (for
//                   counting instructions up to it under callgrind)
// Without BENCH_FRAME_FD the library only forwards the calls.

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

// The few xcb types the wrappers need, as libxcb declares them; the library
// thus builds without the xcb development headers.
struct xcb_connection_t;
struct xcb_void_cookie_t { unsigned int sequence; };
struct xcb_get_input_focus_cookie_t { unsigned int sequence; };
struct xcb_generic_event_t { std::uint8_t response_type; };
constexpr std::uint8_t XcbMapNotify = 19;

namespace {

using ShmPutImage = xcb_void_cookie_t (*)(xcb_connection_t *, std::uint32_t drawable,
                                          std::uint32_t gc, std::uint16_t totalWidth,
                                          std::uint16_t totalHeight, std::uint16_t srcX,
                                          std::uint16_t srcY, std::uint16_t srcWidth,
                                          std::uint16_t srcHeight, std::int16_t dstX,
                                          std::int16_t dstY, std::uint8_t depth,
                                          std::uint8_t format, std::uint8_t sendEvent,
                                          std::uint32_t shmseg, std::uint32_t offset);
using CopyArea = xcb_void_cookie_t (*)(xcb_connection_t *, std::uint32_t src, std::uint32_t dst,
                                       std::uint32_t gc, std::int16_t srcX, std::int16_t srcY,
                                       std::int16_t dstX, std::int16_t dstY, std::uint16_t width,
                                       std::uint16_t height);
using Flush = int (*)(xcb_connection_t *);
using GetInputFocus = xcb_get_input_focus_cookie_t (*)(xcb_connection_t *);
using GetInputFocusReply = void *(*)(xcb_connection_t *, xcb_get_input_focus_cookie_t, void **);
using ReadEvent = xcb_generic_event_t *(*)(xcb_connection_t *);

// The real function, in its library. Qt's platform plugin, and with it the
// xcb libraries, is loaded without adding its symbols to the global scope,
// where RTLD_NEXT alone would look; by then the library is loaded, though.
template<typename Function>
Function real(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void *function = handle ? dlsym(handle, name) : dlsym(RTLD_NEXT, name);
    if (!function) {
        std::fprintf(stderr, "firstframe: %s not found\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(function);
}

constexpr char Xcb[] = "libxcb.so.1";
constexpr char XcbShm[] = "libxcb-shm.so.0";

// The monotonic clock, CLOCK_MONOTONIC, the one Python's time.monotonic_ns()
// reads in the harness.
std::int64_t monotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The processor time of all the process's threads (CLOCK_PROCESS_CPUTIME_ID
// in glibc), to the microsecond.
std::int64_t cpuNanoseconds()
{
    return std::int64_t(std::clock()) * (1000000000 / CLOCKS_PER_SEC);
}

long peakResidentKiB()
{
    long kib = -1;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kib = std::strtol(line + 6, nullptr, 10);
                break;
            }
        }
        std::fclose(status);
    }
    return kib;
}

std::atomic<bool> mapSeen{ false };
std::atomic<bool> frameSeen{ false };

int frameFd()
{
    static const int fd = std::getenv("BENCH_FRAME_FD") ? std::atoi(std::getenv("BENCH_FRAME_FD")) : -1;
    return fd;
}

bool exitAt(const char *moment)
{
    const char *at = std::getenv("BENCH_EXIT_AT");
    return at && std::strcmp(at, moment) == 0;
}

void report(const char *line, int length)
{
    if (length > 0 && write(frameFd(), line, size_t(length)) != length)
        std::perror("firstframe: write");
}

// Called with each event read from the server.
void eventRead(const xcb_generic_event_t *event)
{
    if (!event || (event->response_type & 0x7f) != XcbMapNotify || frameFd() < 0
        || mapSeen.exchange(true))
        return;
    char line[64];
    report(line, std::snprintf(line, sizeof line, "map %lld\n",
                               static_cast<long long>(monotonicNanoseconds())));
    if (exitAt("map"))
        _exit(0);
}

// The three ways in which Qt reads events, wrapped below.
constexpr char WaitForEvent[] = "xcb_wait_for_event";
constexpr char PollForEvent[] = "xcb_poll_for_event";
constexpr char PollForQueuedEvent[] = "xcb_poll_for_queued_event";

template<const char *Name>
xcb_generic_event_t *readEvent(xcb_connection_t *connection)
{
    static const auto read = real<ReadEvent>(Xcb, Name);
    xcb_generic_event_t *event = read(connection);
    eventRead(event);
    return event;
}

// Called after the request has been queued.
void firstFrame(xcb_connection_t *connection, const char *request)
{
    if (frameFd() < 0 || frameSeen.exchange(true))
        return;

    const std::int64_t queued = monotonicNanoseconds();
    // A reply to a request sent after the frame means the server has drawn it.
    real<Flush>(Xcb, "xcb_flush")(connection);
    const auto getInputFocus = real<GetInputFocus>(Xcb, "xcb_get_input_focus");
    const auto getInputFocusReply = real<GetInputFocusReply>(Xcb, "xcb_get_input_focus_reply");
    std::free(getInputFocusReply(connection, getInputFocus(connection), nullptr));
    const std::int64_t at = monotonicNanoseconds();
    const std::int64_t cpu = cpuNanoseconds();

    char line[160];
    report(line, std::snprintf(line, sizeof line, "frame %lld %lld %lld %ld %s\n",
                               static_cast<long long>(at), static_cast<long long>(queued),
                               static_cast<long long>(cpu), peakResidentKiB(), request));
    close(frameFd());
    if (exitAt("frame"))
        _exit(0);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_shm_put_image(xcb_connection_t *c, std::uint32_t drawable, std::uint32_t gc,
                  std::uint16_t totalWidth, std::uint16_t totalHeight, std::uint16_t srcX,
                  std::uint16_t srcY, std::uint16_t srcWidth, std::uint16_t srcHeight,
                  std::int16_t dstX, std::int16_t dstY, std::uint8_t depth, std::uint8_t format,
                  std::uint8_t sendEvent, std::uint32_t shmseg, std::uint32_t offset)
{
    static const auto putImage = real<ShmPutImage>(XcbShm, "xcb_shm_put_image");
    const xcb_void_cookie_t cookie = putImage(c, drawable, gc, totalWidth, totalHeight, srcX, srcY,
                                          srcWidth, srcHeight, dstX, dstY, depth, format,
                                          sendEvent, shmseg, offset);
    firstFrame(c, "ShmPutImage");
    return cookie;
}

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_copy_area(xcb_connection_t *c, std::uint32_t src, std::uint32_t dst, std::uint32_t gc,
              std::int16_t srcX, std::int16_t srcY, std::int16_t dstX, std::int16_t dstY,
              std::uint16_t width, std::uint16_t height)
{
    static const auto copyArea = real<CopyArea>(Xcb, "xcb_copy_area");
    const xcb_void_cookie_t cookie = copyArea(c, src, dst, gc, srcX, srcY, dstX, dstY, width, height);
    firstFrame(c, "CopyArea");
    return cookie;
}

__attribute__((visibility("default"))) xcb_generic_event_t *xcb_wait_for_event(xcb_connection_t *c)
{
    return readEvent<WaitForEvent>(c);
}

__attribute__((visibility("default"))) xcb_generic_event_t *xcb_poll_for_event(xcb_connection_t *c)
{
    return readEvent<PollForEvent>(c);
}

__attribute__((visibility("default"))) xcb_generic_event_t *xcb_poll_for_queued_event(xcb_connection_t *c)
{
    return readEvent<PollForQueuedEvent>(c);
}

} // extern "C"
