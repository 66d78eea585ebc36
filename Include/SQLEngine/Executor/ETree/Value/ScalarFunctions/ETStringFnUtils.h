#ifndef VIREO_SQLENGINE_ETSTRINGFNUTILS_H
#define VIREO_SQLENGINE_ETSTRINGFNUTILS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "Support/DataRequest.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The two representations of character arguments behind one function
    // body: narrow members (std::string) work on the stored bytes in place,
    // wide members (vireo_wstring) on the decoded UTF-16 code units; both
    // count characters.
    namespace ETStringFnUtils
    {
        // A narrow argument: its stored bytes, not copied. In UTF-8 the
        // positions and lengths of the functions count characters, whose
        // bytes a slice keeps whole; in a one-byte encoding bytes are
        // characters.
        struct NarrowText
        {
            const char* m_bytes;
            size_t m_length;
            bool m_utf8;
        };

        template <typename StringT>
        struct TextOf;

        template <>
        struct TextOf<std::string>
        {
            typedef NarrowText Type;
        };

        template <>
        struct TextOf<Support::vireo_wstring>
        {
            typedef Support::vireo_wstring Type;
        };

        // A retrieved argument as its member sees it. An empty wide value is
        // the empty string, never the null one (which would deliver NULL).
        inline void ReadText(Support::DataRequest& in_request, NarrowText& out_text)
        {
            Support::SqlData& data = *in_request.GetSqlData();
            out_text.m_bytes = static_cast<const char*>(data.GetBuffer());
            out_text.m_length = data.GetLength();
            out_text.m_utf8 = (Support::ENC_UTF8 == data.GetMetadata()->GetEncoding());
        }

        inline void ReadText(Support::DataRequest& in_request, Support::vireo_wstring& out_text)
        {
            out_text = Support::vireo_wstring(*in_request.GetSqlData());
            if (out_text.IsNull())
            {
                out_text = Support::vireo_wstring(L"");
            }
        }

        // Whether the unit at in_index starts a character: a continuation
        // byte of UTF-8 does not, nor the second half of a surrogate pair
        // (a lone half counts as a character of its own, as ICU counts it).
        inline bool StartsCharacter(const char* in_units, size_t in_index)
        {
            return 0x80 != (static_cast<unsigned char>(in_units[in_index]) & 0xC0);
        }

        inline bool StartsCharacter(const char16_t* in_units, size_t in_index)
        {
            return !((0xDC00 == (in_units[in_index] & 0xFC00)) && (0 != in_index) &&
                     (0xD800 == (in_units[in_index - 1] & 0xFC00)));
        }

        template <typename UnitT>
        int64_t CharactersInUnits(const UnitT* in_units, size_t in_count)
        {
            int64_t characters = 0;
            for (size_t i = 0; i < in_count; ++i)
            {
                characters += StartsCharacter(in_units, i) ? 1 : 0;
            }
            return characters;
        }

        // Where character in_character (from 0) starts; in_length past the
        // last one.
        template <typename UnitT>
        size_t UnitOffsetIn(const UnitT* in_units, size_t in_length, int64_t in_character)
        {
            size_t offset = 0;
            for (int64_t seen = 0; (offset < in_length) && (seen < in_character); ++seen)
            {
                ++offset;
                while ((offset < in_length) && !StartsCharacter(in_units, offset))
                {
                    ++offset;
                }
            }
            return offset;
        }

        // The characters of the first in_units units (bytes or UTF-16 code
        // units) of the text.
        inline int64_t CharactersIn(const NarrowText& in_text, size_t in_units)
        {
            return in_text.m_utf8 ? CharactersInUnits(in_text.m_bytes, in_units) : static_cast<int64_t>(in_units);
        }

        inline int64_t CharactersIn(const Support::vireo_wstring& in_text, size_t in_units)
        {
            return CharactersInUnits(in_text.GetConstBuffer(), in_units);
        }

        // The unit where character in_character (from 0) starts.
        inline size_t UnitOffsetOf(const NarrowText& in_text, int64_t in_character)
        {
            return in_text.m_utf8 ? UnitOffsetIn(in_text.m_bytes, in_text.m_length, in_character)
                                  : static_cast<size_t>(in_character);
        }

        inline size_t UnitOffsetOf(const Support::vireo_wstring& in_text, int64_t in_character)
        {
            return UnitOffsetIn(in_text.GetConstBuffer(), static_cast<size_t>(in_text.GetLength()), in_character);
        }

        inline size_t UnitsOf(const NarrowText& in_text)
        {
            return in_text.m_length;
        }

        inline size_t UnitsOf(const Support::vireo_wstring& in_text)
        {
            return static_cast<size_t>(in_text.GetLength());
        }

        // Positions and lengths count characters in both members: a
        // supplementary character is one, as in UTF-8, not its two halves.
        template <typename TextT>
        int64_t LengthOf(const TextT& in_text)
        {
            return CharactersIn(in_text, UnitsOf(in_text));
        }

        // Bytes as they are; an empty slice is the empty string, not NULL.
        inline bool DeliverBytes(Support::DataRequest& io_result, const void* in_bytes, size_t in_length)
        {
            static const char s_emptyText[1] = { 0 };
            return SatisfyWith(io_result, (in_bytes && (0 != in_length)) ? in_bytes : s_emptyText,
                               static_cast<vireo_uint32>(in_length));
        }

        inline bool DeliverWide(Support::DataRequest& io_result, const Support::vireo_wstring& in_text)
        {
            if (in_text.IsNull())
            {
                return SatisfyWith(io_result, Support::vireo_wstring(L""));
            }
            return SatisfyWith(io_result, in_text);
        }

        // Characters [in_start, in_start + in_count) of the text; the caller
        // has clamped both into the text.
        inline bool DeliverSlice(Support::DataRequest& io_result, const NarrowText& in_text, int64_t in_start,
                                 int64_t in_count)
        {
            const size_t begin = UnitOffsetOf(in_text, in_start);
            const size_t end = UnitOffsetOf(in_text, in_start + in_count);
            return DeliverBytes(io_result, (0 == in_count) ? nullptr : in_text.m_bytes + begin, end - begin);
        }

        inline bool DeliverSlice(Support::DataRequest& io_result, const Support::vireo_wstring& in_text,
                                 int64_t in_start, int64_t in_count)
        {
            const size_t begin = UnitOffsetOf(in_text, in_start);
            const size_t end = UnitOffsetOf(in_text, in_start + in_count);
            return DeliverWide(io_result,
                               in_text.Substr(static_cast<vireo_int32>(begin), static_cast<vireo_int32>(end - begin)));
        }

        inline int64_t ClampTo(int64_t in_value, int64_t in_low, int64_t in_high)
        {
            return (in_value < in_low) ? in_low : ((in_value > in_high) ? in_high : in_value);
        }

        // The first whole occurrence of the needle at or after in_from; -1 when
        // fewer bytes remain than the needle needs. The needle is not empty.
        inline int64_t FindBytes(const NarrowText& in_needle, const NarrowText& in_haystack, size_t in_from)
        {
            const size_t needed = in_needle.m_length;
            size_t position = in_from;
            while ((position < in_haystack.m_length) && (in_haystack.m_length - position >= needed))
            {
                if ((in_haystack.m_bytes[position] == in_needle.m_bytes[0]) &&
                    (0 == std::memcmp(in_haystack.m_bytes + position + 1, in_needle.m_bytes + 1, needed - 1)))
                {
                    return static_cast<int64_t>(position);
                }
                ++position;
            }
            return -1;
        }

        inline int64_t FindUnits(const NarrowText& in_needle, const NarrowText& in_haystack, size_t in_from)
        {
            return FindBytes(in_needle, in_haystack, in_from);
        }

        inline int64_t FindUnits(const Support::vireo_wstring& in_needle, const Support::vireo_wstring& in_haystack,
                                 size_t in_from)
        {
            return in_haystack.Find(in_needle, static_cast<vireo_int32>(in_from));
        }

        // LOCATE: where the needle first stands at or after the 1-based
        // in_start (clamped to the string), 0 when nowhere; an empty needle
        // is found at the start unless nothing is left to search.
        template <typename TextT>
        vireo_int32 LocateFrom(const TextT& in_needle, const TextT& in_haystack, vireo_int32 in_start)
        {
            const int64_t characters = LengthOf(in_haystack);
            const vireo_int32 end = VIREO_NUMBER_CAST(vireo_int32, static_cast<uint64_t>(characters) + 1);
            const vireo_int32 from = (in_start < 1) ? 0 : ((in_start < end) ? in_start : end) - 1;
            if ((0 == UnitsOf(in_needle)) || (from == characters))
            {
                return (from == characters) ? 0 : from + 1;
            }
            // Found at a unit; told as the character that starts there.
            const int64_t found = FindUnits(in_needle, in_haystack, UnitOffsetOf(in_haystack, from));
            return (found < 0) ? 0
                               : static_cast<vireo_int32>(CharactersIn(in_haystack, static_cast<size_t>(found)) + 1);
        }

        // The window a request asks of a byte value of in_total bytes: its
        // offset into out_start and its byte count into out_count; true when
        // the maximum size cut it short.
        inline bool WindowOf(const Support::DataRequest& in_request, uint64_t in_total, uint64_t& out_start,
                             uint64_t& out_count)
        {
            out_start = static_cast<vireo_uint32>(in_request.GetOffset());
            out_count = (out_start < in_total) ? in_total - out_start : 0;
            const vireo_int32 maxSize = in_request.GetMaxSize();
            if ((RUR::IResult::RETRIEVE_ALL_DATA != maxSize) && (static_cast<uint64_t>(maxSize) < out_count))
            {
                out_count = static_cast<uint64_t>(maxSize);
                return true;
            }
            return false;
        }

        // LEFT, RIGHT and SUBSTRING(s, start): the string and one INTEGER,
        // both retrieved before either NULL test; in_slice(length, number,
        // start, count) picks the delivered units.
        template <typename StringT, typename Slice>
        bool DeliverSliceOf(ETValueExpr& in_textArg, Support::DataRequest& io_textData, ETValueExpr& in_numberArg,
                            Support::DataRequest& io_numberData, const int* in_number,
                            Support::DataRequest& io_request, Slice in_slice)
        {
            const bool textIsNull = ETScalarUtils::RetrieveArgument(in_textArg, io_textData);
            const bool numberIsNull = ETScalarUtils::RetrieveArgument(in_numberArg, io_numberData);
            if (textIsNull || numberIsNull)
            {
                return ETScalarUtils::DeliverNull(io_request);
            }
            typename TextOf<StringT>::Type text;
            ReadText(io_textData, text);
            int64_t start = 0;
            int64_t count = 0;
            in_slice(LengthOf(text), static_cast<int64_t>(*in_number), start, count);
            return DeliverSlice(io_request, text, start, count);
        }

        // Whitespace of LTRIM and RTRIM in both members: tab, line feed,
        // vertical tab, form feed, carriage return and space; no byte of
        // 0x80 or more, no other character.
        template <typename UnitT>
        bool IsNotWhitespace(UnitT in_unit)
        {
            const uint32_t unit = static_cast<typename std::make_unsigned<UnitT>::type>(in_unit);
            return !((0x20 == unit) || ((0x09 <= unit) && (unit <= 0x0D)));
        }
    }
}
}

#endif
