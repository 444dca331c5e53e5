#include "TestPictures.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <wx/anidecod.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/palette.h>
#include <wx/wfstream.h>

namespace
{
void CreateParent(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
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
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(Solid(size, colour).SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
}

void WriteSolidGif(const std::string& path, const wxSize& size, const std::vector<wxColour>& frames,
                   int delayMs)
{
    CreateParent(path);
    wxImageArray images;
    for (const wxColour& colour : frames)
    {
        // GIF frames are paletted, and a GIF colour table has at least two entries.
        const unsigned char red[] = {colour.Red(), colour.Red()};
        const unsigned char green[] = {colour.Green(), colour.Green()};
        const unsigned char blue[] = {colour.Blue(), colour.Blue()};
        wxImage image = Solid(size, colour);
        image.SetPalette(wxPalette(2, red, green, blue));
        images.Add(image);
    }
    wxFileOutputStream out(path);
    ASSERT_TRUE(out.IsOk()) << path;
    wxGIFHandler gif;
    ASSERT_TRUE(gif.SaveAnimation(images, &out, false, delayMs)) << path;
}
