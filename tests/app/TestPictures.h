#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

/// Writes a picture of one colour as PNG (parent folders created).
void WriteSolidPng(const std::string& path, const wxSize& size, const wxColour& colour);
/// Writes an animated GIF of `size` with one frame of each colour, `delayMs` apart.
void WriteSolidGif(const std::string& path, const wxSize& size, const std::vector<wxColour>& frames,
                   int delayMs);
