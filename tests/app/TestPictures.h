#pragma once

#include <string>
#include <vector>

#include <wx/animdecod.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

/// Pure colours the tests paint pictures in and read back from the screen.
inline const wxColour Red(255, 0, 0);
inline const wxColour Green(0, 255, 0);
inline const wxColour Blue(0, 0, 255);

/// Writes a picture of one colour as PNG (parent folders created).
void WriteSolidPng(const std::string& path, const wxSize& size, const wxColour& colour);

/// One frame of a test GIF: a colour, optionally with its left half transparent.
struct GifFrame
{
    wxColour Colour;
    bool TransparentLeft = false;
    wxAnimationDisposal Disposal = wxANIM_UNSPECIFIED;
};

/// Writes an animated GIF of `size`, the frames `delayMs` apart.
void WriteGif(const std::string& path, const wxSize& size, const std::vector<GifFrame>& frames, int delayMs);
