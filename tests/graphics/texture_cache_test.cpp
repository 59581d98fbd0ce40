// The texture cache on real image files: hits by lower-cased path, revival before a purge,
// reload after it, cut names, missing files, release of everything, and the colour key.
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"

#include <cstring>
#include <string>

namespace {

// Opaque colours in ARGB order.
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kBlue = 0xFF0000FF;

class TextureCacheTest : public test::AppTest {
protected:
    CGraphics& G() { return *app->graphics; }

    // A 48 x 20 green PNG (sizes that are not powers of two are kept).
    static void WriteSheet(const std::string& path)
    {
        // The colour callback ignores its coordinates, so every pixel is green.
        ASSERT_TRUE(test::WritePng(path, 48, 20, [](int, int) { return kGreen; }));
    }
};

TEST_F(TextureCacheTest, PathsDifferingInCaseShareOneRecord)
{
    WriteSheet("Art Assests/Sheet.png");
    // The record's name is stored as the path in lower case.
    CTextureRecord* first = G().LoadTexture("art assests\\sheet.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->refCount, 1);
    EXPECT_EQ(first->width, 48);
    EXPECT_EQ(first->height, 20);
    EXPECT_STREQ(first->name, "art assests\\sheet.png");

    Remove("Art Assests/Sheet.png"); // a hit must not touch the file
    // The file is gone and the path differs only in case, so this result can only come from the
    // cache. Each hit adds one reference.
    CTextureRecord* second = G().LoadTexture("ART Assests\\Sheet.PNG");
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->refCount, 2);
}

TEST_F(TextureCacheTest, ReleasedRecordRevivesUntilThePurge)
{
    WriteSheet("art assests/a.png");
    WriteSheet("art assests/b.png");
    CTextureRecord* a = G().LoadTexture("art assests\\a.png");
    CTextureRecord* b = G().LoadTexture("art assests\\b.png");
    ASSERT_TRUE(a && b);
    // ReleaseTexture is static and finds the record by its texture. The last release leaves the
    // record cached at count 0.
    CGraphics::ReleaseTexture(a->texture);
    CGraphics::ReleaseTexture(nullptr); // held by no record: ignored
    EXPECT_EQ(a->refCount, 0);
    EXPECT_EQ(b->refCount, 1);

    Remove("art assests/a.png");
    // A record at count 0 is still found and revived to count 1, and deleting the file first shows
    // that no read happens.
    CTextureRecord* revived = G().LoadTexture("art assests\\a.png");
    EXPECT_EQ(revived, a) << "revived without reading the file";
    EXPECT_EQ(a->refCount, 1);

    CGraphics::ReleaseTexture(a->texture);
    // PurgeUnusedTextures drops records at count 0, so the next load of that path reads the disk,
    // and it fails here because the file was removed.
    CGraphics::PurgeUnusedTextures();
    EXPECT_EQ(G().LoadTexture("art assests\\a.png"), nullptr) << "purged: the file is read";
    WriteSheet("art assests/a.png");
    CTextureRecord* reloaded = G().LoadTexture("art assests\\a.png");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->refCount, 1);

    Remove("art assests/b.png");
    // b kept its count of 1 through the purge, so it is still found and its count rises to 2.
    EXPECT_EQ(G().LoadTexture("art assests\\b.png"), b) << "a held record survives the purge";
    EXPECT_EQ(b->refCount, 2);
}

TEST_F(TextureCacheTest, MissingFileIsTriedAgain)
{
    // A failed load is not cached. The second try reads the disk again, and once the file exists
    // the third try succeeds.
    EXPECT_EQ(G().LoadTexture("art assests\\late.png"), nullptr);
    EXPECT_EQ(G().LoadTexture("art assests\\late.png"), nullptr);
    WriteSheet("art assests/late.png");
    EXPECT_NE(G().LoadTexture("art assests\\late.png"), nullptr);

    // A file that does not decode as an image also gives null.
    WriteFile("art assests/text.png", "not an image");
    EXPECT_EQ(G().LoadTexture("art assests\\text.png"), nullptr);
}

TEST_F(TextureCacheTest, LongNamesAreCutAndNeverHitAgain)
{
    // The file path is 120 + 1 + 120 + 1 + 44 = 286 characters, past the 255 that a record name
    // holds.
    std::string folder(120, 'd');
    std::string file = folder + "/" + folder + "/" + std::string(40, 'f') + ".png";
    ASSERT_GT(file.size(), 255u);
    WriteSheet(file);
    std::string path = folder + "\\" + folder + "\\" + std::string(40, 'F') + ".PNG";

    CTextureRecord* first = G().LoadTexture(path.c_str());
    ASSERT_NE(first, nullptr);
    // Names are cut to 255 characters after lower-casing.
    EXPECT_EQ(std::strlen(first->name), 255u);
    std::string lowered = folder + "\\" + folder + "\\" + std::string(40, 'f') + ".png";
    EXPECT_EQ(std::string(first->name), lowered.substr(0, 255));
    // The cut name never equals the full lower-cased path, so this load misses the cache and makes
    // a new record, leaving the first at one reference.
    CTextureRecord* second = G().LoadTexture(path.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "loaded again from its file";
    EXPECT_EQ(first->refCount, 1);
}

TEST_F(TextureCacheTest, PathsOfAThousandAndTwentyFourCharactersAreRefused)
{
    // Folders of 200 characters, then a file name that brings the path to the length wanted.
    auto pathOfLength = [](size_t length) {
        std::string path;
        // A 201-character folder is added only while there would still be room for a one-letter
        // name and ".png". For 1023 this gives five folders (1005 characters) and a 14-letter
        // name, and for 1024 it gives a 15-letter name.
        while (path.size() + 201 + 5 < length)
            path += std::string(200, 'p') + "/";
        path += std::string(length - path.size() - 4, 'n') + ".png";
        return path;
    };
    std::string longest = pathOfLength(1023);
    std::string tooLong = pathOfLength(1024);
    ASSERT_EQ(longest.size(), 1023u);
    ASSERT_EQ(tooLong.size(), 1024u);
    WriteSheet(longest);
    WriteSheet(tooLong);
    // A 1023-character path loads, while a 1024-character path gives null.
    EXPECT_NE(G().LoadTexture(longest.c_str()), nullptr);
    EXPECT_EQ(G().LoadTexture(tooLong.c_str()), nullptr);
}

TEST_F(TextureCacheTest, ReleaseAllEmptiesTheCacheWhateverTheCounts)
{
    WriteSheet("art assests/one.png");
    ASSERT_TRUE(test::WriteJpeg("art assests/two.jpg", 64, 32, [](int, int) { return kBlue; }));
    CTextureRecord* one = G().LoadTexture("art assests\\one.png");
    CTextureRecord* two = G().LoadTexture("art assests\\two.jpg");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(two->width, 64);
    EXPECT_EQ(two->height, 32);
    // The second load raises two's count to 2, and one is then released to 0, so the release below
    // meets records at counts 0 and 2.
    G().LoadTexture("art assests\\two.jpg");
    CGraphics::ReleaseTexture(one->texture);

    // Every record is dropped whatever its count. With the files removed, the loads after it
    // return null, which shows no record was left to hit.
    CGraphics::ReleaseAllTextures();
    Remove("art assests/one.png");
    Remove("art assests/two.jpg");
    EXPECT_EQ(G().LoadTexture("art assests\\one.png"), nullptr);
    EXPECT_EQ(G().LoadTexture("art assests\\two.jpg"), nullptr);
}

TEST_F(TextureCacheTest, OpaqueMagentaIsTransparent)
{
    // Left half magenta, right half green, with four columns of almost-magenta.
    ASSERT_TRUE(test::WritePng("art assests/keyed.png", 32, 32, [](int x, int) {
        // The red channel of these columns is FE rather than FF, so they sit one step off the
        // magenta key.
        if (x >= 18 && x < 22)
            return 0xFFFE00FFu;
        return x < 16 ? kMagenta : kGreen;
    }));
    CTextureRecord* record = G().LoadTexture("art assests\\keyed.png");
    ASSERT_NE(record, nullptr);

    G().device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlue, 1.0f, 0);
    G().device->BeginScene();
    // The 32 x 32 texture is stretched over 64 x 64 pixels from (100, 50), so screen column x
    // shows texture column (x - 100) / 2.
    G().DrawQuad(record->texture, CFloatRect{100, 50, 164, 114}, 0.0f);
    G().device->EndScene();

    int width = 0, height = 0;
    std::vector<uint32_t> pixels = d3d9test::ReadBackBuffer(G().device, &width, &height);
    ASSERT_EQ(width, 1024);
    // Alpha is forced opaque, so only the colour channels are compared.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x] | 0xFF000000; };
    // x 110 maps to texture column 5 (magenta), so the blue clear colour shows through. x 150 maps
    // to column 25 (green), and x 139 maps to column 19.5, inside the near-magenta band.
    EXPECT_EQ(at(110, 80), kBlue) << "magenta was keyed out";
    EXPECT_EQ(at(150, 80), kGreen);
    EXPECT_EQ(at(139, 80), 0xFFFE00FFu) << "only the exact key is transparent";
    // Column 90 and row 120 lie outside the rectangle 100..164 by 50..114.
    EXPECT_EQ(at(90, 80), kBlue) << "outside the rectangle";
    EXPECT_EQ(at(150, 120), kBlue);
}

} // namespace
