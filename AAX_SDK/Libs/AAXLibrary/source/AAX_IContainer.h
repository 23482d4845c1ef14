#pragma once

// The base of the library's containers, with their operation statuses.
class AAX_IContainer
{
public:
  // Statuses of container operations.
  enum EStatus
  {
    eStatus_Success = 0,    // done
    eStatus_Overflow = 1,   // no room: the slot is still occupied
    eStatus_Unsupported = 4 // the item cannot be stored (a null item)
  };

  virtual ~AAX_IContainer() = default;
};
