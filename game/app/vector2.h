// CVector2: the two-dimensional float vector of positions, velocities and directions.
#pragma once

class CVector2 {
public:
    float x;
    float y;

    // (0, 0).
    CVector2();
    CVector2(float x, float y);

    // The Euclidean length.
    float Length() const;
    // Scales the vector to length 1; a vector of length 0 becomes (1, 0).
    void Normalize();
    // Scales the vector to length l; a vector of length 0 becomes (l, 0).
    void SetLength(float l);

    CVector2 operator+(const CVector2& o) const;
    CVector2 operator-(const CVector2& o) const;
    CVector2& operator+=(const CVector2& o);
    CVector2 operator*(float s) const;
    // Exact comparison of both components; NaN never compares equal.
    bool operator==(const CVector2& o) const;

    static float Dot(const CVector2& a, const CVector2& b);
    // Reflects v in place about the unit normal n (n is not normalised here).
    static void Reflect(CVector2& v, const CVector2& n);
};
