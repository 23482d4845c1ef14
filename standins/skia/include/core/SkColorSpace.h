#pragma once

#include "include/core/SkRefCnt.h"

// A colour space. None is ever made here: images and surfaces have no colour space, and colours
// are taken as they are.
class SkColorSpace : public SkRefCnt
{
private:
  SkColorSpace() = default;
};
