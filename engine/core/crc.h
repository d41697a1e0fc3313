#pragma once
#include <cstddef>

#include "engine/core/types.h"

constexpr U32 InitialCRC = 0xFFFFFFFFu;

// The standard CRC-32 (polynomial 0xEDB88320). Pass the previous result as `crc` to continue a
// running check value; the final value is complemented.
U32 calculateCRC(const void* data, std::size_t size, U32 crc = InitialCRC);
