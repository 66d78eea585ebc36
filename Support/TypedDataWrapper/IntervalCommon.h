#ifndef VIREO_SUPPORT_INTERVALCOMMON_H
#define VIREO_SUPPORT_INTERVALCOMMON_H

// What the nine interval classes share: validity, order, sort keys, hashes,
// text forms and reading text. Each class's source specialises
// IntervalLayout for itself and forwards its members to these templates.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <murmurhash.h>

#include "Support/ConvertSlices.h"
#include "Support/ErrorException.h"
#include "Support/IntegerSortKeyGetter.h"
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConverter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/vireo_pow.h"
#include "Support/vireo_wstring.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
    // Specialised by each interval class T:
    //   FIELD_COUNT     the numeric members, the fraction (when there is one) last;
    //   WHOLE_COUNT     the members before the fraction;
    //   HAS_FRACTION    whether the last member is a seconds fraction;
    //   LIMITS[i]       the largest valid value of whole field i;
    //   UNITS[i]        whole field i counted in the smallest unit;
    //   SEPARATORS      the characters between the fields, in text order;
    //   INVALID_VALUE   the class's invalid-value error;
    //   Get(value, out_fields), Set(io_value, in_fields): the members in order.
    template <typename T>
    struct IntervalLayout;

    namespace IntervalCommon
    {
        constexpr vireo_uint32 MAX_LEADING_FIELD = 999999999U;
        constexpr vireo_uint32 MAX_VALID_FRACTION = 999999999U;
        constexpr vireo_uint32 INVALID_FIELD = 0xFFFFFFFFU;
        constexpr vireo_uint32 DEFAULT_LEADING_PRECISION = 9;
        // The leading-precision test compares against 10^min(p, 19) in 64 bits.
        constexpr vireo_uint32 MAX_POWER_OF_TEN = 19;

        inline vireo_uint64 PowerOfTen(vireo_uint32 in_exponent)
        {
            return vireo_pow10(static_cast<vireo_int32>(
                (in_exponent < MAX_POWER_OF_TEN) ? in_exponent : MAX_POWER_OF_TEN));
        }

        inline vireo_uint32 DecimalDigits(vireo_uint32 in_value)
        {
            vireo_uint32 digits = 1;
            while (in_value >= 10)
            {
                in_value /= 10;
                ++digits;
            }
            return digits;
        }

        template <typename T>
        vireo_uint32 FractionOf(const vireo_uint32* in_fields)
        {
            return IntervalLayout<T>::HAS_FRACTION ? in_fields[IntervalLayout<T>::FIELD_COUNT - 1]
                                                   : 0;
        }

        template <typename T>
        bool AreWholeFieldsValid(const vireo_uint32* in_fields)
        {
            for (vireo_uint32 i = 0; i < IntervalLayout<T>::WHOLE_COUNT; ++i)
            {
                if (in_fields[i] > IntervalLayout<T>::LIMITS[i])
                {
                    return false;
                }
            }
            return true;
        }

        template <typename T>
        bool IsValid(const T& in_value)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            return AreWholeFieldsValid<T>(fields);
        }

        template <typename T>
        bool AreAllFieldsZero(const T& in_value)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            for (vireo_uint32 field : fields)
            {
                if (0 != field)
                {
                    return false;
                }
            }
            return true;
        }

        template <typename T>
        void SetToInvalidValue(T& io_value)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            for (vireo_uint32& field : fields)
            {
                field = INVALID_FIELD;
            }
            IntervalLayout<T>::Set(io_value, fields);
        }

        // Negative below non-negative (a negative zero included); the larger
        // magnitude is the smaller value among negatives.
        template <typename T>
        int Compare(const T& in_left, const T& in_right)
        {
            if (in_left.m_isNegative != in_right.m_isNegative)
            {
                return in_left.m_isNegative ? -1 : 1;
            }
            vireo_uint32 left[IntervalLayout<T>::FIELD_COUNT];
            vireo_uint32 right[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_left, left);
            IntervalLayout<T>::Get(in_right, right);
            for (vireo_uint32 i = 0; i < IntervalLayout<T>::FIELD_COUNT; ++i)
            {
                if (left[i] != right[i])
                {
                    const int magnitudeOrder = (left[i] < right[i]) ? -1 : 1;
                    return in_left.m_isNegative ? -magnitudeOrder : magnitudeOrder;
                }
            }
            return 0;
        }

        template <typename T>
        constexpr vireo_uint32 SortKeyLength()
        {
            return 1 + 4 * IntervalLayout<T>::FIELD_COUNT;
        }

        template <typename T>
        vireo_uint32 GetSortKey(const T& in_value, unsigned char* io_buffer, vireo_uint32 in_length)
        {
            const vireo_uint32 SORTKEY_LENGTH = SortKeyLength<T>();
            VIREO_ASSERT_MSG(in_length >= SORTKEY_LENGTH, "%s", "in_length >= SORTKEY_LENGTH");
            VIREO_ASSERT_MSG(nullptr != io_buffer, "%s", "io_buffer");
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            const vireo_uint32 mask = in_value.m_isNegative ? 0xFFFFFFFFU : 0U;
            IntegerSortKeyGetter::GetSortKeyFromVireoUInt8(in_value.m_isNegative ? 0 : 1, io_buffer,
                                                           1);
            for (vireo_uint32 i = 0; i < IntervalLayout<T>::FIELD_COUNT; ++i)
            {
                IntegerSortKeyGetter::GetSortKeyFromVireoUInt32(fields[i] ^ mask,
                                                                io_buffer + 1 + 4 * i, 4);
            }
            return SORTKEY_LENGTH;
        }

        template <typename T>
        void ReadSortKey(T& out_value, const unsigned char* in_sortkeyBuffer,
                         vireo_uint32 in_length)
        {
            const vireo_uint32 SORTKEY_LENGTH = SortKeyLength<T>();
            VIREO_ASSERT_MSG(nullptr != in_sortkeyBuffer, "%s", "in_sortkeyBuffer");
            VIREO_ASSERT_MSG(in_length == SORTKEY_LENGTH, "%s", "in_length == SORTKEY_LENGTH");
            vireo_uint8 flag = 0;
            IntegerSortKeyGetter::GetVireoUInt8FromSortKey(flag, in_sortkeyBuffer, 1);
            out_value.m_isNegative = (0 == flag);
            const vireo_uint32 mask = out_value.m_isNegative ? 0xFFFFFFFFU : 0U;
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            for (vireo_uint32 i = 0; i < IntervalLayout<T>::FIELD_COUNT; ++i)
            {
                IntegerSortKeyGetter::GetVireoUInt32FromSortKey(fields[i],
                                                                in_sortkeyBuffer + 1 + 4 * i, 4);
                fields[i] ^= mask;
            }
            IntervalLayout<T>::Set(out_value, fields);
        }

        // The fields little-endian, then the flag byte: the same bytes on every
        // host, and equal exactly when == holds.
        template <typename T>
        vireo_uint64 Hash(const void* in_data, vireo_uint32 in_seed)
        {
            if (nullptr == in_data)
            {
                return in_seed;
            }
            T value;
            std::memcpy(static_cast<void*>(&value), in_data, sizeof(T));
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(value, fields);
            unsigned char bytes[SortKeyLength<T>()];
            for (vireo_uint32 i = 0; i < IntervalLayout<T>::FIELD_COUNT; ++i)
            {
                for (vireo_uint32 b = 0; b < 4; ++b)
                {
                    bytes[4 * i + b] = static_cast<unsigned char>(fields[i] >> (8 * b));
                }
            }
            bytes[4 * IntervalLayout<T>::FIELD_COUNT] = value.m_isNegative ? 1 : 0;
            uint64_t digest[2] = {};
            lmmh_x64_128(bytes, static_cast<int>(sizeof(bytes)), in_seed, digest);
            return digest[0];
        }

        // The text form without the validity test. in_fractionDigits 0 leaves out
        // the point and the fraction; a lone whole field without a fraction is a
        // signed decimal, so its negative zero prints "0".
        template <typename T>
        std::string Format(const T& in_value, vireo_uint32 in_fractionDigits)
        {
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            if ((1 == IntervalLayout<T>::WHOLE_COUNT) && (0 == in_fractionDigits))
            {
                const vireo_int64 magnitude = fields[0];
                return NumberConverter::ConvertInt64ToString(in_value.m_isNegative ? -magnitude
                                                                                   : magnitude);
            }
            // Sign, 10 digits per field, separators and up to 19 fraction digits
            // (a precision above 9 pads with zeros).
            char text[96];
            int length = std::snprintf(text, sizeof(text), "%s%u", in_value.m_isNegative ? "-" : "",
                                       static_cast<unsigned>(fields[0]));
            for (vireo_uint32 i = 1; i < IntervalLayout<T>::WHOLE_COUNT; ++i)
            {
                length += std::snprintf(text + length, sizeof(text) - length, "%c%.2u",
                                        IntervalLayout<T>::SEPARATORS[i - 1],
                                        static_cast<unsigned>(fields[i]));
            }
            if (0 != in_fractionDigits)
            {
                const int digits = static_cast<int>(
                    (in_fractionDigits < MAX_POWER_OF_TEN) ? in_fractionDigits : MAX_POWER_OF_TEN);
                length += std::snprintf(text + length, sizeof(text) - length, ".%.*u", digits,
                                        static_cast<unsigned>(FractionOf<T>(fields)));
            }
            return std::string(text, static_cast<std::size_t>(length));
        }

        // The text of the argument-less ToString: a fraction prints its own digits.
        template <typename T>
        std::string FormatUnchecked(const T& in_value)
        {
            if (!IntervalLayout<T>::HAS_FRACTION)
            {
                return Format(in_value, 0);
            }
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            const vireo_uint32 fraction = FractionOf<T>(fields);
            return Format(in_value, (0 == fraction) ? 0 : DecimalDigits(fraction));
        }

        inline void ThrowInvalidOperation(const char* in_file, int in_line);

        // ToString of a class with a seconds fraction.
        template <typename T>
        std::string FormatChecked(const T& in_value, vireo_uint16 in_precision,
                                  bool in_keepZeroFraction, const char* in_file, int in_line)
        {
            if (!IsValid(in_value))
            {
                ThrowInvalidOperation(in_file, in_line);
            }
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT];
            IntervalLayout<T>::Get(in_value, fields);
            const vireo_uint32 fraction = FractionOf<T>(fields);
            if ((0 != fraction) && (DecimalDigits(fraction) > in_precision))
            {
                std::vector<vireo_wstring> params;
                params.push_back(vireo_wstring(in_file));
                params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
                VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
            }
            const bool withFraction =
                (in_precision > 0) && ((0 != fraction) || in_keepZeroFraction);
            return Format(in_value, withFraction ? in_precision : 0);
        }

        inline void ThrowError(SupportErrorType in_error, const vireo_wstring& in_parameter)
        {
            std::vector<vireo_wstring> params;
            params.push_back(in_parameter);
            VIREO_THROW(SupportException(SupportError(in_error), params));
        }

        template <typename T>
        void ThrowInvalidValue(const T& in_value, SupportErrorType in_error)
        {
            ThrowError(in_error, vireo_wstring(FormatUnchecked(in_value)));
        }

        inline void ThrowInvalidOperation(const char* in_file, int in_line)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"ToString"));
            params.push_back(vireo_wstring(in_file));
            params.push_back(NumberConverter::ConvertInt32ToWString(in_line));
            VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
        }

        // The field constructors: an invalid value is refused, a zero is non-negative.
        template <typename T>
        void FinishFieldConstruction(T& io_value)
        {
            if (!IsValid(io_value))
            {
                ThrowInvalidValue(io_value, IntervalLayout<T>::INVALID_VALUE);
            }
            if (AreAllFieldsZero(io_value))
            {
                io_value.m_isNegative = false;
            }
        }

        // The sort-key constructors.
        template <typename T>
        void ConstructFromSortKey(T& out_value, const unsigned char* in_sortkeyBuffer,
                                  vireo_uint32 in_length, bool in_validate)
        {
            ReadSortKey(out_value, in_sortkeyBuffer, in_length);
            if (in_validate && !IsValid(out_value))
            {
                ThrowInvalidValue(out_value, VE_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE);
            }
        }

        // What went wrong reading a text; the caller turns it into its error.
        enum ParseOutcome
        {
            PARSE_OK,
            PARSE_MALFORMED,
            PARSE_LEADING_PRECISION,
            PARSE_FRACTIONAL_PRECISION
        };

        // The part of a refused text that its error names: after the sign, up to
        // the end or the first NUL.
        inline vireo_wstring ErrorText(const char* in_text, vireo_uint32 in_length)
        {
            const void* nul = std::memchr(in_text, '\0', in_length);
            const vireo_uint32 length =
                (nullptr == nul)
                    ? in_length
                    : static_cast<vireo_uint32>(static_cast<const char*>(nul) - in_text);
            return vireo_wstring(std::string(in_text, length));
        }

        // Consumes one sign character; false when nothing is left after it.
        inline bool ConsumeSign(const char*& io_text, vireo_uint32& io_length, bool& out_negative)
        {
            out_negative = false;
            if ((0 != io_length) && (('-' == *io_text) || ('+' == *io_text)))
            {
                out_negative = ('-' == *io_text);
                ++io_text;
                --io_length;
                return 0 != io_length;
            }
            return 0 != io_length;
        }

        // Walks the text for the separators in order, each recognised only when it
        // is the one expected next; stops at a NUL, the end, or when all are found.
        inline vireo_uint32 ScanSeparators(const char* in_text, vireo_uint32 in_length,
                                           const char* in_separators,
                                           vireo_uint32 in_separatorCount,
                                           vireo_uint32* out_offsets)
        {
            vireo_uint32 found = 0;
            for (vireo_uint32 i = 0; (i < in_length) && (found < in_separatorCount); ++i)
            {
                if ('\0' == in_text[i])
                {
                    break;
                }
                if (in_separators[found] == in_text[i])
                {
                    out_offsets[found++] = i;
                }
            }
            return found;
        }

        template <std::size_t N>
        bool ConvertSlicesOrFail(const char* in_text, vireo_uint32 in_length,
                                 const vireo_uint32* in_offsets, vireo_uint32 in_count,
                                 vireo_uint32* (&io_fields)[N])
        {
            try
            {
                ConvertSlices<N>(in_text, in_length, in_offsets, in_count, io_fields);
                return true;
            }
            catch (const ErrorException&)
            {
                return false;
            }
        }

        inline bool ExceedsLeadingPrecision(vireo_uint32 in_leadingField, vireo_uint32 in_precision)
        {
            return static_cast<vireo_uint64>(in_leadingField) >= PowerOfTen(in_precision);
        }

        // Reads the whole fields of a class without a fraction; the sign goes
        // straight into the value, the fields into out_fields.
        template <typename T>
        ParseOutcome ParseWholeFields(T& io_value, const char*& io_text, vireo_uint32& io_length,
                                      vireo_uint32 in_leadingPrecision, vireo_uint32* out_fields)
        {
            const vireo_uint32 N = IntervalLayout<T>::FIELD_COUNT;
            if (!ConsumeSign(io_text, io_length, io_value.m_isNegative) || ('\0' == *io_text))
            {
                return PARSE_MALFORMED;
            }
            vireo_uint32 offsets[N] = {};
            const vireo_uint32 found =
                ScanSeparators(io_text, io_length, IntervalLayout<T>::SEPARATORS, N - 1, offsets);
            if (found != N - 1)
            {
                return PARSE_MALFORMED;
            }
            // A spare last slot lets the single-field class use the two-field
            // instance; the others simply get one zero field more.
            vireo_uint32 spare = 0;
            vireo_uint32* slots[N + 1];
            for (vireo_uint32 i = 0; i < N; ++i)
            {
                slots[i] = &out_fields[i];
            }
            slots[N] = &spare;
            if (!ConvertSlicesOrFail(io_text, io_length, offsets, found, slots))
            {
                return PARSE_MALFORMED;
            }
            return ExceedsLeadingPrecision(out_fields[0], in_leadingPrecision)
                       ? PARSE_LEADING_PRECISION
                       : PARSE_OK;
        }

        // Reads the fields of a class with a seconds fraction. in_minSeparators to
        // the full count (the "." last) are accepted. A precision form passes
        // in_fractionalPrecision and gets the fraction scaled to it; the plain form
        // passes nullptr and keeps the fraction's digits as written.
        template <typename T>
        ParseOutcome
        ParseSecondsFields(T& io_value, const char*& io_text, vireo_uint32& io_length,
                           vireo_uint32 in_minSeparators, const vireo_uint32* in_leadingPrecision,
                           const vireo_uint32* in_fractionalPrecision, vireo_uint32* out_fields)
        {
            const vireo_uint32 N = IntervalLayout<T>::FIELD_COUNT;
            if (!ConsumeSign(io_text, io_length, io_value.m_isNegative) || ('\0' == *io_text))
            {
                return PARSE_MALFORMED;
            }
            vireo_uint32 offsets[N] = {};
            const vireo_uint32 found =
                ScanSeparators(io_text, io_length, IntervalLayout<T>::SEPARATORS, N - 1, offsets);
            if (found < in_minSeparators)
            {
                return PARSE_MALFORMED;
            }
            vireo_uint32* slots[N];
            for (vireo_uint32 i = 0; i < N; ++i)
            {
                slots[i] = &out_fields[i];
            }
            if (!ConvertSlicesOrFail(io_text, io_length, offsets, found, slots))
            {
                return PARSE_MALFORMED;
            }
            if (nullptr == in_fractionalPrecision)
            {
                return PARSE_OK;
            }
            if (ExceedsLeadingPrecision(out_fields[0], *in_leadingPrecision))
            {
                return PARSE_LEADING_PRECISION;
            }
            if (found == N - 1)
            {
                const vireo_uint32 digits = io_length - offsets[N - 2] - 1;
                if (digits > *in_fractionalPrecision)
                {
                    return PARSE_FRACTIONAL_PRECISION;
                }
                // A scale that leaves 32 bits cannot be held: only a precision
                // above 9 gets there.
                const vireo_uint32 shift = *in_fractionalPrecision - digits;
                vireo_uint64 scaled = out_fields[N - 1];
                if ((shift > MAX_POWER_OF_TEN) ||
                    __builtin_mul_overflow(scaled, PowerOfTen(shift), &scaled) ||
                    (scaled > INVALID_FIELD))
                {
                    return PARSE_FRACTIONAL_PRECISION;
                }
                out_fields[N - 1] = static_cast<vireo_uint32>(scaled);
            }
            return PARSE_OK;
        }

        // Stores a parse outcome: fields and the zero rule, the invalid marker, or
        // the matching error. in_text and in_length are after the sign.
        template <typename T>
        void FinishParse(T& io_value, ParseOutcome in_outcome, const vireo_uint32* in_fields,
                         const char* in_text, vireo_uint32 in_length,
                         vireo_uint32 in_leadingPrecision, vireo_uint32 in_fractionalPrecision,
                         bool in_throwOnError)
        {
            if (PARSE_OK == in_outcome)
            {
                IntervalLayout<T>::Set(io_value, in_fields);
                if (in_throwOnError && !IsValid(io_value))
                {
                    ThrowError(IntervalLayout<T>::INVALID_VALUE, ErrorText(in_text, in_length));
                }
                if (AreAllFieldsZero(io_value))
                {
                    io_value.m_isNegative = false;
                }
                return;
            }
            if (!in_throwOnError)
            {
                SetToInvalidValue(io_value);
                return;
            }
            switch (in_outcome)
            {
                case PARSE_LEADING_PRECISION:
                    ThrowError(VE_ERR_LEADING_PRECISION_EXCEEDED,
                               NumberConverter::ConvertUInt32ToWString(in_leadingPrecision));
                    break;
                case PARSE_FRACTIONAL_PRECISION:
                    ThrowError(VE_ERR_FRACTIONAL_PRECISION_EXCEEDED,
                               NumberConverter::ConvertUInt32ToWString(in_fractionalPrecision));
                    break;
                default:
                    ThrowError(IntervalLayout<T>::INVALID_VALUE, ErrorText(in_text, in_length));
                    break;
            }
        }

        // Set of a whole-field class.
        template <typename T>
        void SetWhole(T& io_value, const char* in_value, vireo_uint32 in_length,
                      vireo_uint32 in_leadingFieldPrecision, bool throwOnError)
        {
            VIREO_ASSERT_MSG(nullptr != in_value, "%s", "in_value");
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT] = {};
            const ParseOutcome outcome =
                ParseWholeFields(io_value, in_value, in_length, in_leadingFieldPrecision, fields);
            FinishParse(io_value, outcome, fields, in_value, in_length, in_leadingFieldPrecision, 0,
                        throwOnError);
        }

        // Set of a class with a seconds fraction, plain form (in_fractionalPrecision
        // nullptr) or precision form.
        template <typename T>
        void SetSeconds(T& io_value, const char* in_value, vireo_uint32 in_length,
                        vireo_uint32 in_minSeparators, const vireo_uint32* in_leadingPrecision,
                        const vireo_uint32* in_fractionalPrecision, bool throwOnError)
        {
            VIREO_ASSERT_MSG(nullptr != in_value, "%s", "in_value");
            vireo_uint32 fields[IntervalLayout<T>::FIELD_COUNT] = {};
            const ParseOutcome outcome =
                ParseSecondsFields(io_value, in_value, in_length, in_minSeparators,
                                   in_leadingPrecision, in_fractionalPrecision, fields);
            FinishParse(io_value, outcome, fields, in_value, in_length,
                        (nullptr == in_leadingPrecision) ? 0 : *in_leadingPrecision,
                        (nullptr == in_fractionalPrecision) ? 0 : *in_fractionalPrecision,
                        throwOnError);
        }

        // Wide text is read as UTF-8; text that does not convert is malformed.
        template <typename T, typename SetNarrow>
        void SetWide(T& io_value, const vireo_wstring& in_value, bool throwOnError,
                     const SetNarrow& in_set)
        {
            std::string narrow;
            try
            {
                narrow = in_value.GetAsAnsiString(ENC_UTF8);
            }
            catch (const ErrorException&)
            {
                if (throwOnError)
                {
                    throw;
                }
                SetToInvalidValue(io_value);
                return;
            }
            in_set(narrow.data(), static_cast<vireo_uint32>(narrow.size()));
        }

        inline void AssertText(const char* in_value)
        {
            VIREO_ASSERT_MSG(nullptr != in_value, "%s", "in_value");
        }
    }
}
}

#endif
