#pragma once
// The shared widgets' reach into what is built above them: the tutorial's
// keys on frame close buttons, the quality colours of the render-texture
// atlas's labels, the cards in item tips, and the GM banners' count.
namespace widget_wiring {

void Install();

}  // namespace widget_wiring
