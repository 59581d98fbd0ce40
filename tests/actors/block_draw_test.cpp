// CBlock::Draw on the real device: corner, edge and middle pieces land on their tiles for
// blocks of several sizes, a huge block draws only what is in view, and the final boss's
// arm is one sprite.
#include "game/actors/block.h"
#include "game/app/control_loop.h"
#include "game/graphics/graphics.h"
#include "platform/d3d9/d3d9_test.h"
#include "tests/app/game_folder.h"
#include "tests/world/collision_fixture.h"

#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Cell (c, r) of the 96 x 96 test sheet: red tells the column piece, green the row piece.
uint32_t PieceColour(int c, int r)
{
    return 0xFF000000u | uint32_t(60 + 80 * c) << 16 | uint32_t(60 + 80 * r) << 8;
}

class BlockDrawTest : public test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(test::WritePng("art assests/pieces.png", 96, 96,
                                   [](int x, int y) { return PieceColour(x / 32, y / 32); }));
        sheet_ = G().LoadTexture("art assests\\pieces.png");
        ASSERT_NE(sheet_, nullptr);
    }
    void TearDown() override
    {
        G().ReleaseTexture(sheet_->texture);
        AppTest::TearDown();
    }

    CGraphics& G() { return *app->graphics; }

    // A block of rows x columns at (x, y) whose animation r, frame c is sheet cell (c, r).
    void MakeBlock(CBlock& b, uint16_t rows, uint16_t columns, float x, float y)
    {
        b.rows = rows;
        b.columns = columns;
        b.position = CVector2(x, y);
        const int pr = std::min<int>(rows, 3), pc = std::min<int>(columns, 3);
        b.CreateAnimations(static_cast<uint16_t>(pr));
        for (int r = 0; r < pr; ++r) {
            b.animations[r].CreateFrames(static_cast<uint16_t>(pc), 0);
            for (int c = 0; c < pc; ++c)
                b.animations[r].SetFrame(c, 16, 0, 32 * c, 32 * r, 32 * c + 32, 32 * r + 32, 96,
                                         96);
        }
    }

    // Draws the blocks with the camera at the room's origin and reads the frame back.
    void DrawAll(const std::vector<CBlock*>& blocks)
    {
        G().cameraX = G().cameraY = 0.0f;
        D3DXMatrixTranslation(&G().view, 0.0f, 0.0f, 0.0f);
        G().device->BeginScene();
        G().device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
        G().device->SetTransform(D3DTS_VIEW, &G().view);
        for (CBlock* b : blocks) {
            b->texture = sheet_->texture;
            b->Draw(G());
            b->texture = nullptr; // the sheet is released once, by the fixture
        }
        G().device->EndScene();
        int w = 0, h = 0;
        pixels_ = d3d9test::ReadBackBuffer(G().device, &w, &h);
        ASSERT_EQ(w, 1024);
    }

    // The colour at the centre of tile (c, r) of a block at (x, y).
    uint32_t TileCentre(const CBlock& b, int c, int r) const
    {
        const int x = int(b.position.x) + 32 * c;
        const int y = HudHeight + int(b.position.y) - 16 + 32 * r;
        return pixels_[size_t(y) * 1024 + x];
    }

    collision_test::ScopedTileSize tile_{32};
    CTextureRecord* sheet_ = nullptr;
    std::vector<uint32_t> pixels_;
};

// The piece used for place i of n: first, last of three or more, or middle.
int Piece(int i, int n)
{
    return i == 0 ? 0 : (n >= 3 && i == n - 1) ? 2 : 1;
}

TEST_F(BlockDrawTest, EachTileShowsItsCornerEdgeOrMiddlePiece)
{
    struct Case {
        uint16_t rows, columns;
        float x, y;
    } const cases[] = {{1, 1, 48, 64}, {2, 2, 160, 64}, {4, 5, 320, 64}, {1, 3, 48, 320}};
    std::vector<CBlock*> blocks;
    for (const Case& c : cases) {
        blocks.push_back(new CBlock());
        MakeBlock(*blocks.back(), c.rows, c.columns, c.x, c.y);
    }
    blocks[2]->currentFrame = 1; // what the block showed before is put back
    DrawAll(blocks);
    for (CBlock* b : blocks) {
        for (int r = 0; r < b->rows; ++r) {
            for (int c = 0; c < b->columns; ++c) {
                SCOPED_TRACE(testing::Message() << b->rows << " x " << b->columns << " tile "
                                                << c << ", " << r);
                EXPECT_EQ(TileCentre(*b, c, r), PieceColour(Piece(c, b->columns),
                                                            Piece(r, b->rows)));
            }
        }
        EXPECT_EQ(TileCentre(*b, b->columns, 0), kBlack) << "nothing past its last column";
    }
    EXPECT_FLOAT_EQ(blocks[2]->position.x, 320);
    EXPECT_EQ(blocks[2]->currentAnimation, 0);
    EXPECT_EQ(blocks[2]->currentFrame, 1);
    for (CBlock* b : blocks)
        delete b;
}

TEST_F(BlockDrawTest, AHugeBlockDrawsWhatIsInViewAndAnArmBlockIsOneSprite)
{
    CBlock huge;
    MakeBlock(huge, 65535, 65535, -100000, -100000); // covers the whole view
    CBlock arm;
    MakeBlock(arm, 3, 3, 800, 600);
    arm.group = 666;
    DrawAll({&huge});
    EXPECT_EQ(pixels_[size_t(400) * 1024 + 500], PieceColour(1, 1));
    EXPECT_EQ(pixels_[size_t(100) * 1024 + 2], PieceColour(1, 1));
    DrawAll({&arm});
    EXPECT_EQ(TileCentre(arm, 0, 0), PieceColour(0, 0));
    EXPECT_EQ(TileCentre(arm, 1, 0), kBlack);
    EXPECT_EQ(TileCentre(arm, 0, 1), kBlack);
}

} // namespace
