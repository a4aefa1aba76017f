// obdlg.h - the body dialog: name, mass, initial position and velocity, trace and size.
#pragma once

#include "model/punkt_materialny.h"
#include "platform/owl/owl.h"

#include <string>

class TObiektDial : public TDialog {
public:
    // Edits `ppm`; the template is "ParamObiekt". Nothing reaches the body until Yes succeeds,
    // and a number field left as it was shown gives the body's value back bit for bit.
    TObiektDial(TWindowsObject* AParent, const char* AName, PunktMaterialny* ppm);

    void SetupWindow() override;
    void Yes(TMessage& Msg); // button 6, "&Zatwierdź": check, write back, close with 6
    void No(TMessage& Msg);  // button 7 (not in the template): close, writing nothing

    PunktMaterialny* pm; // the edited body, not owned
    int Trace;
    char name[kNameBytes];
    float m;  // mass
    float x;  // initial position x0
    float y;  // initial position y0
    float vx; // initial velocity vx0
    float vy; // initial velocity vy0
    int r;    // size class

private:
    std::string shown_[5]; // the texts the number fields were given: mass, x, y, vx, vy
};
