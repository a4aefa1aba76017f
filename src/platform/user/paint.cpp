// The update region, painting, window contexts and presenting the pixels to the host.
//
// The update region is a list of client rectangles (they do not contain one another); its
// union is what the next WM_PAINT repaints. One erase flag covers the whole region, as in the
// real system: if any InvalidateRect of it asked for erasing, all of it is erased.
#include "platform/user/user_state.h"

#include <algorithm>

namespace user {
namespace {

// Beyond this many rectangles the region becomes their bounding box: a paint may then cover
// a little more than was asked, never less.
constexpr std::size_t kMaxRegionRects = 32;
constexpr std::uint64_t kFrameUs = 16667; // presenting at most ~60 times a second

bool is_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT bounds(const std::vector<RECT>& rects) {
    if (rects.empty()) return RECT{};
    RECT b = rects.front();
    for (const RECT& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

void add_rect(std::vector<RECT>& region, const RECT& r) {
    for (const RECT& e : region)
        if (contains(e, r)) return;
    std::erase_if(region, [&](const RECT& e) { return contains(r, e); });
    region.push_back(r);
    if (region.size() > kMaxRegionRects) {
        const RECT b = bounds(region);
        region.assign(1, b);
    }
}

// region minus r: each rectangle that meets r leaves up to four pieces around it.
void subtract_rect(std::vector<RECT>& region, const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& e : region) {
        const RECT i = intersect(e, r);
        if (is_empty(i)) {
            out.push_back(e);
            continue;
        }
        const RECT pieces[] = {
            {e.left, e.top, e.right, i.top},       // above
            {e.left, i.bottom, e.right, e.bottom}, // below
            {e.left, i.top, i.left, i.bottom},     // left
            {i.right, i.top, e.right, i.bottom},   // right
        };
        for (const RECT& p : pieces)
            if (!is_empty(p)) out.push_back(p);
    }
    region = std::move(out);
}

Window* paintable(HWND window) {
    Window* w = find_window(window);
    return w && w->surface ? w : nullptr;
}

} // namespace

bool has_update(const Window& w) {
    return !w.update.empty();
}

void clear_update(Window& w) {
    if (has_update(w)) --queue().invalid_windows;
    w.update.clear();
    w.erase = false;
}

void invalidate(Window& w, const RECT* rect, bool erase) {
    const RECT client{0, 0, w.client_width, w.client_height};
    const RECT r = rect ? intersect(*rect, client) : client;
    if (is_empty(r)) return;
    if (w.iconic) {
        // Painted at the restore.
        add_rect(w.iconic_update, r);
        w.iconic_erase = w.iconic_erase || erase;
        return;
    }
    const bool was_empty = !has_update(w);
    add_rect(w.update, r);
    if (was_empty) ++queue().invalid_windows;
    if (erase) w.erase = true;
}

void present_windows_now() {
    if (Host* h = queue().host) present_windows(true, h->now_us());
}

void present_windows(bool force, std::uint64_t now) {
    QueueState& q = queue();
    Host* h = q.host;
    if (!h) return;
    if (!force && now - q.last_present_us < kFrameUs) return;
    q.last_present_us = now;
    for (Window* w : all_windows()) {
        if (!w->surface || !w->visible || !w->host_window) continue;
        if (is_empty(w->surface->dirty())) continue;
        const RECT dirty = w->surface->take_dirty();
        h->present(w->self, *w->surface, dirty);
    }
}

} // namespace user

using namespace user;

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    Window* w = paintable(window);
    if (!w) return FALSE;
    invalidate(*w, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    Window* w = paintable(window);
    if (!w) return FALSE;
    if (!rect) {
        clear_update(*w);
        return TRUE;
    }
    if (!has_update(*w)) return TRUE;
    subtract_rect(w->update, *rect);
    if (!has_update(*w)) {
        --queue().invalid_windows;
        w->erase = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
    (void)erase;
    const Window* w = paintable(window);
    if (!w) return FALSE;
    const RECT b = bounds(w->update);
    if (rect) *rect = b;
    return is_empty(b) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window) {
    Window* w = paintable(window);
    if (!w) return FALSE;
    if (w->visible && has_update(*w)) SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    Window* w = paintable(window);
    if (!w || !paint) return nullptr;
    std::vector<RECT> region = std::move(w->update);
    const bool erase = w->erase;
    w->update.clear();
    if (!region.empty()) --queue().invalid_windows;
    w->erase = false;
    // An empty region still gives a context, one that draws nothing.
    if (region.empty()) region.push_back(RECT{});
    const HDC dc = CreateSurfaceDC(w->surface.get(), region);
    if (!dc) return nullptr;
    w->paint_dc = dc;
    paint->hdc = dc;
    paint->rcPaint = bounds(region);
    paint->fErase = FALSE;
    if (erase) paint->fErase = SendMessage(window, WM_ERASEBKGND, 0, 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    Window* w = find_window(window);
    if (!paint || !paint->hdc) return FALSE;
    DeleteSurfaceDC(paint->hdc);
    if (w && w->paint_dc == paint->hdc) w->paint_dc = nullptr;
    return TRUE;
}

HDC GetDC(HWND window) {
    Window* w = paintable(window);
    if (!w) return nullptr;
    const RECT client{0, 0, w->client_width, w->client_height};
    return CreateSurfaceDC(w->surface.get(), std::span<const RECT>(&client, 1));
}

int ReleaseDC(HWND window, HDC dc) {
    Window* w = paintable(window);
    if (!w || SurfaceOfDC(dc) != w->surface.get()) return 0;
    return DeleteSurfaceDC(dc) ? 1 : 0;
}
