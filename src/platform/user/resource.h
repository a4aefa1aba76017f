// resource.h - the program's resources as C++ data: menus, dialog templates, cursors, icons.
//
// The program hands its table to the window services once, before the application runs
// (InstallResources); LoadMenu-style lookups by name compare without regard to case, as the
// real system's do. Dialog templates are in dialog units: x units are a quarter of the dialog
// font's average character width, y units an eighth of its height.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

struct MenuResourceItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    UINT id = 0;                         // commands only
    std::string text;                    // UTF-8, '&' marks the mnemonic
    std::vector<MenuResourceItem> items; // popups only
    bool checked = false;                // commands: MF_CHECKED
    bool radio = false;                  // commands: MFT_RADIOCHECK
};

struct MenuResource {
    std::string name;
    std::vector<MenuResourceItem> bar; // the top-level items, popups in practice
};

enum class DialogControlKind {
    Static,     // "STATIC"
    Edit,       // "EDIT"
    PushButton, // "BUTTON" with BS_PUSHBUTTON / BS_DEFPUSHBUTTON
    Shade,      // "BorShade": a recessed panel, decoration only
    Radio,      // "BorRadio": an automatic radio button
};

struct DialogControl {
    DialogControlKind kind = DialogControlKind::Static;
    int id = -1; // -1 for controls without an id
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;                  // WS_*, ES_*, BS_*, SS_*; for Shade the BorShade style
};

struct DialogTemplate {
    std::string name;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    DWORD style = 0;
    std::string className; // "BorDlg"
    std::string caption;
    std::vector<DialogControl> controls; // template order = tab order
};

// A 32 x 32 monochrome cursor drawn as text art, one string per row:
//   '.' transparent (AND 1, XOR 0)   '#' black (AND 0, XOR 0)
//   'o' white       (AND 0, XOR 1)   '~' inverts the screen (AND 1, XOR 1)
struct CursorResource {
    int id = 0;
    int hotX = 0, hotY = 0;
    std::vector<std::string> rows;
};

// A colour icon as text art: each character of a row is looked up in `palette`;
// `transparent` marks the pixels that show what lies beneath.
struct IconResource {
    std::string name;
    std::vector<std::string> rows;
    std::vector<std::pair<char, COLORREF>> palette;
    char transparent = '.';
};

struct ResourceTable {
    std::vector<MenuResource> menus;
    std::vector<DialogTemplate> dialogs;
    std::vector<CursorResource> cursors;
    std::vector<IconResource> icons;
};

// Makes `table` the program's resources (kept by reference: it must outlive the program).
void InstallResources(const ResourceTable& table);
const ResourceTable& InstalledResources();
const MenuResource* FindMenuResource(const char* name);
const DialogTemplate* FindDialogTemplate(const char* name);
const CursorResource* FindCursorResource(int id);
const IconResource* FindIconResource(const char* name);
