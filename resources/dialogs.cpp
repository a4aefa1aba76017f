// The dialog templates "PARAMOBIEKT" (one body) and "PARAMSYMUL" (G, S and dT), in dialog
// units. Template order is the tab order, and each static text starts a new control group, so
// the radio buttons after "Ślad" and after "Rozmiar / promień" form two separate groups; the
// first button of each is a tab stop, so that Tab reaches both groups.
#include "resources/resource_parts.h"

#include "i18n/i18n.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The recessed group frame of a "BorShade" panel.
constexpr DWORD kShadeGroupFrame = 1;
// Every panel carries the same id; the dialogs never look one up.
constexpr int kShadeId = 100;

DialogControl Text(const char* text, int x, int y, int cx, int cy) {
    return {DialogControlKind::Static, -1, text, x, y, cx, cy, kChild | SS_LEFT | WS_GROUP};
}

// ES_AUTOHSCROLL: the text scrolls, so an entry is never cut at the width of its box.
constexpr DWORD kEditStyle = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

DialogControl Edit(int id, int x, int y, int cx, int cy) {
    return {DialogControlKind::Edit, id, "", x, y, cx, cy, kEditStyle};
}

DialogControl Shade(int x, int y, int cx, int cy) {
    return {DialogControlKind::Shade, kShadeId, "", x, y, cx, cy, kChild | kShadeGroupFrame};
}

DialogControl Radio(int id, const char* text, int x, int y, int cx, int cy) {
    return {DialogControlKind::Radio, id, text, x, y, cx, cy, kChild | BS_AUTORADIOBUTTON};
}
// The first button of a radio group: a tab stop, so that Tab reaches the group (at its checked
// button) and the arrow keys move within it.
DialogControl FirstRadio(int id, const char* text, int x, int y, int cx, int cy) {
    DialogControl c = Radio(id, text, x, y, cx, cy);
    c.style |= WS_TABSTOP;
    return c;
}

// Plain buttons: neither template has a default button.
DialogControl Button(int id, const char* text, int x, int y, int cx, int cy) {
    return {DialogControlKind::PushButton,      id, text, x, y, cx, cy,
            kChild | BS_PUSHBUTTON | WS_TABSTOP};
}

} // namespace

DialogTemplate ParamObiektTemplate() {
    DialogTemplate t;
    t.name = "PARAMOBIEKT";
    t.x = 15;
    t.y = 13;
    t.cx = 125;
    t.cy = 209;
    t.style = kDialogStyle;
    t.className = "BorDlg";
    t.caption = N_("Dane obiektu");
    t.controls = {
        Text(N_("Masa"), 11, 25, 20, 8),
        Text(N_("Nazwa"), 11, 10, 25, 8),
        Text(N_("Położenie"), 5, 47, 115, 8),
        Text(N_("X="), 20, 60, 10, 8),
        Text(N_("Y="), 20, 75, 10, 8),
        Text(N_("Prędkość"), 5, 97, 115, 8),
        Text(N_("Vx="), 15, 110, 15, 8),
        Text(N_("Vy="), 15, 125, 15, 8),
        Text(N_("m"), 100, 60, 10, 8),
        Text(N_("m"), 100, 75, 10, 8),
        Text(N_("m/s"), 100, 110, 15, 8),
        Text(N_("m/s"), 100, 125, 15, 8),
        Text(N_("kg"), 100, 25, 10, 8),
        Text(N_("Ślad"), 5, 147, 35, 8),
        Edit(104, 36, 8, 80, 12),
        Edit(105, 36, 23, 60, 12),
        Shade(5, 5, 115, 35),
        Edit(106, 35, 58, 60, 12),
        Edit(107, 35, 73, 60, 12),
        Shade(5, 55, 115, 35),
        Edit(108, 35, 108, 60, 12),
        Edit(109, 35, 123, 60, 12),
        Shade(5, 105, 115, 35),
        FirstRadio(110, N_("Tak"), 10, 170, 25, 10),
        Radio(111, N_("Nie"), 10, 160, 25, 10),
        Shade(5, 155, 35, 30),
        Text(N_("Rozmiar / promień"), 45, 147, 75, 8),
        FirstRadio(112, N_("Punkt"), 50, 160, 32, 10),
        Radio(113, N_("Mały"), 50, 170, 32, 10),
        Radio(114, N_("Średni"), 85, 160, 32, 10),
        Radio(115, N_("Duży"), 85, 170, 32, 10),
        Shade(45, 155, 75, 30),
        Button(6, N_("&Zatwierdź"), 5, 190, 115, 14),
    };
    return t;
}

DialogTemplate ParamSymulTemplate() {
    DialogTemplate t;
    t.name = "PARAMSYMUL";
    t.x = 60;
    t.y = 14;
    t.cx = 130;
    t.cy = 216;
    t.style = kDialogStyle;
    t.className = "BorDlg";
    t.caption = N_("Parametry symulacji");
    t.controls = {
        Text(N_("Stała grawitacji - G"), 5, 7, 120, 8),
        Text(N_("Skala pomniejszenia obrazu -S"), 5, 62, 120, 8),
        Text(N_("Precyzja obliczeń - dT"), 5, 132, 120, 8),
        Shade(5, 15, 120, 40),
        Text(N_("Stała grawitacji G odpowiada za siłę oddziaływań grawitacyjnych. "), 10, 20, 110,
             20),
        Text(N_("G="), 15, 40, 10, 8),
        Edit(101, 30, 38, 45, 12),
        Shade(5, 70, 120, 50),
        Text(N_("Stała S ustala ilu metrom w rzeczywistości odpowiada jeden punkt na ekranie."), 10,
             75, 110, 25),
        Text(N_("S="), 15, 105, 10, 8),
        Edit(102, 30, 102, 45, 12),
        Shade(5, 140, 120, 50),
        Text(N_("Stała dT określa długość odcinka czasu dla którego wykonywane są obliczenia w "
                "każdym kroku."),
             10, 145, 110, 30),
        Text(N_("dT="), 10, 175, 15, 8),
        Edit(103, 30, 172, 45, 12),
        Button(6, N_("&Zapamiętaj"), 5, 195, 55, 14),
        Text(N_("Nm^2 / kg^2"), 80, 40, 40, 8),
        Text(N_("m / punkt"), 80, 105, 40, 8),
        Text(N_("s"), 80, 175, 40, 8),
        Button(7, N_("&Porzuć"), 70, 195, 55, 14),
    };
    return t;
}
