// teacher_view.h - the teacher's view as the program sees it: the choices of the "Widok" menu,
// what its commands, keys and the wheel do, and the few calls the painting loop makes.
//
// The program hands over what a call needs (the bodies, the scene's rectangle, a drawing
// context, how to draw a body) and acts on the ViewEffect it gets back; nothing here knows the
// main window. The loop, in outline:
//
//   view.LoopBegins(bodies);
//   do {
//       CalcF();
//       if (!view.Holding()) draw the last step's moved bodies;
//       moved = move_and_place_all(bodies, DT);
//       if (view.Placing()) moved = view.Place(bodies);
//       if (view.Holding()) { view.Record(bodies, moved); moved = 0; }
//       ...
//       if (view.Holding() && view.FrameDue(now)) view.Refresh(dc, bodies, draw);
//   } while (go);
//   view.LoopEnds(dc, bodies, draw);
//
// With nothing chosen the loop takes the program's own path: Placing() and Holding() are false.
#pragma once

#include "model/punkt_materialny.h"
#include "platform/win16.h"
#include "views/colour_scheme.h"
#include "views/deferred_drawing.h"
#include "views/overlay_layer.h"
#include "views/overlays.h"
#include "views/view_frame.h"

#include <cstdint>
#include <span>
#include <string>

namespace views {

// Command ids of the "Widok" menu.
inline constexpr UINT kCmdVelocities = 700; // "Wektory prędkości"
inline constexpr UINT kCmdForces = 701;     // "Wektory sił"
inline constexpr UINT kCmdNames = 702;      // "Nazwy ciał"
inline constexpr UINT kCmdCentre = 703;     // "Środek masy"
inline constexpr UINT kCmdFollowNothing = 710;
inline constexpr UINT kCmdFollowCentre = 711;
inline constexpr UINT kCmdFollowBody = 720; // + body index, up to 9
inline constexpr UINT kCmdRotateNothing = 730;
inline constexpr UINT kCmdRotateBody = 740; // + body index, up to 9
inline constexpr UINT kCmdFit = 750;        // "Dopasuj widok"
inline constexpr UINT kCmdZoomIn = 751;
inline constexpr UINT kCmdZoomOut = 752;
inline constexpr UINT kCmdProjector = 760; // "Kolory do rzutnika"
inline constexpr UINT kCmdOrbits = 770;    // "Orbity..."
inline constexpr int kMenuBodies = 10;
// Whether `id` is one of the menu's commands.
bool IsViewCommand(UINT id);

// What the program does after a command, a key or the wheel.
struct ViewEffect {
    bool handled = false;         // the input was the view's
    bool redraw_overlays = false; // the overlays changed: Redraw at once
    bool clear_traces = false;    // the view moved: the scene is cleared as a change of S does
    bool scale_changed = false;   // "Skala S" shows 1 / SkalaX anew
    bool scheme_changed = false;  // the colours changed: the whole window is drawn again
    bool menu_changed = false;    // check marks to set again (SyncMenu)
    bool open_orbits = false;     // open the "Orbity" window
};

class TeacherView {
public:
    TeacherView() = default;

    const OverlayChoice& overlays() const { return choice_; }
    const ViewFrame& frame() const { return frame_; }
    bool projector() const { return projector_; }
    const ColourScheme& scheme() const { return projector_ ? LightScheme() : DarkScheme(); }

    // ---- Input. `scene` is the scene's rectangle in client pixels (left at the panel's edge).
    ViewEffect Command(UINT id, std::span<const PunktMaterialny> bodies, const RECT& scene);
    // V, F, N, C, Home, PageUp and PageDown, the arrows; handled is false for other keys.
    ViewEffect Key(WPARAM virtual_key, std::span<const PunktMaterialny> bodies, const RECT& scene);
    // A turn of `delta` (WHEEL_DELTA a notch away from the user: zoom in) at client (x, y).
    ViewEffect Wheel(int x, int y, int delta, std::span<const PunktMaterialny> bodies);
    // The middle button: pressed, moved while held, released; the picture follows the pointer.
    ViewEffect MiddleDown(int x, int y);
    ViewEffect MiddleMove(int x, int y);
    ViewEffect MiddleUp(int x, int y);
    bool Dragging() const { return dragging_; }

    // ---- The program's state.
    // The bodies were replaced or changed (load, edit, add, presets): a frame of a body that
    // is gone ends, the arrows' scales are chosen again.
    void BodiesChanged(std::span<const PunktMaterialny> bodies);
    // Body `index` was deleted (the later ones moved down).
    void BodyRemoved(int index, std::span<const PunktMaterialny> bodies);
    // The client area has this size; the scene's centre is where a frame's origin stands.
    void SizeChanged(int width, int height, const RECT& scene);
    // Whether the view applies now: the demonstrations keep the program's own view, so there
    // the frames, zoom and pan do nothing and nothing is laid over the scene; the overlays'
    // choices and the colours still change.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // The "Widok" popup: its "Śledź" and "Obracaj z" submenus list `bodies`, and the check
    // marks show the choices.
    void SyncMenu(HMENU view_menu, std::span<const PunktMaterialny> bodies) const;

    // ---- Painting.
    // Whether the bodies are placed by the frame after each step's moves.
    bool Placing() const { return enabled_ && frame_.active(); }
    // Places every body: in the frame while one applies, else by the program's own view. Returns
    // the bodies whose position differs from where their picture stands, bit i for body i.
    std::uint64_t Place(std::span<PunktMaterialny> bodies);
    // Whether there is anything to lay over the scene.
    bool Visible() const { return enabled_ && (choice_.any() || frame_.active()); }
    // Whether the overlays are on the screen, so the bodies' drawing must be held back.
    bool Holding() const { return layer_.shown() || corner_.shown(); }
    void Record(std::span<const PunktMaterialny> bodies, std::uint64_t moved) {
        record_.add(bodies, moved);
    }
    // Whether a new frame is to be shown: a screen's frame time since the last, or the record
    // is full.
    bool FrameDue(std::uint64_t now_us) const {
        return now_us - shown_at_ >= kFrameUs || record_.full();
    }

    // The overlays drawn anew for the bodies as they stand, on `window` (a context on the whole
    // window: the overlays keep to the scene themselves), and the held-back drawing done with
    // draw(body) (on the context the bodies are drawn on) where the overlays are off meanwhile.
    // From here the bodies' drawing is held back while the overlays are shown. Also the first
    // showing, and with nothing to show the taking off.
    template <class Draw>
    void Refresh(HDC window, std::span<PunktMaterialny> bodies, Draw&& draw, std::uint64_t now) {
        Compose(bodies, now);
        record_.for_each_box(bodies, [&](int left, int top, int right, int bottom) {
            layer_.touch(left, top, right, bottom);
            corner_.touch(left, top, right, bottom);
        });
        layer_.prepare(window);
        if (corner_changed_)
            corner_.prepare(window);
        else
            corner_.lift(window);
        record_.replay(bodies, draw);
        layer_.finish(window, Clip());
        if (corner_changed_)
            corner_.finish(window, Clip());
        else
            corner_.lay(window);
        record_.begin(bodies);
    }
    // Takes the overlays off the screen; nothing may be held back (Refresh first).
    void Hide(HDC window) {
        layer_.hide(window);
        corner_.hide(window);
    }
    // The loop is entered: drawing is held back from here while the overlays are shown.
    void LoopBegins(std::span<const PunktMaterialny> bodies) { record_.begin(bodies); }
    template <class Draw>
    void LoopEnds(HDC window, std::span<PunktMaterialny> bodies, Draw&& draw, std::uint64_t now) {
        if (Holding() || !record_.empty()) Refresh(window, bodies, draw, now);
    }
    // The window was erased: the overlays are no longer on it.
    void Forget() {
        layer_.forget();
        corner_.forget();
    }

private:
    static constexpr std::uint64_t kFrameUs = 16667; // the screen's 60 frames a second

    OverlayChoice choice_;
    ViewFrame frame_;
    bool projector_ = false;
    bool enabled_ = true;
    ArrowScales scales_;
    bool scales_chosen_ = false;
    RECT scene_{};
    // The overlays in two layers: what goes with the bodies, drawn anew each frame, and the
    // corner (the frame, the legends), drawn anew only when what it says changes.
    OverlayLayer layer_, corner_;
    std::string corner_key_;
    bool corner_changed_ = true;
    OverlayPicture picture_;
    DeferredDrawing record_;
    std::uint64_t shown_at_ = 0;
    bool dragging_ = false;
    int drag_x_ = 0, drag_y_ = 0;

    void ChooseFrame(Frame f, std::span<const PunktMaterialny> bodies);
    // The next picture of the overlays for the bodies as they stand (empty: nothing to show).
    void Compose(std::span<const PunktMaterialny> bodies, std::uint64_t now);
    // The scene as the loop clips it: right of the panel's frame.
    RECT Clip() const {
        RECT clip = scene_;
        clip.left += 3;
        return clip;
    }
    std::string FrameLabel(std::span<const PunktMaterialny> bodies) const;
    ViewEffect ViewMoved();
};

} // namespace views
