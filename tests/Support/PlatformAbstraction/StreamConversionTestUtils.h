/*
 * Supplies reference bytes and converters for stream conversion tests. IcuConvert converts a whole
 * buffer in one go, Encode builds on it to make input from UTF-8 text, and the remaining helpers
 * create a converter and pass strings as the pointer and int length that byte interfaces take.
 */
#ifndef VIREO_TESTS_STREAMCONVERSIONTESTUTILS_H
#define VIREO_TESTS_STREAMCONVERSIONTESTUTILS_H

#include <memory>
#include <string>

#include <unicode/ucnv.h>

#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/PlatformAbstraction/ICU/WideStreamConverterFactory.h"

namespace StreamTest
{
    using Vireo::Support::EncodingType;

    // The whole-buffer conversion, straight through ICU, as the reference.
    inline std::string IcuConvert(const std::string& in_bytes, EncodingType in_from,
                                  EncodingType in_to)
    {
        const char* from = Vireo::Support::ICUUtils::GetEncoding(in_from);
        const char* to = Vireo::Support::ICUUtils::GetEncoding(in_to);
        UErrorCode status = U_ZERO_ERROR;
        // With no target and a capacity of 0 this call only measures. ICU reports the needed
        // length together with an overflow status, so the status must be reset: ICU functions do
        // nothing when they are handed a failure.
        const int32_t needed = ucnv_convert(to, from, nullptr, 0, in_bytes.data(),
                                            static_cast<int32_t>(in_bytes.size()), &status);
        // The spare bytes leave room for a terminator and keep the buffer non-empty when the
        // result has no bytes.
        std::string out(static_cast<size_t>(needed) + 4, '\0');
        status = U_ZERO_ERROR;
        const int32_t written = ucnv_convert(to, from, &out[0], static_cast<int32_t>(out.size()),
                                             in_bytes.data(), static_cast<int32_t>(in_bytes.size()),
                                             &status);
        if (U_FAILURE(status))
        {
            // The failure becomes text, so a comparison with expected bytes fails and shows ICU's
            // error name.
            return std::string("<ICU failure ") + u_errorName(status) + ">";
        }
        out.resize(static_cast<size_t>(written));
        return out;
    }

    // UTF-8 text in another encoding.
    inline std::string Encode(const std::string& in_utf8, EncodingType in_to)
    {
        return IcuConvert(in_utf8, Vireo::Support::ENC_UTF8, in_to);
    }

    inline std::unique_ptr<Vireo::Support::IWStreamConverter> MakeConverter(
        EncodingType in_source, EncodingType in_target, bool in_nulTerminate, bool in_useSiconv = true)
    {
        // The factory ends with this call, while the converter lives on with the caller, who owns
        // it.
        Vireo::Support::WideStreamConverterFactory factory(in_useSiconv);
        return std::unique_ptr<Vireo::Support::IWStreamConverter>(
            factory.MakeNewWStreamConverter(in_source, in_target, in_nulTerminate));
    }

    inline const unsigned char* Bytes(const std::string& in_text)
    {
        // The pointer refers to the string's own storage and is valid only while that string lives
        // unchanged.
        return reinterpret_cast<const unsigned char*>(in_text.data());
    }

    inline int Length(const std::string& in_text)
    {
        return static_cast<int>(in_text.size());
    }
}

#endif
