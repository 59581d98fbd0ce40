// The colonel's sheets: an officer in an olive uniform and peaked cap who hovers on jet boots,
// with a power cell on his back; his mechanical attack arm; the ball he bounces in the duel.
#include "art_colonel.h"

#include "art_common.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace makeworld {
namespace {

using namespace colonel;

struct Point {
    int x, y;
};

enum class Pose { Flying, Diving, Struck, Sinking };

constexpr Argb kOutline = 0xFF1E2410;
constexpr Argb kSkin = 0xFFE8A880;
constexpr Argb kSkinShade = 0xFFC88A66;
constexpr Argb kHair = 0xFFC8C8C0;
constexpr Argb kMoustache = 0xFFD8D8D0;
constexpr Argb kVisor = 0xFF2C2418;
constexpr Argb kGold = kCapBand;
constexpr Argb kBelt = 0xFF5C4024;
constexpr Argb kBoot = 0xFF2E2824;
constexpr Argb kSteel = 0xFF4C545E;
constexpr Argb kSteelLight = 0xFF6C7682;
constexpr Argb kNozzle = 0xFF7C848E;
constexpr Argb kFlameOuter = 0xFF78B8FF;
constexpr Argb kFlameCore = 0xFFE8F4FF;
constexpr Argb kSmoke = 0xFF9A9A96;
constexpr Argb kSoot = 0xFF4A3C2C;
constexpr Argb kArmJoint = 0xFF3E4A22;

// Even-odd scanline fill of a closed polygon.
void FillPolygon(Raster& img, const std::vector<Point>& p, Argb c)
{
    if (p.size() < 3)
        return;
    int top = p[0].y, bottom = p[0].y;
    for (const Point& q : p)
        top = std::min(top, q.y), bottom = std::max(bottom, q.y);
    for (int y = top; y <= bottom; ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < p.size(); ++i) {
            const Point& a = p[i];
            const Point& b = p[(i + 1) % p.size()];
            if ((a.y <= sy) != (b.y <= sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::lround(xs[i])); x < std::lround(xs[i + 1]); ++x)
                img.Set(x, y, c);
    }
}

// A limb of two segments, drawn with a darker rim so that it stands out from the body.
void Limb(Raster& img, Point a, Point b, Point c, int thickness, Argb fill, Argb rim)
{
    img.Line(a.x, a.y, b.x, b.y, rim, thickness + 4);
    img.Line(b.x, b.y, c.x, c.y, rim, thickness + 4);
    img.Line(a.x, a.y, b.x, b.y, fill, thickness);
    img.Line(b.x, b.y, c.x, c.y, fill, thickness);
}

// Every clear pixel next to a drawn one becomes the outline: one dark edge round the figure.
void Outline(Raster& img, Argb c)
{
    const Raster before = img;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (before.Get(x, y) != kClear)
                continue;
            const bool edge = before.Get(x - 1, y) != kClear || before.Get(x + 1, y) != kClear ||
                              before.Get(x, y - 1) != kClear || before.Get(x, y + 1) != kClear;
            if (edge)
                img.Set(x, y, c);
        }
}

struct Look {
    Argb cloth;
    Argb dark;  // the far leg, folds and rims
    Argb light; // the lit top of his cap and shoulders
};

Look LookOf(Pose pose)
{
    const Argb cloth = pose == Pose::Struck ? kStruck : pose == Pose::Sinking ? kScorched : kUniform;
    const double fold = pose == Pose::Struck ? 0.86 : 0.74;
    return {cloth, Shade(cloth, fold), pose == Pose::Struck ? cloth : Shade(cloth, 1.2)};
}

// A boot on its jet: the boot at the ankle, the nozzle under it, and what comes out of it.
void JetBoot(Raster& img, Point ankle, Pose pose)
{
    const int x = ankle.x, y = ankle.y;
    // The nozzle's bell, its throat where the sparks leave it.
    FillPolygon(img, {{x - 8, y + 10}, {x + 8, y + 10}, {x + 14, y + 36}, {x - 14, y + 36}}, kNozzle);
    img.FillRect(x - 14, y + 33, 28, 3, kSteel);
    img.FillRect(x - 8, y + 10, 16, 3, kSteel);
    // The boot, its toe to the west.
    img.FillRect(x - 16, y - 10, 34, 22, kBoot);
    FillPolygon(img, {{x - 16, y - 2}, {x - 30, y + 4}, {x - 30, y + 12}, {x - 16, y + 12}}, kBoot);
    img.FillRect(x - 30, y + 10, 48, 3, 0xFF4A403A);
    if (pose == Pose::Sinking) {
        // Out of fuel: a puff of smoke instead of a flame.
        img.FillCircle(x - 4, y + 44, 6, kSmoke);
        img.FillCircle(x + 6, y + 50, 5, Shade(kSmoke, 0.85));
        return;
    }
    const int length = pose == Pose::Diving ? 24 : pose == Pose::Struck ? 12 : 18;
    FillPolygon(img, {{x - 11, y + 36}, {x + 11, y + 36}, {x, y + 36 + length}}, kFlameOuter);
    FillPolygon(img, {{x - 5, y + 36}, {x + 5, y + 36}, {x, y + 30 + length}}, kFlameCore);
}

// The power cell on his back: the spot the hand must strike while he grips the hero. The
// game looks for the hand 64 to 118 pixels east of his origin and 220 to 310 above it, which
// on this west-facing sheet is his back, x 192 and on, y 202 to 292.
void PowerCell(Raster& img, Pose pose)
{
    // The pack on its straps.
    img.Line(178, 200, 138, 190, Shade(LookOf(pose).cloth, 0.6), 7);
    img.FillRect(176, 196, 30, 106, kSteel);
    img.FillCircle(191, 198, 14, kSteel);
    img.FillRect(176, 296, 30, 8, Shade(kSteel, 0.8));
    const int x = 184, y = 212, w = 22, h = 72;
    switch (pose) {
    case Pose::Flying: // shut: a plate with four rivets
        img.FillRect(x, y, w, h, kSteelLight);
        for (int ry : {y + 5, y + h - 6})
            for (int rx : {x + 4, x + w - 5})
                img.FillCircle(rx, ry, 2, kSteel);
        break;
    case Pose::Diving: // open and glowing
        img.FillRect(x, y, w, h, kWeakSpot);
        img.FillRect(x + 7, y + 6, 8, h - 12, 0xFFC8FCFF);
        for (int ry : {y + 12, y + 36, y + 60})
            img.Line(x + w, ry, x + w + 8, ry + (ry - y - 36) / 6, kWeakSpot, 3);
        break;
    case Pose::Struck: // the cell cracked, a burst where the hand came down
        img.FillRect(x, y, w, h, Shade(kWeakSpot, 0.7));
        img.Line(x + 4, y + 8, x + 14, y + 30, kOutline, 2);
        img.Line(x + 14, y + 30, x + 6, y + 48, kOutline, 2);
        img.Line(x + 6, y + 48, x + 16, y + 66, kOutline, 2);
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            img.Line(x + w / 2, y + h / 2, x + w / 2 + static_cast<int>(18 * std::cos(a)),
                     y + h / 2 + static_cast<int>(18 * std::sin(a)), 0xFFFFF4B0, 3);
        }
        break;
    case Pose::Sinking: // burnt out
        img.FillRect(x, y, w, h, 0xFF284A52);
        img.Line(x + 3, y + 10, x + 18, y + 60, 0xFF1A2E34, 3);
        break;
    }
}

void Legs(Raster& img, Pose pose, const Look& look)
{
    Point nearKnee{96, 348}, nearAnkle{96, 390}, farKnee{158, 348}, farAnkle{160, 390};
    if (pose == Pose::Struck)
        nearKnee = {86, 346}, farKnee = {168, 344};
    if (pose == Pose::Sinking)
        nearKnee = {84, 352}, nearAnkle = {90, 392}, farKnee = {170, 350}, farAnkle = {166, 392};
    Limb(img, {152, 300}, farKnee, farAnkle, 34, look.dark, Shade(look.dark, 0.8));
    JetBoot(img, farAnkle, pose);
    Limb(img, {100, 300}, nearKnee, nearAnkle, 36, look.cloth, look.dark);
    JetBoot(img, nearAnkle, pose);
}

void Torso(Raster& img, Pose pose, const Look& look)
{
    FillEllipse(img, 128, 206, 60, 20, look.cloth);
    img.FillRect(70, 206, 116, 60, look.cloth);
    img.FillRect(74, 262, 108, 30, look.cloth);
    FillEllipse(img, 128, 200, 48, 8, look.light);
    // The jacket's front edge and its buttons.
    img.Line(100, 192, 84, 290, look.dark, 3);
    for (int y : {214, 238, 262})
        img.FillCircle(90, y, 3, kGold);
    // Ribbons and two medals on his chest.
    const Argb ribbons[6] = {0xFFB02030, 0xFF3050B0, 0xFFE0D040, 0xFF2E8A4A, 0xFFB02030, 0xFFE8E8E8};
    for (int i = 0; i < 6; ++i)
        img.FillRect(98 + (i % 3) * 10, 208 + (i / 3) * 8, 9, 7, ribbons[i]);
    for (int mx : {104, 122}) {
        img.Line(mx, 224, mx, 234, 0xFFB02030, 3);
        img.FillCircle(mx, 238, 5, kGold);
    }
    // The epaulette on his near shoulder, gold with a fringe.
    img.FillRect(104, 188, 40, 8, kGold);
    for (int fx = 106; fx < 144; fx += 5)
        img.FillRect(fx, 196, 2, 5, kGold);
    // The belt with its buckle.
    img.FillRect(72, 288, 112, 12, kBelt);
    img.Frame(78, 286, 16, 16, kGold, 3);
    if (pose == Pose::Sinking) {
        // Singed: soot on the cloth.
        for (const Point& s : {Point{152, 228}, Point{124, 272}, Point{164, 262}})
            FillEllipse(img, s.x, s.y, 7, 4, kSoot);
        img.FillRect(74, 284, 108, 4, kSoot);
    }
}

void Head(Raster& img, Pose pose, const Look& look)
{
    // Collar with its red tabs.
    img.FillRect(100, 170, 58, 22, look.cloth);
    img.FillRect(102, 176, 12, 10, 0xFFB83030);
    // Face in profile, looking west; grey hair at the back, the ear, the nose.
    FillEllipse(img, 146, 138, 12, 24, kHair);
    FillEllipse(img, 118, 140, 32, 34, kSkin);
    FillEllipse(img, 144, 142, 6, 8, kSkinShade);
    img.FillCircle(86, 144, 8, kSkin);
    img.FillCircle(90, 148, 3, kSkinShade);
    // The eye and its brow: stern, set while he dives, wide when struck or falling.
    const bool wide = pose == Pose::Struck || pose == Pose::Sinking;
    FillEllipse(img, 104, 130, wide ? 7 : 6, wide ? 6 : 4, 0xFFFFFFFF);
    img.FillCircle(wide ? 103 : 101, 130, 2, 0xFF101010);
    if (pose == Pose::Diving)
        img.Line(94, 120, 114, 127, kHair, 3);
    else if (wide)
        img.Line(94, 118, 114, 116, kHair, 3);
    else
        img.Line(94, 121, 114, 121, kHair, 3);
    // The moustache, with curled ends.
    FillEllipse(img, 96, 158, 20, 7, kMoustache);
    img.FillCircle(77, 154, 4, kMoustache);
    img.FillCircle(115, 155, 4, kMoustache);
    if (wide)
        FillEllipse(img, 98, 168, 6, 4, 0xFF5A1E1E);
}

void Cap(Raster& img, const Look& look)
{
    FillEllipse(img, 130, 84, 50, 20, look.cloth);
    img.FillRect(86, 84, 90, 18, look.cloth);
    FillEllipse(img, 130, 76, 40, 8, look.light);
    img.FillRect(86, 100, 90, 10, kCapBand);
    FillPolygon(img, {{62, 116}, {112, 106}, {112, 118}, {72, 121}}, kVisor);
    // The badge on its front.
    FillPolygon(img, {{102, 78}, {106, 88}, {98, 88}}, kGold);
    FillPolygon(img, {{96, 84}, {108, 84}, {102, 94}}, kGold);
}

// His near arm: pointing his baton as he flies, thrust out into the attack arm as he dives,
// flung out when struck, waving as he falls.
void NearArm(Raster& img, Pose pose, const Look& look)
{
    const Point shoulder{124, 206};
    switch (pose) {
    case Pose::Flying:
        img.Line(86, 268, 62, 254, 0xFF3A2A1A, 5);
        img.FillCircle(62, 254, 3, kGold);
        Limb(img, shoulder, {112, 250}, {88, 268}, 20, look.cloth, look.dark);
        img.FillRect(88, 262, 8, 12, kGold);
        img.FillCircle(84, 268, 8, kSkin);
        break;
    case Pose::Diving:
        // The sleeve ends in a socket; a piston runs from it into the arm block beside him.
        Limb(img, shoulder, {92, 250}, {70, 290}, 20, look.cloth, look.dark);
        img.Line(18, 294, 60, 294, kArmJoint, 16);
        img.Line(18, 294, 60, 294, kUniform, 10);
        for (int rx = 24; rx < 60; rx += 9)
            img.FillRect(rx, 286, 3, 17, kArmJoint);
        img.FillCircle(66, 294, 12, kArmJoint);
        img.FillCircle(66, 294, 5, kSteelLight);
        break;
    case Pose::Struck:
        Limb(img, shoulder, {86, 222}, {66, 196}, 20, look.cloth, look.dark);
        img.FillCircle(62, 192, 9, kSkin);
        for (int k = 0; k < 4; ++k)
            img.Line(58 + 3 * k, 186, 52 + 4 * k, 174, kSkin, 3);
        break;
    case Pose::Sinking:
        Limb(img, shoulder, {82, 208}, {62, 172}, 20, look.cloth, look.dark);
        img.FillCircle(60, 166, 9, kSkin);
        break;
    }
}

void Smoke(Raster& img)
{
    const Point puffs[] = {{192, 180}, {200, 150}, {190, 122}, {204, 96}, {62, 210}};
    for (size_t i = 0; i < std::size(puffs); ++i)
        img.FillCircle(puffs[i].x, puffs[i].y, 8 + static_cast<int>(i % 3) * 2, Shade(kSmoke, 0.9 + 0.05 * i));
}

// One frame on a 256 x 512 canvas, his origin at (128, 512); his box spans x 53 to 203 and
// y 62 to 448, the last 64 rows stay for the jets' flames.
Raster ColonelFrame(Pose pose)
{
    Raster img(256, 512, kClear);
    const Look look = LookOf(pose);
    Legs(img, pose, look);
    PowerCell(img, pose);
    Torso(img, pose, look);
    Head(img, pose, look);
    Cap(img, look);
    NearArm(img, pose, look);
    if (pose == Pose::Sinking)
        Smoke(img);
    Outline(img, kOutline);
    return img;
}

// Copies a frame into the sheet leaning: each row shifted by `lean` pixels per row above the
// row `pivot` (negative leans west).
void Place(Raster& sheet, const Raster& frame, int left, double lean, int pivot)
{
    for (int y = 0; y < frame.height; ++y) {
        const int shift = static_cast<int>(std::lround((pivot - y) * lean));
        for (int x = 0; x < frame.width; ++x) {
            const Argb c = frame.Get(x, y);
            const int to = x + shift;
            if (c != kClear && to >= 0 && to < frame.width)
                sheet.Set(left + to, y, c);
        }
    }
}

Raster ColonelSheet()
{
    Raster sheet(1024, 512, kClear);
    // Flying, diving forward into his arm, jolted back by the strike, sinking.
    Place(sheet, ColonelFrame(Pose::Flying), 0, 0.0, 0);
    Place(sheet, ColonelFrame(Pose::Diving), 256, -0.05, 250);
    Place(sheet, ColonelFrame(Pose::Struck), 512, 0.03, 250);
    Place(sheet, ColonelFrame(Pose::Sinking), 768, 0.0, 0);
    return sheet;
}

// The attack arm, drawn west of its origin's x 16: claw at the west end, then the forearm,
// the elbow, the upper arm and the shoulder joint that meets the piston from his sleeve. The
// hero rides its top edge, 9 rows down.
Raster AttackArm()
{
    Raster img(96, 64, kClear);
    const Argb light = Shade(kUniform, 1.25), dark = Shade(kUniform, 0.72);
    // The hydraulic ram under the arm.
    img.Line(24, 50, 82, 50, kArmJoint, 6);
    img.Line(24, 50, 50, 50, Shade(kUniform, 1.4), 2);
    // Upper arm and forearm, each an armoured beam lit along its top.
    img.FillRect(50, 12, 36, 34, kUniform);
    img.FillRect(50, 12, 36, 4, light);
    img.FillRect(50, 42, 36, 4, dark);
    img.FillRect(20, 14, 30, 30, kUniform);
    img.FillRect(20, 14, 30, 4, light);
    img.FillRect(20, 40, 30, 4, dark);
    for (int rx : {56, 70, 80})
        img.FillCircle(rx, 29, 2, dark);
    // Joints: shoulder, elbow, wrist, each on a bolt.
    for (const auto& [jx, r] : {std::pair{86, 11}, {49, 10}, {20, 8}}) {
        img.FillCircle(jx, 29, r, kArmJoint);
        img.FillRect(jx - 3, 28, 7, 3, dark);
        img.FillRect(jx - 1, 26, 3, 7, dark);
    }
    // The claw: two hooked jaws open to the west.
    FillPolygon(img, {{22, 14}, {14, 4}, {4, 2}, {0, 12}, {6, 14}, {8, 9}, {14, 12}, {18, 22}}, dark);
    FillPolygon(img, {{22, 44}, {14, 54}, {4, 60}, {0, 50}, {6, 48}, {8, 53}, {14, 50}, {18, 38}}, dark);
    img.FillRect(0, 8, 3, 5, light);
    img.FillRect(0, 49, 3, 5, light);
    Outline(img, kOutline);
    return img;
}

// The bouncing ball of the duel: mint with a seam round it, lit from the top left.
Raster BouncingShot()
{
    Raster img(32, 32, kClear);
    img.FillCircle(16, 16, 11, Shade(kBouncingShot, 0.7));
    img.FillCircle(16, 16, 10, kBouncingShot);
    for (int x = -9; x <= 9; ++x) {
        const int y = static_cast<int>(std::lround(4 * std::sin(x * kPi / 9)));
        img.FillRect(16 + x, 16 + y - 1, 1, 3, Shade(kBouncingShot, 0.6));
    }
    img.FillCircle(12, 11, 3, 0xFFD8FFD8);
    return img;
}

} // namespace

bool WriteColonelArt(const WorldFolder& folder)
{
    const std::string dir = "Art Assests\\";
    bool ok = folder.Png(dir + "colonel.png", ColonelSheet());
    ok &= folder.Png(dir + "attackarm.png", AttackArm());
    ok &= folder.Png(dir + "ProJ5.png", BouncingShot());
    return ok;
}

} // namespace makeworld
