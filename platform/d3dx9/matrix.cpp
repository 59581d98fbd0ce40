// D3DX matrix helpers (row vectors: a point is transformed as p x M) and the version check.
#include "platform/d3dx9/d3dx9.h"

#include "platform/d3d9/faults.h"

#include <cmath>

// Arguments fill the matrix row by row, _ij being row i, column j.
D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22,
                       float m23, float m24, float m31, float m32, float m33, float m34,
                       float m41, float m42, float m43, float m44)
{
    _11 = m11, _12 = m12, _13 = m13, _14 = m14;
    _21 = m21, _22 = m22, _23 = m23, _24 = m24;
    _31 = m31, _32 = m32, _33 = m33, _34 = m34;
    _41 = m41, _42 = m42, _43 = m43, _44 = m44;
}

// The result applies this matrix first and right second.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& right) const
{
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, this, &right);
    return out;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& right)
{
    D3DXMatrixMultiply(this, this, &right);
    return *this;
}

D3DXMATRIX* WINAPI D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Depth zn maps to 0 and zf to 1: zn/(zf-zn) + zn/(zn-zf) = 0. With w = 800, x = 400 maps to 1.
D3DXMATRIX* WINAPI D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf)
{
    *out = D3DXMATRIX(2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1 / (zf - zn), 0, 0, 0,
                      zn / (zn - zf), 1);
    return out;
}

// The offset sits in the fourth row, because points are row vectors multiplied on the left.
D3DXMATRIX* WINAPI D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz)
{
    *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}

// With c = 0 and s = 1 (a quarter turn), the row vector (1,0) becomes (c,s) = (0,1), which is
// counter-clockwise.
D3DXMATRIX* WINAPI D3DXMatrixRotationZ(D3DXMATRIX* out, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* WINAPI D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // Writing straight into out would overwrite inputs still being read when out is a or b, as it
    // is in operator*=.
    D3DXMATRIX r; // a or b may be out
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a->m[i][0] * b->m[0][j] + a->m[i][1] * b->m[1][j] +
                        a->m[i][2] * b->m[2][j] + a->m[i][3] * b->m[3][j];
    *out = r;
    return out;
}

BOOL WINAPI D3DXCheckVersion(UINT d3dSdkVersion, UINT d3dxSdkVersion)
{
    // The test fault switch makes the check fail before any comparison.
    if (d3d9impl::ShouldFail(d3d9test::Fault::D3DXCheckVersion)) return FALSE;
    return d3dSdkVersion == D3D_SDK_VERSION && d3dxSdkVersion == D3DX_SDK_VERSION;
}
