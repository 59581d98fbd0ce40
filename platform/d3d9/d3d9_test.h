// What tests use to look into the Direct3D 9 and D3DX9 stand-ins: the back buffer's pixels,
// a lost device on demand, and faults that make creation fail. Not used by the game.
#pragma once

#include "platform/d3d9/d3d9.h"

#include <cstdint>
#include <string>
#include <vector>

namespace d3d9test {

enum class Fault {
    Direct3DCreate9,  // returns NULL
    CreateDevice,     // returns D3DERR_NOTAVAILABLE
    D3DXCheckVersion, // returns FALSE
    D3DXCreateFont,   // returns E_FAIL
};

// Makes the next `calls` calls of the operation fail (-1: every call until cleared).
void FailNext(Fault fault, int calls = -1);
// Clears every fault.
void ClearFaults();

// The back buffer as 0xFFRRGGBB pixels, row by row, with its size; empty when the device is
// not one of this layer's.
std::vector<uint32_t> ReadBackBuffer(IDirect3DDevice9* device, int* width, int* height);
// Writes the back buffer as an RGB PNG file. False when it cannot be written.
bool SaveBackBufferPng(IDirect3DDevice9* device, const std::string& path);

// The next TestCooperativeLevel reports D3DERR_DEVICELOST, later ones
// D3DERR_DEVICENOTRESET until Reset succeeds.
void SimulateDeviceLoss(IDirect3DDevice9* device);

} // namespace d3d9test
