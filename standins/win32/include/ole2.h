// OLE drag and drop. OleInitialize and OleUninitialize are in <windows.h>.
#pragma once

#include <oleidl.h>

// Registers a window's drop target (it is AddRef'ed); needs OLE on the calling thread.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
// Removes a window's drop target (it is Released).
HRESULT RevokeDragDrop(HWND hwnd);
// Runs a modal drag of the data; answers DRAGDROP_S_DROP or DRAGDROP_S_CANCEL with the effect.
HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect);
