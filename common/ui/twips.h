#pragma once

// Window measures are kept in twips (1/1440 inch) and shown in pixels.
namespace lumora::ui {

// pixels = twips × logical DPI / 1440, rounded to the nearest pixel (halves
// away from zero).
int twipsToPixels(double twips, double dpi);
// The inverse, rounded to the nearest twip; 0 for a DPI that is not positive.
int pixelsToTwips(double pixels, double dpi);

}  // namespace lumora::ui
