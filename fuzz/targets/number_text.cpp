// Text to number in every form: the strict and lenient integer readers of
// each width, the floating-point readers, vireo_strtod, the big integer's
// digit reader, exact numerics, and the date, time and timestamp parsers.
// Bad text raises ErrorException (the number conversion exceptions and the
// typed values' own errors derive from it); nothing else is caught.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/ErrorException.h"
#include "Support/LargeInteger.h"
#include "Support/NumberConverter.h"
#include "FuzzStartUp.h"
#include "Support/Platform.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_strtod.h"

using namespace Vireo::Support;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartUp();
    return 0;
}

namespace
{
    template <typename Call>
    void Try(Call in_call)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException&)
        {
        }
    }

    // The length-taking forms read exactly the bytes given; the NUL-ended
    // forms read the copy up to its first NUL.
    void Integers(const char* in_text, vireo_uint32 in_length, const std::string& in_copy)
    {
        for (bool strict : {true, false})
        {
            Try([&] { NumberConverter::ConvertStringToInt8(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToInt16(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToInt32(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToInt64(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToUInt8(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToUInt16(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToUInt32(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToUInt64(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToIntNative(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToUIntNative(in_text, in_length, strict); });
            Try([&] { NumberConverter::ConvertStringToInt64(in_copy.c_str(), strict); });
            Try([&] { NumberConverter::ConvertStringToUInt64(in_copy, strict); });
        }
    }

    void FloatingPoint(const char* in_text, vireo_uint32 in_length, const std::string& in_copy)
    {
        const vireo_wstring wide = vireo_wstring::CreateFromUTF8(std::string(in_text, in_length));
        for (bool strict : {true, false})
        {
            Try([&] { NumberConverter::ConvertWStringToDouble(wide, strict); });
            Try([&] { NumberConverter::ConvertWStringToSingle(wide, strict); });
            Try([&] { NumberConverter::ConvertWStringToInt32(wide, strict); });
        }
        const char* end = nullptr;
        vireo_strtod(in_text, in_text + in_length, &end);
        if ((end < in_text) || (end > in_text + in_length))
        {
            __builtin_trap();
        }
        char* nulEnd = nullptr;
        vireo_strtod(in_copy.c_str(), &nulEnd);
    }

    // The big integer reads digits only, at most 135 of them.
    void BigInteger(const char* in_text, vireo_uint32 in_length)
    {
        std::string digits;
        for (vireo_uint32 i = 0; (i < in_length) && (digits.size() < 135); ++i)
        {
            if (('0' <= in_text[i]) && (in_text[i] <= '9'))
            {
                digits.push_back(in_text[i]);
            }
        }
        if (!digits.empty())
        {
            Try([&] {
                LargeInteger value;
                value.FromString(digits.data(), static_cast<vireo_int32>(digits.size()));
            });
        }
    }

    void TypedValues(const char* in_text, vireo_uint32 in_length)
    {
        for (bool raise : {true, false})
        {
            Try([&] { ZUZExactNumericType value(in_text, in_length, raise); });
            Try([&] { ZUZDate value(in_text, in_length, raise); });
            Try([&] { ZUZTime value(in_text, in_length, raise); });
            Try([&] { ZUZTimestamp value(in_text, in_length, raise); });
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    // The NUL-ended forms read this copy.
    const std::string exact(reinterpret_cast<const char*>(in_data), in_size);
    const char* text = reinterpret_cast<const char*>(in_data);
    const vireo_uint32 length = static_cast<vireo_uint32>(std::min<std::size_t>(in_size, 1 << 20));
    Integers(text, length, exact);
    FloatingPoint(text, length, exact);
    BigInteger(text, length);
    TypedValues(text, length);
    return 0;
}
