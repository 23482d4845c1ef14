// WinINet's connection state.
#pragma once

#include <windows.h>

#define INTERNET_CONNECTION_MODEM 0x01
#define INTERNET_CONNECTION_LAN 0x02
#define INTERNET_CONNECTION_OFFLINE 0x20

// Whether the system is connected; the kind of connection in *lpdwFlags.
BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD dwReserved);
