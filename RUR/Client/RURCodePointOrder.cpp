#include "RUR/RURCodePointOrder.h"

#include <cstring>

#include "RUR/RURBinaryCollator.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // The UTF-16 units of the surrogates (D800 to DFFF) move above those
        // of U+E000 to U+FFFF, which move down to make room: under this
        // exchange of the 16-bit values the units of well-formed text order
        // as the code points they encode.
        inline vireo_uint32 SurrogatesLast(vireo_uint32 in_unit)
        {
            if (in_unit >= 0xE000)
            {
                return in_unit - 0x800;
            }
            return (in_unit >= 0xD800) ? (in_unit + 0x2000) : in_unit;
        }

        inline vireo_uint32 SurrogatesBack(vireo_uint32 in_ordered)
        {
            if (in_ordered >= 0xF800)
            {
                return in_ordered - 0x2000;
            }
            return (in_ordered >= 0xD800) ? (in_ordered + 0x800) : in_ordered;
        }

        template <vireo_uint32 WIDTH, bool BIG_ENDIAN_FORM>
        inline vireo_uint32 ReadUnit(const unsigned char* in_bytes)
        {
            vireo_uint32 unit = 0;
            for (vireo_uint32 i = 0; i < WIDTH; ++i)
            {
                unit = (unit << 8) | in_bytes[BIG_ENDIAN_FORM ? i : (WIDTH - 1 - i)];
            }
            return unit;
        }

        template <vireo_uint32 WIDTH, bool BIG_ENDIAN_FORM>
        inline void WriteUnit(vireo_uint32 in_unit, unsigned char* out_bytes)
        {
            for (vireo_uint32 i = 0; i < WIDTH; ++i)
            {
                out_bytes[BIG_ENDIAN_FORM ? (WIDTH - 1 - i) : i] = static_cast<unsigned char>(in_unit);
                in_unit >>= 8;
            }
        }

        // Each form: its unit width, a unit's place in the order, and the
        // unit of a place.
        template <bool BIG_ENDIAN_FORM>
        struct Utf16
        {
            static const vireo_uint32 WIDTH = 2;
            static vireo_uint32 Ordered(const unsigned char* in_unit)
            {
                return SurrogatesLast(ReadUnit<WIDTH, BIG_ENDIAN_FORM>(in_unit));
            }
            static void WriteOriginal(vireo_uint32 in_ordered, unsigned char* out_unit)
            {
                WriteUnit<WIDTH, BIG_ENDIAN_FORM>(SurrogatesBack(in_ordered), out_unit);
            }
        };

        struct Utf32Le
        {
            static const vireo_uint32 WIDTH = 4;
            static vireo_uint32 Ordered(const unsigned char* in_unit)
            {
                return ReadUnit<WIDTH, false>(in_unit);
            }
            static void WriteOriginal(vireo_uint32 in_ordered, unsigned char* out_unit)
            {
                WriteUnit<WIDTH, false>(in_ordered, out_unit);
            }
        };

        inline vireo_uint64 Word(const unsigned char* in_bytes)
        {
            vireo_uint64 word = 0;
            std::memcpy(&word, in_bytes, sizeof(word));
            return word;
        }

        // The ordered form of what follows a value's equal units: its next
        // whole unit, or the part of one it ends in (as it stands), or
        // nothing. The length written.
        template <typename UNIT>
        vireo_uint32 OrderedTail(const unsigned char* in_rest, vireo_uint32 in_restLength, unsigned char* out_tail)
        {
            if (UNIT::WIDTH <= in_restLength)
            {
                WriteUnit<UNIT::WIDTH, true>(UNIT::Ordered(in_rest), out_tail);
                return UNIT::WIDTH;
            }
            if (0 != in_restLength)
            {
                std::memcpy(out_tail, in_rest, in_restLength);
            }
            return in_restLength;
        }

        template <typename UNIT>
        vireo_int32 CompareUnits(const unsigned char* in_string1, vireo_uint32 in_length1,
                                 const unsigned char* in_string2, vireo_uint32 in_length2)
        {
            const vireo_uint32 common = (in_length1 < in_length2) ? in_length1 : in_length2;
            vireo_uint32 at = 0;
            // Equal words first, eight bytes at a time (a whole number of
            // units): sorted neighbours share long beginnings.
            while ((at + sizeof(vireo_uint64) <= common) && (Word(in_string1 + at) == Word(in_string2 + at)))
            {
                at += sizeof(vireo_uint64);
            }
            const vireo_uint32 whole = common - (common % UNIT::WIDTH);
            for (; at < whole; at += UNIT::WIDTH)
            {
                const vireo_uint32 unit1 = UNIT::Ordered(in_string1 + at);
                const vireo_uint32 unit2 = UNIT::Ordered(in_string2 + at);
                if (unit1 != unit2)
                {
                    return (unit1 < unit2) ? -1 : 1;
                }
            }
            // At least one of the two has less than a unit left; the rest
            // decides as it does in the ordered forms, so that keys agree.
            unsigned char tail1[UNIT::WIDTH];
            unsigned char tail2[UNIT::WIDTH];
            const vireo_uint32 tailLength1 = OrderedTail<UNIT>(in_string1 + whole, in_length1 - whole, tail1);
            const vireo_uint32 tailLength2 = OrderedTail<UNIT>(in_string2 + whole, in_length2 - whole, tail2);
            return RURBinaryCollator::DoCompare(tail1, tailLength1, tail2, tailLength2);
        }

        template <typename UNIT>
        void ToOrdered(const unsigned char* in_value, vireo_uint32 in_length, unsigned char* out_ordered)
        {
            const vireo_uint32 whole = in_length - (in_length % UNIT::WIDTH);
            for (vireo_uint32 at = 0; at < whole; at += UNIT::WIDTH)
            {
                WriteUnit<UNIT::WIDTH, true>(UNIT::Ordered(in_value + at), out_ordered + at);
            }
            if (whole != in_length)
            {
                std::memcpy(out_ordered + whole, in_value + whole, in_length - whole);
            }
        }

        template <typename UNIT>
        void FromOrdered(unsigned char* io_value, vireo_uint32 in_length)
        {
            const vireo_uint32 whole = in_length - (in_length % UNIT::WIDTH);
            for (vireo_uint32 at = 0; at < whole; at += UNIT::WIDTH)
            {
                UNIT::WriteOriginal(ReadUnit<UNIT::WIDTH, true>(io_value + at), io_value + at);
            }
        }
    }

    RURCodePointOrder::Form RURCodePointOrder::FormOf(EncodingType in_encoding)
    {
        switch (in_encoding)
        {
            case ENC_UTF16_LE:
                return UTF16_LE;
            case ENC_UTF16_BE:
                return UTF16_BE;
            case ENC_UTF32_LE:
                return UTF32_LE;
            default:
                return BYTES;
        }
    }

    vireo_int32 RURCodePointOrder::Compare(Form in_form, const unsigned char* in_string1, vireo_uint32 in_length1,
                                           const unsigned char* in_string2, vireo_uint32 in_length2)
    {
        switch (in_form)
        {
            case UTF16_LE:
                return CompareUnits<Utf16<false>>(in_string1, in_length1, in_string2, in_length2);
            case UTF16_BE:
                return CompareUnits<Utf16<true>>(in_string1, in_length1, in_string2, in_length2);
            case UTF32_LE:
                return CompareUnits<Utf32Le>(in_string1, in_length1, in_string2, in_length2);
            case BYTES:
            default:
                return RURBinaryCollator::DoCompare(in_string1, in_length1, in_string2, in_length2);
        }
    }

    void RURCodePointOrder::ToOrderedBytes(Form in_form, const unsigned char* in_value, vireo_uint32 in_length,
                                           unsigned char* out_ordered)
    {
        switch (in_form)
        {
            case UTF16_LE:
                ToOrdered<Utf16<false>>(in_value, in_length, out_ordered);
                return;
            case UTF16_BE:
                ToOrdered<Utf16<true>>(in_value, in_length, out_ordered);
                return;
            case UTF32_LE:
                ToOrdered<Utf32Le>(in_value, in_length, out_ordered);
                return;
            case BYTES:
            default:
                if (0 != in_length)
                {
                    std::memcpy(out_ordered, in_value, in_length);
                }
                return;
        }
    }

    void RURCodePointOrder::FromOrderedBytes(Form in_form, unsigned char* io_value, vireo_uint32 in_length)
    {
        switch (in_form)
        {
            case UTF16_LE:
                FromOrdered<Utf16<false>>(io_value, in_length);
                return;
            case UTF16_BE:
                FromOrdered<Utf16<true>>(io_value, in_length);
                return;
            case UTF32_LE:
                FromOrdered<Utf32Le>(io_value, in_length);
                return;
            case BYTES:
            default:
                return;
        }
    }
}
}
