// CVector2: length, normalisation, dot product and reflection.
#include "game/app/vector2.h"

#include <cmath>

CVector2::CVector2() : x(0.0f), y(0.0f) {}

CVector2::CVector2(float x_, float y_) : x(x_), y(y_) {}

float CVector2::Length() const
{
    return std::sqrt(x * x + y * y);
}

void CVector2::Normalize()
{
    // Multiplies by the reciprocal of the length: (3, 4) has length 5, so k is 0.2, giving (0.6,
    // 0.8).
    float len = Length();
    if (len <= 0.0f) {
        x = 1.0f;
        y = 0.0f;
        return;
    }
    float k = 1.0f / len;
    x = k * x;
    y = k * y;
}

void CVector2::SetLength(float l)
{
    float len = Length();
    if (len <= 0.0f) {
        x = l;
        y = 0.0f;
        return;
    }
    // The same scaling, times l: (3, 4) with l 10 gives k 0.2 and then (6, 8).
    float k = 1.0f / len;
    x = k * x * l;
    y = k * l * y;
}

CVector2 CVector2::operator+(const CVector2& o) const
{
    return CVector2(x + o.x, y + o.y);
}

CVector2 CVector2::operator-(const CVector2& o) const
{
    return CVector2(x - o.x, y - o.y);
}

CVector2& CVector2::operator+=(const CVector2& o)
{
    x += o.x;
    y += o.y;
    return *this;
}

CVector2 CVector2::operator*(float s) const
{
    return CVector2(x * s, y * s);
}

bool CVector2::operator==(const CVector2& o) const
{
    return x == o.x && y == o.y;
}

float CVector2::Dot(const CVector2& a, const CVector2& b)
{
    return a.x * b.x + a.y * b.y;
}

void CVector2::Reflect(CVector2& v, const CVector2& n)
{
    // Computes v minus twice (v·n) n: v (1, -1) about n (0, 1) gives d -1 and then (1, 1), with
    // only the y component flipped.
    float d = v.x * n.x + v.y * n.y;
    v.x = v.x - d * n.x - d * n.x;
    v.y = v.y - d * n.y - d * n.y;
}
