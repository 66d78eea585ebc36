#ifndef VIREO_SLICK__SLICK_H
#define VIREO_SLICK__SLICK_H

// What the encoder, the decoder and the Huffman coder share: the chunk's flag
// bits and numbers, the bit and length vectors, growable value buffers, and
// little-endian access. Not for callers of the codec.

#include <cstring>

#include "Slick/slick.h"
#include "Support/Vireo.h"
#include "tools.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the codec keeps decoded words in the machine's order, which must be the chunk's");

namespace Vireo
{
    // ---- Chunk format -------------------------------------------------------
    constexpr unsigned char FLAG_NULLS = 0x01;
    constexpr unsigned char FLAG_NONNULLS = 0x02;
    constexpr unsigned char FLAG_DICT = 0x04;
    constexpr unsigned char FLAG_PREFIX = 0x08;
    constexpr unsigned char FLAG_HUFF = 0x10;

    // The signature byte of a column section is its type XOR this.
    constexpr unsigned char SLICK_SIGNATURE = 0xE0;

    // The only format version.
    constexpr int SLICK_VERSION = 0;

    // A row count the chunk reserves.
    constexpr vireo_uint32 SLICK_RESERVED_ROWS = 0xFFFFFFFFu;

    // A column holds fewer values than this (the element limit of a length
    // vector), so a damaged chunk's larger row count is refused.
    constexpr vireo_uint32 SLICK_MAX_ELEMENTS = 0x3FFFFFFFu;

    // The prefix of a block that has no value yet.
    constexpr vireo_uint32 PREFIX_INIT = 999999999u;

    // Bytes of a decoded slot (and of the word the encoder collects) per type:
    // 4 up to 32 bits, 8 for I64, U64 and DBL, 0 for ETC.
    vireo_uint32 coltype_slot(vireo_uint32 in_type);

    inline bool coltype_signed(vireo_uint32 in_type)
    {
        return (I08 <= in_type) && (in_type <= I64);
    }

    inline bool coltype_wide(vireo_uint32 in_type)
    {
        return (I64 == in_type) || (U64 == in_type);
    }

    // The value of a fixed-width cell, widened to 64 bits: signed types are
    // sign-extended, the others zero-extended (FLT as its bit pattern).
    inline vireo_uint64 cell_word(vireo_uint32 in_type, const void* in_data)
    {
        switch (in_type)
        {
        case I08: { vireo_int8 v; memcpy(&v, in_data, 1); return static_cast<vireo_uint64>(static_cast<vireo_int64>(v)); }
        case I16: { vireo_int16 v; memcpy(&v, in_data, 2); return static_cast<vireo_uint64>(static_cast<vireo_int64>(v)); }
        case I32: { vireo_int32 v; memcpy(&v, in_data, 4); return static_cast<vireo_uint64>(static_cast<vireo_int64>(v)); }
        case U08: { vireo_uint8 v; memcpy(&v, in_data, 1); return v; }
        case U16: { vireo_uint16 v; memcpy(&v, in_data, 2); return v; }
        case U32:
        case FLT: { vireo_uint32 v; memcpy(&v, in_data, 4); return v; }
        default: { vireo_uint64 v; memcpy(&v, in_data, 8); return v; }
        }
    }

    // ---- DBL runs -----------------------------------------------------------
    // A double becomes 0 to 8 bytes: nothing for zero, the leading bytes of
    // the pattern of x * 5 when the rest of that pattern is one repeated hex
    // digit (decimal fractions such as 0.1 end that way), else its own 8.
    // Returns the run's length; *out_pattern holds the 64-bit pattern whose
    // most significant bytes form the run.
    vireo_uint32 dbl_run(double in_value, vireo_uint64* out_pattern);

    // The double of a run of in_length (0 to 8) bytes, most significant first.
    double dbl_unrun(const unsigned char* in_run, vireo_uint32 in_length);

    // ---- Process trace ------------------------------------------------------
    // Whether the trace writes lines of the level; reads the settings first
    // while they are unread. Callers ask before formatting anything.
    inline bool slick_traces(int in_level)
    {
        int mode = vireo_trace_mode.load(std::memory_order_relaxed);
        if (0 == mode)
        {
            return false;
        }
        if (VIREO_TRACE_UNSET == mode)
        {
            _vireo_trace_check();
            mode = vireo_trace_mode.load(std::memory_order_relaxed);
        }
        return (mode & VIREO_TRACE_LEVEL_MASK) >= in_level;
    }

    // A trace line of the calling function at the level, formatted only when
    // the trace shows it.
#define SLICK_TRACE(level, ...)                                                                  \
    do                                                                                           \
    {                                                                                            \
        if (::Vireo::slick_traces(level))                                                        \
        {                                                                                        \
            ::Vireo::vireo_trace(level, __FUNCTION__, __FILE__, __LINE__, __VA_ARGS__);          \
        }                                                                                        \
    } while (0)

    // ---- Little-endian words and bit lengths --------------------------------
    inline vireo_uint32 load_le32(const unsigned char* in_at)
    {
        vireo_uint32 word;
        memcpy(&word, in_at, sizeof(word));
        return word;
    }

    inline vireo_uint64 load_le64(const unsigned char* in_at)
    {
        vireo_uint64 word;
        memcpy(&word, in_at, sizeof(word));
        return word;
    }

    inline void store_le32(unsigned char* out_at, vireo_uint32 in_word)
    {
        memcpy(out_at, &in_word, sizeof(in_word));
    }

    inline void store_le64(unsigned char* out_at, vireo_uint64 in_word)
    {
        memcpy(out_at, &in_word, sizeof(in_word));
    }

    // Bits needed for the value: 0 for 0, up to 64.
    inline vireo_uint32 bitlength(vireo_uint64 in_value)
    {
        return in_value ? static_cast<vireo_uint32>(64 - __builtin_clzll(in_value)) : 0;
    }

    // The smallest power of two that is at least in_need and at least
    // in_least; in_need must not exceed 2^31.
    vireo_uint32 pow2_fit(vireo_uint64 in_need, vireo_uint32 in_least);

    // ---- varnum -------------------------------------------------------------
    // A varnum takes at most this many bytes.
    constexpr size_t VARNUM_MAX_BYTES = 5;

    // Writes the number and returns the end of what was written.
    unsigned char* varnum_put(unsigned char* out_at, vireo_uint32 in_value);

    // Reads one number; null when the input ends before it does.
    const unsigned char* varnum_get(const unsigned char* in_at, const unsigned char* in_end,
                                    vireo_uint32* out_value);

    // ---- Value byte buffer ----------------------------------------------------
    struct VALBUF
    {
        vireo_uint32 size;
        vireo_uint32 leng;
        unsigned char* data;
    };

    // Grows the buffer to hold in_need bytes (at least 16, a power of two).
    void valbuf_fit(VALBUF* my, vireo_uint64 in_need);

    // ---- Bit vector ---------------------------------------------------------
    struct BITVEC
    {
        vireo_uint32 size;
        unsigned char* bits;
    };

    // Grows to hold in_bytes (at least 8, a power of two), the new bytes zero.
    void bitvec_fit_(BITVEC* bp, vireo_uint64 in_bytes);

    inline void bitvec_set(BITVEC* bp, vireo_uint32 in_bit)
    {
        const vireo_uint32 bytepos = in_bit >> 3;
        VIREO_ASSERT(bp->size > bytepos);
        bp->bits[bytepos] = static_cast<unsigned char>(bp->bits[bytepos] | (1u << (in_bit & 7)));
    }

    inline bool bitvec_get(const BITVEC* bp, vireo_uint32 in_bit)
    {
        return 0 != (bp->bits[in_bit >> 3] & (1u << (in_bit & 7)));
    }

    // Bytes a vector of in_bits bits uses, as a 64-bit count.
    inline vireo_uint64 bitvec_bytes(vireo_uint64 in_bits)
    {
        return (in_bits + 7) / 8;
    }

    // Set bits in the first min(size, (n + 7) / 8) bytes.
    vireo_uint32 bitvec_count(const BITVEC* bp, vireo_uint32 in_bits);

    // Writes the vector for in_bits bits, trailing zero bytes dropped.
    unsigned char* bitvec_save(const BITVEC* bp, unsigned char* out_at, vireo_uint32 in_bits);

    // Reads a vector of in_bits bits; null when it is truncated or too long.
    const unsigned char* bitvec_load(BITVEC* bp, const unsigned char* in_at, size_t in_available,
                                     vireo_uint32 in_bits);

    void bitvec_exit(BITVEC* bp);

    // ---- Length vector ------------------------------------------------------
    struct ULENVEC
    {
        vireo_uint32 limit;
        vireo_uint32 count;
        vireo_uint32* elem;
    };

    // Grows the capacity to in_count elements by the codec's growth rule.
    void ulenvec_fit(ULENVEC* my, vireo_uint64 in_count);

    inline void ulenvec_put(ULENVEC* my, vireo_uint32 in_element)
    {
        VIREO_ASSERT(my->limit > my->count);
        my->elem[my->count++] = in_element;
    }

    vireo_uint64 ulenvec_sum(const ULENVEC* my);

    // Writes count, minimum, width and the packed differences.
    unsigned char* ulenvec_save(const ULENVEC* my, unsigned char* out_at);

    // Reads one saved vector; null when it is malformed or runs past the
    // input. Without in_mayGrow the loaded count must fit the capacity.
    const unsigned char* ulenvec_load(ULENVEC* my, const unsigned char* in_at, size_t in_available,
                                      bool in_mayGrow);

    void ulenvec_dump(const ULENVEC* my, FILE* in_stream);

    void ulenvec_exit(ULENVEC* my);

    // ---- Hashing for duplicate detection --------------------------------------
    // Replaces the encoder's hash of a stored value when set; lets a test show
    // that chunks never depend on the hash. Null in production.
    extern vireo_uint32 (*enslick_hash_override)(const unsigned char* in_value, vireo_uint32 in_length);
}

#endif
