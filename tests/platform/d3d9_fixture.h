// A headless Direct3D device for the tests, set up the way the game sets up its own, with a
// temporary folder for image files and a quad drawn the way the game draws its sprites.
#pragma once

#include "d3dx9_images.h"

#include "platform/d3d9/d3d9_test.h"
#include "platform/d3dx9/d3dx9.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace d3dtest {

struct Vertex {
    float x, y, z;
    DWORD colour;
    float u, v;
};

class DeviceTest : public ::testing::Test {
protected:
    // Back-buffer size; a derived fixture may change it before SetUp.
    int width_ = 64;
    int height_ = 48;

    void SetUp() override;
    void TearDown() override;
    // The game's transforms (orthographic projection, identity view and world), stream, vertex
    // format and blending states.
    void ApplyStates();

    // Path of a file in the test's temporary folder.
    std::string File(const std::string& name) const;
    // A texture loaded through an RGBA PNG file of the pixels (0xAARRGGBB, row by row).
    IDirect3DTexture9* Texture(int width, int height, const std::vector<uint32_t>& argb);
    // Writes the quad (0,0) (w,0) (w,-h) (0,-h) with the texture coordinates (u0,v0) at the
    // top left and (u1,v1) at the bottom right, and places its top-left corner on back-buffer
    // pixel (x, y) through the world transform; then draws it. Call inside a scene.
    void Quad(IDirect3DTexture9* texture, float x, float y, float w, float h, float u0, float v0,
              float u1, float v1);
    // Runs draw between BeginScene and EndScene.
    void Scene(const std::function<void()>& draw);
    std::vector<uint32_t> Pixels();
    uint32_t Pixel(int x, int y);

    std::filesystem::path dir_;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    IDirect3DVertexBuffer9* quad_ = nullptr;
    D3DPRESENT_PARAMETERS parameters_{};
    std::vector<IDirect3DTexture9*> textures_;
};

// A texture of distinct opaque colours: texel (x, y) is TexelColour(x, y).
uint32_t TexelColour(int x, int y);
std::vector<uint32_t> TexelPattern(int width, int height);

} // namespace d3dtest
