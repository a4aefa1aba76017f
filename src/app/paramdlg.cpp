#include "app/paramdlg.h"

#include "dialog_numbers/dialog_numbers.h"
#include "i18n/i18n.h"
#include "model/simulation.h"

namespace {

constexpr int kG = 101, kS = 102, kDT = 103;

} // namespace

TParamDial::TParamDial(TWindowsObject* AParent, const char* AName) : TDialog(AParent, AName) {
    d1 = static_cast<float>(StalaG);
    d2 = static_cast<float>(1.0L / SkalaX);
    d3 = static_cast<float>(DT);
    Bind(ID_FIRST + 6, &TParamDial::Yes);
    // Enter outside a push button confirms, as the button does.
    Bind(ID_FIRST + IDOK, &TParamDial::Yes);
    Bind(ID_FIRST + 7, &TParamDial::No);
}

void TParamDial::SetupWindow() {
    SetDlgItemText(HWindow, kG, dialog_text(d1).c_str());
    SetDlgItemText(HWindow, kS, dialog_text(d2).c_str());
    SetDlgItemText(HWindow, kDT, dialog_text(d3).c_str());
    TDialog::SetupWindow();
}

void TParamDial::Yes(TMessage&) {
    struct Field {
        int id;
        const char* label;
        const char* zero_message;
        float* value;
    };
    const Field fields[] = {
        {kG, i18n::tr("G="), i18n::tr("Błędna wartość stałej G"), &d1},
        {kS, i18n::tr("S="), i18n::tr("Błędna wartość współczynnika skalowania S"), &d2},
        {kDT, i18n::tr("dT="), i18n::tr("Błędna wartość kroku czasowego dT"), &d3},
    };
    int ok = 1;
    for (const Field& f : fields) {
        if (!read_number_field(HWindow, f.id, f.label, *f.value)) {
            ok = 0;
        } else if (*f.value == 0) {
            MessageBox(HWindow, f.zero_message, i18n::tr("Błąd"), MB_ICONEXCLAMATION);
            ok = 0;
        }
    }
    if (ok == 0) return;

    StalaG = d1;
    // Divided in double: S = 100000 gives exactly the scale 1e-5 back.
    SkalaY = 1.0 / static_cast<double>(d2);
    SkalaX = SkalaY;
    DT = d3;
    CloseWindow(6);
}

void TParamDial::No(TMessage&) {
    ShutDownWindow();
}
