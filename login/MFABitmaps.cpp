/*
 * Draws three round icons in memory. Each public function hands its glyph routine to Draw, which
 * prepares a transparent image, paints the field and ring, lets the routine add its shape and
 * converts the result to a bitmap.
 */
#include "login/MFABitmaps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

namespace
{
// The glyphs use fixed coordinates around the centre (32, 32), so changing this size alone would
// not scale them.
constexpr int kSize = 64;

/// The round field and ring, then `glyph` in white.
wxBitmap Draw(const std::function<void(wxGraphicsContext&)>& glyph)
{
    wxImage image(kSize, kSize);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), kSize * kSize, static_cast<unsigned char>(0));
    {
        // The context writes its drawing back to the image when destroyed, so this block must
        // close before the image is converted.
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        gc->SetBrush(wxBrush(wxColour(33, 47, 71)));
        gc->SetPen(wxPen(wxColour(150, 190, 230), 3));
        // The pen is 3 wide and reaches 1.5 beyond the outline, so the ring spans 1 to 63 and is
        // not clipped.
        gc->DrawEllipse(2.5, 2.5, kSize - 5, kSize - 5);
        gc->SetPen(wxPen(*wxWHITE, 3));
        gc->SetBrush(*wxWHITE_BRUSH);
        glyph(*gc);
    }
    return wxBitmap(image);
}

void SpeechBubble(wxGraphicsContext& gc)
{
    gc.DrawRoundedRectangle(17, 19, 30, 20, 5);
    wxGraphicsPath tail = gc.CreatePath();
    // The tail starts at y = 37, inside the bubble that ends at 39, so no gap shows between them.
    tail.MoveToPoint(23, 37);
    tail.AddLineToPoint(21, 46);
    tail.AddLineToPoint(31, 38);
    tail.CloseSubpath();
    gc.FillPath(tail);
}

void PhoneInBubble(wxGraphicsContext& gc)
{
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxGraphicsPath bubble = gc.CreatePath();
    // Sweeps 324 degrees, from 129.6 to 453.6, and leaves a gap at the lower left (y grows
    // downwards) that the lines to (17, 47) and back close as a tail.
    bubble.AddArc(32, 31, 14, M_PI * 0.72, M_PI * 0.62 + 2 * M_PI * 0.95, true);
    bubble.AddLineToPoint(17, 47);
    bubble.CloseSubpath();
    gc.StrokePath(bubble);
    // The handset: two ear pieces joined by a curved grip.
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.SetPen(wxPen(*wxWHITE, 4));
    wxGraphicsPath grip = gc.CreatePath();
    grip.AddArc(32, 31, 7, M_PI * 0.75, M_PI * 1.75, false);
    gc.StrokePath(grip);
    gc.DrawEllipse(24, 32, 5, 5);
    gc.DrawEllipse(34, 22, 5, 5);
}

void Asterisk(wxGraphicsContext& gc)
{
    gc.SetPen(wxPen(*wxWHITE, 5, wxPENSTYLE_SOLID));
    for (int arm = 0; arm < 3; ++arm)
    {
        // The angles are 90, 150 and 210 degrees. Each stroke passes through the centre, so three
        // of them give six arms 60 degrees apart; the first runs from (32, 18) to (32, 46).
        const double angle = M_PI / 2 + arm * M_PI / 3;
        const double dx = 14 * std::cos(angle);
        const double dy = 14 * std::sin(angle);
        gc.StrokeLine(32 - dx, 32 - dy, 32 + dx, 32 + dy);
    }
}
} // namespace

const wxBitmap& SmsBitmap()
{
    // A local static delays drawing until the first call; at namespace scope it would run before
    // wxWidgets is initialised.
    static const wxBitmap bitmap = Draw(SpeechBubble);
    return bitmap;
}

const wxBitmap& WhatsAppBitmap()
{
    static const wxBitmap bitmap = Draw(PhoneInBubble);
    return bitmap;
}

const wxBitmap& AuthenticatorAppBitmap()
{
    static const wxBitmap bitmap = Draw(Asterisk);
    return bitmap;
}
