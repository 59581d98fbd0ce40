// CVector2: normalisation and length setting of zero vectors, reflection, exact equality.
#include "game/app/vector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The zero vector normalises to (1, 0) rather than dividing by zero. (3, 4) has length 5 and
// becomes (0.6, 0.8).
TEST(Vector2, NormalizeGivesUnitLengthAndTurnsZeroIntoPlusX)
{
    struct Case {
        CVector2 in, out;
    } const cases[] = {
        {{0, 0}, {1, 0}},
        {{0, -3}, {0, -1}},
        {{3, 4}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        CVector2 v = c.in;
        v.Normalize();
        EXPECT_FLOAT_EQ(v.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(v.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

// (3, 4) already has length 5 and keeps its components. The zero vector gets its length along +x.
TEST(Vector2, SetLengthScalesAndTurnsZeroIntoPlusX)
{
    CVector2 zero;
    zero.SetLength(5);
    EXPECT_EQ(zero, CVector2(5, 0));

    CVector2 v(3, 4);
    v.SetLength(5);
    EXPECT_FLOAT_EQ(v.x, 3);
    EXPECT_FLOAT_EQ(v.y, 4);

    v.SetLength(10);
    EXPECT_FLOAT_EQ(v.Length(), 10);
}

// The part along the normal flips sign: (1, -1) about (0, 1) gives (1, 1), and (2, 3) about (1, 0)
// gives (-2, 3).
TEST(Vector2, ReflectMirrorsAboutTheNormal)
{
    CVector2 v(1, -1);
    CVector2::Reflect(v, CVector2(0, 1));
    EXPECT_EQ(v, CVector2(1, 1));

    CVector2 w(2, 3);
    CVector2::Reflect(w, CVector2(1, 0));
    EXPECT_EQ(w, CVector2(-2, 3));
}

TEST(Vector2, ArithmeticAndExactEquality)
{
    CVector2 a(1, 2);
    CVector2 b(0.5f, -4);
    EXPECT_EQ(a + b, CVector2(1.5f, -2));
    EXPECT_EQ(a - b, CVector2(0.5f, 6));
    EXPECT_EQ(a * 3, CVector2(3, 6));
    // 1 × 0.5 + 2 × -4 = -7.5.
    EXPECT_FLOAT_EQ(CVector2::Dot(a, b), -7.5f);
    CVector2 c = a;
    (c += b) += b;
    EXPECT_EQ(c, CVector2(2, -6));

    EXPECT_TRUE(CVector2(1, 2) == CVector2(1, 2));
    EXPECT_FALSE(CVector2(1, 2) == CVector2(1, 2.5f));
    float nan = std::numeric_limits<float>::quiet_NaN();
    // Equality compares floats exactly, so NaN never equals itself.
    EXPECT_FALSE(CVector2(nan, 0) == CVector2(nan, 0));
}
