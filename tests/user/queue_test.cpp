// The queue: arrival order, the synthesised WM_PAINT, PeekMessage and GetMessage, the packing
// of input messages, showing, sizing and closing.
#include "tests/user/fixture.h"

namespace {

using Log = std::vector<Logged>;

// Packs a point as a mouse lParam, x in the low word and y in the high. The step through int16_t
// keeps a negative coordinate's two's complement: xy(-3, 700) has the words 0xFFFD and 0x02BC, and
// GET_X_LPARAM extends the sign to give -3 again.
LPARAM xy(int x, int y) {
    return MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(x)),
                    static_cast<WORD>(static_cast<std::int16_t>(y)));
}

TEST_F(UserTest, CreatingSendsCreateAndShowingSendsSizeThenActivation) {
    // 632 x 434 is the client size wanted. AdjustWindowRect moves left and top below zero, so the
    // outer size has to be taken as differences of the edges.
    RECT r{0, 0, 632, 434};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND w = CreateWindow("Recorder", "Test", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left,
                                r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    EXPECT_EQ(message_log(), (Log{Msg(WM_CREATE)}));
    EXPECT_FALSE(host.shown());
    // Without this the comparison after ShowWindow would still find WM_CREATE at the head of the
    // log.
    message_log().clear();

    // WM_SIZE and WM_ACTIVATE are sent during the call, not posted: the log holds them before any
    // pump. Only the paint waits for the queue.
    ShowWindow(w, SW_SHOWNORMAL);
    EXPECT_EQ(message_log(),
              (Log{Msg(WM_SIZE, SIZE_RESTORED, MAKELONG(632, 434)), Msg(WM_ACTIVATE, WA_ACTIVE)}));
    EXPECT_TRUE(host.shown());
    // A newly shown window is invalid as a whole, to be erased.
    EXPECT_EQ(pump(), (Log{Msg(WM_PAINT), Msg(WM_ERASEBKGND)}));
    // The first paint emptied the update region, so nothing is left to synthesise a second
    // WM_PAINT from.
    EXPECT_EQ(pump(), Log{});
}

TEST_F(UserTest, OuterSizeMapsToTheClientAreaWithWindows31Metrics) {
    struct Case {
        bool menu;
        int client_w, client_h;
    };
    // One outer size, two client heights. With a menu the frame, caption and menu bar take 2 * 4 +
    // 20 + 18 = 46 rows, and 480 - 46 = 434. Without one they take 27, and 480 - 27 = 453. The
    // width loses the two frames either way: 640 - 8 = 632.
    for (const Case c : {Case{true, 632, 434}, Case{false, 632, 453}}) {
        const HMENU menu = c.menu ? CreateMenu() : HMENU();
        const HWND w = CreateWindow("Recorder", "T", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                    menu, nullptr, nullptr);
        RECT client;
        ASSERT_TRUE(GetClientRect(w, &client));
        EXPECT_EQ(client.right, c.client_w) << "menu " << c.menu;
        EXPECT_EQ(client.bottom, c.client_h) << "menu " << c.menu;
        EXPECT_EQ(host.window_spec().client_height, c.client_h);
        // The way back: AdjustWindowRect must grow the client area to exactly the 640 x 480 that
        // CreateWindow was given, or programs that size their windows with it would be off by some
        // pixels.
        RECT outer = client;
        AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, c.menu);
        EXPECT_EQ(outer.right - outer.left, 640);
        EXPECT_EQ(outer.bottom - outer.top, 480);
        DestroyWindow(w);
    }
}

TEST_F(UserTest, MessagesArriveInOrderAndPaintComesLast) {
    const HWND w = make_shown_window();
    pump();
    InvalidateRect(w, nullptr, FALSE); // before the others: a paint still waits for them
    host.mouse(WM_MOUSEMOVE, 5, 6, MK_LBUTTON);
    host.key(WM_KEYDOWN, VK_ESCAPE);
    host.command(203);
    host.mouse(WM_LBUTTONDOWN, -3, 700, MK_LBUTTON | MK_SHIFT);
    host.non_client_move(HTMENU);
    // A message posted by the program takes its place among the host's input, between the menu
    // move and the button release, since both go through one queue.
    PostMessage(w, WM_USER + 5, 1, 2);
    host.mouse(WM_RBUTTONUP, 640, 1, 0);

    const Log got = pump();
    // An assertion, not an expectation: the lines below index got up to 7 and must not run on a
    // shorter log.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0], Msg(WM_MOUSEMOVE, MK_LBUTTON, xy(5, 6)));
    // The lParam of 1 is the repeat count in the low word: a single key press.
    EXPECT_EQ(got[1], Msg(WM_KEYDOWN, VK_ESCAPE, 1));
    EXPECT_EQ(got[2], Msg(WM_COMMAND, 203, 0));
    EXPECT_EQ(got[3], Msg(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, xy(-3, 700)));
    EXPECT_EQ(got[4].message, WM_NCMOUSEMOVE);
    EXPECT_EQ(got[4].wParam, HTMENU);
    EXPECT_EQ(got[5], Msg(WM_USER + 5, 1, 2));
    EXPECT_EQ(got[6], Msg(WM_RBUTTONUP, 0, xy(640, 1)));
    EXPECT_EQ(got[7], Msg(WM_PAINT)); // not erased: nobody asked
    // The coordinates come back signed. Read as an unsigned word, -3 would turn into 65533, far to
    // the right of the window instead of just left of it.
    EXPECT_EQ(GET_X_LPARAM(got[3].lParam), -3);
    EXPECT_EQ(GET_Y_LPARAM(got[3].lParam), 700);
}

TEST_F(UserTest, TheMiddleButtonAndTheWheel) {
    const HWND w = make_shown_window();
    pump();
    host.mouse(WM_MBUTTONDOWN, 40, 50, MK_MBUTTON);
    host.mouse(WM_MBUTTONUP, 41, 52, 0);
    // Two notches towards the user, -2 * 120 = -240. The point is given in client coordinates,
    // while the message carries it in screen coordinates.
    host.wheel(100, 120, -2 * WHEEL_DELTA, MK_SHIFT);
    const Log got = pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], Msg(WM_MBUTTONDOWN, MK_MBUTTON, xy(40, 50)));
    EXPECT_EQ(got[1], Msg(WM_MBUTTONUP, 0, xy(41, 52)));
    // The wheel as the later Windows give it, in our 16-bit WParam: the signed turn, the
    // pointer in screen pixels, which ScreenToClient brings back to the client area.
    EXPECT_EQ(got[2].message, WM_MOUSEWHEEL);
    // In 16 bits -240 is 0xFF10, or 65296 as an unsigned wParam. The cast to short brings the sign
    // back.
    EXPECT_EQ(static_cast<short>(got[2].wParam), -2 * WHEEL_DELTA);
    POINT at{GET_X_LPARAM(got[2].lParam), GET_Y_LPARAM(got[2].lParam)};
    ASSERT_TRUE(ScreenToClient(w, &at));
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 120);
    // The two conversions must undo each other, so the point returns to the one the message
    // carried.
    ASSERT_TRUE(ClientToScreen(w, &at));
    EXPECT_EQ(at.x, GET_X_LPARAM(got[2].lParam));
    // No window, no client origin to convert by: the call reports failure.
    EXPECT_FALSE(ScreenToClient(HWND(), &at));
}

TEST_F(UserTest, PaintOnlyWithANonEmptyUpdateRegion) {
    const HWND w = make_shown_window();
    pump();
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, w, 0, 0, PM_NOREMOVE));

    // Left equals right, so the rectangle holds no pixel although it is 30 rows high.
    const RECT empty{50, 50, 50, 80};
    InvalidateRect(w, &empty, TRUE);
    // The client area is 632 wide. A rectangle starting at x = 700 is cut down to nothing and must
    // not cause a paint.
    const RECT outside{700, 0, 800, 10}; // beyond the client area
    InvalidateRect(w, &outside, TRUE);
    EXPECT_FALSE(PeekMessage(&msg, w, 0, 0, PM_NOREMOVE));

    const RECT part{10, 10, 20, 20};
    InvalidateRect(w, &part, FALSE);
    ASSERT_TRUE(PeekMessage(&msg, w, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, w);
    // Taking WM_PAINT out leaves the region: only painting empties it.
    ASSERT_TRUE(PeekMessage(&msg, w, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, w, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    // Validating with no rectangle empties the whole region, which ends the stream of WM_PAINT
    // without painting.
    ValidateRect(w, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, w, 0, 0, PM_NOREMOVE));
}

TEST_F(UserTest, InvalidatingWhilePaintingAsksForTheNextPaint) {
    const HWND w = make_shown_window();
    pump();
    // Static, so that the lambda can count without capturing it. It outlives the test body, hence
    // the separate reset for a repeated run.
    static int paints;
    paints = 0;
    g_paint_body = [](HWND window, const PAINTSTRUCT&) {
        // Only the first paint invalidates again. Doing so at every paint would leave a WM_PAINT
        // waiting each time, and pump would not come to an end.
        if (++paints == 1) {
            // Nothing waits while painting: the region was emptied by BeginPaint.
            MSG m;
            EXPECT_FALSE(PeekMessage(&m, window, 0, 0, PM_NOREMOVE));
            InvalidateRect(window, nullptr, FALSE);
            ASSERT_TRUE(PeekMessage(&m, window, 0, 0, PM_NOREMOVE));
            EXPECT_EQ(m.message, WM_PAINT);
        }
    };
    InvalidateRect(w, nullptr, TRUE);
    // WM_ERASEBKGND follows the first paint only: that region was invalidated with TRUE, the one
    // from within the paint with FALSE.
    EXPECT_EQ(pump(), (Log{Msg(WM_PAINT), Msg(WM_ERASEBKGND), Msg(WM_PAINT)}));
    EXPECT_EQ(paints, 2);
}

TEST_F(UserTest, PeekMessageRemovesOnlyWhenAsked) {
    const HWND w = make_shown_window();
    pump();
    host.mouse(WM_MOUSEMOVE, 1, 2, 0);
    host.mouse(WM_LBUTTONDOWN, 3, 4, MK_LBUTTON);
    struct Step {
        UINT flags;
        UINT expected; // WM_NULL: nothing waits
    };
    // Two looks and a removal for the move, then a look and a removal for the click. The last two
    // steps find the queue empty, whichever flag is given.
    const Step steps[] = {
        {PM_NOREMOVE, WM_MOUSEMOVE},   {PM_NOREMOVE, WM_MOUSEMOVE}, {PM_REMOVE, WM_MOUSEMOVE},
        {PM_NOREMOVE, WM_LBUTTONDOWN}, {PM_REMOVE, WM_LBUTTONDOWN}, {PM_NOREMOVE, WM_NULL},
        {PM_REMOVE, WM_NULL},
    };
    int i = 0;
    for (const Step& s : steps) {
        MSG msg;
        const BOOL got = PeekMessage(&msg, w, 0, 0, s.flags);
        EXPECT_EQ(got != FALSE, s.expected != WM_NULL) << "step " << i;
        // The contents of msg mean something only when PeekMessage returned a message.
        if (got) {
            EXPECT_EQ(msg.message, s.expected) << "step " << i;
        }
        ++i;
    }
}

TEST_F(UserTest, FiltersByWindowAndRange) {
    const HWND a = make_shown_window();
    const HWND b = make_window(100, 100); // hidden: it never paints
    pump();
    PostMessage(b, WM_USER, 0, 0);
    PostMessage(a, WM_COMMAND, 7, 0);
    PostMessage(a, WM_MOUSEMOVE, 0, 0);
    PostQuitMessage(3);

    MSG msg;
    // The range skips WM_COMMAND, which was posted earlier, and leaves it in place: the next call,
    // with 0, 0 for no range, gets it first.
    ASSERT_TRUE(PeekMessage(&msg, a, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_COMMAND);
    ASSERT_TRUE(PeekMessage(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    // The window's own queue is empty now: neither b's message nor WM_QUIT is its.
    EXPECT_FALSE(PeekMessage(&msg, a, 0, 0, PM_NOREMOVE));

    // A null window accepts messages of every window, so b's WM_USER comes out at last, ahead of
    // WM_QUIT.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.hwnd, b);
    // FALSE is how GetMessage reports WM_QUIT and ends a message loop. The exit code given to
    // PostQuitMessage, 3, arrives in wParam.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    // WM_QUIT is delivered once: taking it out clears the request to quit.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(UserTest, QuitComesAfterPostedMessagesAndBeforePaint) {
    const HWND w = make_shown_window();
    pump();
    InvalidateRect(w, nullptr, FALSE);
    // Asked for before WM_USER is posted, yet delivered after it. The quit is held back until the
    // posted messages are gone.
    PostQuitMessage(0);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    // Having quit does not close the queue: a further call still synthesises WM_PAINT from the
    // region invalidated at the start.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_PAINT);
}

TEST_F(UserTest, GetMessageWaitsInTheHost) {
    const HWND w = make_shown_window();
    pump();
    // The queue is empty and the only input lies 5000 microseconds ahead, so GetMessage has to
    // hand control to the host to get on.
    host.schedule(5000, [&] { host.command(42); });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_COMMAND);
    EXPECT_EQ(msg.wParam, 42);
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(host.clock_us(), 5000u); // the clock jumped to the input: no spinning
    EXPECT_EQ(GetMicroseconds(), 5000u);
    // The tick count is the same clock in milliseconds: 5000 / 1000 = 5.
    EXPECT_EQ(GetTickCount(), 5u);
}

TEST_F(UserTest, WaitMessageTimeoutWaitsForInputOrTheDeadline) {
    make_shown_window();
    pump();
    // Nothing is scheduled, so the wait runs to its deadline and returns FALSE, with the clock
    // moved from 0 to 2000.
    EXPECT_FALSE(WaitMessageTimeout(2000));
    EXPECT_EQ(host.clock_us(), 2000u);
    // The time is absolute. The clock stands at 2000, so the next wait ends after 500
    // microseconds, long before its deadline at 12000.
    host.schedule(2500, [&] { host.mouse(WM_MOUSEMOVE, 1, 1, 0); });
    EXPECT_TRUE(WaitMessageTimeout(10000));
    EXPECT_EQ(host.clock_us(), 2500u);
    // Waiting does not take the message out, so the mouse move from before satisfies this call at
    // once.
    EXPECT_TRUE(WaitMessageTimeout(10000)); // still waiting: no time passes
    EXPECT_EQ(host.clock_us(), 2500u);
}

TEST_F(UserTest, TheIdleHookEndsABusyLoop) {
    const HWND w = make_shown_window();
    pump();
    int idle = 0;
    host.on_idle([&] {
        // The input arrives in the hundredth idle call. A loop that only polls would otherwise
        // never end here, as no time passes for the host by itself.
        if (++idle == 100) host.mouse(WM_RBUTTONDOWN, 9, 9, MK_RBUTTON);
    });
    int passes = 0;
    MSG msg;
    for (;;) {
        ++passes;
        if (PeekMessage(&msg, w, 0, 0, PM_NOREMOVE)) {
            // Mouse moves are taken out and the loop goes on; anything else stays in the queue and
            // ends it.
            if (msg.message != WM_MOUSEMOVE) break;
            PeekMessage(&msg, w, 0, 0, PM_REMOVE);
        }
    }
    // The PeekMessage whose idle call brought the click already returns it, so no extra pass is
    // needed.
    EXPECT_EQ(passes, 100);
    EXPECT_EQ(msg.message, WM_RBUTTONDOWN);
}

// A clock that moves 10 microseconds at every read, as a busy program sees real time.
class TickingHost : public HeadlessHost {
public:
    // Time moves only by being read, so t also counts the reads: t / 10 of them.
    std::uint64_t now_us() override { return t += 10; }
    void deliver_input() override {
        ++delivers;
        // The base class keeps its own clock, which lags behind t by the reads since the last
        // delivery. It is brought up to t before the base delivers, or the click scheduled for
        // 20000 would not fall due.
        advance(t - clock_us()); // scheduled steps follow this clock
        HeadlessHost::deliver_input();
    }
    std::uint64_t t = 0;
    int delivers = 0;
    int reads() const { return static_cast<int>(t / 10); }
};

// Uses no fixture, since it needs its own host: the class is registered, and the window destroyed,
// by hand.
TEST(UserQueue, PeekMessageDeliversHostInputAboutOnceAMillisecond) {
    TickingHost ticking;
    ticking.on_failure = [](const std::string& reason) { ADD_FAILURE() << reason; };
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Ticking";
    RegisterClass(&wc);
    const HWND w = CreateWindow("Ticking", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    // The newly shown window is invalid, and its WM_PAINT would end the loop below at the first
    // call.
    ValidateRect(w, nullptr);
    // The host learns of a click at 20 ms; the loop must see it soon after.
    ticking.schedule(20000, [&] { HostPostMouse(w, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON); });
    MSG msg;
    long calls = 0;
    // The limit on calls keeps the test finite should the click never be seen.
    while (!PeekMessage(&msg, w, 0, 0, PM_NOREMOVE) && calls < 100000000)
        ++calls;
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    const std::uint64_t elapsed = ticking.t;
    EXPECT_GE(elapsed, 20000u);
    // The click falls due at 20000, and up to 2000 microseconds are allowed for the queue to ask
    // the host again.
    EXPECT_LT(elapsed, 22000u) << "the click waited too long";
    // One delivery for each full millisecond and one for the start: at 20500 microseconds at most
    // 21.
    EXPECT_LE(ticking.delivers, static_cast<int>(elapsed / 1000) + 1);
    // The clock is read far less often than PeekMessage is called.
    EXPECT_LT(ticking.reads(), calls / 16);
    DestroyWindow(w);
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    UnregisterClass("Ticking", nullptr);
}

TEST_F(UserTest, HostResizeUpdatesTheClientAreaAtOnceAndPostsSize) {
    const HWND w = make_shown_window();
    pump();
    // The client area and the pixels change within this call. Only the messages wait for the pump,
    // WM_SIZE ahead of the paint of the new area.
    host.resize(740, 460);
    RECT r;
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, 740);
    EXPECT_EQ(r.bottom, 460);
    EXPECT_EQ(host.pixels().width(), 740);
    EXPECT_EQ(host.pixels().height(), 460);
    EXPECT_EQ(pump(), (Log{Msg(WM_SIZE, SIZE_RESTORED, MAKELONG(740, 460)), Msg(WM_PAINT),
                           Msg(WM_ERASEBKGND)}));

    // Minimised: no client area, no painting, the pixels wait for the restore.
    host.resize(0, 0, SIZE_MINIMIZED);
    EXPECT_EQ(pump(), (Log{Msg(WM_SIZE, SIZE_MINIMIZED, 0)}));
    // The window is still shown but has no client area, so there is nothing to invalidate and no
    // WM_PAINT comes.
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_EQ(pump(), Log{});
    EXPECT_EQ(host.pixels().width(), 740);
}

TEST_F(UserTest, TheWindowRectFollowsTheHostsMovesAndTheMinimumSizeReachesIt) {
    const HWND w = make_shown_window(632, 434);
    pump();
    RECT r;
    ASSERT_TRUE(GetWindowRect(w, &r));
    // Kept because r is read again after the move, which must leave the size alone.
    const RECT created = r;
    EXPECT_EQ(r.right - r.left, 640); // the client area grown by the frame and the caption
    EXPECT_EQ(r.bottom - r.top, 461);
    host.move(w, 300, 200);
    // The corner lies one frame width in, 300 + 4 = 304, and 23 rows down, 200 + 23 = 223.
    EXPECT_EQ(pump(), (Log{Msg(WM_MOVE, 0, MAKELONG(304, 223))})); // the client area's corner
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(r.right, 300 + created.right - created.left);
    host.move(w, 300, 200); // where it stands: nothing
    EXPECT_EQ(pump(), Log{});
    // The outer size asked for, as a client size the host can enforce.
    EXPECT_TRUE(SetWindowMinSize(w, 308, 327));
    // Frame and caption are taken off: 308 - 8 = 300 and 327 - 27 = 300.
    EXPECT_EQ(host.min_client_size(w), std::make_pair(300, 300));
    EXPECT_FALSE(GetWindowRect(HWND(), &r));
}

TEST_F(UserTest, HidingTellsTheHostAndAHiddenWindowDoesNotPaint) {
    const HWND w = make_shown_window();
    pump();
    EXPECT_TRUE(ShowWindow(w, SW_HIDE)); // it was visible
    EXPECT_FALSE(host.shown());
    EXPECT_EQ(host.show_command(), SW_HIDE);
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_EQ(pump(), Log{});
    // ShowWindow returns whether the window was visible before the call, not whether it succeeded,
    // so hiding it twice gives TRUE, then FALSE.
    EXPECT_FALSE(ShowWindow(w, SW_HIDE));

    // Shown again: the first WM_SIZE and activation as before, then the paint that waited.
    message_log().clear();
    EXPECT_FALSE(ShowWindow(w, SW_SHOWNORMAL));
    EXPECT_TRUE(host.shown());
    EXPECT_EQ(message_log(),
              (Log{Msg(WM_SIZE, SIZE_RESTORED, MAKELONG(632, 434)), Msg(WM_ACTIVATE, WA_ACTIVE)}));
    EXPECT_EQ(pump(), (Log{Msg(WM_PAINT), Msg(WM_ERASEBKGND)}));
}

TEST_F(UserTest, ActivationAndClosing) {
    const HWND w = make_shown_window();
    pump();
    // Activation and closing by the host are queued: all three calls are made before the pump,
    // which then delivers them in that order.
    host.activate(false);
    host.activate(true);
    host.close();
    const Log got = pump();
    // The default WM_CLOSE handling destroys the window.
    EXPECT_EQ(got, (Log{Msg(WM_ACTIVATE, WA_INACTIVE), Msg(WM_ACTIVATE, WA_ACTIVE), Msg(WM_CLOSE),
                        Msg(WM_DESTROY)}));
    EXPECT_FALSE(IsWindow(w));
    // The host has to lose its window too, not only the handle table its entry.
    EXPECT_FALSE(host.window());
    // A destroyed handle is refused everywhere.
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_FALSE(InvalidateRect(w, nullptr, TRUE));
    EXPECT_EQ(GetDC(w), HDC());
}

TEST_F(UserTest, MessagesOfADestroyedWindowAreDropped) {
    const HWND w = make_shown_window();
    pump();
    PostMessage(w, WM_USER, 0, 0);
    // Both sources of messages are filled, the posted queue and the update region. Destroying the
    // window must empty both, or a loop would receive a message for a dead handle.
    InvalidateRect(w, nullptr, TRUE);
    DestroyWindow(w);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(UserTest, DestroyingAWindowTakesItsChildrenAndTheirChildren) {
    const HWND top = make_window();
    const HWND child = CreateWindow("Recorder", "child", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, top,
                                    nullptr, nullptr, nullptr);
    const HWND grandchild = CreateWindow("Recorder", "grandchild", WS_OVERLAPPEDWINDOW, 0, 0, 50,
                                         50, child, nullptr, nullptr, nullptr);
    ASSERT_TRUE(child && grandchild);
    // Drops the creation messages of the three windows. WM_DESTROY is sent within DestroyWindow,
    // so the log can be read without a pump.
    message_log().clear();
    EXPECT_TRUE(DestroyWindow(top));
    std::vector<HWND> destroyed;
    for (const Logged& m : message_log())
        if (m.message == WM_DESTROY) destroyed.push_back(m.hwnd);
    // The deepest window goes first, so each parent still exists while its children handle
    // WM_DESTROY.
    EXPECT_EQ(destroyed, (std::vector<HWND>{grandchild, child, top}));
    for (const HWND w : {top, child, grandchild})
        EXPECT_FALSE(IsWindow(w));
}

TEST_F(UserTest, SystemMetrics) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), HeadlessHost::kScreenWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), HeadlessHost::kScreenHeight);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
    // An unknown index gives 0 and is not an error.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
}

} // namespace
