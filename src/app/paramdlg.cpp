#include "app/paramdlg.h"

#include "dialog_numbers/dialog_numbers.h"
#include "i18n/i18n.h"
#include "model/simulation.h"

namespace {

constexpr int kG = 101, kS = 102, kDT = 103;

} // namespace

TParamDial::TParamDial(TWindowsObject* AParent, const char* AName) : TDialog(AParent, AName) {
    d1 = static_cast<float>(StalaG);
    // The dialog shows the inverse of the stored scale: 1e-5 points per metre appears as 100000
    // metres per point.
    d2 = static_cast<float>(1.0L / SkalaX);
    d3 = static_cast<float>(DT);
    Bind(ID_FIRST + 6, &TParamDial::Yes);
    // Enter outside a push button confirms, as the button does.
    Bind(ID_FIRST + IDOK, &TParamDial::Yes);
    Bind(ID_FIRST + 7, &TParamDial::No);
}

void TParamDial::SetupWindow() {
    // The values themselves, not their single-precision copies: a field left as shown gives
    // them back unchanged.
    shown_[0] = dialog_text(StalaG);
    shown_[1] = dialog_scale_text(SkalaX);
    shown_[2] = dialog_text(DT);
    SetDlgItemText(HWindow, kG, shown_[0].c_str());
    SetDlgItemText(HWindow, kS, shown_[1].c_str());
    SetDlgItemText(HWindow, kDT, shown_[2].c_str());
    TDialog::SetupWindow();
}

void TParamDial::Yes(TMessage&) {
    struct Field {
        int id;
        const char* label;
        const char* zero_message;
        float* typed;
    };
    const Field fields[] = {
        {kG, i18n::tr("G="), i18n::tr("Błędna wartość stałej G"), &d1},
        {kS, i18n::tr("S="), i18n::tr("Błędna wartość współczynnika skalowania S"), &d2},
        {kDT, i18n::tr("dT="), i18n::tr("Błędna wartość kroku czasowego dT"), &d3},
    };
    // What each field stands for: G, S and dT as they are, for a field left as shown.
    double values[3] = {StalaG, 1.0 / SkalaX, DT};
    bool changed[3] = {};
    int ok = 1;
    for (int i = 0; i < 3; ++i) {
        const Field& f = fields[i];
        if (dialog_field_text(HWindow, f.id) != shown_[i]) {
            changed[i] = true;
            if (!read_number_field(HWindow, f.id, f.label, *f.typed)) {
                ok = 0;
                continue;
            }
            values[i] = *f.typed;
        }
        if (values[i] == 0) {
            MessageBox(HWindow, f.zero_message, i18n::tr("Błąd"), MB_ICONEXCLAMATION);
            ok = 0;
        }
    }
    if (ok == 0) return;

    if (changed[0]) StalaG = values[0];
    if (changed[1]) {
        // Divided in double: S = 100000 gives exactly the scale 1e-5 back.
        SkalaY = 1.0 / values[1];
        SkalaX = SkalaY;
    }
    if (changed[2]) DT = values[2];
    CloseWindow(6);
}

void TParamDial::No(TMessage&) {
    ShutDownWindow();
}
