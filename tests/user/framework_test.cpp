// The framework: start-up order, handlers bound by number, the default command dispatch, the
// closing path, painting through Paint, dialogs run by the application.
#include "platform/owl/owl.h"
#include "tests/user/fixture.h"

namespace {

using Events = std::vector<std::string>;

// Writes each call it receives into a list owned by the test, so the order of framework calls can
// be compared as a whole. The list must outlive the window, because the destructor writes to it
// too.
class TTestWnd : public TWindow {
public:
    TTestWnd(TWindowsObject* parent, const char* title, Events* events)
        : TWindow(parent, title), events_(events) {
        AssignMenu("TestMenu");
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 640;
        Attr.H = 480;
        Bind(WM_SIZE, &TTestWnd::WMSize);
        Bind(WM_ACTIVATE, &TTestWnd::WMActivate);
        Bind(WM_LBUTTONDOWN, &TTestWnd::WMLButtonDown);
        // Menu commands are bound at CM_FIRST plus the command id, while window messages are bound
        // by their own number. Command 203 has no binding here, because WMCommand catches it
        // first.
        Bind(CM_FIRST + 102, &TTestWnd::CMAbout);
        Bind(CM_FIRST + 103, &TTestWnd::CMQuit);
    }
    ~TTestWnd() override { events_->push_back("~TTestWnd"); }

    void GetWindowClass(WNDCLASS& wc) override {
        // The base fills the structure first, and the two assignments then override its cursor and
        // background. In the other order the base could overwrite them.
        TWindow::GetWindowClass(wc);
        wc.hCursor = nullptr;
        wc.hbrBackground = CreateSolidBrush(kSceneBlue);
    }
    const char* GetClassName() override { return "TestWnd"; }
    void SetupWindow() override {
        TWindow::SetupWindow();
        events_->push_back("SetupWindow");
    }
    BOOL CanClose() override {
        events_->push_back("CanClose");
        // Each call uses up one queued box answer, so a test must queue as many answers as it
        // makes closing attempts.
        return MessageBox(HWindow, "Czy chcesz zakończyć pracę z programem?", "Kulmera",
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    void Paint(HDC dc, PAINTSTRUCT&) override {
        events_->push_back("Paint");
        SetPixel(dc, 0, 0, RGB(255, 255, 255));
    }
    void WMCommand(TMessage& msg) override {
        if (msg.WParam == 203) {
            events_->push_back("Start");
            return;
        }
        // Everything except 203 goes on to the default dispatch, which finds the CM_ handlers.
        // Without this call neither CMAbout nor CMQuit would run.
        TWindowsObject::WMCommand(msg);
    }
    void WMSize(TMessage& msg) {
        // Binding WM_SIZE replaces the base handler for that number, so its work has to be called
        // explicitly. WMActivate does the same.
        TWindow::WMSize(msg);
        events_->push_back("WMSize " + std::to_string(msg.LPLo()) + "x" +
                           std::to_string(msg.LPHi()));
    }
    void WMActivate(TMessage& msg) {
        TWindow::WMActivate(msg);
        events_->push_back("WMActivate " + std::to_string(msg.WParam));
    }
    void WMLButtonDown(TMessage& msg) {
        events_->push_back("WMLButtonDown " + std::to_string(GET_X_LPARAM(msg.LParam)) + "," +
                           std::to_string(GET_Y_LPARAM(msg.LParam)) + " keys " +
                           std::to_string(msg.WParam));
    }
    void CMAbout(TMessage&) { events_->push_back("CMAbout"); }
    // CloseWindow asks CanClose first, so the command may leave the window open. DestroyWindow,
    // used in a later test, does not ask.
    void CMQuit(TMessage&) { CloseWindow(); }

private:
    Events* events_;
};

class TTestApp : public TApplication {
public:
    TTestApp(Events* events)
        : TApplication("KMApp", ProgramInstance(), nullptr, "", SW_SHOWNORMAL), events_(events) {}
    // The framework calls this during Run and finds the window through MainWindow. The window is
    // deleted with the application, not when Run returns.
    void InitMainWindow() override { MainWindow = new TTestWnd(nullptr, "Kulmera v.1.0", events_); }

protected:
    Events* events_;
};

class FrameworkTest : public UserTest {
protected:
    FrameworkTest() {
        using Kind = MenuResourceItem::Kind;
        resources.menus.push_back({"TESTMENU",
                                   {{Kind::Popup,
                                     0,
                                     "&Plik",
                                     {{Kind::Command, 102, "&O programie...", {}},
                                      {Kind::Command, 103, "&Zakończ pracę", {}}}}}});
    }
    Events events;
};

TEST_F(FrameworkTest, StartUpCommandsAndTheClosingPath) {
    // The lambda is queued and runs once the message queue first empties inside Run. Start-up has
    // finished by then, and the input it posts is handled after it returns, in the order posted.
    host.then([&] {
        // First look at the queue: the window is up and has been painted once.
        EXPECT_EQ(host.window_spec().title, "Kulmera v.1.0");
        EXPECT_EQ(host.window_spec().client_width, 632);
        EXPECT_EQ(host.window_spec().client_height, 434);
        EXPECT_TRUE(host.shown());
        EXPECT_EQ(host.pixels().pixel(0, 0), 0xFFFFFFu);       // Paint
        EXPECT_EQ(host.pixels().pixel(1, 0), kSceneBluePixel); // erased before it
        host.mouse(WM_LBUTTONDOWN, 10, 20, MK_LBUTTON);
        host.command(203);                     // handled by the override
        EXPECT_TRUE(host.choose_menu({0, 0})); // 102 through the default dispatch
        host.command(555);                     // no handler anywhere: nothing happens
        host.command(103);                     // CloseWindow -> CanClose -> No
        host.close();                          // the close button -> CanClose -> Yes
    });
    // Answers are taken in order: No keeps the window open after command 103, and Yes lets the
    // close button end the program.
    host.answer_box(IDNO);
    host.answer_box(IDYES);

    // A value Run is not expected to return, so a status that was never assigned cannot pass for
    // 0.
    int status = -99;
    {
        // The inner scope destroys the application before the events are compared, which puts
        // "~TTestWnd" after "Run returned" in the list.
        TTestApp app(&events);
        status = app.Run();
        EXPECT_FALSE(app.MainWindow->HWindow);
        events.push_back("Run returned");
    }
    EXPECT_EQ(status, 0);
    // The client area of 632x434 is what remains of the 640x480 window after frame, caption and
    // menu. Command 555 leaves no trace, and CanClose appears twice, once per closing attempt.
    EXPECT_EQ(events, (Events{"SetupWindow", "WMSize 632x434", "WMActivate 1", "Paint",
                              "WMLButtonDown 10,20 keys 1", "Start", "CMAbout", "CanClose",
                              "CanClose", "Run returned", "~TTestWnd"}));
    EXPECT_EQ(host.boxes().size(), 2u);
    EXPECT_FALSE(host.window());
}

// No box answer is queued, since destroying the window directly does not go through CanClose. Run
// must still return 0, with command 102 never reaching its handler.
TEST_F(FrameworkTest, DestroyingTheMainWindowEndsRunEvenWithMessagesAfterIt) {
    host.then([&] {
        DestroyWindow(host.window());
        host.command(102); // the window is gone: dropped
    });
    TTestApp app(&events);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "CMAbout"), 0);
}

// With no script and nothing queued, the loop would wait forever. The host reports this once and
// Run gives -1, so the replaced hook collects the report and keeps it from failing the test.
TEST_F(FrameworkTest, AProgramWaitingInVainFailsVisibly) {
    std::vector<std::string> reported;
    host.on_failure = [&](const std::string& m) { reported.push_back(m); };
    TTestApp app(&events);
    EXPECT_EQ(app.Run(), -1);
    ASSERT_EQ(reported.size(), 1u);
}

// Counts its idle actions; the first two start something (command 203), the third closes.
class TIdleApp : public TTestApp {
public:
    using TTestApp::TTestApp;
    void IdleAction() override {
        events_->push_back("IdleAction");
        // Each posted message wakes the loop and leads to another idle call once it is handled.
        // Calls one and two post command 203 and call three posts WM_CLOSE. A later call would
        // post nothing.
        if (++idles_ < 3)
            PostMessage(MainWindow->HWindow, WM_COMMAND, 203, 0);
        else if (idles_ == 3)
            PostMessage(MainWindow->HWindow, WM_CLOSE, 0, 0);
    }

private:
    int idles_ = 0;
};

TEST_F(FrameworkTest, IdleActionRunsEachTimeTheQueueRunsDryBeforeTheLoopWaits) {
    host.answer_box(IDYES);
    TIdleApp app(&events);
    EXPECT_EQ(app.Run(), 0);
    // Not while the first paint waits, nor while the command or the closing is queued.
    EXPECT_EQ(events,
              (Events{"SetupWindow", "WMSize 632x434", "WMActivate 1", "Paint", "IdleAction",
                      "Start", "IdleAction", "Start", "IdleAction", "CanClose"}));
}

TEST_F(FrameworkTest, BindingTheSameNumberAgainReplacesTheHandler) {
    // Both handlers are bound to the number that command 1 maps to, so the single "second" event
    // shows that the later binding replaces the earlier one and does not add to it.
    struct TTwice : public TWindow {
        TTwice(Events* e) : TWindow(nullptr, "x"), events(e) {
            Bind(CM_FIRST + 1, &TTwice::First);
            Bind(CM_FIRST + 1, &TTwice::Second);
        }
        void First(TMessage&) { events->push_back("first"); }
        void Second(TMessage&) { events->push_back("second"); }
        Events* events;
    };
    TApplication app("x", ProgramInstance(), nullptr, "", SW_SHOWNORMAL);
    TTwice w(&events);
    // Created directly, without Run, so the handle is valid at once and SendMessage calls the
    // handler before returning.
    ASSERT_TRUE(w.Create());
    SendMessage(w.HWindow, WM_COMMAND, 1, 0);
    EXPECT_EQ(events, (Events{"second"}));
    // The object behind the handle, and none after it is gone.
    const HWND handle = w.HWindow;
    EXPECT_EQ(TWindowsObject::ObjectOf(handle), &w);
    // The C++ object lives on as a local after its window is gone. Its HWindow is cleared, which
    // is why the handle was copied beforehand for the lookup below.
    w.ShutDownWindow();
    EXPECT_FALSE(w.HWindow);
    EXPECT_EQ(TWindowsObject::ObjectOf(handle), nullptr);
}

} // namespace
