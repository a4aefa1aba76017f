#include "app/obdlg.h"

#include "dialog_numbers/dialog_numbers.h"
#include "i18n/i18n.h"
#include "model/system_file.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

// Control ids of the template "PARAMOBIEKT".
constexpr int kName = 104, kMass = 105, kX = 106, kY = 107, kVx = 108, kVy = 109;
constexpr int kTraceYes = 110, kTraceNo = 111;
constexpr int kSizeFirst = 112, kSizeLast = 115;
constexpr int kSizeClass[] = {1, 5, 10, 15}; // radio 112 + i stands for kSizeClass[i]

} // namespace

TObiektDial::TObiektDial(TWindowsObject* AParent, const char* AName, PunktMaterialny* ppm)
    : TDialog(AParent, AName), pm(ppm) {
    m = static_cast<float>(pm->m);
    x = static_cast<float>(pm->x0);
    y = static_cast<float>(pm->y0);
    vx = static_cast<float>(pm->vx0);
    vy = static_cast<float>(pm->vy0);
    std::memcpy(name, pm->name, sizeof name);
    Trace = pm->Trace;
    r = pm->r;
    Bind(ID_FIRST + 6, &TObiektDial::Yes);
    // Enter outside a push button confirms, as the button does.
    Bind(ID_FIRST + IDOK, &TObiektDial::Yes);
    Bind(ID_FIRST + 7, &TObiektDial::No);
}

void TObiektDial::SetupWindow() {
    // The name field stops at the longest name a body holds.
    SendDlgItemMessage(HWindow, kName, EM_LIMITTEXT, kNameChars, 0);
    SetDlgItemText(HWindow, kName, name);
    // The body's own values, not their single-precision copies: a field left as shown gives
    // them back unchanged.
    const double values[] = {pm->m, pm->x0, pm->y0, pm->vx0, pm->vy0};
    for (int i = 0; i < 5; ++i) {
        shown_[i] = dialog_text(values[i]);
        SetDlgItemText(HWindow, kMass + i, shown_[i].c_str());
    }
    CheckRadioButton(HWindow, kTraceYes, kTraceNo, Trace != 0 ? kTraceYes : kTraceNo);
    for (int i = 0; i < 4; ++i)
        if (r == kSizeClass[i]) CheckRadioButton(HWindow, kSizeFirst, kSizeLast, kSizeFirst + i);
    TDialog::SetupWindow();
}

void TObiektDial::Yes(TMessage&) {
    int ok = 1;
    // A name the save could not store is refused now, with the save's own reason, rather
    // than at the next save.
    const std::string typed = dialog_field_text(HWindow, kName);
    if (const std::optional<std::string> fault = system_file_name_fault(typed, 0)) {
        // The reason is a clause ("nazwa ..."): it begins the sentence here.
        std::string message = *fault;
        if (message[0] >= 'a' && message[0] <= 'z') message[0] = char(message[0] - 'a' + 'A');
        MessageBox(HWindow, message.c_str(), i18n::tr("Błąd"), MB_ICONEXCLAMATION);
        ok = 0;
    }
    PunktMaterialny named{};
    named.set_name(typed);
    std::memcpy(name, named.name, sizeof name);

    struct Field {
        int id;
        const char* label;
        float* typed;  // the dialog's copy, for a changed field
        double* value; // the body's value
    };
    const Field fields[] = {{kMass, i18n::tr("Masa"), &m, &pm->m},
                            {kX, i18n::tr("X="), &x, &pm->x0},
                            {kY, i18n::tr("Y="), &y, &pm->y0},
                            {kVx, i18n::tr("Vx="), &vx, &pm->vx0},
                            {kVy, i18n::tr("Vy="), &vy, &pm->vy0}};
    double values[5];
    for (int i = 0; i < 5; ++i) {
        const Field& f = fields[i];
        if (dialog_field_text(HWindow, f.id) == shown_[i]) {
            values[i] = *f.value; // left as shown: every bit as it was
        } else if (read_number_field(HWindow, f.id, f.label, *f.typed)) {
            values[i] = *f.typed;
        } else {
            ok = 0;
            continue;
        }
        if (f.id == kMass && !(values[i] > 0)) {
            MessageBox(HWindow, i18n::tr("Błędna wartość masy"), i18n::tr("Błąd"),
                       MB_ICONEXCLAMATION);
            ok = 0;
        }
    }
    if (ok == 0) return;

    for (int i = 0; i < 5; ++i)
        *fields[i].value = values[i];
    pm->Trace = IsDlgButtonChecked(HWindow, kTraceYes) ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(HWindow, kSizeFirst + i))
            pm->r = static_cast<std::int16_t>(kSizeClass[i]);
    std::memcpy(pm->name, name, sizeof name);
    CloseWindow(6);
}

void TObiektDial::No(TMessage&) {
    ShutDownWindow();
}
