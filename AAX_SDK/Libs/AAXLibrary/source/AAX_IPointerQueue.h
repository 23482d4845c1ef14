#pragma once

#include "AAX_IContainer.h"

// A queue of pointers to T that never owns them.
template <class T>
class AAX_IPointerQueue : public AAX_IContainer
{
public:
  // Empties every slot; the indices stay.
  virtual void Clear() = 0;
  // Adds an item.
  virtual EStatus Push(T* item) = 0;
  // Takes the next item, or null.
  virtual T* Pop() = 0;
  // The next item without taking it, or null.
  virtual T* Peek() const = 0;
};
