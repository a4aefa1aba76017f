// TApplication: start-up, the message loop, modal dialogs.
#include "platform/owl/owl.h"

#include <cstdint>

namespace {

TApplication* g_application = nullptr;

} // namespace

TApplication* GetApplication() {
    return g_application;
}

HINSTANCE ProgramInstance() {
    return HINSTANCE(1u);
}

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance,
                           const char* cmdLine, int cmdShow)
    : Name(name ? name : ""), hInstance(instance), hPrevInstance(prevInstance),
      lpCmdLine(cmdLine ? cmdLine : ""), nCmdShow(cmdShow) {
    g_application = this;
}

// The window is deleted while g_application is still set, so code run by its destruction can still
// call GetApplication().
TApplication::~TApplication() {
    delete MainWindow;
    MainWindow = nullptr;
    // An application constructed later has taken over the pointer and must keep it.
    if (g_application == this) g_application = nullptr;
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
    InitMainWindow();
    if (!MainWindow || !MainWindow->Create()) {
        // A nonzero Status makes Run skip the message loop and return -1.
        Status = -1;
        return;
    }
    MainWindow->Show(nCmdShow);
}

void TApplication::InitMainWindow() {
    MainWindow = new TWindow(nullptr, Name.c_str());
}

int TApplication::Run() {
    if (!hPrevInstance) InitApplication();
    if (Status == 0) InitInstance();
    if (Status == 0) MessageLoop();
    return Status;
}

// Peeking leaves the message queued for GetMessage. When the queue is empty, IdleAction runs once
// before GetMessage may block, so messages it posts are handled first. Status is sign-extended
// from 16 bits: 0xFFFF becomes -1.
void TApplication::MessageLoop() {
    MSG msg;
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) IdleAction();
        if (!GetMessage(&msg, nullptr, 0, 0)) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The exit code travels in the 16-bit WParam of WM_QUIT.
    Status = static_cast<std::int16_t>(msg.wParam);
}

void TApplication::IdleAction() {}

BOOL TApplication::CanClose() {
    return MainWindow ? MainWindow->CanClose() : TRUE;
}

// Takes ownership: the dialog must come from new, and the caller must not touch it afterwards.
int TApplication::ExecDialog(TDialog* dialog) {
    if (!dialog) return -1;
    const int result = dialog->Execute();
    delete dialog;
    return result;
}
