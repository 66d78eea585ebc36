#ifndef VIREO_SUPPORT_NUMBERCONVERTER_H
#define VIREO_SUPPORT_NUMBERCONVERTER_H

#include <cstring>
#include <string>

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Numbers as decimal text and decimal text as numbers, for every integer
    // width, float and double. Everything is static and stateless.
    //
    // Writers: the buffer forms place the text right-aligned against the end
    // of the caller's buffer (callers pre-fill leading zeros or separators)
    // and never truncate; the string forms cannot fail.
    //
    // Parsers: the strict flag refuses any non-digit; without it parsing
    // stops at the first non-digit. Range errors are raised in both modes.
    // Failures are NumberConversionInvalidDataException ("StrToNumConvFailed")
    // or NumberConversionOutOfRangeException ("StrToNumConvFailedOverflow",
    // "StrToNumConvFailedUnderflow", "StrToNumConvFailedUnsigned"), with the
    // whole text as their one parameter.
    class NumberConverter
    {
    public:
        // ---- Integers to text, right-aligned into io_buffer with a NUL ----
        // Returns the first character of the text inside the buffer.
        static char* ConvertInt8ToString(vireo_int8 in_value, vireo_uint32 in_bufferLength,
                                         char* io_buffer);
        static char* ConvertInt16ToString(vireo_int16 in_value, vireo_uint32 in_bufferLength,
                                          char* io_buffer);
        static char* ConvertInt32ToString(vireo_int32 in_value, vireo_uint32 in_bufferLength,
                                          char* io_buffer);
        static char* ConvertInt64ToString(vireo_int64 in_value, vireo_uint32 in_bufferLength,
                                          char* io_buffer);
        static char* ConvertUInt8ToString(vireo_uint8 in_value, vireo_uint32 in_bufferLength,
                                          char* io_buffer);
        static char* ConvertUInt16ToString(vireo_uint16 in_value, vireo_uint32 in_bufferLength,
                                           char* io_buffer);
        static char* ConvertUInt32ToString(vireo_uint32 in_value, vireo_uint32 in_bufferLength,
                                           char* io_buffer);
        static char* ConvertUInt64ToString(vireo_uint64 in_value, vireo_uint32 in_bufferLength,
                                           char* io_buffer);

        // ---- Numbers to standard strings ----
        static std::string ConvertInt8ToString(vireo_int8 in_value);
        static std::string ConvertInt16ToString(vireo_int16 in_value);
        static std::string ConvertInt32ToString(vireo_int32 in_value);
        static std::string ConvertInt64ToString(vireo_int64 in_value);
        static std::string ConvertUInt8ToString(vireo_uint8 in_value);
        static std::string ConvertUInt16ToString(vireo_uint16 in_value);
        static std::string ConvertUInt32ToString(vireo_uint32 in_value);
        static std::string ConvertUInt64ToString(vireo_uint64 in_value);
        static std::string ConvertIntNativeToString(vireo_signed_native in_value);
        static std::string ConvertUIntNativeToString(vireo_unsigned_native in_value);
        static std::string ConvertDouble32ToString(float in_value);
        static std::string ConvertDouble64ToString(double in_value);

        // ---- Numbers to wide strings ----
        static vireo_wstring ConvertInt8ToWString(vireo_int8 in_value);
        static vireo_wstring ConvertInt16ToWString(vireo_int16 in_value);
        static vireo_wstring ConvertInt32ToWString(vireo_int32 in_value);
        static vireo_wstring ConvertInt64ToWString(vireo_int64 in_value);
        static vireo_wstring ConvertUInt8ToWString(vireo_uint8 in_value);
        static vireo_wstring ConvertUInt16ToWString(vireo_uint16 in_value);
        static vireo_wstring ConvertUInt32ToWString(vireo_uint32 in_value);
        static vireo_wstring ConvertUInt64ToWString(vireo_uint64 in_value);
        static vireo_wstring ConvertIntNativeToWString(vireo_signed_native in_value);
        static vireo_wstring ConvertUIntNativeToWString(vireo_unsigned_native in_value);
        static vireo_wstring ConvertDouble32ToWString(float in_value);
        static vireo_wstring ConvertDouble64ToWString(double in_value);

        // ---- Floating point into a character array, from its start ----
        // The buffer must hold FLOAT_TEXT_BUFFER_LENGTH bytes. Returns the
        // length of the text without its NUL.
        static constexpr vireo_size_t FLOAT_TEXT_BUFFER_LENGTH = 25;

        static vireo_size_t ConvertDouble64ToCharArray(double in_value, char* out_buffer,
                                                       vireo_size_t in_bufferLen);
        static vireo_size_t ConvertDouble64ToCharArray(double in_value, char* out_buffer);
        static vireo_size_t ConvertDouble32ToCharArray(float in_value, char* out_buffer,
                                                       vireo_size_t in_bufferLen);
        static vireo_size_t ConvertDouble32ToCharArray(float in_value, char* out_buffer);

        // The same writer with a chosen number of significant digits: the
        // approximate-numeric conversions use 15 (double) and 7 (float)
        // where the forms above use 17 and 9.
        static vireo_size_t ConvertDouble64ToCharArrayWithPrecision(double in_value,
                                                                    vireo_uint16 in_precision,
                                                                    char* out_buffer,
                                                                    vireo_size_t in_bufferLen);
        static vireo_size_t ConvertDouble32ToCharArrayWithPrecision(float in_value,
                                                                    vireo_uint16 in_precision,
                                                                    char* out_buffer,
                                                                    vireo_size_t in_bufferLen);

        // The fewest significant digits that read back as the same value (at
        // most 17 for a double, 9 for a float), in the layout of the writer
        // above: fixed notation from 1e-5 below the first 17 (9) whole
        // digits (0.30000000000000004, 3.1415927, 1000000), else exponent
        // notation with three exponent digits or more (1e+017, 1e-006);
        // "0" for either zero, "NaN", "INFINITY", "-INFINITY". The buffer
        // must hold FLOAT_TEXT_BUFFER_LENGTH bytes; returns the length of the
        // NUL-terminated text. Values sent as text use it: no digit of the
        // application's value is lost.
        static vireo_size_t ConvertDouble64ToShortestCharArray(double in_value, char* out_buffer);
        static vireo_size_t ConvertDouble32ToShortestCharArray(float in_value, char* out_buffer);

        // ---- Bit-pattern NaN tests: never raise a floating-point exception ----
        static bool IsNan(double in_value);
        static bool IsNan(float in_value);

        // ---- The one digit test of the text parsers: "0" to "9" only ----
        static bool IsDigit(char in_char)
        {
            return 0 != isDigitLookupTable[static_cast<unsigned char>(in_char)];
        }

        // ---- Checked text to integer ----
        // (NUL-terminated text, strict); (std::string read up to its first
        // NUL, strict); (text, exact byte count, strict).
        static vireo_int8 ConvertStringToInt8(const char* in_strValue, bool in_isStrict);
        static vireo_int8 ConvertStringToInt8(const std::string& in_strValue, bool in_isStrict);
        static vireo_int8 ConvertStringToInt8(const char* in_strValue, vireo_uint32 in_length,
                                              bool in_isStrict);
        static vireo_int16 ConvertStringToInt16(const char* in_strValue, bool in_isStrict);
        static vireo_int16 ConvertStringToInt16(const std::string& in_strValue, bool in_isStrict);
        static vireo_int16 ConvertStringToInt16(const char* in_strValue, vireo_uint32 in_length,
                                                bool in_isStrict);
        static vireo_int32 ConvertStringToInt32(const char* in_strValue, bool in_isStrict);
        static vireo_int32 ConvertStringToInt32(const std::string& in_strValue, bool in_isStrict);
        static vireo_int32 ConvertStringToInt32(const char* in_strValue, vireo_uint32 in_length,
                                                bool in_isStrict);
        static vireo_int64 ConvertStringToInt64(const char* in_strValue, bool in_isStrict);
        static vireo_int64 ConvertStringToInt64(const std::string& in_strValue, bool in_isStrict);
        static vireo_int64 ConvertStringToInt64(const char* in_strValue, vireo_uint32 in_length,
                                                bool in_isStrict);
        static vireo_uint8 ConvertStringToUInt8(const char* in_strValue, bool in_isStrict);
        static vireo_uint8 ConvertStringToUInt8(const std::string& in_strValue, bool in_isStrict);
        static vireo_uint8 ConvertStringToUInt8(const char* in_strValue, vireo_uint32 in_length,
                                                bool in_isStrict);
        static vireo_uint16 ConvertStringToUInt16(const char* in_strValue, bool in_isStrict);
        static vireo_uint16 ConvertStringToUInt16(const std::string& in_strValue,
                                                  bool in_isStrict);
        static vireo_uint16 ConvertStringToUInt16(const char* in_strValue,
                                                  vireo_uint32 in_length, bool in_isStrict);
        static vireo_uint32 ConvertStringToUInt32(const char* in_strValue, bool in_isStrict);
        static vireo_uint32 ConvertStringToUInt32(const std::string& in_strValue,
                                                  bool in_isStrict);
        static vireo_uint32 ConvertStringToUInt32(const char* in_strValue,
                                                  vireo_uint32 in_length, bool in_isStrict);
        static vireo_uint64 ConvertStringToUInt64(const char* in_strValue, bool in_isStrict);
        static vireo_uint64 ConvertStringToUInt64(const std::string& in_strValue,
                                                  bool in_isStrict);
        static vireo_uint64 ConvertStringToUInt64(const char* in_strValue,
                                                  vireo_uint32 in_length, bool in_isStrict);
        static vireo_signed_native ConvertStringToIntNative(const char* in_strValue,
                                                            bool in_isStrict);
        static vireo_signed_native ConvertStringToIntNative(const std::string& in_strValue,
                                                            bool in_isStrict);
        static vireo_signed_native ConvertStringToIntNative(const char* in_strValue,
                                                            vireo_uint32 in_length,
                                                            bool in_isStrict);
        static vireo_unsigned_native ConvertStringToUIntNative(const char* in_strValue,
                                                               bool in_isStrict);
        static vireo_unsigned_native ConvertStringToUIntNative(const std::string& in_strValue,
                                                               bool in_isStrict);
        static vireo_unsigned_native ConvertStringToUIntNative(const char* in_strValue,
                                                               vireo_uint32 in_length,
                                                               bool in_isStrict);

        // Wide text is narrowed to UTF-8 and read as the std::string form.
        static vireo_int8 ConvertWStringToInt8(const vireo_wstring& in_strValue, bool in_isStrict);
        static vireo_int16 ConvertWStringToInt16(const vireo_wstring& in_strValue,
                                                 bool in_isStrict);
        static vireo_int32 ConvertWStringToInt32(const vireo_wstring& in_strValue,
                                                 bool in_isStrict);
        static vireo_int64 ConvertWStringToInt64(const vireo_wstring& in_strValue,
                                                 bool in_isStrict);
        static vireo_uint8 ConvertWStringToUInt8(const vireo_wstring& in_strValue,
                                                 bool in_isStrict);
        static vireo_uint16 ConvertWStringToUInt16(const vireo_wstring& in_strValue,
                                                   bool in_isStrict);
        static vireo_uint32 ConvertWStringToUInt32(const vireo_wstring& in_strValue,
                                                   bool in_isStrict);
        static vireo_uint64 ConvertWStringToUInt64(const vireo_wstring& in_strValue,
                                                   bool in_isStrict);
        static vireo_signed_native ConvertWStringToIntNative(const vireo_wstring& in_strValue,
                                                             bool in_isStrict);
        static vireo_unsigned_native ConvertWStringToUIntNative(const vireo_wstring& in_strValue,
                                                                bool in_isStrict);

        // ---- Text to floating point (wide text narrowed to UTF-8) ----
        static float ConvertWStringToSingle(const vireo_wstring& in_strValue, bool in_isStrict);
        static double ConvertWStringToDouble(const vireo_wstring& in_strValue, bool in_isStrict);

        // ---- The face for code written once over the value type ----
        // Instantiated for vireo_int8 ... vireo_uint64, float and double.
        template <typename T>
        class Int_And_Float_Impl
        {
        public:
            // Integers: the checked right-aligned writer, with a NUL when
            // in_nullTerminate is set; returns the first character. float
            // and double: in_nullTerminate must be false; the text starts at
            // the buffer's start (NUL-terminated all the same).
            static char* ConvertToString(T in_value, vireo_uint32 in_bufferLength, char* io_buffer,
                                         bool in_nullTerminate);
            static std::string ConvertToString(T in_value);
            static vireo_wstring ConvertToWString(T in_value);

            // Integers use the checked parsers; the std::string form reads
            // the whole string as counted text (an embedded NUL is a
            // non-digit, an empty string is refused in both modes).
            static T ConvertStringToType(const char* in_strValue, bool in_isStrict);
            static T ConvertStringToType(const char* in_strValue, vireo_uint32 in_length,
                                         bool in_isStrict);
            static T ConvertStringToType(const std::string& in_strValue, bool in_isStrict);
            static T ConvertWStringToType(const vireo_wstring& in_strValue, bool in_isStrict);
        };

        // Instantiated for vireo_int8 ... vireo_uint64.
        template <typename T>
        class Integer_Only_Impl
        {
        public:
            // Decimal digits of the magnitude, 1 for 0.
            static vireo_uint8 GetNumberOfDigits(T in_value);

            // For text already validated as an optional sign and digits:
            // no byte is tested, but the range is (same errors as the
            // checked parsers). Empty text gives 0.
            static T ConvertStringToIntegerTypeUnsafe(const char* in_strValue);
            static T ConvertStringToIntegerTypeUnsafe(const char* in_strValue,
                                                      vireo_uint32 in_length);
            static T ConvertStringToIntegerTypeUnsafe(const std::string& in_strValue);
            static T ConvertWStringToIntegerTypeUnsafe(const vireo_wstring& in_strValue);
        };

        // Instantiated for float and double.
        template <typename T>
        class Float_only_Impl
        {
        public:
            // The whole in_length bytes must be one number, "INFINITY",
            // "-INFINITY" or "NaN" (any case, and any start of "INFINITY"
            // from 3 characters). Out-of-range numbers give an infinity or a
            // zero, never an error. Malformed text throws when strict, else
            // gives 0.0 and sets *out_failed (always cleared on entry).
            static T ConvertStringToFloatingPoint(const char* in_source, vireo_uint32 in_length,
                                                  bool in_isStrict, bool* out_failed = nullptr);
        };

    private:
        static const vireo_uint8 isDigitLookupTable[256];
    };
}
}

#endif
