/*
 * Reads and writes share one position in an owned byte buffer; both advance it, and setPosition()
 * moves it.
 */
#include "engine/core/memStream.h"

#include <cstring>

MemStream::MemStream(const void* data, U32 size)
   : mData(static_cast<const U8*>(data), static_cast<const U8*>(data) + size)
{
}

bool MemStream::read(U32 size, void* data)
{
   const U32 available = mPosition < mData.size() ? U32(mData.size()) - mPosition : 0;
   const U32 n = size < available ? size : available;
   if (n)
      std::memcpy(data, mData.data() + mPosition, n);
   if (n < size) {
      // With ten bytes wanted and four left, four are copied, six zeroed and the call returns
      // false.
      std::memset(static_cast<U8*>(data) + n, 0, size - n);
      setStatus(EOS);
   }
   mPosition += n;
   return n == size;
}

bool MemStream::write(U32 size, const void* data)
{
   if (mPosition + size > mData.size())
      mData.resize(mPosition + size);
   if (size)
      std::memcpy(mData.data() + mPosition, data, size);
   mPosition += size;
   return true;
}

bool MemStream::setPosition(U32 position)
{
   // The size itself is allowed, so a write there appends. A refused move leaves position and
   // status alone.
   if (position > mData.size())
      return false;
   mPosition = position;
   setStatus(Ok);
   return true;
}
