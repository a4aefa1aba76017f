// TDialog: modal dialogs from the resource templates.
#include "platform/owl/owl.h"

namespace {

// The dialog being opened: its procedure learns its handle with WM_INITDIALOG.
TDialog* g_opening = nullptr;

} // namespace

// The bindings are made here, before a derived constructor's body runs, so a derived class can
// replace them with its own Bind.
TDialog::TDialog(TWindowsObject* parent, const char* templateName)
    : TWindowsObject(parent), TemplateName(templateName ? templateName : "") {
    Bind(ID_FIRST + IDOK, &TDialog::Ok);
    Bind(ID_FIRST + IDCANCEL, &TDialog::Cancel);
}

TDialog::~TDialog() = default;

BOOL TDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = ObjectOf(dialog);
    if (!object && message == WM_INITDIALOG && g_opening) {
        object = g_opening;
        // Cleared at once so that a dialog opened from SetupWindow cannot be attached to this
        // object.
        g_opening = nullptr;
        object->AttachHandle(dialog);
    }
    if (!object) return FALSE;
    if (message == WM_INITDIALOG) {
        object->SetupWindow();
        return TRUE;
    }
    object->Dispatch(message, wParam, lParam);
    // Detached only after dispatch, so WM_DESTROY handlers still see HWindow.
    if (message == WM_DESTROY && ObjectOf(dialog) == object) object->DetachHandle();
    return TRUE;
}

int TDialog::Execute() {
    const TApplication* app = GetApplication();
    IsModal = TRUE;
    TDialog* const outer = g_opening;
    g_opening = this;
    const int result = DialogBox(app ? app->hInstance : ProgramInstance(), TemplateName.c_str(),
                                 Parent ? Parent->HWindow : HWND(), DialogProc);
    // Also drops the pointer to this dialog when DialogBox failed before WM_INITDIALOG could claim
    // it.
    g_opening = outer;
    IsModal = FALSE;
    return result;
}

void TDialog::CloseWindow(int result) {
    if (CanClose()) ShutDownWindow(result);
}

void TDialog::CloseWindow() {
    CloseWindow(IDOK);
}

void TDialog::ShutDownWindow() {
    ShutDownWindow(IDCANCEL);
}

// For a modal dialog, the result given to EndDialog is what DialogBox returns in Execute;
// otherwise it is unused.
void TDialog::ShutDownWindow(int result) {
    if (!HWindow) return;
    if (IsModal)
        EndDialog(HWindow, result);
    else
        DestroyWindow(HWindow);
}

void TDialog::Ok(TMessage& msg) {
    (void)msg;
    CloseWindow(IDOK);
}

void TDialog::Cancel(TMessage& msg) {
    (void)msg;
    ShutDownWindow(IDCANCEL);
}

// Button 5 tries 0x8005 first, then 0xA005; at most one handler runs.
void TDialog::WMCommand(TMessage& msg) {
    if (CallBound(ID_FIRST + msg.WParam, msg)) return;
    CallBound(CM_FIRST + msg.WParam, msg);
}

void TDialog::DefaultDispatch(TMessage& msg) {
    // Closing from the frame counts as Cancel, so it ends with IDCANCEL and skips CanClose; the
    // base handling would go through CloseWindow() and IDOK.
    if (msg.Message == WM_CLOSE) {
        Cancel(msg);
        return;
    }
    TWindowsObject::DefaultDispatch(msg);
}
