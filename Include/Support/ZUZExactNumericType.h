#ifndef VIREO_SUPPORT_ZUZEXACTNUMERICTYPE_H
#define VIREO_SUPPORT_ZUZEXACTNUMERICTYPE_H

#include <string>

#include "Support/LargeInteger.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

struct tagSQL_NUMERIC_STRUCT;

namespace Vireo
{
namespace Support
{
    // The value of SQL NUMERIC and DECIMAL: sign x magnitude x 10^exponent,
    // at most MAX_NUMERIC_DIGITS significant digits.
    //
    // The representation is not normalised (1.50 and 1.5 differ, a parsed
    // integer keeps its trailing zeros in the exponent), and a zero may
    // carry either sign; Compare, the keys and the hash treat equal values
    // as equal. The value holders copy it bytewise, so it holds no pointers.
    //
    // Errors are SupportExceptions: "ZUZNumericStringError" (text, "ToString")
    // for bad text, "ZUZNumericOutOfRangeError" for values that do not fit,
    // "ZUZNumericArithmeticError" for arithmetic beyond the digit limit.
    class ZUZExactNumericType
    {
    public:
        static constexpr vireo_int32 MAX_NUMERIC_DIGITS = 134;
        static constexpr vireo_uint32 SORT_KEY_LENGTH = 140;

        // +0 with exponent 0.
        ZUZExactNumericType();

        // The magnitude from little-endian words (at most 14), the exponent
        // -in_scale, the sign -1 when in_signHint is negative and +1
        // otherwise.
        ZUZExactNumericType(const vireo_uint32* in_words, vireo_uint16 in_wordCount,
                            vireo_int32 in_scale, vireo_int16 in_signHint);

        // Unsigned magnitudes with a scale and a sign hint.
        ZUZExactNumericType(vireo_uint64 in_value, vireo_int32 in_scale, vireo_int16 in_signHint);
        ZUZExactNumericType(vireo_uint32 in_value, vireo_int32 in_scale, vireo_int16 in_signHint);
        ZUZExactNumericType(vireo_uint16 in_value, vireo_int32 in_scale, vireo_int16 in_signHint);
        ZUZExactNumericType(vireo_uint8 in_value, vireo_int32 in_scale, vireo_int16 in_signHint);

        // Signed values with a scale; the sign comes from the value.
        ZUZExactNumericType(vireo_int64 in_value, vireo_int32 in_scale);
        ZUZExactNumericType(vireo_int32 in_value, vireo_int32 in_scale);
        ZUZExactNumericType(vireo_int16 in_value, vireo_int32 in_scale);
        ZUZExactNumericType(vireo_int8 in_value, vireo_int32 in_scale);

        // Integers with exponent 0.
        explicit ZUZExactNumericType(vireo_uint64 in_value);
        explicit ZUZExactNumericType(vireo_uint32 in_value);
        explicit ZUZExactNumericType(vireo_uint16 in_value);
        explicit ZUZExactNumericType(vireo_uint8 in_value);
        explicit ZUZExactNumericType(vireo_int64 in_value);
        explicit ZUZExactNumericType(vireo_int32 in_value);
        explicit ZUZExactNumericType(vireo_int16 in_value);
        explicit ZUZExactNumericType(vireo_int8 in_value);

        // Floating point: the exact binary value rounded half away from zero
        // to 17 (double) or 9 (float) significant digits. Zeros give +0; an
        // infinity or NaN gives +0 marked invalid.
        explicit ZUZExactNumericType(double in_value);
        explicit ZUZExactNumericType(float in_value);

        // in_length little-endian magnitude bytes (0 to 55), exponent
        // -in_scale. Throws "ZUZNumericOutOfRangeError" for other lengths.
        ZUZExactNumericType(const unsigned char* in_bytes, vireo_int16 in_length,
                            bool in_isPositive, vireo_int16 in_scale);

        // The 16 value bytes of the struct, positive when its sign is 1;
        // with the struct's scale or the given one. Its precision is not read.
        explicit ZUZExactNumericType(const tagSQL_NUMERIC_STRUCT& in_struct);
        ZUZExactNumericType(const tagSQL_NUMERIC_STRUCT& in_struct, vireo_int16 in_scale);

        // Text; with in_throwOnError false a failure only marks the value
        // invalid.
        ZUZExactNumericType(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        ZUZExactNumericType(const char* in_text, bool in_throwOnError);
        ZUZExactNumericType(const std::string& in_text, bool in_throwOnError);
        ZUZExactNumericType(const vireo_wstring& in_text, bool in_throwOnError);

        // Rebuilds the value (not the representation) from a sort key; the
        // flag is not used.
        ZUZExactNumericType(const unsigned char* in_sortKey, vireo_uint32 in_length, bool in_unused);

        // Copies keep the invalid flag, so a failed lenient parse stays
        // failed once copied.
        ZUZExactNumericType(const ZUZExactNumericType& in_other) = default;
        ZUZExactNumericType& operator=(const ZUZExactNumericType& in_other) = default;

        ZUZExactNumericType& operator=(vireo_uint64 in_value);
        ZUZExactNumericType& operator=(vireo_uint32 in_value);
        ZUZExactNumericType& operator=(vireo_uint16 in_value);
        ZUZExactNumericType& operator=(vireo_uint8 in_value);
        ZUZExactNumericType& operator=(vireo_int64 in_value);
        ZUZExactNumericType& operator=(vireo_int32 in_value);
        ZUZExactNumericType& operator=(vireo_int16 in_value);
        ZUZExactNumericType& operator=(vireo_int8 in_value);
        ZUZExactNumericType& operator=(const double& in_value);
        ZUZExactNumericType& operator=(const float& in_value);

        void FromDouble(double in_value);
        void FromSingle(float in_value);

        // Byte and struct forms; with in_throwOnError false a bad length
        // marks the value invalid and leaves the rest as it was.
        void Set(const unsigned char* in_bytes, vireo_int16 in_length, bool in_isPositive,
                 vireo_int16 in_scale, bool in_throwOnError);
        void Set(const tagSQL_NUMERIC_STRUCT& in_struct, bool in_throwOnError);
        void Set(const tagSQL_NUMERIC_STRUCT& in_struct, vireo_int16 in_scale,
                 bool in_throwOnError);

        // Text forms.
        void Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const vireo_wstring& in_text, bool in_throwOnError);
        void FromString(const char* in_text, vireo_uint32 in_length);
        void FromString(const std::string& in_text);

        // ---- Queries ----
        vireo_int16 GetScale() const;
        vireo_int32 GetExponent() const { return m_exponent; }
        const LargeInteger& GetMagnitude() const { return m_magnitude; }
        vireo_int8 GetSign() const { return m_sign; }
        vireo_int32 GetPrecision() const;
        bool IsZero() const;
        bool IsPositive() const;
        bool IsValid() const { return !m_isInvalid; }

        // Whether in_image, the bytes of a record as it lies in memory, is
        // one the class could have built: sign +1 or -1, no invalid flag, at
        // most 14 magnitude words with the top one non-zero and none above
        // it, at most MAX_NUMERIC_DIGITS digits, a scale that fits 16 bits.
        // The flag byte is read as a byte before anything reads it as a
        // bool; out_value holds the image only when the answer is true.
        static bool IsValidImage(const void* in_image, ZUZExactNumericType& out_value);
        bool HasFraction() const;
        bool IsMagnitudeLessthan1() const;
        vireo_uint32 GetFraction(bool& out_truncated, bool& out_outOfRange,
                                 vireo_uint16 in_digits) const;
        vireo_uint32 GetByteCount() const;
        bool GetByteArray(vireo_uint32* out_words, vireo_uint64& io_size) const;

        // The bytes a magnitude of in_precision digits may need; -1 outside
        // 0 to 135.
        static vireo_int16 ComputeMaximumNumberBytesForPrecision(vireo_uint16 in_precision);

        // Checks a raw value buffer of sizeof(ZUZExactNumericType) bytes;
        // throws "InvalidNumeric" for a bad word count or sign.
        static void Validate(const void* in_unused, const void* in_data, vireo_uint32 in_length);

        // ---- Conversions out: the flag forms never throw ----
        vireo_int8 GetInt8(bool& out_outOfRange) const;
        vireo_int16 GetInt16(bool& out_outOfRange) const;
        vireo_int32 GetInt32(bool& out_outOfRange) const;
        vireo_int64 GetInt64(bool& out_outOfRange) const;
        vireo_uint8 GetUInt8(bool& out_outOfRange) const;
        vireo_uint16 GetUInt16(bool& out_outOfRange) const;
        vireo_uint32 GetUInt32(bool& out_outOfRange) const;
        vireo_uint64 GetUInt64(bool& out_outOfRange) const;
        vireo_int8 GetInt8() const;
        vireo_int16 GetInt16() const;
        vireo_int32 GetInt32() const;
        vireo_int64 GetInt64() const;
        vireo_uint8 GetUInt8() const;
        vireo_uint16 GetUInt16() const;
        vireo_uint32 GetUInt32() const;
        vireo_uint64 GetUInt64() const;

        double ToDouble(bool& out_outOfRange) const;
        double GetDouble(bool& out_outOfRange) const { return ToDouble(out_outOfRange); }
        double GetDouble() const;
        float ToSingle(bool& out_outOfRange) const;
        float GetSingle(bool& out_outOfRange) const { return ToSingle(out_outOfRange); }
        float GetSingle() const;

        void ToSqlNumericStruct(tagSQL_NUMERIC_STRUCT& out_struct, bool& out_outOfRange,
                                bool& out_truncated) const;
        // The caller deletes the struct.
        tagSQL_NUMERIC_STRUCT* ToSqlNumericStruct(bool& out_outOfRange, bool& out_truncated) const;
        void ToSqlNumericStruct(tagSQL_NUMERIC_STRUCT& out_struct, vireo_int16 in_precision,
                                vireo_int16 in_scale, bool& out_outOfRange,
                                bool& out_truncated) const;

        // ---- Text out ----
        // Characters ToCharArray may write, its NUL included.
        vireo_uint32 GetCharArraySize(bool in_keepLeadingZero) const;

        // Writes the plain decimal text and a NUL into a buffer of at least
        // GetCharArraySize characters; returns the length without the NUL.
        vireo_uint32 ToCharArray(char* out_buffer, vireo_uint32 in_size,
                                 bool in_keepLeadingZero) const;

        // A new array the caller frees with delete[].
        char* ToCharArray(vireo_uint32& out_length, bool in_keepLeadingZero) const;

        // The plain decimal text: "-" for a negative non-zero value, the
        // digits with a point before the last scale of them, zeros for a
        // positive exponent. With in_keepLeadingZero a value below 1 gets
        // its "0" before the point. A zero is "0", or "0." and one 0 per
        // fraction digit.
        std::string ToString(bool in_keepLeadingZero) const;

        // Digits then "e" and the exponent (125e-1); "0" for zero. The
        // buffer needs digits + 8 characters. Returns the length.
        vireo_uint32 ToCharArrayInScientific(char* out_buffer) const;

        // ---- Arithmetic ----
        ZUZExactNumericType& operator-();
        ZUZExactNumericType operator+(const ZUZExactNumericType& in_right) const;
        ZUZExactNumericType operator-(const ZUZExactNumericType& in_right) const;
        ZUZExactNumericType& operator+=(const ZUZExactNumericType& in_right);
        ZUZExactNumericType& operator-=(const ZUZExactNumericType& in_right);
        ZUZExactNumericType operator+(int in_right) const;
        ZUZExactNumericType& operator+=(int in_right);

        static void DoAdd(ZUZExactNumericType& out_result, const LargeInteger& in_first,
                          vireo_int8 in_firstSign, const LargeInteger& in_second,
                          vireo_int8 in_secondSign);

        ZUZExactNumericType operator*(const ZUZExactNumericType& in_right) const;
        ZUZExactNumericType operator*(int in_right) const;
        ZUZExactNumericType operator*(unsigned int in_right) const;
        ZUZExactNumericType operator*(long long in_right) const;
        ZUZExactNumericType operator*(unsigned long long in_right) const;
        ZUZExactNumericType& operator*=(const ZUZExactNumericType& in_right);
        ZUZExactNumericType& operator*=(int in_right);

        // Truncated to about MAX_NUMERIC_DIGITS significant digits.
        ZUZExactNumericType operator/(const ZUZExactNumericType& in_right) const;
        ZUZExactNumericType operator/(unsigned long long in_right) const;
        ZUZExactNumericType& operator/=(const ZUZExactNumericType& in_right);
        // Takes the sign of the dividend.
        ZUZExactNumericType operator%(const ZUZExactNumericType& in_right) const;
        ZUZExactNumericType& operator%=(const ZUZExactNumericType& in_right);

        // -1, 0 or 1 by value; never throws.
        int Compare(const ZUZExactNumericType& in_other) const;
        bool operator==(const ZUZExactNumericType& in_o) const { return 0 == Compare(in_o); }
        bool operator!=(const ZUZExactNumericType& in_o) const { return 0 != Compare(in_o); }
        bool operator<(const ZUZExactNumericType& in_o) const { return Compare(in_o) < 0; }
        bool operator<=(const ZUZExactNumericType& in_o) const { return Compare(in_o) <= 0; }
        bool operator>(const ZUZExactNumericType& in_o) const { return Compare(in_o) > 0; }
        bool operator>=(const ZUZExactNumericType& in_o) const { return Compare(in_o) >= 0; }
        bool operator==(int in_o) const { return 0 == Compare(ZUZExactNumericType(in_o)); }
        bool operator<(int in_o) const { return Compare(ZUZExactNumericType(in_o)) < 0; }
        bool operator<=(int in_o) const { return Compare(ZUZExactNumericType(in_o)) <= 0; }
        bool operator>(int in_o) const { return Compare(ZUZExactNumericType(in_o)) > 0; }
        bool operator>=(int in_o) const { return Compare(ZUZExactNumericType(in_o)) >= 0; }

        // ---- Scale ----
        // Returns whether non-zero digits were dropped. On out_outOfRange
        // the value is no longer meaningful.
        bool SetScale(vireo_int16 in_scale, bool& out_outOfRange);
        bool SetScale(vireo_int16 in_scale);
        // Half away from zero.
        void Round(vireo_int16 in_scale);
        // Toward zero.
        void Truncate(vireo_int16 in_scale);
        void Adjust(vireo_uint16 in_precision, vireo_int16 in_scale, bool* out_truncated);
        void MultiplyByTenToThePowerOf(vireo_int16 in_n);

        // ---- Keys ----
        // The normalised text ("12.5" for 12.50, "X" beyond the digit
        // limit), no NUL; out_key needs MAX_NUMERIC_DIGITS + 2 characters.
        vireo_uint32 ToCharKey(char* out_key) const;
        vireo_uint64 Hash(vireo_uint32 in_seed) const;
        static vireo_uint32 GetSortKeyLength() { return SORT_KEY_LENGTH; }
        vireo_uint32 GetSortKey(unsigned char* out_sortKeyBuffer,
                                vireo_uint32 in_lengthSorthKeyBuffer) const;

    private:
        void Reset();
        void SetMagnitude(const LargeInteger& in_magnitude, vireo_int32 in_exponent,
                          vireo_int8 in_sign);
        void ParseText(const char* in_text, vireo_uint32 in_length);
        void SetText(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        void SetBytes(const unsigned char* in_bytes, vireo_int16 in_length, bool in_isPositive,
                      vireo_int16 in_scale);
        // An IEEE binary value of the given field widths, rounded to
        // in_digits significant digits.
        void SetFromIeee(vireo_uint64 in_bits, vireo_uint32 in_fractionBits,
                         vireo_uint32 in_exponentBits, vireo_uint16 in_digits);
        bool IntegerPart(LargeInteger& out_integer) const;
        void ThrowRange(const wchar_t* in_target) const;
        // The throwing form of a flagging conversion.
        template <typename T>
        T GetOrThrow(T (ZUZExactNumericType::*in_getter)(bool&) const,
                     const wchar_t* in_target) const;
        ZUZExactNumericType AddAligned(const ZUZExactNumericType& in_right) const;

        vireo_int32 m_exponent;
        LargeInteger m_magnitude;
        vireo_int8 m_sign;
        bool m_isInvalid;
    };
}
}

#endif
