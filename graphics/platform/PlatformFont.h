#pragma once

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
  // True for a font of the system.
  bool IsSystem() const { return mSystem; }

private:
  bool mSystem;
};

} // namespace iplug::igraphics
