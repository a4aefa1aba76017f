// paramdlg.h - the simulation-parameters dialog: G, the scale S (metres per point), dT.
#pragma once

#include "platform/owl/owl.h"

#include <string>

class TParamDial : public TDialog {
public:
    // The template is "ParamSymul". On Yes it writes StalaG, SkalaX = SkalaY = 1 / S and DT,
    // each only when its field was changed.
    TParamDial(TWindowsObject* AParent, const char* AName);

    void SetupWindow() override;
    void Yes(TMessage& Msg); // button 6, "&Zapamiętaj"
    void No(TMessage& Msg);  // button 7, "&Porzuć": close, writing nothing

    float d1; // G, N m^2 / kg^2
    float d2; // S = 1 / SkalaX, metres per screen point
    float d3; // dT, s

private:
    std::string shown_[3]; // the texts the fields were given: G, S, dT
};
