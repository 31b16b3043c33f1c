#pragma once

// Window measures are kept in twips (1/1440 inch) and shown in pixels.
namespace lumora::ui {

// pixels = twips × logical DPI / 1440, rounded to the nearest pixel.
int twipsToPixels(double twips, double dpi);
// The inverse, rounded to the nearest twip.
int pixelsToTwips(double pixels, double dpi);

}  // namespace lumora::ui
