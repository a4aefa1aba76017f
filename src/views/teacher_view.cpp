/*
 * Turns menu commands, keys, wheel turns and middle-button drags into changes of one shared frame,
 * zoom and set of overlay choices, and answers each with a ViewEffect that says what the caller
 * must redraw. Shortcut keys go through Command, so they behave as the menu items do. Place,
 * SyncMenu, FrameLabel and Compose then read the same state to position bodies, set check marks
 * and build the next overlays, which the header's Refresh puts on the screen. The scene rectangle
 * is remembered from Command, Key or SizeChanged, so one of them has to come before anything that
 * needs its centre or clip.
 */
#include "views/teacher_view.h"

#include "model/simulation.h"
#include "views/navigation.h"
#include "views/view_texts.h"

#include <cmath>

namespace views {
namespace {

// The longest arrow before the scales are chosen again, pixels: four legends.
constexpr double kLongestArrow = 4 * kLegendLength;

// The menu text that shows a body's name as it is written: '&' doubled, a tab as a blank.
std::string MenuText(const char* name) {
    // In a Windows menu a single '&' underlines the next letter and a tab starts the shortcut
    // column, so "A&B" has to be passed as "A&&B".
    std::string text;
    for (const char* c = name; *c; ++c) {
        if (*c == '&') text += '&';
        text += *c == '\t' ? ' ' : *c;
    }
    return text;
}

void Check(HMENU menu, UINT id, bool on) {
    CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// Leaves the fixed items of a body submenu (`fixed` of them) and lists the bodies after them.
void ListBodies(HMENU menu, int fixed, UINT first, std::span<const PunktMaterialny> bodies) {
    // Removing always at position `fixed` works because the later items move down after each
    // removal.
    while (GetMenuItemCount(menu) > fixed)
        RemoveMenu(menu, fixed, MF_BYPOSITION);
    // The id carries the body's index: body 2 gets first + 2, and Command subtracts the base again
    // to find it. Bodies past kMenuBodies are not listed, as their ids would run beyond the range
    // that IsViewCommand accepts.
    for (std::size_t k = 0; k < bodies.size() && k < std::size_t(kMenuBodies); ++k)
        InsertMenu(menu, static_cast<UINT>(fixed + k), MF_BYPOSITION, first + static_cast<UINT>(k),
                   MenuText(bodies[k].name).c_str());
}

} // namespace

bool IsViewCommand(UINT id) {
    return (id >= kCmdVelocities && id <= kCmdCentre) || id == kCmdFollowNothing ||
           id == kCmdFollowCentre || (id >= kCmdFollowBody && id < kCmdFollowBody + kMenuBodies) ||
           id == kCmdRotateNothing || (id >= kCmdRotateBody && id < kCmdRotateBody + kMenuBodies) ||
           (id >= kCmdFit && id <= kCmdZoomOut) || id == kCmdProjector || id == kCmdOrbits;
}

// Only builds the answer; the caller must have changed frame_ already. Traces drawn under the old
// view no longer fit the new one, hence clear_traces.
ViewEffect TeacherView::ViewMoved() {
    ViewEffect e;
    e.handled = e.clear_traces = e.scale_changed = true;
    return e;
}

// Uses scene_ for the anchor, so the caller stores the current rectangle first, as Command does.
void TeacherView::ChooseFrame(Frame f, std::span<const PunktMaterialny> bodies) {
    const POINT centre = SceneCentre(scene_);
    frame_.choose(f, bodies, centre.x, centre.y);
    // Velocities are the frame's: their scale goes with it.
    scales_chosen_ = false;
}

ViewEffect TeacherView::Command(UINT id, std::span<const PunktMaterialny> bodies,
                                const RECT& scene) {
    scene_ = scene;
    ViewEffect e;
    if (!IsViewCommand(id)) return e;
    e.handled = true;
    e.menu_changed = true;
    // The toggles return before the enabled_ test below, so choices can be changed while the view
    // is off and show once it is on again.
    const auto toggle = [&](bool& on) {
        on = !on;
        e.redraw_overlays = true;
    };
    switch (id) {
    case kCmdVelocities:
        toggle(choice_.velocities);
        return e;
    case kCmdForces:
        toggle(choice_.forces);
        return e;
    case kCmdNames:
        toggle(choice_.names);
        return e;
    case kCmdCentre:
        toggle(choice_.centre);
        return e;
    case kCmdProjector:
        projector_ = !projector_;
        e.scheme_changed = true;
        return e;
    case kCmdOrbits:
        e.open_orbits = true;
        return e;
    default:
        break;
    }
    // The demonstrations keep the program's own view: no frame, zoom or pan there.
    if (!enabled_) return e;
    switch (id) {
    case kCmdFit: {
        // When no fit is made, the effect asks for no clearing, so the traces stay.
        if (!FitView(frame_, bodies, scene_)) return e;
        ViewEffect moved = ViewMoved();
        moved.menu_changed = true;
        return moved;
    }
    case kCmdZoomIn:
    case kCmdZoomOut: {
        const POINT centre = SceneCentre(scene_);
        if (!ZoomAt(frame_, centre.x, centre.y, id == kCmdZoomIn ? kZoomStep : 1 / kZoomStep))
            return e;
        return ViewMoved();
    }
    default:
        break;
    }
    // The two "nic" commands match none of the range tests and keep this default frame. Id 742
    // becomes a rotating frame with body 2.
    Frame f;
    if (id == kCmdFollowCentre) f = {FrameKind::centre_of_mass, -1};
    if (id >= kCmdFollowBody && id < kCmdFollowBody + kMenuBodies)
        f = {FrameKind::body, static_cast<int>(id - kCmdFollowBody)};
    if (id >= kCmdRotateBody && id < kCmdRotateBody + kMenuBodies)
        f = {FrameKind::rotating, static_cast<int>(id - kCmdRotateBody)};
    // Choosing the frame in force again changes nothing; "nic" of the other submenu neither.
    if (id == kCmdFollowNothing && frame_.frame().kind == FrameKind::rotating) return e;
    // Without these two tests, "nic" under rotation would also end the following of a body, and
    // the other way round.
    if (id == kCmdRotateNothing && frame_.frame().kind != FrameKind::rotating) return e;
    if (f == frame_.frame()) return e;
    ChooseFrame(f, bodies);
    ViewEffect moved = ViewMoved();
    moved.menu_changed = true;
    return moved;
}

ViewEffect TeacherView::Key(WPARAM virtual_key, std::span<const PunktMaterialny> bodies,
                            const RECT& scene) {
    switch (virtual_key) {
    case 'V':
        return Command(kCmdVelocities, bodies, scene);
    case 'F':
        return Command(kCmdForces, bodies, scene);
    case 'N':
        return Command(kCmdNames, bodies, scene);
    case 'C':
        return Command(kCmdCentre, bodies, scene);
    case VK_HOME:
        return Command(kCmdFit, bodies, scene);
    case VK_PRIOR:
        return Command(kCmdZoomIn, bodies, scene);
    case VK_NEXT:
        return Command(kCmdZoomOut, bodies, scene);
    default:
        break;
    }
    scene_ = scene;
    if (!enabled_) return {};
    // The arrow keys move the view that way over the world: the picture the other way.
    int dx = 0, dy = 0;
    if (virtual_key == VK_LEFT) dx = kPanStep;
    if (virtual_key == VK_RIGHT) dx = -kPanStep;
    if (virtual_key == VK_UP) dy = kPanStep;
    if (virtual_key == VK_DOWN) dy = -kPanStep;
    if (dx == 0 && dy == 0) return {};
    Pan(frame_, dx, dy);
    return ViewMoved();
}

ViewEffect TeacherView::Wheel(int x, int y, int delta, std::span<const PunktMaterialny>) {
    const int notches = delta / WHEEL_DELTA;
    if (notches == 0 || !enabled_) return {};
    // The power handles both directions: 240 is two notches and zooms by kZoomStep squared, -120
    // is minus one and divides by kZoomStep.
    const double factor = std::pow(kZoomStep, notches);
    if (!ZoomAt(frame_, x, y, factor)) return {.handled = true};
    return ViewMoved();
}

ViewEffect TeacherView::MiddleDown(int x, int y) {
    if (!enabled_) return {};
    dragging_ = true;
    drag_x_ = x;
    drag_y_ = y;
    return {.handled = true};
}

ViewEffect TeacherView::MiddleMove(int x, int y) {
    if (!dragging_) return {};
    // Each move pans by the distance since the previous one. Pressed at x = 100, then moved to 110
    // and 125, the picture shifts by 10 and 15, 25 in all.
    const int dx = x - drag_x_, dy = y - drag_y_;
    drag_x_ = x;
    drag_y_ = y;
    if (dx == 0 && dy == 0) return {.handled = true};
    Pan(frame_, dx, dy);
    return ViewMoved();
}

ViewEffect TeacherView::MiddleUp(int x, int y) {
    // The last stretch is panned before dragging_ is cleared, since MiddleMove ignores input when
    // no drag is on.
    ViewEffect e = MiddleMove(x, y);
    dragging_ = false;
    e.handled = true;
    return e;
}

std::uint64_t TeacherView::Place(std::span<PunktMaterialny> bodies) {
    return Placing() ? frame_.place(bodies) : place_all(bodies);
}

void TeacherView::BodiesChanged(std::span<const PunktMaterialny> bodies) {
    // The new count goes in first, so that a frame whose body is gone has ended before active() is
    // asked and update reads the bodies.
    frame_.bodies_changed(static_cast<int>(bodies.size()));
    if (frame_.active()) frame_.update(bodies);
    scales_chosen_ = false;
}

void TeacherView::BodyRemoved(int index, std::span<const PunktMaterialny> bodies) {
    // The index must be handed over before BodiesChanged, which passes on only the count and could
    // not tell which body went.
    frame_.body_removed(index);
    BodiesChanged(bodies);
}

void TeacherView::SizeChanged(int width, int height, const RECT& scene) {
    scene_ = scene;
    layer_.resize(width, height);
    corner_.resize(width, height);
    const POINT centre = SceneCentre(scene);
    frame_.set_anchor(centre.x, centre.y);
}

void TeacherView::SetEnabled(bool enabled) {
    // The frame and zoom are left as they are; Placing and Visible test this flag, so the same
    // view returns when it is set again.
    enabled_ = enabled;
}

void TeacherView::SyncMenu(HMENU view_menu, std::span<const PunktMaterialny> bodies) const {
    // "Śledź" and "Obracaj z" are the popups of the menu; found by being popups, in order.
    HMENU follow{}, rotate{};
    for (int i = 0; i < GetMenuItemCount(view_menu); ++i) {
        const HMENU sub = GetSubMenu(view_menu, i);
        if (!sub) continue;
        if (!follow)
            follow = sub;
        else if (!rotate)
            rotate = sub;
    }
    // The numbers 3 and 2 must equal the fixed items at the top of each submenu. Too small a
    // number would delete a fixed item, too large a one would leave old body entries behind.
    if (follow) ListBodies(follow, 3, kCmdFollowBody, bodies);
    if (rotate) ListBodies(rotate, 2, kCmdRotateBody, bodies);
    Check(view_menu, kCmdVelocities, choice_.velocities);
    Check(view_menu, kCmdForces, choice_.forces);
    Check(view_menu, kCmdNames, choice_.names);
    Check(view_menu, kCmdCentre, choice_.centre);
    Check(view_menu, kCmdProjector, projector_);
    const Frame& f = frame_.frame();
    // Following body 2 checks 722 and 730. A rotating frame checks its body's item alone, with no
    // mark in the follow submenu.
    Check(view_menu, kCmdFollowNothing, f.kind == FrameKind::none);
    Check(view_menu, kCmdFollowCentre, f.kind == FrameKind::centre_of_mass);
    Check(view_menu, kCmdRotateNothing, f.kind != FrameKind::rotating);
    for (int k = 0; k < kMenuBodies && k < static_cast<int>(bodies.size()); ++k) {
        Check(view_menu, kCmdFollowBody + k, f.kind == FrameKind::body && f.body == k);
        Check(view_menu, kCmdRotateBody + k, f.kind == FrameKind::rotating && f.body == k);
    }
}

std::string TeacherView::FrameLabel(std::span<const PunktMaterialny> bodies) const {
    const Frame& f = frame_.frame();
    const auto name = [&]() -> std::string {
        // An index outside the list falls back to the "nothing" text instead of reading past the
        // bodies.
        if (f.body >= 0 && f.body < static_cast<int>(bodies.size())) return bodies[f.body].name;
        return i18n::tr(texts::kFollowNothing);
    };
    switch (f.kind) {
    case FrameKind::centre_of_mass:
        return i18n::tr(texts::kFollowCentre);
    case FrameKind::body:
        return i18n::format(i18n::tr(texts::kFollowBody), name());
    case FrameKind::rotating:
        return i18n::format(i18n::tr(texts::kRotateWith), name());
    case FrameKind::none:
        break;
    }
    return {};
}

void TeacherView::Compose(std::span<const PunktMaterialny> bodies, std::uint64_t now) {
    shown_at_ = now;
    if (!Visible()) {
        layer_.clear();
        corner_.clear();
        // Makes Refresh take the prepare and finish path, not lift and lay, for the emptied
        // corner. The cleared key goes with it, as it must describe what the corner holds.
        corner_changed_ = true;
        corner_key_.clear();
        return;
    }
    if (choice_.velocities || choice_.forces) {
        // Scales are kept until an arrow passes 160 pixels, though they are chosen for 24 to 60,
        // so the legend does not change at every frame. Arrows that shrink do not trigger a new
        // choice.
        if (!scales_chosen_ || LongestArrow(bodies, frame_, scales_, choice_.velocities,
                                            choice_.forces) > kLongestArrow) {
            scales_ = ChooseScales(bodies, frame_);
            scales_chosen_ = true;
        }
    }
    // The scene holds only a view of this string, so it needs a named variable that outlives both
    // compose calls.
    const std::string label = FrameLabel(bodies);
    const OverlayScene scene{bodies, frame_, choice_, scales_, scheme(), Clip(), label};
    layer_.clear();
    picture_.compose_bodies(layer_, scene);
    std::string key = OverlayPicture::CornerKey(scene);
    // An equal key is not enough when the corner is off the screen, as after Forget or Hide: it
    // must then be drawn again.
    corner_changed_ = key != corner_key_ || !corner_.shown();
    if (corner_changed_) {
        corner_.clear();
        picture_.compose_corner(corner_, scene);
        corner_key_ = std::move(key);
    }
}

} // namespace views
