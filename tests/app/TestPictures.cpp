/*
 * Writes the solid-colour PNGs and animated GIFs that tests load, creating parent folders first. A
 * GIF is made in two passes: wxWidgets encodes the frames to disk, then the file is read back,
 * patched with each frame's disposal and rewritten. Failures are gtest assertions, which return
 * only from the writer itself, so a caller carries on unless it checks.
 */
#include "tests/app/TestPictures.h"

#include <cstddef>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/anidecod.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/palette.h>
#include <wx/wfstream.h>

#include "tests/support/TempWorkDir.h"

namespace
{
void CreateParent(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder.
    if (!parent.empty())
        std::filesystem::create_directories(parent);
}

wxImage Solid(const wxSize& size, const wxColour& colour)
{
    wxImage image(size);
    image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    return image;
}
} // namespace

void WriteSolidPng(const std::string& path, const wxSize& size, const wxColour& colour)
{
    CreateParent(path);
    // Registered once per process; wxImage owns the handler and deletes it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(Solid(size, colour).SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
}

void WriteGif(const std::string& path, const wxSize& size, const std::vector<GifFrame>& frames, int delayMs)
{
    CreateParent(path);
    // The mask colour of transparent halves; no frame uses it otherwise.
    const wxColour hole(255, 0, 255);
    wxImageArray images;
    for (const GifFrame& frame : frames)
    {
        const unsigned char red[] = {frame.Colour.Red(), hole.Red()};
        const unsigned char green[] = {frame.Colour.Green(), hole.Green()};
        const unsigned char blue[] = {frame.Colour.Blue(), hole.Blue()};
        wxImage image = Solid(size, frame.Colour);
        if (frame.TransparentLeft)
        {
            // Integer division: a width of 5 clears 2 columns.
            image.SetRGB(wxRect(0, 0, size.GetWidth() / 2, size.GetHeight()), hole.Red(), hole.Green(),
                         hole.Blue());
            image.SetMaskColour(hole.Red(), hole.Green(), hole.Blue());
        }
        // The GIF encoder needs a palette holding every colour the frame uses.
        image.SetPalette(wxPalette(2, red, green, blue));
        images.Add(image);
    }
    {
        // The block closes the stream, so the bytes are on disk before being read back.
        wxFileOutputStream out(path);
        ASSERT_TRUE(out.IsOk()) << path;
        wxGIFHandler gif;
        ASSERT_TRUE(gif.SaveAnimation(images, &out, false, delayMs)) << path;
    }

    // The writer leaves every disposal unspecified: set it in each frame's
    // graphic control extension (21 F9 04, then the packed byte).
    std::string bytes = ReadFileBytes(path);
    std::size_t at = 0;
    for (const GifFrame& frame : frames)
    {
        at = bytes.find(std::string("\x21\xF9\x04", 3), at);
        ASSERT_NE(at, std::string::npos) << path;
        char& packed = bytes[at + 3];
        // Disposal sits in bits 2 to 4, one above wxWidgets' value: wxANIM_TOBACKGROUND, 1,
        // becomes 2 and sets 0x08.
        packed = static_cast<char>((packed & ~0x1C) | (static_cast<int>(frame.Disposal) + 1) << 2);
        at += 4;
    }
    WriteFileBytes(path, bytes);
}
