// TWindowsObject: the handle-to-object link, the handler table and the default dispatch.
#include "platform/owl/owl.h"

#include <unordered_map>

namespace {

// Links window handles to framework objects and routes messages to their handlers. Dispatch packs
// a message into a TMessage and tries the table filled by BindHandler; if nothing is bound,
// DefaultDispatch picks a built-in reaction or passes it to DefWindowProc. WM_COMMAND goes through
// the same table a second time, under a number offset by its source. The map here is shared by all
// objects, and AttachHandle and DetachHandle keep it in step with HWindow. Until a handle is
// attached, ObjectOf gives null for it.
std::unordered_map<std::uint32_t, TWindowsObject*>& objects() {
    static std::unordered_map<std::uint32_t, TWindowsObject*> map;
    return map;
}

} // namespace

TWindowsObject::TWindowsObject(TWindowsObject* parent) : Parent(parent) {}

TWindowsObject::~TWindowsObject() {
    if (HWindow) {
        const HWND window = HWindow;
        // Unlinks before destroying, so messages sent by DestroyWindow no longer find an object
        // whose derived parts are already gone. The handle is copied first because DetachHandle
        // clears it.
        DetachHandle();
        if (IsWindow(window)) DestroyWindow(window);
    }
}

void TWindowsObject::SetupWindow() {}

BOOL TWindowsObject::CanClose() {
    return TRUE;
}

void TWindowsObject::CloseWindow() {
    TApplication* app = GetApplication();
    // For the main window the application decides, for other windows the window itself; without an
    // application the window decides too.
    const BOOL agreed = IsMainWindow() && app ? app->CanClose() : CanClose();
    if (agreed) ShutDownWindow();
}

void TWindowsObject::ShutDownWindow() {
    if (HWindow) DestroyWindow(HWindow);
}

void TWindowsObject::WMCommand(TMessage& msg) {
    // A command from a control carries the control in LParam; a menu command has none.
    const UINT base = msg.LParam != 0 ? ID_FIRST : CM_FIRST;
    // The base keeps control ids and menu ids apart from each other and from plain message
    // numbers, since all of them share one table.
    if (!CallBound(base + msg.WParam, msg)) DefWndProc(msg);
}

void TWindowsObject::DefWndProc(TMessage& msg) {
    msg.Result = HWindow ? DefWindowProc(HWindow, msg.Message, msg.WParam, msg.LParam) : 0;
}

void TWindowsObject::WMClose(TMessage& msg) {
    (void)msg;
    CloseWindow();
}

void TWindowsObject::WMDestroy(TMessage& msg) {
    // Only the main window ends the message loop; destroying another window leaves the program
    // running.
    if (IsMainWindow()) PostQuitMessage(0);
    DefWndProc(msg);
}

LONG TWindowsObject::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    TMessage msg;
    msg.Receiver = HWindow;
    msg.Message = static_cast<WORD>(message);
    msg.WParam = wParam;
    msg.LParam = lParam;
    if (!CallBound(message, msg)) DefaultDispatch(msg);
    return msg.Result;
}

void TWindowsObject::DefaultDispatch(TMessage& msg) {
    switch (msg.Message) {
    case WM_COMMAND:
        WMCommand(msg);
        break;
    case WM_CLOSE:
        WMClose(msg);
        break;
    case WM_DESTROY:
        WMDestroy(msg);
        break;
    default:
        DefWndProc(msg);
        break;
    }
}

TWindowsObject* TWindowsObject::ObjectOf(HWND window) {
    const auto it = objects().find(window.value);
    return it == objects().end() ? nullptr : it->second;
}

TApplication* TWindowsObject::GetApplication() const {
    return ::GetApplication();
}

BOOL TWindowsObject::IsMainWindow() const {
    const TApplication* app = ::GetApplication();
    return app && app->MainWindow && static_cast<const TWindowsObject*>(app->MainWindow) == this
               ? TRUE
               : FALSE;
}

// Binding a number again replaces its handler, so the table holds at most one entry per number.
void TWindowsObject::BindHandler(UINT number, std::function<void(TMessage&)> handler) {
    for (Binding& b : bindings_)
        if (b.number == number) {
            b.handler = std::move(handler);
            return;
        }
    bindings_.push_back(Binding{number, std::move(handler)});
}

bool TWindowsObject::CallBound(UINT number, TMessage& msg) {
    for (Binding& b : bindings_)
        if (b.number == number) {
            // A copy: the handler may rebind (or the object may be deleted) while it runs.
            const std::function<void(TMessage&)> handler = b.handler;
            // After this call neither b nor the table is touched: the handler may have grown the
            // vector, which moves its entries, or deleted the object.
            handler(msg);
            return true;
        }
    return false;
}

void TWindowsObject::AttachHandle(HWND window) {
    HWindow = window;
    if (window) objects()[window.value] = this;
}

void TWindowsObject::DetachHandle() {
    // The map entry goes first, as its key is read from HWindow, which the next line clears.
    if (HWindow) objects().erase(HWindow.value);
    HWindow = nullptr;
}
