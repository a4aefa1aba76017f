// host_style.h - the style the Qt host installs: the platform's own, with a start-up cost
// taken out.
#pragma once

class QStyle;

namespace kulmera::qt {

// A new style for QApplication::setStyle (which takes it over): the default style, drawing
// alike, whose menu-bar overflow icons are read only when first drawn.
QStyle* NewHostStyle();

} // namespace kulmera::qt
