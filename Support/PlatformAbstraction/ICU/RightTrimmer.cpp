/*
 * Removes trailing spaces and tabs from encoded text by one of two routes, chosen from the
 * encoding. Where a blank can be recognised from its code unit alone, the trimmer scans backwards
 * and returns the caller's pointer with a shorter length. Other encodings are decoded, trimmed and
 * encoded again into a buffer the trimmer keeps. CreateRightTrimmer makes the choice and
 * TrimsInPlace reports it, both relying on IsAsciiBlankSingleByte for the byte-wide encodings.
 */
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

#include <cstring>

#include "Support/AutoArrayPtr.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Shortens the length over trailing blank code units; the bytes are
        // the caller's. The values are compared as read from memory, so the
        // big-endian forms are instantiated with byte-swapped blanks.
        template <typename Unit, Unit SPACE, Unit TAB>
        class InplaceRightTrimmer : public RightTrimmer
        {
        public:
            // For little-endian UTF-16 holding "ab", a space and a tab, 8 bytes are 4 units and
            // the loop stops at 2, returning 4 bytes. Text made of blanks alone keeps its pointer
            // with length 0, which stays distinct from the null result.
            Result RightTrim(const unsigned char* in_data, vireo_uint32 in_length) override
            {
                if (NULL == in_data)
                {
                    return Result(NULL, 0);
                }
                // A trailing partial unit is ignored.
                vireo_uint32 units = in_length / sizeof(Unit);
                while (0 != units)
                {
                    Unit unit;
                    // Copied out because in_data need not be aligned for Unit.
                    memcpy(&unit, in_data + (units - 1) * sizeof(Unit), sizeof(Unit));
                    if ((SPACE != unit) && (TAB != unit))
                    {
                        break;
                    }
                    --units;
                }
                return Result(in_data, static_cast<vireo_uint32>(units * sizeof(Unit)));
            }
        };

        // Decodes, trims and encodes again, for encodings whose bytes 0x20
        // and 0x09 are not necessarily blanks. The result lives in the
        // trimmer's own buffer until the next call.
        class CopyingRightTrimmer : public RightTrimmer
        {
        public:
            explicit CopyingRightTrimmer(EncodingType in_encoding)
                : m_converter(NULL), m_encoding(in_encoding)
            {
                // The platform must be set up before such a trimmer is made. Its converter is
                // borrowed; this class does not delete it.
                VIREO_ASSERT(Platform::s_platform);
                m_converter = Platform::s_platform->GetWStringConverter();
                VIREO_ASSERT(m_converter);
            }

            Result RightTrim(const unsigned char* in_data, vireo_uint32 in_length) override
            {
                if ((NULL == in_data) || (0 == in_length))
                {
                    return Result(in_data, 0);
                }
                m_converter->ConvertToWString(in_data, VIREO_NUMBER_CAST(vireo_int32, in_length),
                                              m_encoding, m_work);
                m_work.RTrim();
                // Trimming can lengthen the bytes: a stateful encoding ends
                // its text with a shift back to ASCII that a cut value may
                // lack. So the buffer is sized for the trimmed text itself.
                const vireo_int32 needed =
                    m_converter->GetUpperBoundLengthAsEncoding(m_work, m_encoding);
                // At least one byte is asked for, even when the trimmed text is empty.
                const vireo_uint32 capacity = (needed > 0) ? static_cast<vireo_uint32>(needed) : 1;
                // The buffer grows but does not shrink, so later calls reuse it and overwrite what
                // an earlier Result pointed to.
                if (m_buffer.GetLength() < capacity)
                {
                    m_buffer.Resize(capacity, false);
                }
                bool truncated = false;
                const vireo_int32 written = m_converter->ConvertFromWString(
                    m_work, m_buffer.Get(), VIREO_NUMBER_CAST(vireo_int32, m_buffer.GetLength()),
                    m_encoding, truncated);
                return Result(m_buffer.Get(), static_cast<vireo_uint32>(written));
            }

        private:
            IWStringConverter* m_converter;
            vireo_wstring m_work;
            AutoArrayPtr<unsigned char> m_buffer;
            EncodingType m_encoding;
        };

        // The single-byte encodings in which 0x20 and 0x09 are always the
        // space and the tab.
        bool IsAsciiBlankSingleByte(EncodingType in_encoding)
        {
            switch (in_encoding)
            {
                // UTF-8 belongs here although its characters vary in length: its multi-byte
                // sequences use bytes of 0x80 and above, so a 0x20 or 0x09 at the end is a
                // character of its own.
                case ENC_UTF8:
                case ENC_LATIN1:
                case ENC_CP1252:
                case ENC_US_ASCII:
                case ENC_ISO_646_IRV:
                case ENC_MACINTOSH:
                case ENC_IBM866:
                case ENC_IBM775:
                case ENC_IBM00858:
                case ENC_CP1250:
                case ENC_CP1251:
                    return true;
                default:
                    // These tests depend on the numeric order of EncodingType: an entry added or
                    // moved inside a range is treated as having ASCII blanks without any change
                    // here.
                    return ((in_encoding >= ENC_ISO_8859_2) && (in_encoding <= ENC_ISO_8859_10)) ||
                           ((in_encoding >= ENC_ISO_8859_13) && (in_encoding <= ENC_ISO_8859_15)) ||
                           ((in_encoding >= ENC_HP_ROMAN8) && (in_encoding <= ENC_IBM437)) ||
                           ((in_encoding >= ENC_IBM855) && (in_encoding <= ENC_IBM869)) ||
                           ((in_encoding >= ENC_CP1254) && (in_encoding <= ENC_CP1258));
            }
        }
    }

    RightTrimmer::~RightTrimmer()
    {
    }

    RightTrimmer::Result RightTrimmer::RightTrim(SqlData& in_data)
    {
        // Both kinds of trimmer answer a NULL pointer with (NULL, 0), so a null value needs no
        // buffer.
        if (in_data.IsNull())
        {
            return RightTrim(NULL, 0);
        }
        return RightTrim(static_cast<const unsigned char*>(in_data.GetBuffer()),
                         in_data.GetLength());
    }

    // Has to accept the same encodings as the in-place cases of CreateRightTrimmer. The two
    // switches are separate, so a change to one must be made in the other.
    bool RightTrimmer::TrimsInPlace(EncodingType in_encoding)
    {
        switch (in_encoding)
        {
            case ENC_UTF16_LE:
            case ENC_UTF16_BE:
            case ENC_UTF32_LE:
            case ENC_UTF32_BE:
                return true;
            default:
                return IsAsciiBlankSingleByte(in_encoding);
        }
    }

    RightTrimmer* RightTrimmer::CreateRightTrimmer(EncodingType in_encoding)
    {
        switch (in_encoding)
        {
            case ENC_UTF16_LE:
                return new InplaceRightTrimmer<vireo_uint16, 0x0020, 0x0009>();
            case ENC_UTF16_BE:
                // On a little-endian machine the big-endian bytes 00 20 load as 0x2000, and 00 09
                // as 0x0900.
                return new InplaceRightTrimmer<vireo_uint16, 0x2000, 0x0900>();
            case ENC_UTF32_LE:
                return new InplaceRightTrimmer<vireo_uint32, 0x00000020, 0x00000009>();
            case ENC_UTF32_BE:
                return new InplaceRightTrimmer<vireo_uint32, 0x20000000, 0x09000000>();
            default:
                if (IsAsciiBlankSingleByte(in_encoding))
                {
                    return new InplaceRightTrimmer<vireo_uint8, 0x20, 0x09>();
                }
                // The copying route is the fallback, so an encoding not listed is decoded before
                // its blanks are looked for.
                return new CopyingRightTrimmer(in_encoding);
        }
    }
}
}
