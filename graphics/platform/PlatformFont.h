#pragma once

#include "backend/FontFaceData.h"

#include <memory>

namespace iplug::igraphics
{

// A font the platform made for the editor; the backend and the text-entry cache copy what they keep of it.
class PlatformFont
{
public:
  // A font, system-installed or not.
  explicit PlatformFont(bool isSystem) : mSystem(isSystem) {}
  virtual ~PlatformFont() = default;
  PlatformFont(const PlatformFont&) = delete;
  PlatformFont& operator=(const PlatformFont&) = delete;

  // The platform's handle of the font; none in the base.
  virtual void* GetFontHandle() const { return nullptr; }
  // The font's bytes with the face it stands for; the base answers empty data (no bytes, face -1).
  virtual std::unique_ptr<FontFaceData> GetFontData() const { return std::make_unique<FontFaceData>(); }
  // True for a font of the system.
  bool IsSystem() const { return mSystem; }

private:
  bool mSystem;
};

} // namespace iplug::igraphics
