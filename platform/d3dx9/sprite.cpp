// ID3DXSprite: a bracket around text drawing. Text is drawn at the DrawTextA call, which keeps
// it in order with the quads, and the device's states are never touched.
#include "platform/d3dx9/d3dx9.h"

#include "platform/d3d9/device.h"

namespace {

class Sprite final : public ID3DXSprite, public d3d9impl::RefCounted {
public:
    explicit Sprite(d3d9impl::Device* device) : device_(device) { device_->AddRef(); }
    ULONG Release() override
    {
        const ULONG left = DropRef();
        if (left == 0) delete this;
        return left;
    }
    HRESULT Begin(DWORD) override
    {
        if (open_) return D3DERR_INVALIDCALL;
        open_ = true;
        return D3D_OK;
    }
    HRESULT End() override
    {
        if (!open_) return D3DERR_INVALIDCALL;
        open_ = false;
        return D3D_OK;
    }

private:
    ~Sprite() override { device_->Release(); }
    d3d9impl::Device* device_;
    bool open_ = false;
};

} // namespace

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite)
{
    auto* d = dynamic_cast<d3d9impl::Device*>(device);
    if (!d || !sprite) return E_FAIL;
    *sprite = new Sprite(d);
    return D3D_OK;
}
