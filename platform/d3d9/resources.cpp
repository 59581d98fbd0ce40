// Textures and vertex buffers of the Direct3D 9 device.
#include "platform/d3d9/device.h"

namespace d3d9impl {

// The texture holds a reference on its device for as long as it lives; the destructor gives it
// back.
Texture::Texture(Device* device, SDL_Texture* texture, int width, int height)
    : device_(device), texture_(texture), width_(width), height_(height)
{
    device_->AddRef();
}

Texture::~Texture()
{
    // The device reference is released last, so the device is still held while Forget and
    // DestroySdlTexture run on it.
    device_->Forget(this);
    device_->DestroySdlTexture(texture_);
    device_->Release();
}

ULONG Texture::Release()
{
    // DropRef gives the count that is left. At 0 the object deletes itself, so the caller must not
    // touch the pointer after a Release that returned 0.
    const ULONG left = DropRef();
    if (left == 0) delete this;
    return left;
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc)
{
    // There is only level 0, and it always reports A8R8G8B8 in the managed pool at the texture's
    // size.
    if (level != 0 || !desc) return D3DERR_INVALIDCALL;
    desc->Format = D3DFMT_A8R8G8B8;
    desc->Usage = 0;
    desc->Pool = D3DPOOL_MANAGED;
    desc->Width = UINT(width_);
    desc->Height = UINT(height_);
    return D3D_OK;
}

VertexBuffer::VertexBuffer(Device* device, UINT length) : device_(device), bytes_(length)
{
    device_->AddRef();
}

VertexBuffer::~VertexBuffer()
{
    device_->Forget(this);
    device_->Release();
}

ULONG VertexBuffer::Release()
{
    const ULONG left = DropRef();
    if (left == 0) delete this;
    return left;
}

HRESULT VertexBuffer::Lock(UINT offset, UINT size, void** data, DWORD)
{
    // The offset may equal the buffer size. Because it was checked first, bytes_.size() - offset
    // below cannot wrap.
    if (!data || locked_ || offset > bytes_.size()) return D3DERR_INVALIDCALL;
    // A size of 0 locks from offset to the end. For a 100-byte buffer, offset 90 with size 20
    // fails because 20 > 10.
    if (size != 0 && size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
    // Only one lock may be open at a time, and the flags are ignored.
    locked_ = true;
    *data = bytes_.data() + offset;
    return D3D_OK;
}

HRESULT VertexBuffer::Unlock()
{
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    return D3D_OK;
}

} // namespace d3d9impl
