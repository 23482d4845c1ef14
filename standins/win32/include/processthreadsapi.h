// Threads of the Windows stand-in: CreateThread and GetExitCodeThread; a thread
// handle is waited for with WaitForSingleObject and closed with CloseHandle.
// Included on its own, after <windows.h>.
#pragma once

#include <windows.h>
#include <synchapi.h>

#define STILL_ACTIVE 259L
#define CREATE_SUSPENDED 0x00000004
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000

// A thread's entry: answers its exit code.
using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID lpThreadParameter);

// Starts a thread running lpStartAddress(lpParameter); answers its handle (null on
// failure) and its id in *lpThreadId. Suspended creation is not supported
// (ERROR_INVALID_PARAMETER); stack sizes are left to the system.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                    LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                    LPDWORD lpThreadId);
// The thread's exit code, or STILL_ACTIVE while it runs.
BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

// The calling process's id.
DWORD GetCurrentProcessId();
