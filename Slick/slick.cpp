// The codec's shared vocabulary: the type tables, cells as text, buffer
// growth, varnum, and the bit and length vectors.

#include "Slick/_slick.h"

#include <cmath>
#include <cstdlib>

namespace Vireo
{
    vireo_uint32 (*enslick_hash_override)(const unsigned char*, vireo_uint32) = nullptr;

    namespace
    {
        struct TypeInfo
        {
            const char* name;
            vireo_uint32 width;
            vireo_uint32 slot;
        };

        // The coltype functions index this table directly with the type, so a row's place is its
        // meaning and a new type needs its row at the matching position. Text has no fixed size
        // and carries 0 for both numbers. Narrow integers have a slot wider than their value: I08
        // has width 1 and slot 4.
        const TypeInfo TYPES[COLTYPE_LAST + 1] = {
            { "ETC", 0, 0 }, { "I08", 1, 4 }, { "I16", 2, 4 }, { "I32", 4, 4 },
            { "I64", 8, 8 }, { "DBL", 8, 8 }, { "U08", 1, 4 }, { "U16", 2, 4 },
            { "U32", 4, 4 }, { "U64", 8, 8 }, { "FLT", 4, 4 }
        };

        // Smallest capacities of the growable arrays.
        const vireo_uint32 VALBUF_LEAST = 16;
        const vireo_uint32 BITVEC_LEAST = 8;
        const vireo_uint32 ULENVEC_LEAST = 8;
        // Length vectors saved in a chunk never need a wider difference.
        const vireo_uint32 ULENVEC_MAX_WIDTH = 32;

        char* Printed(const char* in_format, ...) __attribute__((format(printf, 1, 2)));

        // Formats into a fresh buffer that the caller must release with free. After a failed
        // vasprintf the pointer's content cannot be relied on, so null is returned explicitly.
        char* Printed(const char* in_format, ...)
        {
            va_list args;
            va_start(args, in_format);
            char* text = nullptr;
            if (vasprintf(&text, in_format, args) < 0)
            {
                text = nullptr;
            }
            va_end(args);
            return text;
        }

        // Plain ASCII comes back in quotes, anything with a byte from 0x80 up as hex pairs in
        // braces: 41 C3 becomes {41 C3}. Quotes and control characters inside ASCII text are
        // copied as they are. The result belongs to the caller; null means it could not be
        // allocated.
        char* TextOf(const unsigned char* in_bytes, vireo_uint32 in_length)
        {
            bool ascii = true;
            for (vireo_uint32 i = 0; ascii && (i < in_length); ++i)
            {
                ascii = in_bytes[i] < 0x80;
            }
            // Quoted: two quotes and the NUL; hex: three bytes a byte and two.
            if (static_cast<vireo_uint64>(in_length) * 3 + 3 > SIZE_MAX)
            {
                return nullptr;
            }
            // The hex form has 2 digits a byte, one blank fewer than bytes, two braces and the
            // NUL: for two bytes 4 + 1 + 2 + 1 = 8, which is 2 * 3 + 2. The formula needs at least
            // one byte, and an empty value takes the quoted form.
            const size_t size = ascii ? static_cast<size_t>(in_length) + 3
                                      : static_cast<size_t>(in_length) * 3 + 2;
            char* text = static_cast<char*>(malloc(size));
            if (!text)
            {
                return nullptr;
            }
            char* at = text;
            if (ascii)
            {
                *at++ = '"';
                memcpy(at, in_bytes, in_length);
                at += in_length;
                *at++ = '"';
            }
            else
            {
                static const char HEX[] = "0123456789ABCDEF";
                *at++ = '{';
                for (vireo_uint32 i = 0; i < in_length; ++i)
                {
                    if (i)
                    {
                        *at++ = ' ';
                    }
                    *at++ = HEX[in_bytes[i] >> 4];
                    *at++ = HEX[in_bytes[i] & 0xF];
                }
                *at++ = '}';
            }
            *at = '\0';
            return text;
        }
    }

    const char* coltype_name(vireo_uint32 in_type)
    {
        return (in_type <= COLTYPE_LAST) ? TYPES[in_type].name : "??";
    }

    vireo_uint32 coltype_width(vireo_uint32 in_type)
    {
        return (in_type <= COLTYPE_LAST) ? TYPES[in_type].width : 0;
    }

    vireo_uint32 coltype_slot(vireo_uint32 in_type)
    {
        return (in_type <= COLTYPE_LAST) ? TYPES[in_type].slot : 0;
    }

    // Every result is allocated, even the fixed words, so the caller can free it without looking
    // at the type. A missing cell, a negative length and a null data pointer all give the same
    // text. The text is meant for reading: %g keeps six significant digits, so different doubles
    // may look alike.
    char* avalstr(COLTYPE in_type, const val_s* in_value)
    {
        if (!in_value || (in_value->leng < 0) || !in_value->data)
        {
            return Printed("nullptr");
        }
        // The word is fetched only for fixed-width types, since text has no word form and an
        // unknown type has no known width to read. These two cases get 0, and the switch does not
        // use it for them.
        const vireo_uint64 word = (ETC == in_type) || (in_type > COLTYPE_LAST) ? 0
                                  : cell_word(in_type, in_value->data);
        switch (in_type)
        {
        case ETC:
            return TextOf(static_cast<const unsigned char*>(in_value->data),
                          static_cast<vireo_uint32>(in_value->leng));
        case I08:
        case I16:
        case I32:
            return Printed("%d", static_cast<int>(static_cast<vireo_int64>(word)));
        case U08:
        case U16:
        case U32:
            return Printed("%u", static_cast<unsigned>(word));
        case I64:
            return Printed("%lld", static_cast<long long>(word));
        case U64:
            return Printed("%llu", static_cast<unsigned long long>(word));
        case DBL:
        {
            double value;
            memcpy(&value, in_value->data, sizeof(value));
            // Not-a-number and the infinities get fixed spellings here, while FLT below leaves
            // them to printf.
            if (std::isnan(value))
            {
                return Printed("NAN");
            }
            if (std::isinf(value))
            {
                return Printed(value > 0 ? "INF" : "-INF");
            }
            return Printed("%g", value);
        }
        case FLT:
        {
            float value;
            memcpy(&value, in_value->data, sizeof(value));
            return Printed("%g", static_cast<double>(value));
        }
        default:
            return Printed("<INVALID>");
        }
    }

    namespace
    {
        // The low bits a shortened run leaves out: the digit of its last byte
        // repeated (9 and C rounded as the products of decimal fractions are).
        vireo_uint64 RepeatedDigit(vireo_uint32 in_digit)
        {
            // In a double that holds a repeating fraction the last digit is rounded: 0.05 is
            // 3FA999999999999A and 1.05 is 3FF0CCCCCCCCCCCD. Other digits are repeated by
            // multiplication, 3 giving 3333333333333333. ShortRun and dbl_unrun must use the same
            // fill, or runs would not read back.
            if (9 == in_digit)
            {
                return 0x999999999999999Aull;
            }
            if (0xC == in_digit)
            {
                return 0xCCCCCCCCCCCCCCCDull;
            }
            return in_digit * 0x1111111111111111ull;
        }

        const double RUN_FACTOR = 5.0;
        const vireo_uint32 RUN_FULL = 8;
        // Fewer trailing zeros than this in the difference keep the whole value.
        const int RUN_MIN_ZEROS = 12;

        vireo_uint64 BitsOf(double in_value)
        {
            vireo_uint64 bits;
            memcpy(&bits, &in_value, sizeof(bits));
            return bits;
        }

        double DoubleOf(vireo_uint64 in_bits)
        {
            double value;
            memcpy(&value, &in_bits, sizeof(value));
            return value;
        }

        // Many decimal fractions times 5 give a product whose low digits repeat, so a few leading
        // bytes are enough. For 0.01 the product is 3FA999999999999A: the bytes 3F A9 remain and
        // the nines are filled in again on reading. Returns the number of bytes to keep, or 0 when
        // no shorter form exists.
        vireo_uint32 ShortRun(double in_value, vireo_uint64* out_pattern)
        {
            if (std::isnan(in_value))
            {
                return 0;
            }
            const double product = in_value * RUN_FACTOR;
            // The reader divides by 5, so a product that overflows or does not divide back to the
            // value is of no use.
            if (std::isinf(product) || (product / RUN_FACTOR != in_value))
            {
                return 0;
            }
            const vireo_uint64 m = BitsOf(product);
            // The digit is taken from bits 4 to 7, since the lowest digit may be the rounded one.
            // Where the difference has zeros the product agrees with the repeated digit; bit 0 is
            // left out of the comparison.
            const vireo_uint64 difference = (m ^ RepeatedDigit((m >> 4) & 0xF)) & ~1ull;
            *out_pattern = m;
            if (0 == difference)
            {
                return 1;
            }
            // Four zeros are set aside because the last kept byte must itself end in the repeated
            // digit, from which the reader takes it. For 1.0 the product is 4014000000000000 with
            // 50 zeros: 8 - 46 / 8 = 3 bytes, 40 14 00, as byte 14 does not end in 0. Twelve zeros
            // are the fewest that save a byte.
            const int zeros = __builtin_ctzll(difference);
            return (zeros >= RUN_MIN_ZEROS) ? static_cast<vireo_uint32>(8 - (zeros - 4) / 8) : 0;
        }
    }

    // The length tells the reader what the bytes are: 0 is zero without any bytes, 1 to 7 are
    // leading bytes of the product with 5, and 8 is the value's own bit pattern. out_pattern holds
    // the bytes from the most significant one down.
    vireo_uint32 dbl_run(double in_value, vireo_uint64* out_pattern)
    {
        // Negative zero compares equal as well, so it takes this path and reads back as 0.0.
        if (0.0 == in_value)
        {
            *out_pattern = 0;
            return 0;
        }
        vireo_uint64 pattern = 0;
        const vireo_uint32 length = ShortRun(in_value, &pattern);
        if (length)
        {
            // The reader takes bit 0 of the product from the repeated digit,
            // which the comparison above ignored: a run whose reading would
            // not give the value back keeps the whole value instead.
            unsigned char run[RUN_FULL];
            for (vireo_uint32 i = 0; i < RUN_FULL; ++i)
            {
                run[i] = static_cast<unsigned char>(pattern >> (56 - 8 * i));
            }
            // The trial reads the run with the reader's own function and compares bit patterns, so
            // a change to dbl_unrun changes which runs are accepted here.
            const double back = dbl_unrun(run, length);
            if (BitsOf(back) == BitsOf(in_value))
            {
                *out_pattern = pattern;
                return length;
            }
        }
        *out_pattern = BitsOf(in_value);
        return RUN_FULL;
    }

    // Undoes dbl_run from in_length bytes, the first being the most significant. Length 0 has to
    // return early, because the fill looks at the last byte of the run.
    double dbl_unrun(const unsigned char* in_run, vireo_uint32 in_length)
    {
        if (0 == in_length)
        {
            return 0.0;
        }
        vireo_uint64 bits = 0;
        for (vireo_uint32 i = 0; i < in_length; ++i)
        {
            bits |= static_cast<vireo_uint64>(in_run[i]) << (56 - 8 * i);
        }
        if (in_length >= RUN_FULL)
        {
            return DoubleOf(bits);
        }
        const vireo_uint32 kept = 8 * in_length;
        // The low digit of the last kept byte fills the bits below the run. For 3F A9 the digit is
        // 9 and 16 bits are kept, so the low 48 bits become 99999999999A; dividing the result by 5
        // gives 0.01. Lengths 1 to 7 keep the shift between 8 and 56.
        bits |= RepeatedDigit(in_run[in_length - 1] & 0xF) & (~0ull >> kept);
        return DoubleOf(bits) / RUN_FACTOR;
    }

    // Doubles in_least, which must not be 0, until the need is covered: 100 with a least size of
    // 16 gives 128. The work is done in 64 bits so that a size above 2^31 is noticed and thrown on
    // rather than cut to 32 bits.
    vireo_uint32 pow2_fit(vireo_uint64 in_need, vireo_uint32 in_least)
    {
        vireo_uint64 size = in_least;
        while (size < in_need)
        {
            size <<= 1;
        }
        if (size > 0x80000000u)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        return static_cast<vireo_uint32>(size);
    }

    // ---- varnum -------------------------------------------------------------

    unsigned char* varnum_put(unsigned char* out_at, vireo_uint32 in_value)
    {
        // 0 and 1 stand for themselves. No longer form can be mistaken for them: the first group
        // of a larger value is not zero, so its byte is at least 2.
        if (in_value <= 1)
        {
            *out_at++ = static_cast<unsigned char>(in_value);
            return out_at;
        }
        // 7-bit groups, most significant first, each shifted left by one; the
        // last carries the end mark in its low bit.
        const vireo_uint32 groups = (bitlength(in_value) + 6) / 7;
        // 300 has 9 bits and needs two groups: 300 >> 7 = 2 gives the byte 04, and the low seven
        // bits, 44, give 44 * 2 + 1 = 59 in hex. A 32-bit value takes at most five bytes.
        for (vireo_uint32 g = groups; g-- > 0;)
        {
            const vireo_uint32 group = (in_value >> (7 * g)) & 0x7F;
            *out_at++ = static_cast<unsigned char>((group << 1) | (0 == g ? 1 : 0));
        }
        return out_at;
    }

    // Returns the position behind the number, or null when the input ends before the end mark;
    // out_value is then left as it was.
    const unsigned char* varnum_get(const unsigned char* in_at, const unsigned char* in_end,
                                    vireo_uint32* out_value)
    {
        if (in_at >= in_end)
        {
            return nullptr;
        }
        vireo_uint64 accumulator = *in_at++;
        if (accumulator <= 1)
        {
            *out_value = static_cast<vireo_uint32>(accumulator);
            return in_at;
        }
        // An even accumulator means that the end mark is still to come. Its low bit is 0, so
        // multiplying by 128 clears eight bits for the next byte: 04 and 59 hex give 4 * 128 + 89
        // = 601, which is odd, and half of it is 300.
        while (0 == (accumulator & 1))
        {
            if (in_at >= in_end)
            {
                return nullptr;
            }
            accumulator = accumulator * 128 + *in_at++;
        }
        *out_value = static_cast<vireo_uint32>(accumulator >> 1);
        return in_at;
    }

    // ---- Value byte buffer ----------------------------------------------------

    void valbuf_fit(VALBUF* my, vireo_uint64 in_need)
    {
        if (in_need <= my->size)
        {
            return;
        }
        const vireo_uint32 size = pow2_fit(in_need, VALBUF_LEAST);
        REALLOC(my->data, size, false);
        my->size = size;
    }

    // ---- Bit vector ---------------------------------------------------------

    void bitvec_fit_(BITVEC* bp, vireo_uint64 in_bytes)
    {
        if (in_bytes <= bp->size)
        {
            return;
        }
        // The old size is noted before growing so that exactly the added bytes are cleared. Bits
        // that were never set therefore read as 0, which the counting and saving below depend on.
        const vireo_uint32 have = bp->size;
        const vireo_uint32 size = pow2_fit(in_bytes, BITVEC_LEAST);
        REALLOC(bp->bits, size, false);
        bp->size = size;
        VIREO_ASSERT(bp->size >= have);
        memset(bp->bits + have, 0, size - have);
    }

    // Counts whole bytes, so set bits behind in_bits in the last byte would be counted too. Bytes
    // the vector never grew to are taken as zero and skipped.
    vireo_uint32 bitvec_count(const BITVEC* bp, vireo_uint32 in_bits)
    {
        vireo_uint64 bytes = bitvec_bytes(in_bits);
        if (bytes > bp->size)
        {
            bytes = bp->size;
        }
        vireo_uint32 count = 0;
        vireo_uint64 at = 0;
        for (; at + 8 <= bytes; at += 8)
        {
            // The parallel count: pairs, nibbles, bytes, then the byte sums.
            vireo_uint64 w = load_le64(bp->bits + at);
            w = w - ((w >> 1) & 0x5555555555555555ull);
            w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
            w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
            // By now each byte holds the count of its own bits, 0 to 8. The multiplication adds
            // all eight into the top byte, and their sum of at most 64 fits there.
            count += static_cast<vireo_uint32>((w * 0x0101010101010101ull) >> 56);
        }
        for (; at < bytes; ++at)
        {
            count += static_cast<vireo_uint32>(__builtin_popcount(bp->bits[at]));
        }
        return count;
    }

    // Writes a byte count and then the bytes without the zero bytes at the end: 05 00 00 is saved
    // as 01 05, and a vector with no bit set as a single 0. The reader knows the full length from
    // in_bits and puts the zeros back.
    unsigned char* bitvec_save(const BITVEC* bp, unsigned char* out_at, vireo_uint32 in_bits)
    {
        vireo_uint64 bytes = bitvec_bytes(in_bits);
        if (bytes > bp->size)
        {
            bytes = bp->size;
        }
        while ((bytes > 0) && (0 == bp->bits[bytes - 1]))
        {
            --bytes;
        }
        out_at = varnum_put(out_at, static_cast<vireo_uint32>(bytes));
        if (bytes)
        {
            memcpy(out_at, bp->bits, static_cast<size_t>(bytes));
        }
        return out_at + bytes;
    }

    const unsigned char* bitvec_load(BITVEC* bp, const unsigned char* in_at, size_t in_available,
                                     vireo_uint32 in_bits)
    {
        const vireo_uint64 full = bitvec_bytes(in_bits);
        bitvec_fit_(bp, full);
        const unsigned char* end = in_at + in_available;
        vireo_uint32 count = 0;
        const unsigned char* at = varnum_get(in_at, end, &count);
        // Checked before anything is copied, so after a null return the vector may have grown but
        // holds the bits it had. The count must fit both the input and the length implied by
        // in_bits.
        if (!at || (count > static_cast<size_t>(end - at)) || (count > full))
        {
            return nullptr;
        }
        if (count)
        {
            memcpy(bp->bits, at, count);
        }
        // A reused vector may still hold older bits here, so the bytes trimmed on saving are
        // cleared explicitly. Bytes beyond the requested length are not touched.
        memset(bp->bits + count, 0, static_cast<size_t>(full - count));
        return at + count;
    }

    void bitvec_exit(BITVEC* bp)
    {
        free(bp->bits);
        bp->bits = nullptr;
        bp->size = 0;
    }

    // ---- Length vector ------------------------------------------------------

    void ulenvec_fit(ULENVEC* my, vireo_uint64 in_count)
    {
        if (in_count <= my->limit)
        {
            return;
        }
        // Larger counts are refused before the doubling starts. Only capacity changes in this
        // function; count stays with the caller.
        if (in_count > SLICK_MAX_ELEMENTS)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        vireo_uint64 limit = ULENVEC_LEAST;
        while (limit < in_count)
        {
            limit <<= 1;
        }
        // Doubling may step over the maximum although the count itself is allowed; the capacity is
        // then exactly the count.
        if (limit > SLICK_MAX_ELEMENTS)
        {
            limit = in_count;
        }
        REALLOC(my->elem, static_cast<size_t>(limit) * sizeof(vireo_uint32), false);
        my->limit = static_cast<vireo_uint32>(limit);
    }

    // Summed in 64 bits, as a few 32-bit lengths can already exceed 32 bits.
    vireo_uint64 ulenvec_sum(const ULENVEC* my)
    {
        vireo_uint64 sum = 0;
        for (vireo_uint32 i = 0; i < my->count; ++i)
        {
            sum += my->elem[i];
        }
        return sum;
    }

    // Stores the count, the smallest element, a width in bits and each element's distance from the
    // smallest in that width. 5, 7 and 6 become 07 0B 02 18: count 3 and minimum 5 as varnums,
    // width 2, and the distances 0, 2 and 1 packed from the lowest bit up. An empty vector is the
    // count alone.
    unsigned char* ulenvec_save(const ULENVEC* my, unsigned char* out_at)
    {
        out_at = varnum_put(out_at, my->count);
        if (0 == my->count)
        {
            return out_at;
        }
        vireo_uint32 least = my->elem[0];
        vireo_uint32 most = my->elem[0];
        for (vireo_uint32 i = 1; i < my->count; ++i)
        {
            least = (my->elem[i] < least) ? my->elem[i] : least;
            most = (my->elem[i] > most) ? my->elem[i] : most;
        }
        out_at = varnum_put(out_at, least);
        const vireo_uint32 width = bitlength(most - least);
        *out_at++ = static_cast<unsigned char>(width);
        // When all elements are equal the minimum says everything, and no packed bytes follow.
        if (0 == width)
        {
            return out_at;
        }
        // Whole 32-bit words as they fill, then the bytes that hold the rest.
        vireo_uint64 accumulator = 0;
        vireo_uint32 accbits = 0;
        for (vireo_uint32 i = 0; i < my->count; ++i)
        {
            // Fewer than 32 bits are left over from the round before and a width is at most 32, so
            // the sum stays below 64 bits.
            accumulator |= static_cast<vireo_uint64>(my->elem[i] - least) << accbits;
            accbits += width;
            if (accbits >= 32)
            {
                store_le32(out_at, static_cast<vireo_uint32>(accumulator));
                out_at += 4;
                accumulator >>= 32;
                accbits -= 32;
            }
        }
        // Up to 31 bits remain and go out in bytes, the last one padded with zeros: 13 bits take
        // two. The condition in the step keeps the unsigned count from wrapping below zero.
        for (; accbits > 0; accbits = (accbits > 8) ? accbits - 8 : 0)
        {
            *out_at++ = static_cast<unsigned char>(accumulator);
            accumulator >>= 8;
        }
        return out_at;
    }

    // Reads what ulenvec_save wrote and returns the position behind it, or null on bad input. With
    // in_mayGrow false the vector must already have room, so its element pointer stays valid. A
    // count of 0 is a failure here, so an empty vector has to be handled by the caller.
    const unsigned char* ulenvec_load(ULENVEC* my, const unsigned char* in_at, size_t in_available,
                                      bool in_mayGrow)
    {
        const unsigned char* const endOfInput = in_at + in_available;
        vireo_uint32 count = 0;
        const unsigned char* inp = varnum_get(in_at, endOfInput, &count);
        if (!inp)
        {
            SLICK_TRACE(1, "Failed to load count");
            return nullptr;
        }
        if (0 == count)
        {
            SLICK_TRACE(1, "Invalid count of 0");
            return nullptr;
        }
        if (count > my->limit)
        {
            if (!in_mayGrow)
            {
                SLICK_TRACE(1, "More elements (%u) to load than space available (%u) and reallocation not allowed",
                            count, my->limit);
                return nullptr;
            }
            // Tested here although ulenvec_fit knows the limit as well: there it throws, while a
            // bad count in the input should end in a null return.
            if (count > SLICK_MAX_ELEMENTS)
            {
                SLICK_TRACE(1, "At most %u elements are supported, got %u", SLICK_MAX_ELEMENTS, count);
                return nullptr;
            }
            ulenvec_fit(my, count);
        }
        // The count is set before the elements are read. After a failure further down it no longer
        // matches them, and the vector's contents must not be used.
        my->count = count;
        vireo_uint32 least = 0;
        inp = varnum_get(inp, endOfInput, &least);
        if (!inp)
        {
            SLICK_TRACE(1, "Failed to load minimum value");
            return nullptr;
        }
        if (inp >= endOfInput)
        {
            SLICK_TRACE(1, "Ran out of data before reading width");
            return nullptr;
        }
        VIREO_ASSERT(inp <= endOfInput);
        const vireo_uint32 width = *inp++;
        if (0 == width)
        {
            for (vireo_uint32 i = 0; i < count; ++i)
            {
                my->elem[i] = least;
            }
            return inp;
        }
        if (width > ULENVEC_MAX_WIDTH)
        {
            SLICK_TRACE(1, "Invalid width %u", width);
            return nullptr;
        }
        // The product is formed in 64 bits, since count times width can exceed 32. Checking the
        // whole packed length once is what allows the loop below to read bytes without looking at
        // the end.
        const vireo_uint64 packed = (static_cast<vireo_uint64>(count) * width + 7) / 8;
        if (packed > static_cast<vireo_uint64>(endOfInput - inp))
        {
            SLICK_TRACE(1, "ran out of input to read, needed %llu bytes, had %zu",
                        static_cast<unsigned long long>(packed), static_cast<size_t>(endOfInput - inp));
            return nullptr;
        }
        const unsigned char* const packedEnd = inp + packed;
        // Built from a 64-bit one, because a width of 32 would be an undefined shift on a 32-bit
        // value.
        const vireo_uint64 mask = (static_cast<vireo_uint64>(1) << width) - 1;
        vireo_uint64 accumulator = 0;
        vireo_uint32 accbits = 0;
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            while (accbits < width)
            {
                // The count of packed bytes covers every element's bits.
                accumulator |= static_cast<vireo_uint64>(*inp++) << accbits;
                accbits += 8;
            }
            my->elem[i] = least + static_cast<vireo_uint32>(accumulator & mask);
            accumulator >>= width;
            accbits -= width;
        }
        // The loop fetches a byte only when the current element lacks bits, so it uses exactly the
        // rounded-up number of bytes, the same number the writer produced.
        VIREO_ASSERT(inp == packedEnd);
        return inp;
    }

    // Prints count, capacity and elements, with sixteen to a line once there are 17 or more. A
    // null stream means stderr.
    void ulenvec_dump(const ULENVEC* my, FILE* in_stream)
    {
        FILE* out = in_stream ? in_stream : stderr;
        fprintf(out, "\t[%u of %u] {", my->count, my->limit);
        const bool rows = my->count >= 17;
        for (vireo_uint32 i = 0; i < my->count; ++i)
        {
            fprintf(out, "%s %u", (rows && (0 == i % 16)) ? "\n\t" : "", my->elem[i]);
        }
        if (my->count)
        {
            fputs(((my->count > 17) && (1 == my->count % 16)) ? "\n\t" : " ", out);
        }
        fputs("}\n", out);
    }

    // Resetting the fields leaves an empty vector, so a second call frees nothing and a later fit
    // starts from zero capacity.
    void ulenvec_exit(ULENVEC* my)
    {
        free(my->elem);
        my->elem = nullptr;
        my->limit = 0;
        my->count = 0;
    }
}
