// D3DX matrix helpers: row vectors, the orthographic projection and the multiply order.
#include "platform/d3dx9/d3dx9.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Point {
    float x, y, z;
};

// Multiplies the row vector [x y z 1] by m, so the translation comes from the fourth row. The
// result is divided by w, taken from the fourth column.
Point Apply(const D3DXMATRIX& m, Point p)
{
    // For affine matrices the fourth column is (0, 0, 0, 1), so w is 1 and the division changes
    // nothing.
    const float w = p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44;
    return {(p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41) / w,
            (p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42) / w,
            (p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43) / w};
}

void ExpectPoint(Point got, Point want)
{
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.z, want.z, 1e-5);
}

TEST(D3DX9Matrix, OrthoLHMapsTheViewOntoTheUnitCube)
{
    D3DXMATRIX m;
    // D3DXMatrixOrthoLH returns its output pointer. A width of 1024 and height of 768 give x / 512
    // and y / 384. Near 1 and far 10 give z as (z - 1) / 9, so z = 5.5 maps to 0.5.
    EXPECT_EQ(D3DXMatrixOrthoLH(&m, 1024, 768, 1, 10), &m);
    ExpectPoint(Apply(m, {-512, 384, 1}), {-1, 1, 0});
    ExpectPoint(Apply(m, {512, -384, 10}), {1, -1, 1});
    ExpectPoint(Apply(m, {0, 0, 5.5f}), {0, 0, 0.5f});
}

TEST(D3DX9Matrix, TranslationScalingRotationAndIdentity)
{
    D3DXMATRIX t, s, r, i;
    D3DXMatrixTranslation(&t, 3, -4, 5);
    D3DXMatrixScaling(&s, 2, 3, 4);
    D3DXMatrixRotationZ(&r, 1.5707963f);
    D3DXMatrixIdentity(&i);
    ExpectPoint(Apply(t, {1, 1, 1}), {4, -3, 6});
    EXPECT_EQ(t._41, 3.0f); // translation in the fourth row
    ExpectPoint(Apply(s, {1, 1, 1}), {2, 3, 4});
    // A rotation of about pi / 2 around Z takes (1, 0, 0) to (0, 1, 0) within the 1e-5 tolerance.
    ExpectPoint(Apply(r, {1, 0, 0}), {0, 1, 0});
    ExpectPoint(Apply(i, {7, 8, 9}), {7, 8, 9});
}

TEST(D3DX9Matrix, ProductAppliesTheLeftMatrixFirst)
{
    D3DXMATRIX scale, move;
    D3DXMatrixScaling(&scale, 2, 2, 1);
    D3DXMatrixTranslation(&move, 10, 0, 0);
    // scale * move scales first: (1, 1) becomes (2, 2), then (12, 2). move * scale moves first:
    // (1, 1) becomes (11, 1), then (22, 2).
    ExpectPoint(Apply(scale * move, {1, 1, 0}), {12, 2, 0});
    ExpectPoint(Apply(move * scale, {1, 1, 0}), {22, 2, 0});
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &scale, &move);
    ExpectPoint(Apply(out, {1, 1, 0}), {12, 2, 0});
    D3DXMatrixMultiply(&scale, &scale, &move); // the output may be an input
    ExpectPoint(Apply(scale, {1, 1, 0}), {12, 2, 0});
}

TEST(D3DX9Version, OnlyTheServedVersionsPass)
{
    EXPECT_TRUE(D3DXCheckVersion(D3D_SDK_VERSION, D3DX_SDK_VERSION));
    // A wrong D3DX version and a wrong D3D version are each rejected on their own.
    EXPECT_FALSE(D3DXCheckVersion(D3D_SDK_VERSION, 20));
    EXPECT_FALSE(D3DXCheckVersion(32, D3DX_SDK_VERSION));
}

} // namespace
