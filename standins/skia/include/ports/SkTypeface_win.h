#pragma once

#include "include/core/SkFontMgr.h"

struct IDWriteFactory;
struct IDWriteFontCollection;

// The Windows font manager. Only typefaces from font bytes are made here: the factory and the
// collection are not used (pass null).
sk_sp<SkFontMgr> SkFontMgr_New_DirectWrite(IDWriteFactory* factory = nullptr,
                                           IDWriteFontCollection* collection = nullptr);
