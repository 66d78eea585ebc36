#ifndef VIREO_SUPPORT_FILEUTILS_H
#define VIREO_SUPPORT_FILEUTILS_H

#include <cstddef>

#include "Support/FileOpenMode.h"

namespace Vireo
{
namespace Support
{
    // Static helpers shared by the files.
    class FileUtils
    {
    public:
        // Writes the stdio mode string of in_mode into out_mode (at least 4
        // chars); an unknown mode throws "UnrecognizedOpenMode".
        static void GetModeString(FileOpenMode in_mode, char* out_mode);
    };

    // Stores the value most significant byte first, so that byte-wise
    // comparison of encoded values follows their numeric order. The length
    // is not consulted: the caller guarantees room for sizeof(T).
    template <typename T>
    void GetUIntByteBuffer(T in_value, unsigned char* out_buffer,
                           unsigned short /* in_bufferLength */)
    {
        for (size_t i = sizeof(T); 0 < i; --i)
        {
            out_buffer[i - 1] = static_cast<unsigned char>(in_value & 0xFF);
            in_value = static_cast<T>(in_value >> 8);
        }
    }

    // Reads sizeof(T) big-endian bytes.
    template <typename T>
    void LoadUIntByteBuffer(T& out_value, const unsigned char* in_buffer,
                            short /* in_bufferLength */)
    {
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
        {
            value = static_cast<T>((value << 8) | in_buffer[i]);
        }
        out_value = value;
    }
}
}

#endif
