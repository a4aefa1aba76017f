// region.cpp - sets of pixels as disjoint rectangles: the base clip of a paint context, the
// program's clip, and their intersection with the surface.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

RECT rect_union(const RECT& a, const RECT& b) {
    if (rect_empty(a)) return rect_empty(b) ? RECT{} : b;
    if (rect_empty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Region::Region(const RECT& r) {
    if (!rect_empty(r)) add_disjoint(r);
}

void Region::add_disjoint(const RECT& r) {
    rects_.push_back(r);
    bounds_ = rect_union(bounds_, r);
}

Region Region::union_of(std::span<const RECT> rects) {
    // Each new rectangle joins as the parts of it that no earlier one covers, so the result
    // stays disjoint and every pixel is drawn once however the input overlaps.
    Region out;
    std::vector<RECT> pieces;
    std::vector<RECT> next;
    for (const RECT& in : rects) {
        if (rect_empty(in)) continue;
        pieces.assign(1, in);
        for (const RECT& have : out.rects_) {
            next.clear();
            for (const RECT& p : pieces) {
                const RECT o = rect_intersect(p, have);
                if (rect_empty(o)) {
                    next.push_back(p);
                    continue;
                }
                // p minus o: the band above, the band below, and left and right of o between.
                if (p.top < o.top) next.push_back({p.left, p.top, p.right, o.top});
                if (o.bottom < p.bottom) next.push_back({p.left, o.bottom, p.right, p.bottom});
                if (p.left < o.left) next.push_back({p.left, o.top, o.left, o.bottom});
                if (o.right < p.right) next.push_back({o.right, o.top, p.right, o.bottom});
            }
            pieces.swap(next);
            if (pieces.empty()) break;
        }
        for (const RECT& p : pieces)
            out.add_disjoint(p);
    }
    return out;
}

int Region::complexity() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::intersect(const RECT& r) {
    std::vector<RECT> old;
    old.swap(rects_);
    bounds_ = {};
    for (const RECT& have : old) {
        const RECT o = rect_intersect(have, r);
        if (!rect_empty(o)) add_disjoint(o);
    }
}

Region Region::intersected(const Region& other) const {
    Region out;
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            const RECT o = rect_intersect(a, b);
            if (!rect_empty(o)) out.add_disjoint(o);
        }
    return out;
}

} // namespace gdi
