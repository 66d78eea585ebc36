#ifndef VIREO_SLICK_HUFF_H
#define VIREO_SLICK_HUFF_H

// Byte-wise canonical Huffman coding of a text column's value bytes: a code
// built afresh per block from its own frequencies, lengths up to 17 bits and
// no length limiting (a block that would need longer codes is not coded).

#include <cstddef>

#include "Support/VireoTypes.h"

namespace Vireo
{
    // The longest code a block may use.
    constexpr unsigned HUFF_MAX_CODE_LEN = 17;

    // Codes in_length (> 0) bytes into out_block and returns the end of what
    // it wrote; out_block + in_length when coding does not pay (a huffiness
    // of 0 or below never codes). The caller keeps the block only when it is
    // shorter than the input.
    unsigned char* enhuff(unsigned char* out_block, const unsigned char* in_bytes, vireo_uint32 in_length,
                          int in_huffiness);

    // Decodes one block into exactly in_outLength bytes; the input position
    // after the block, or null for a damaged or truncated block.
    const unsigned char* dehuff(unsigned char* out_bytes, const unsigned char* in_block, size_t in_blockLength,
                                size_t in_outLength);

    // Assigns the canonical codes, bit-reversed, of every byte value from
    // in_first to in_last whose length is not 0.
    void canonic(const unsigned char* in_lengths, vireo_uint32* out_codes, unsigned in_first, unsigned in_last);
}

#endif
