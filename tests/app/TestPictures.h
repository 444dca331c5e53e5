#pragma once

#include <string>
#include <vector>

#include <wx/animdecod.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>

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
