#pragma once

class wxBitmap;

/// The 64 x 64 pictures of the delivery choices: a white glyph inside a light
/// ring on a dark round field, transparent around it. Each is drawn once, on
/// first use, and shared. GUI thread.
const wxBitmap& SmsBitmap();
const wxBitmap& WhatsAppBitmap();
const wxBitmap& AuthenticatorAppBitmap();
