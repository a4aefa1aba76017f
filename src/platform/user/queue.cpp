// The message queue: posting, sending, PeekMessage / GetMessage with the synthesised WM_PAINT,
// the host's input delivery and the clocks.
//
// Order of what a look at the queue finds: the posted messages in arrival order, then WM_QUIT
// (only for an unfiltered look), then WM_PAINT for a window whose update region is not empty.
#include "platform/user/user_state.h"

#include <chrono>

namespace user {
namespace {

QueueState g_queue;

// PeekMessage reads the clock once every poll_interval calls; the interval adapts so that the
// clock is read about every 100-500 microseconds whatever a call costs.
constexpr std::uint64_t kPollFastUs = 100;
constexpr std::uint64_t kPollSlowUs = 500;
// Also the countdown used while there is no host, so a host set later is first polled after at
// most this many PeekMessage calls.
constexpr int kPollIntervalMax = 4096;
constexpr std::uint64_t kDeliverEveryUs = 1000;

// Uses the host's clock when there is one, so message times agree with the polling and presenting
// times; otherwise a steady clock that never runs backwards.
std::uint64_t now_us() {
    if (Host* h = g_queue.host) return h->now_us();
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Runs when PeekMessage's countdown reaches zero and adapts the interval to the time since the
// last poll. With an interval of 64, a gap of 40 us doubles it to 128, a gap of 600 us halves it
// to 32, and a gap of 300 us leaves it alone. The bounds keep it between 1 and kPollIntervalMax.
void poll_host() {
    QueueState& q = g_queue;
    Host* h = q.host;
    if (!h) {
        q.poll_countdown = kPollIntervalMax;
        return;
    }
    const std::uint64_t now = h->now_us();
    const std::uint64_t since = now - q.last_poll_us;
    q.last_poll_us = now;
    if (since < kPollFastUs && q.poll_interval < kPollIntervalMax)
        q.poll_interval *= 2;
    else if (since > kPollSlowUs && q.poll_interval > 1)
        q.poll_interval /= 2;
    q.poll_countdown = q.poll_interval;
    if (now - q.last_deliver_us >= kDeliverEveryUs) {
        q.last_deliver_us = now;
        h->deliver_input();
    }
    // Unforced, so it does nothing until a frame is due; this lets a program that only ever polls
    // still get its drawing shown.
    present_windows(false, now);
}

// A cheap test made before the full search. False does not promise a message: the only invalid
// window may be hidden, or a filter may reject what is queued, so callers still go through take().
bool nothing_queued() {
    const QueueState& q = g_queue;
    return q.posted.empty() && !q.quit && q.invalid_windows == 0;
}

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool in_range(UINT message, UINT lo, UINT hi) {
    return (lo == 0 && hi == 0) || (message >= lo && message <= hi);
}

// A window whose pending paint a look filtered to `window` may report.
Window* paint_candidate(HWND window) {
    if (g_queue.invalid_windows == 0) return nullptr;
    if (window) {
        Window* w = find_window(window);
        return w && w->visible && has_update(*w) ? w : nullptr;
    }
    // Slot order decides, so the same window is reported on each look until its region is emptied
    // or it is hidden.
    for (Window* w : all_windows())
        if (w->visible && has_update(*w)) return w;
    return nullptr;
}

// Finds the first message that passes the filters and copies it to `msg` if that is not null.
// Without `remove` the queue is unchanged, which is how the waiting functions test for a message.
bool take(MSG* msg, HWND window, UINT lo, UINT hi, bool remove) {
    QueueState& q = g_queue;
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (window && it->hwnd != window) continue;
        if (!in_range(it->message, lo, hi)) continue;
        if (msg) *msg = *it;
        if (remove) q.posted.erase(it);
        return true;
    }
    // Quit is a flag rather than a queue entry, so messages posted after PostQuitMessage are still
    // found first. A window filter hides it; a message range hides it only if WM_QUIT lies
    // outside.
    if (q.quit && !window && in_range(WM_QUIT, lo, hi)) {
        if (msg) {
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(q.quit_code);
            msg->time = GetTickCount();
            msg->pt = q.cursor_pos;
        }
        if (remove) q.quit = false;
        return true;
    }
    if (in_range(WM_PAINT, lo, hi)) {
        if (Window* w = paint_candidate(window)) {
            // Removing a WM_PAINT leaves the update region alone: BeginPaint empties it.
            if (msg) {
                *msg = MSG{};
                msg->hwnd = w->self;
                msg->message = WM_PAINT;
                msg->time = GetTickCount();
                msg->pt = q.cursor_pos;
            }
            return true;
        }
    }
    return false;
}

} // namespace

QueueState& queue() {
    return g_queue;
}

// Erasing from a deque invalidates its iterators, so the loop continues from the one erase()
// returns.
void drop_messages(HWND window) {
    auto& posted = g_queue.posted;
    for (auto it = posted.begin(); it != posted.end();)
        it = it->hwnd == window ? posted.erase(it) : it + 1;
}

} // namespace user

using namespace user;

BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    QueueState& q = g_queue;
    if (--q.poll_countdown <= 0) poll_host();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (!nothing_queued() && take(msg, window, filterMin, filterMax, remove)) return TRUE;
    if (Host* h = q.host) {
        // The idle call may let new messages in, hence the second look before reporting none.
        h->idle();
        if (!nothing_queued())
            return take(msg, window, filterMin, filterMax, remove) ? TRUE : FALSE;
    }
    return FALSE;
}

BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    QueueState& q = g_queue;
    for (;;) {
        if (q.host) q.host->deliver_input();
        // A local copy, because the WM_QUIT test below must work even when the caller passes a
        // null `msg`.
        MSG got;
        if (take(&got, window, filterMin, filterMax, true)) {
            if (msg) *msg = got;
            return got.message == WM_QUIT ? FALSE : TRUE;
        }
        // Nothing is left to handle, so finished drawing is shown before the wait, which may last
        // indefinitely.
        present_windows_now();
        if (!q.host) {
            // Without a host nothing can ever arrive: end the loop as if asked to quit.
            if (msg) {
                *msg = MSG{};
                msg->message = WM_QUIT;
            }
            return FALSE;
        }
        q.host->wait_input(UINT64_MAX);
    }
}

BOOL WaitMessage() {
    QueueState& q = g_queue;
    for (;;) {
        if (q.host) q.host->deliver_input();
        if (!nothing_queued() && take(nullptr, HWND(), 0, 0, false)) return TRUE;
        present_windows_now();
        if (!q.host) return FALSE;
        q.host->wait_input(UINT64_MAX);
    }
}

BOOL WaitMessageTimeout(DWORD microseconds) {
    QueueState& q = g_queue;
    if (q.host) q.host->deliver_input();
    if (!nothing_queued() && take(nullptr, HWND(), 0, 0, false)) return TRUE;
    present_windows_now();
    if (!q.host) return FALSE;
    // wait_input takes a point on the host's clock, not a duration, hence the sum.
    q.host->wait_input(q.host->now_us() + microseconds);
    return !nothing_queued() && take(nullptr, HWND(), 0, 0, false) ? TRUE : FALSE;
}

bool QueueIsEmpty() {
    return nothing_queued() || !take(nullptr, HWND(), 0, 0, false);
}

BOOL TranslateMessage(const MSG* msg) {
    (void)msg;
    return FALSE;
}

LONG DispatchMessage(const MSG* msg) {
    // Messages posted without a window, and WM_QUIT, end here with 0.
    if (!msg || !msg->hwnd) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted; such a message is found only by a look without a window filter.
    if (window && !find_window(window)) return FALSE;
    MSG m;
    m.hwnd = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = g_queue.cursor_pos;
    g_queue.posted.push_back(m);
    return TRUE;
}

// Calls the handler directly, bypassing the queue, and returns once it is done. A dialog
// procedure's result is reduced to TRUE or 0.
LONG SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find_window(window);
    if (!w) return 0;
    if (w->kind == Window::Kind::Control) return control_message(*w, message, wParam, lParam);
    if (w->kind == Window::Kind::Dialog) {
        if (w->dialog_proc && w->dialog_proc(window, message, wParam, lParam)) return TRUE;
        return 0;
    }
    if (w->proc) return w->proc(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

// A second call before WM_QUIT is taken only replaces the exit code.
void PostQuitMessage(int exitCode) {
    g_queue.quit = true;
    g_queue.quit_code = exitCode;
}

DWORD GetTickCount() {
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<DWORD>(now_us() / 1000);
}

std::uint64_t GetMicroseconds() {
    return now_us();
}
